// $VAR…$ and $PATH…$ tokens: literal, INI and registry definitions, folders of PATH values,
// tokens that cannot be resolved, definitions that lead back to themselves or grow without
// bound, and the stop of a run.
#include "plugins/PlugInVariables.h"

#include <gmock/gmock.h>

#include <map>

#include "PlugInFixture.h"
#include "config/RegistryAccess.h"
#include "plugins/PlugInFiles.h"
#include "session/RunStop.h"
#include "support/ForwardingFileSystem.h"

namespace kw::test {
namespace {

class PlugInVariablesTest : public PlugInTest {
  protected:
    /// The variables of plug-in "P" as its file holds them now.
    PlugInVariables Variables() {
        return PlugInVariables(ctx(), FindPlugInSection(ctx(), "P").lines);
    }
    std::string Replace(const std::string& line, VariableMode mode, bool& notFound) {
        Expansion outcome = Expansion::Done;
        std::string replaced = Variables().Replace(line, mode, outcome);
        notFound = outcome != Expansion::Done;
        return replaced;
    }
    std::string Value(const std::string& variable) { return Variables().Value(variable); }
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
    EXPECT_EQ(Value("VAR1"), "abc");
    EXPECT_EQ(Value("VAR2"), "D:\\Cache");
    EXPECT_EQ(Value("VAR3"), "C:\\Default");
    EXPECT_EQ(Value("VAR4"), "C:\\Named");
    EXPECT_EQ(Value("VAR5"), "abc-x");
    // Only "HKEY" in capitals marks a registry reference; this is an INI reference that fails.
    EXPECT_EQ(Value("VAR6"), "");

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

// Ten levels of forty references each would be 10 * 40^9 bytes: the replacement stops at the
// line limit (after little work), and the run tells it with the plug-in's name.
TEST_F(PlugInVariablesTest, DefinitionsThatGrowWithoutBoundStopAtTheLineLimit) {
    std::string file = "[P]\r\nVAR0=abcdefghij\r\n";
    for (int level = 1; level <= 9; ++level) {
        file += "VAR" + std::to_string(level) + "=";
        for (int i = 0; i < 40; ++i) file += "$VAR" + std::to_string(level - 1) + "$";
        file += "\r\n";
    }
    prefix.WriteFile(kShipped, file + "FILE1=C:\\$VAR9$|*.tmp\r\nFILE2=C:\\$VAR2$|*.tmp\r\n");
    for (const char* line : {"FILE=$VAR9$", "FILE=$VAR3$", "FILE=$VAR2$$VAR2$$VAR2$$VAR2$"}) {
        Expansion outcome = Expansion::Done;
        EXPECT_EQ(Variables().Replace(line, VariableMode::Var, outcome), "") << line;
        EXPECT_EQ(outcome, Expansion::TooLong) << line;
    }
    // 16,000 bytes still fit a line.
    bool notFound = true;
    EXPECT_EQ(Replace("$VAR2$", VariableMode::Var, notFound).size(), 16000u);
    EXPECT_FALSE(notFound);

    Run("P");
    EXPECT_THAT(Log(), ::testing::HasSubstr("Fehler bei PlugIn: Variablen bei P ergeben eine "
                                            "Zeile über 32768 Zeichen - Zeile nicht ausgeführt: "
                                            "FILE1"));
}

// A stop asked while definitions are resolved ends the replacement and the plug-in.
TEST_F(PlugInVariablesTest, AStopEndsTheReplacement) {
    prefix.WriteFile(kShipped, "[P]\r\nVAR1=x\r\nVAR2=$VAR1$$VAR1$\r\n");
    AskRunStop(ctx());
    Expansion outcome = Expansion::Done;
    EXPECT_EQ(Variables().Replace("FILE=$VAR2$", VariableMode::Var, outcome), "");
    EXPECT_EQ(outcome, Expansion::Stopped);
    EXPECT_EQ(Variables().Replace("FILE=C:\\x", VariableMode::Var, outcome), "FILE=C:\\x");
    EXPECT_EQ(outcome, Expansion::Done);
}

// Counts the reads of each file (a mapping reads through ReadFile here).
class ReadCountingFileSystem : public ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;
    std::map<std::string, int> reads;

    std::optional<std::string> ReadFile(std::string_view path, platform::WinError& error) override {
        ++reads[std::string(path)];
        return ForwardingFileSystem::ReadFile(path, error);
    }
};

// Each variable is resolved once for all lines of a plug-in: neither the plug-in file nor the
// file a definition refers to is read again for every token.
TEST_F(PlugInVariablesTest, EachVariableIsReadOnceForAllLines) {
    prefix.WriteFile("C:\\Programme\\app.ini", "[Paths]\r\nCache=C:\\Cache\r\n");
    prefix.WriteFile("C:\\Cache\\a.tmp");
    std::string file = "[P]\r\nVAR1=C:\\Programme\\app.ini|Paths|Cache\r\nVAR2=$VAR1$\r\n";
    for (int i = 1; i <= 50; ++i)
        file += "FILE" + std::to_string(i) + "=$VAR1$|$VAR2$.tmp:*.tmp\r\n";
    prefix.WriteFile(kShipped, file);
    ReadCountingFileSystem counting(ctx().services.files);
    auto session = prefix.SessionWith({.files = &counting});
    RunPlugIn(*session, 1, "P");
    EXPECT_FALSE(prefix.Exists("C:\\Cache\\a.tmp"));
    EXPECT_EQ(counting.reads["C:\\Programme\\app.ini"], 1);
    EXPECT_LE(counting.reads[kShipped], 2);
}

}  // namespace
}  // namespace kw::test
