/*
 * Tests how command-line text becomes a choice of boxes. EvaluateCodes maps codes such as /IECO to
 * (array, index) pairs, /ALL and /PLI to flags, and /HIDDEN to the saved "Options" setting plus
 * the plug-in box. IsSwitchArgument decides which arguments are codes rather than paths, and
 * CommandLine::SwitchText keeps only those. CodePresent finds a code after a slash, where "/FPC"
 * must not count as "/FP". The help test pins the caption, the first example and the order and
 * number of listed codes.
 */
#include "run/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

#include "RunFixture.h"
#include "config/ConfigStore.h"
#include "run/HelpText.h"

namespace kw::test {
namespace {

using Boxes = std::set<std::pair<BoxArray, int>>;
// The ids of the standard arrays (support/StandardArrays.h).
constexpr BoxArray IE{0}, Win{3}, Own{4}, Office{5}, PlugIns{8};

// One table row: the parameter text, the (array, index) pairs expected to be chosen, and whether
// the /ALL and /PLI flags are expected to be set.
struct CodeCase {
    const char* parameters;
    Boxes chosen;
    bool all = false;
    bool plugIns = false;
};

class CodeSearchTest : public RunTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeSearchTest, ChoosesTheNamedBoxes) {
    const CodeCase& c = GetParam();
    const CodeChoice choice = EvaluateCodes(ctx(), c.parameters);
    EXPECT_EQ(choice.chosen, c.chosen);
    EXPECT_EQ(choice.all, c.all);
    EXPECT_EQ(choice.plugIns, c.plugIns);
    // RunRequested is expected to be true exactly when a box was chosen or a flag was set, so
    // "/XYZ" or "" requests no run.
    EXPECT_EQ(choice.RunRequested(), !c.chosen.empty() || c.all || c.plugIns);
}

// Codes match in any case ("/iev", "/All") and may be joined by slashes or spaces. "/FP" gives
// Office 3 while "/FPC" gives Win 8. A path or an unknown code chooses nothing. "/STMP" gives Win
// 3 only because the fixture builds the window with a differing system temp.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeSearchTest,
    ::testing::Values(
        CodeCase{"/IECO/IEV", {{IE, 1}, {IE, 3}}}, CodeCase{"/IECO /IEV", {{IE, 1}, {IE, 3}}},
        CodeCase{"/iev", {{IE, 3}}}, CodeCase{"/FPC", {{Win, 8}}}, CodeCase{"/FP", {{Office, 3}}},
        CodeCase{"/FP/FPC", {{Office, 3}, {Win, 8}}}, CodeCase{"/FPC /FP", {{Office, 3}, {Win, 8}}},
        CodeCase{"/TMP", {{Win, 2}}}, CodeCase{"/STMP", {{Win, 3}}},
        CodeCase{"/Access/Excel/Recycle", {{Office, 1}, {Office, 2}, {Win, 1}}},
        CodeCase{"/OWN2/NOWN", {{Own, 2}, {Own, 5}}}, CodeCase{"/ALL", {}, true},
        CodeCase{"/All", {}, true}, CodeCase{"/PLI", {{PlugIns, 1}}, false, true},
        CodeCase{"C:\\Programme\\Install", {}}, CodeCase{"/XYZ", {}}, CodeCase{"", {}}));

// With the system temp the same, Win 3 is unavailable, so "/STMP" is dropped and nothing is left
// to run.
TEST_F(RunTest, SystemTempCodeNeedsADifferentSystemTemp) {
    BuildWindow(false);
    const CodeChoice choice = EvaluateCodes(ctx(), "/STMP");
    EXPECT_TRUE(choice.chosen.empty());
    EXPECT_FALSE(choice.RunRequested());
}

// The saved "/IECO/Recycle/" gives IE 1 and Win 1. The hidden run adds plug-in box 1 and sets both
// the plugIns and hidden flags.
TEST_F(RunTest, HiddenRunsTheSavedChoiceAndThePlugIns) {
    SetConfig(ctx(), kSection, "Options", "/IECO/Recycle/");
    const CodeChoice choice = EvaluateCodes(ctx(), "/HIDDEN");
    EXPECT_EQ(choice.chosen, (Boxes{{IE, 1}, {Win, 1}, {PlugIns, 1}}));
    EXPECT_TRUE(choice.plugIns);
    EXPECT_TRUE(choice.hidden);
}

