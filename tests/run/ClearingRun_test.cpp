/*
 * Tests of the clearing run. They cover its fixed order, skipped boxes, log lines, "Alles
 * löschen", unattended codes, shut-down, a stop request, the preview total and the summary format.
 * The fixture's recording cleaners push "array index" strings into calls, and CallsOf and Called
 * filter that list. RunCodes mirrors a start with codes by evaluating them into the context before
 * the unattended run.
 */
#include "run/ClearingRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "run/Choice.h"
#include "run/CommandLine.h"
#include "session/ActionReport.h"
#include "session/MessageIds.h"
#include "session/RunStop.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

using Calls = std::vector<std::string>;

// Counts power-off requests and always reports success.
class FakePower : public platform::PowerControl {
  public:
    int calls = 0;
    bool PowerOff() override {
        ++calls;
        return true;
    }
};

/// A run over recording cleaners, one per array.
class ClearingRunTest : public RunTest {
  protected:
    // The context's power control is replaced, so a shut-down after a run only bumps power.calls.
    void SetUp() override {
        RunTest::SetUp();
        ctx().power = &power;
    }

    /// Calls of the given array ("office"), in order.
    Calls CallsOf(const std::string& array) {
        Calls found;
        // The trailing space keeps one array name from matching another that merely starts with
        // it.
        for (const std::string& call : calls)
            if (call.starts_with(array + " ")) found.push_back(call);
        return found;
    }

    bool Called(const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void RunCodes(const std::string& parameters) {
        // Codes are evaluated into start.codes first; the unattended run then gets the same
        // parameter string.
        ctx().start.codes = EvaluateCodes(ctx(), parameters);
        RunUnattended(ctx(), parameters);
    }

    FakePower power;
};

TEST_F(ClearingRunTest, TickedActionsRunInTheFixedOrder) {
    // Ticked out of order on purpose: the run goes ie, opera, win, office, progs, and by index
    // within each array.
    for (auto [array, index] : {std::pair{office, 1},
                                {windows, 4},
                                {ie, 2},
                                {opera, 3},
                                {windows, 2},
                                {progs, 7},
                                {ie, 6}})
        SetTick(ctx(), array, index, true);
    // Returns false here. The shut-down test shows true once PowerOff was called.
    EXPECT_FALSE(RunClearing(ctx()));
    EXPECT_EQ(calls, (Calls{"ie 2", "ie 6", "opera 3", "win 2", "win 4", "office 1", "progs 7"}));
    // The run lets the interface process pending events at least once.
    EXPECT_GE(ui().pendingEventCalls, 1);
    EXPECT_FALSE(ctx().run.unattended);
}

TEST_F(ClearingRunTest, UnavailableTickedBoxesAreSkipped) {
    // Ticked but unavailable: neither box may reach its cleaner.
    for (auto [array, index] : {std::pair{windows, 1}, {office, 7}}) {
        ctx().actions.Box(array, index)->ticked = true;
        ctx().actions.Box(array, index)->SetAvailable(false);
    }
    RunClearing(ctx());
    EXPECT_TRUE(CallsOf("win").empty());
    EXPECT_TRUE(CallsOf("office").empty());
}

TEST_F(ClearingRunTest, NothingTickedSaysSoWithoutSummary) {
    ctx().logs.errorLog = true;
    RunClearing(ctx());
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(155));
    const std::string log = prefix.ErrorLog();
    // The log is written in CP1252, so the expected UTF-8 lines are converted before the search.
    // "Optionen: " stays empty with nothing ticked.
    for (const char* line :
         {" - ---------- Beginn des Löschvorgangs ----------------------------------\r\n",
          " - Info: Löschmethode = 1\r\n", " - Version: Kehrwisch 1.6.1 Beta 6  (Build: 1048)\r\n",
          " - Optionen: \r\n",
          " - ---------- Ende des Löschvorgangs -----------------------------------\r\n"})
        EXPECT_NE(log.find(Utf8ToCp1252(line)), std::string::npos) << line;
}

// The secure method is logged as 3, with the passes index in parentheses: "3(2)".
TEST_F(ClearingRunTest, SecureMethodLogsItsCount) {
    ctx().logs.errorLog = true;
    ctx().run.method = DeletionMethod::Secure;
    ctx().run.passesIndex = 2;
    RunClearing(ctx());
    EXPECT_NE(prefix.ErrorLog().find(Utf8ToCp1252("Info: Löschmethode = 3(2)\r\n")),
              std::string::npos);
}

