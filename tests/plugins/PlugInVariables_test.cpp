// $VAR…$ and $PATH…$ tokens: literal, INI and registry definitions, folders of PATH values,
// tokens that cannot be resolved and definitions that lead back to themselves.
#include "plugins/PlugInVariables.h"

#include "PlugInFixture.h"
#include "config/RegistryAccess.h"

namespace kw::test {
namespace {

class PlugInVariablesTest : public PlugInTest {
  protected:
    std::string Replace(const std::string& line, VariableMode mode, bool& notFound) {
        return ReplacePlugInVariables(ctx(), {kShipped, "P"}, line, notFound, mode);
    }
};

TEST_F(PlugInVariablesTest, DefinitionsAreLiteralIniOrRegistryReferences) {
    prefix.WriteFile("C:\\Programme\\app.ini", "[Paths]\r\nCache=D:\\Cache\r\n");
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\App", "", "C:\\Default"), 0u);
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\App", "Dir", "C:\\Named"), 0u);
    prefix.WriteFile(kShipped,
                     "[P]\r\n"
                     "VAR1=abc\r\n"
                     "VAR2=C:\\Programme\\app.ini|Paths|Cache\r\n"
                     "VAR3=HKEY_CURRENT_USER|Software\\App|(standard)\r\n"
                     "VAR4=HKEY_CURRENT_USER|Software\\App|Dir\r\n"
                     "VAR5=$VAR1$-x\r\n"
                     "VAR6=hkey_current_user|Software\\App|Dir\r\n");
    const PlugInScope scope{kShipped, "P"};
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR1"), "abc");
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR2"), "D:\\Cache");
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR3"), "C:\\Default");
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR4"), "C:\\Named");
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR5"), "abc-x");
    // Only "HKEY" in capitals marks a registry reference; this is an INI reference that fails.
    EXPECT_EQ(GetPlugInVariable(ctx(), scope, "VAR6"), "");

    bool notFound = true;
    EXPECT_EQ(Replace("FILE=$VAR1$\\$var1$|$VAR5$", VariableMode::Var, notFound),
              "FILE=abc\\abc|abc-x");
    EXPECT_FALSE(notFound);
}

TEST_F(PlugInVariablesTest, PathValuesLoseTheirFileNameAndQuotes) {
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::LocalMachine, "Software\\Classes\\App\\shell\\open", "",
                          "\"C:\\Program Files\\App\\app.exe\""),
              0u);
    prefix.WriteFile(kShipped,
                     "[P]\r\n"
                     "PATH1=HKEY_CLASSES_ROOT|App\\shell\\open|(STANDARD)\r\n"
                     "PATHSHORT=C:\\x.exe\r\n");
    bool notFound = true;
    EXPECT_EQ(Replace("FILE=$PATH1$\\Cache|*.*", VariableMode::Path, notFound),
              "FILE=C:\\Program Files\\App\\Cache|*.*");
    EXPECT_FALSE(notFound);
    // A backslash no further than the third character is the drive's: nothing is cut.
    EXPECT_EQ(Replace("$PATHSHORT$", VariableMode::Path, notFound), "C:\\x.exe");
    EXPECT_EQ(PathVariableFolder("\"D:\\a b\\c.exe\" -x"), "D:\\a b");
}

TEST_F(PlugInVariablesTest, UnresolvedOrSelfReferringTokensEmptyTheLine) {
    prefix.WriteFile(kShipped,
                     "[P]\r\n"
                     "VAR1=x\r\n"
                     "VAREMPTY=\r\n"
                     "VARSELF=a$VARSELF$\r\n"
                     "VARA=$VARB$\r\n"
                     "VARB=$VARC$\r\n"
                     "VARC=$VARA$\r\n"
                     "PATHLOOP=C:\\a\\$PATHLOOP$\\b\r\n"
                     "VARNESTED=$VARMISSING$\r\n");
    for (const char* line : {"FILE=$VAR2$", "FILE=$VAREMPTY$", "FILE=$VARSELF$", "FILE=$VARA$",
                             "FILE=$VAR1$|$VARNESTED$", "FILE=$VAR1", "FILE=$VAR1$|$VAR"}) {
        bool notFound = false;
        EXPECT_EQ(Replace(line, VariableMode::Var, notFound), "") << line;
        EXPECT_TRUE(notFound) << line;
    }
    bool notFound = false;
    EXPECT_EQ(Replace("FILE=$PATHLOOP$", VariableMode::Path, notFound), "");
    EXPECT_TRUE(notFound);
    // A line without tokens is left alone and clears the flag.
    EXPECT_EQ(Replace("FILE=C:\\x", VariableMode::Var, notFound), "FILE=C:\\x");
    EXPECT_FALSE(notFound);
}

}  // namespace
}  // namespace kw::test