// Even with no saved "Options", the plug-in box is chosen, so a hidden start still requests a run.
TEST_F(RunTest, HiddenWithNothingSavedStillRuns) {
    const CodeChoice choice = EvaluateCodes(ctx(), "/hidden");
    EXPECT_EQ(choice.chosen, (Boxes{{PlugIns, 1}}));
    EXPECT_TRUE(choice.RunRequested());
}

struct ArgumentCase {
    const char* argument;
    bool isSwitch;
};

class SwitchArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

// A known code counts in any case and with a trailing slash, and /INI may carry ":" and a name. A
// code followed by further path text ("/run/media/...", "/tmp/Allianz") is read as a host path. A
// bare slash, "IECO" without a slash and "/IECOX" are not switches.
TEST_P(SwitchArgumentTest, TellsCodesFromPaths) {
    EXPECT_EQ(IsSwitchArgument(StandardTable(), GetParam().argument), GetParam().isSwitch)
        << GetParam().argument;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchArgumentTest,
    ::testing::Values(
        ArgumentCase{"/tmp", true}, ArgumentCase{"/TMP/", true}, ArgumentCase{"/IECO/IEV", true},
        ArgumentCase{"/iev", true}, ArgumentCase{"/Access", true}, ArgumentCase{"/INI", true},
        ArgumentCase{"/INI:C:\\Cfg\\my", true}, ArgumentCase{"/INI:Meine Einstellungen/IECO", true},
        ArgumentCase{"/NOSHIFT", true}, ArgumentCase{"/run", true},
        ArgumentCase{"/run/media/stick/x.txt", false}, ArgumentCase{"/tmp/Allianz", false},
        ArgumentCase{"/Install", false}, ArgumentCase{"/home/tester", false},
        ArgumentCase{"/", false}, ArgumentCase{"IECO", false}, ArgumentCase{"/IECOX", false},
        ArgumentCase{"C:\\Programme\\Install", false}));

// Text quotes the argument that holds a space. SwitchText drops "/run/media/..." even though it
// starts with the code /run.
TEST(CommandLineText, CodesAreSearchedOnlyInSwitchArguments) {
    CommandLine line{{"/IECO", "/run/media/stick/x.txt", "mein Dokument.txt"}, "/home/tester"};
    EXPECT_EQ(line.Text(), "/IECO /run/media/stick/x.txt \"mein Dokument.txt\"");
    EXPECT_EQ(line.SwitchText(StandardTable()), "/IECO");
}

TEST(CodePresent, FpNeedsAnEnd) {
    EXPECT_TRUE(CodePresent("/FP", "FP"));
    EXPECT_TRUE(CodePresent("/FP/IEV", "FP"));
    EXPECT_TRUE(CodePresent("/FPC /FP", "FP"));
    EXPECT_FALSE(CodePresent("/FPC", "FP"));
    EXPECT_TRUE(CodePresent("/ACCESS", "ACC"));
    EXPECT_FALSE(CodePresent("ACC", "ACC"));
}

TEST_F(RunTest, HelpTextListsEveryCodeInItsOrder) {
    const HelpWindowText help = GetHelpWindowText(ctx().actionTable, ctx().language);
    EXPECT_EQ(help.caption, ctx().language.Message(255) + " Kehrwisch");
    EXPECT_EQ(help.examples[0], "C:\\Kehrwisch\\Kehrwisch.exe /IECO/IEV");
    const std::string& list = help.codeList;
    EXPECT_TRUE(list.starts_with("/IECO\t- " + ctx().language.Message(279) + "\r\n"));
    EXPECT_TRUE(list.ends_with("/HIDDEN\t- " + ctx().language.Message(359) + "\r\n"));
    EXPECT_NE(list.find("/SHUTDOWN\t- " + ctx().language.Message(380) + "\r\n"), std::string::npos);
    // DOCS comes before RECYCLE, LU after OS.
    EXPECT_LT(list.find("/DOCS\t"), list.find("/RECYCLE\t"));
    EXPECT_LT(list.find("/OS\t"), list.find("/LU\t"));
    EXPECT_LT(list.find("/LU\t"), list.find("/FF\t"));
    // Each CRLF is counted once; the search resumes one past the last hit, so 55 is the number of
    // listed codes.
    std::size_t lines = 0;
    for (std::size_t at = list.find("\r\n"); at != std::string::npos;
         at = list.find("\r\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 55u);
}

}  // namespace
}  // namespace kw::test