// Everything available runs except office's recent-folder box: office gives 6 calls, against 7
// under /ALL. The own-folder box without a folder does nothing, and multimedia 5 has no action.
TEST_F(ClearingRunTest, AllesLoeschenRunsEverythingAvailableButTheRecentFolder) {
    SetOwnFolder(2, "C:\\Daten");
    AddPlugIn("Eins");
    AddPlugIn("Zwei");
    SetClearAll(ctx(), true);
    RunClearing(ctx());
    EXPECT_EQ(calls.front(), "ie 1");
    EXPECT_TRUE(Called("ie 6")) << "the index.dat registration";
    EXPECT_EQ(CallsOf("opera").size(), 5u);
    EXPECT_EQ(CallsOf("netscape").size(), 6u);
    EXPECT_EQ(CallsOf("win").size(), 11u);
    EXPECT_EQ(CallsOf("own"), Calls{"own 2"}) << "own folders without a folder do nothing";
    EXPECT_EQ(CallsOf("office").size(), 6u);
    EXPECT_EQ(CallsOf("multimedia").size(), 4u) << "multimedia(5) has no action";
    EXPECT_EQ(CallsOf("plugins"), (Calls{"plugins 1", "plugins 2"}));
}

TEST_F(ClearingRunTest, AllesLoeschenRunsNoGroupedPlugInsAlone) {
    // Without the marker "aktiv" on the first plug-in box, the plug-ins' owner leaves every
    // plug-in box out of "Alles löschen".
    ctx().actions.plugInGroups = {"Gruppe"};
    // A hidden, unavailable first plug-in box with plugInsActive false: the grouped plug-in is
    // also kept out of "Alles löschen", so no plug-in runs.
    ActionBox& placeholder = AddPlugIn("", 9);
    placeholder.visible = false;
    placeholder.SetAvailable(false);
    ctx().actions.plugInsActive = false;
    AddPlugIn("Gruppiert", 10, true).inClearAll = false;
    SetClearAll(ctx(), true);
    RunClearing(ctx());
    EXPECT_TRUE(CallsOf("plugins").empty());
}

// /ALL includes office's recent folder, giving 7 calls. It still skips unavailable Windows box 1,
// so the first Windows call is box 2.
TEST_F(ClearingRunTest, UnattendedAllRunsTheRecentFolderToo) {
    ctx().actions.Box(windows, 1)->SetAvailable(false);
    RunCodes("/ALL");
    EXPECT_EQ(CallsOf("office").size(), 7u);
    EXPECT_EQ(CallsOf("win").front(), "win 2");
    EXPECT_TRUE(ctx().run.unattended);
}

TEST_F(ClearingRunTest, UnattendedCodesRunWhatTheyName) {
    SetOwnFolder(2, "C:\\Daten");
    ctx().actions.AddBox(own, 5).ticked = true;
    ctx().actions.AddBox(own, 5);
    // The calls come in the fixed run order, not in the order the codes are written.
    RunCodes("/FPC /OPV/OWN1/OWN2/NOWN/IEAC");
    EXPECT_EQ(calls, (Calls{"ie 5", "opera 3", "win 8", "own 2", "own 5"}));
    // The index.dat registration (ie 6) has no code: it runs while its option, its tick, is on.
    calls.clear();
    ctx().actions.Box(ie, 6)->ticked = true;
    RunCodes("/IEAC");
    EXPECT_EQ(calls, (Calls{"ie 5", "ie 6"}));
}

TEST_F(ClearingRunTest, UnattendedPlugInsRunOnlyWhenNamedAndTicked) {
    // Only the ticked plug-in runs, and only when /PLI is named. /IECO alone runs none.
    AddPlugIn("Eins", 9, true);
    AddPlugIn("Zwei", 9, false);
    RunCodes("/IECO");
    EXPECT_TRUE(CallsOf("plugins").empty());
    calls.clear();
    RunCodes("/PLI");
    EXPECT_EQ(CallsOf("plugins"), Calls{"plugins 1"});
}

TEST_F(ClearingRunTest, UnattendedRunLogsItsParametersAndSummary) {
    ctx().logs.errorLog = true;
    // An unattended run logs its parameters but no Version line. Its report ends with the summary,
    // which holds message 160.
    RunCodes("/TMP");
    const std::string log = prefix.ErrorLog();
    EXPECT_NE(log.find(" - Param: /TMP\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Version:"), std::string::npos);
    EXPECT_NE(ctx().report.Text().find(ctx().language.Message(160)), std::string::npos);
}

// The preview never powers off. A real interactive run and an unattended run each power off once.
TEST_F(ClearingRunTest, ShutDownFollowsARealRunOnly) {
    ctx().menu.shutDown = true;
    RunPreview(ctx());
    EXPECT_EQ(power.calls, 0);
    ctx().run.preview = false;
    EXPECT_TRUE(RunClearing(ctx()));
    EXPECT_EQ(power.calls, 1);
    RunCodes("/TMP");
    EXPECT_EQ(power.calls, 2);
}

