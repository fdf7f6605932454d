/*
 * Tests that the log menu follows the log files on disk: RenewLogMenuStates enables each open
 * entry when its file exists, and enables delete and shows a size in the tooltip only when the two
 * logs hold any bytes together. The three toggles each flip one LogState flag and replace the
 * report text. DeleteLogFiles asks one question listing both sizes, then changes nothing on No. On
 * Yes it removes both files, reports and renews the menu. The run log, the menu state and deletion
 * all go through the folder in ctx.logs.folder.
 */
#include <gtest/gtest.h>

#include "deletion/DeleteLogFiles.h"
#include "session/RunLog.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

// The paths the tests expect while ctx.logs.folder keeps the value the fixture gives it.
constexpr const char* kRunLog = "C:\\Kehrwisch\\Kehrwisch.log";
constexpr const char* kErrorLog = "C:\\Kehrwisch\\KehrwischError.log";

class LogsMenuTest : public testing::Test {
  protected:
    test::TestPrefix prefix;
    Session& ctx = prefix.session();
    // A const reference into the session, so every check sees what the last call under test left
    // in the menu.
    const LogMenuState& menu = ctx.logs.menu;
    test::FakeUserInterface& ui = prefix.ui();
};

TEST_F(LogsMenuTest, NoLogsDisableEverything) {
    // Set beforehand so the test shows that a renewal clears an enable left over from earlier.
    ctx.logs.menu.deleteEnabled = true;
    RenewLogMenuStates(ctx);
    EXPECT_FALSE(menu.openRunLogEnabled);
    EXPECT_FALSE(menu.openErrorLogEnabled);
    EXPECT_FALSE(menu.deleteEnabled);
    EXPECT_EQ(menu.deleteTooltip, "Logdateien löschen");
}

TEST_F(LogsMenuTest, ExistingLogsEnableTheirEntriesAndShowTheSize) {
    prefix.WriteFile(kRunLog, std::string(1000, 'x'));
    prefix.WriteFile(kErrorLog, std::string(536, 'x'));
    RenewLogMenuStates(ctx);
    EXPECT_TRUE(menu.openRunLogEnabled);
    EXPECT_TRUE(menu.openErrorLogEnabled);
    EXPECT_TRUE(menu.deleteEnabled);
    // 1000 + 536 = 1536 bytes, and 1536 / 1024 = 1.5, shown with a decimal comma and three places.
    EXPECT_EQ(menu.deleteTooltip, "Logdateien löschen (1,500 KB)");
}

TEST_F(LogsMenuTest, EmptyLogCanBeOpenedButNotDeleted) {
    prefix.WriteFile(kErrorLog, "");
    RenewLogMenuStates(ctx);
    EXPECT_FALSE(menu.openRunLogEnabled);
    EXPECT_TRUE(menu.openErrorLogEnabled);
    // The file exists, so it can be opened, but a total of 0 bytes keeps delete off and the
    // tooltip without a size.
    EXPECT_FALSE(menu.deleteEnabled);
    EXPECT_EQ(menu.deleteTooltip, "Logdateien löschen");
}

// A toggle function, the LogState flag it flips, and the report texts expected after its first and
// second call.
struct ToggleCase {
    void (*toggle)(Session&);
    bool LogState::*flag;
    const char* onText;
    const char* offText;
};

class LogSwitchTest : public LogsMenuTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(LogSwitchTest, FlipsTheSwitchAndConfirms) {
    const ToggleCase& c = GetParam();
    // A text set beforehand shows that each toggle replaces the report rather than appending to
    // it.
    ctx.report.SetText("alter Text");
    c.toggle(ctx);
    // The flag starts off in a fresh prefix, so the first call turns it on.
    EXPECT_TRUE(ctx.logs.*c.flag);
    EXPECT_EQ(ctx.report.Text(), c.onText);
    c.toggle(ctx);
    EXPECT_FALSE(ctx.logs.*c.flag);
    EXPECT_EQ(ctx.report.Text(), c.offText);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, LogSwitchTest,
    testing::Values(ToggleCase{ToggleLogFile, &LogState::runLog,
                               "Option 'Logdatei schreiben' aktiviert",
                               "Option 'Logdatei schreiben' deaktiviert"},
                    ToggleCase{ToggleErrorLogFile, &LogState::errorLog,
                               "Option 'Error-Logdatei schreiben' aktiviert",
                               "Option 'Error-Logdatei schreiben' deaktiviert"},
                    ToggleCase{ToggleLogFileNew, &LogState::overwrite,
                               "Option 'Logdateien überschreiben' aktiviert",
                               "Option 'Logdateien überschreiben' deaktiviert"}));