/// A Windows cleaner whose every run would delete three items.
class ThreeItemsCleaner : public RecordingCleaner {
  public:
    using RecordingCleaner::RecordingCleaner;
    // Records nothing in calls and only reports three items to the preview.
    void Run(Session& session, const Selection&) override { ShowPreviewCount(session, 3); }
};

/// A stop asked for once the first cleaner ran: SIGTERM in the middle of a run.
struct StopAfterFirstCall : platform::StopRequest {
    const Calls& calls;
    explicit StopAfterFirstCall(const Calls& c) : calls(c) {}
    // True as soon as any cleaner call was recorded, so the stop falls after the first action.
    bool Requested() const override { return !calls.empty(); }
};

TEST_F(ClearingRunTest, AStopEndsTheRunAfterTheActionInHandAndTheLogsSaySo) {
    const StopAfterFirstCall stop(calls);
    ctx().stop = &stop;
    ctx().logs.errorLog = true;
    ctx().logs.runLog = true;
    ctx().menu.shutDown = true;
    // Three codes, but only the first cleaner's call happens. The report still holds the stop text
    // and the summary, both logs record the stop, and the set shut-down is not carried out.
    RunCodes("/TMP/WORD/PB");
    // The first cleaner runs its actions; the stop comes before the next cleaner.
    EXPECT_EQ(calls.size(), 1u) << testing::PrintToString(calls);
    EXPECT_TRUE(ctx().run.stopped);
    const std::string& report = ctx().report.Text();
    EXPECT_NE(report.find(kRunStoppedText), std::string::npos) << report;
    EXPECT_NE(report.find(ctx().language.Message(msg::kDeletedCount)), std::string::npos)
        << "the summary of what was done";
    EXPECT_EQ(power.calls, 0) << "a stopped run never powers off";
    EXPECT_NE(Cp1252ToUtf8(prefix.ErrorLog()).find("Info: Löschvorgang abgebrochen"),
              std::string::npos);
    const std::string runLog = ReadHostFile(prefix.Host("C:\\Kehrwisch\\Kehrwisch.log"));
    EXPECT_NE(Cp1252ToUtf8(runLog).find(kRunStoppedText), std::string::npos) << runLog;
}

TEST_F(ClearingRunTest, PreviewHasNoSummaryButATotalLine) {
    ThreeItemsCleaner cleaner(kWindowsBoxes, calls);
    // Only this cleaner runs, so the total is exactly its three items.
    ctx().cleaners = {&cleaner};
    SetTick(ctx(), windows, 2, true);
    const std::string total = RunPreview(ctx());
    EXPECT_TRUE(ctx().run.preview);
    // The total line is the item count and message 158, and the report box stays empty.
    EXPECT_EQ(total, "3 " + ctx().language.Message(158));
    EXPECT_EQ(ctx().report.Text(), "");
}

struct SummaryCase {
    double items;
    double bytes;
    std::string itemText;
    std::string sizeText;  ///< "" : FormatByteSize followed by the grouped number
};

class RunSummaryTest : public RunTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(RunSummaryTest, CountsAndSizesAreGrouped) {
    const SummaryCase& c = GetParam();
    ctx().run.itemTotal = c.items;
    ctx().run.bytesTotal = c.bytes;
    const Language& l = ctx().language;
    // The summary is CRLF, 72 dashes, CRLF, the item label (message 160), a tab and the item text,
    // then CRLF, the size label (message 161), a tab and the size text.
    EXPECT_EQ(RunSummary(ctx()), "\r\n" + std::string(72, '-') + "\r\n" + l.Message(160) + "\t" +
                                     c.itemText + "\r\n" + l.Message(161) + "\t" + c.sizeText);
}

// 1 gives the singular form. 1023 bytes stay in parentheses alone. 1234567 is grouped with dots.
// 1048576 bytes first show "1,000 MB", with a comma and three decimals, before the grouped byte
// count.
INSTANTIATE_TEST_SUITE_P(
    Table, RunSummaryTest,
    ::testing::Values(SummaryCase{0, 0, "0  Einträge/Dateien", "(0 Byte)"},
                      SummaryCase{1, 512, "1  Eintrag/Datei", "(512 Byte)"},
                      SummaryCase{2, 1023, "2  Einträge/Dateien", "(1023 Byte)"},
                      SummaryCase{1234567, 1048576, "1.234.567  Einträge/Dateien",
                                  "1,000 MB   (1.048.576 Byte)"}));

}  // namespace
}  // namespace kw::test