TEST_F(LogsMenuTest, DeleteAsksWithBothSizes) {
    prefix.WriteFile(kRunLog, std::string(1536, 'x'));
    DeleteLogFiles(ctx);
    ASSERT_EQ(ui.questions.size(), 1u);
    // A missing error log is listed as "0 Byte", and the lines are split by CR LF; ASSERT stops
    // before indexing an empty list.
    EXPECT_EQ(ui.questions[0],
              "Größe der Logdateien:\r\n\r\nKehrwisch.log:\t1,500 KB\r\nKehrwischError.log:\t0 "
              "Byte\r\n\r\nSollen die Logdateien wirklich gelöscht werden ?");
}

TEST_F(LogsMenuTest, DeleteAnsweredNoChangesNothing) {
    prefix.WriteFile(kRunLog, "run");
    prefix.WriteFile(kErrorLog, "error");
    RenewLogMenuStates(ctx);
    ctx.report.SetText("Bericht");
    // A copy taken after renewal, to prove that answering No leaves the tooltip as it was.
    const LogMenuState before = menu;
    ui.answers.push_back(Answer::No);

    EXPECT_FALSE(DeleteLogFiles(ctx));
    EXPECT_TRUE(prefix.Exists(kRunLog));
    EXPECT_TRUE(prefix.Exists(kErrorLog));
    EXPECT_EQ(ctx.report.Text(), "Bericht");
    EXPECT_EQ(menu.deleteTooltip, before.deleteTooltip);
    EXPECT_TRUE(menu.deleteEnabled);
}

TEST_F(LogsMenuTest, DeleteAnsweredYesRemovesBothLogs) {
    prefix.WriteFile(kRunLog, "run");
    prefix.WriteFile(kErrorLog, "error");
    RenewLogMenuStates(ctx);
    ui.answers.push_back(Answer::Yes);

    EXPECT_TRUE(DeleteLogFiles(ctx));
    EXPECT_FALSE(prefix.Exists(kRunLog));
    EXPECT_FALSE(prefix.Exists(kErrorLog));
    EXPECT_EQ(ctx.report.Text(), "Kehrwisch-Logdateien gelöscht");
    EXPECT_FALSE(menu.openRunLogEnabled);
    EXPECT_FALSE(menu.openErrorLogEnabled);
    EXPECT_FALSE(menu.deleteEnabled);
    EXPECT_EQ(menu.deleteTooltip, "Logdateien löschen");
}

TEST_F(LogsMenuTest, DeleteDuringPreviewReallyDeletes) {
    prefix.WriteFile(kRunLog, "run");
    // Preview mode does not hold back this deletion; it stays on and records no preview group.
    ctx.run.preview = true;
    ui.answers.push_back(Answer::Yes);

    EXPECT_TRUE(DeleteLogFiles(ctx));
    EXPECT_FALSE(prefix.Exists(kRunLog));
    EXPECT_TRUE(ctx.run.preview);
    EXPECT_TRUE(ctx.preview.Groups().empty());
}

TEST_F(LogsMenuTest, AppDataLogFolderIsUsedThroughout) {
    const std::string folder = "C:\\users\\tester\\AppData\\Roaming\\Kehrwisch";
    prefix.MakeFolder(folder);
    // WriteLogFile, RenewLogMenuStates and DeleteLogFiles all take their paths from this folder,
    // not from the C:\Kehrwisch paths.
    ctx.logs.folder = folder;
    ctx.logs.runLog = true;
    ctx.report.SetText("Bericht");
    WriteLogFile(ctx);
    EXPECT_TRUE(prefix.Exists(folder + "\\Kehrwisch.log"));
    EXPECT_FALSE(prefix.Exists(kRunLog));

    RenewLogMenuStates(ctx);
    EXPECT_TRUE(menu.openRunLogEnabled);
    ui.answers.push_back(Answer::Yes);
    EXPECT_TRUE(DeleteLogFiles(ctx));
    EXPECT_FALSE(prefix.Exists(folder + "\\Kehrwisch.log"));
}

}  // namespace
}  // namespace kw
