#include "run/ClearingRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "run/Choice.h"
#include "run/CommandLine.h"
#include "session/ActionReport.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

using Calls = std::vector<std::string>;

class FakePower : public platform::PowerControl {
  public:
    int calls = 0;
    bool PowerOff() override {
        ++calls;
        return true;
    }
};

std::string Flags(const bool* flags, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += flags[i] ? '1' : '0';
    return text;
}

/// A dispatch table whose cleaners only write down that they were called.
class ClearingRunTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        calls().clear();
        ctx().power = &power;
        dispatch.ieCookies = [](Context&) { calls().push_back("IECookies"); };
        dispatch.ieCache = [](Context&) { calls().push_back("IECache"); };
        dispatch.ieHistory = [](Context&) { calls().push_back("IEVerlauf"); };
        dispatch.ieTypedUrls = [](Context&) { calls().push_back("IEURLs"); };
        dispatch.ieAutoComplete = [](Context&) { calls().push_back("IEAutoComplete"); };
        dispatch.indexDat = [](Context&) { calls().push_back("IndexDat"); };
        dispatch.opera = [](Context&, const OperaFlags& f) {
            calls().push_back("Opera " + Flags(f.data(), 5));
        };
        dispatch.netscape = [](Session&, const NetscapeFlags& f) {
            calls().push_back("Netscape " + Flags(f.chosen.data(), 6));
        };
        dispatch.windows = [](Session&, int i) {
            calls().push_back("Windows " + std::to_string(i));
        };
        dispatch.ownFolder = [](Context&, int i) { calls().push_back("Own " + std::to_string(i)); };
        dispatch.office = [](Context&, int i) { calls().push_back("Office " + std::to_string(i)); };
        dispatch.multimedia = [](Context&, int i) {
            calls().push_back("Multimedia " + std::to_string(i));
        };
        dispatch.progs = [](Context&, int i) { calls().push_back("Progs " + std::to_string(i)); };
        dispatch.plugIn = [](Context&, int i) { calls().push_back("PlugIn " + std::to_string(i)); };
    }

    static Calls& calls() {
        static Calls recorded;
        return recorded;
    }

    /// Calls of the given kind ("Office"), in order.
    static Calls CallsOf(const std::string& kind) {
        Calls found;
        for (const std::string& call : calls())
            if (call.starts_with(kind + " ")) found.push_back(call);
        return found;
    }

    void RunCodes(const std::string& parameters) {
        ctx().start.codes = EvaluateCodes(ctx(), parameters);
        RunUnattended(ctx(), parameters);
    }

    FakePower power;
};

TEST_F(ClearingRunTest, TickedActionsRunInTheFixedOrder) {
    for (auto [array, index] : {std::pair{BoxArray::Office, 1},
                                {BoxArray::Windows, 4},
                                {BoxArray::IE, 2},
                                {BoxArray::Opera, 3},
                                {BoxArray::Windows, 2},
                                {BoxArray::Progs, 7},
                                {BoxArray::IE, 6}})
        SetTick(ctx(), array, index, true);
    EXPECT_FALSE(RunClearing(ctx()));
    EXPECT_EQ(calls(), (Calls{"IECache", "IndexDat", "Opera 00100", "Netscape 000000", "Windows 2",
                              "Windows 4", "Office 1", "Progs 7"}));
    EXPECT_GE(ui().pendingEventCalls, 1);
    EXPECT_FALSE(ctx().run.unattended);
}

TEST_F(ClearingRunTest, UnavailableTickedBoxesAreSkipped) {
    ctx().actions.Box(BoxArray::Windows, 1)->ticked = true;
    ctx().actions.recycleOk = false;
    ctx().actions.Box(BoxArray::Office, 7)->ticked = true;
    ctx().actions.Box(BoxArray::Office, 7)->enabled = false;
    RunClearing(ctx());
    EXPECT_TRUE(CallsOf("Windows").empty());
    EXPECT_TRUE(CallsOf("Office").empty());
}

TEST_F(ClearingRunTest, NothingTickedSaysSoWithoutSummary) {
    ctx().logs.errorLog = true;
    RunClearing(ctx());
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(155));
    const std::string log = prefix.ErrorLog();
    for (const char* line :
         {" - ---------- Beginn des Löschvorgangs ----------------------------------\r\n",
          " - Info: Löschmethode = 1\r\n", " - Version: Kehrwisch 1.6.1 Beta 6  (Build: 1048)\r\n",
          " - Optionen: \r\n",
          " - ---------- Ende des Löschvorgangs -----------------------------------\r\n"})
        EXPECT_NE(log.find(Utf8ToCp1252(line)), std::string::npos) << line;
}

TEST_F(ClearingRunTest, SecureMethodLogsItsCount) {
    ctx().logs.errorLog = true;
    ctx().run.method = 3;
    ctx().run.passesIndex = 2;
    RunClearing(ctx());
    EXPECT_NE(prefix.ErrorLog().find(Utf8ToCp1252("Info: Löschmethode = 3(2)\r\n")),
              std::string::npos);
}

TEST_F(ClearingRunTest, AllesLoeschenRunsEverythingButTheRecentFolder) {
    AddPlugIn("Eins");
    AddPlugIn("Zwei");
    SetClearAll(ctx(), true);
    RunClearing(ctx());
    EXPECT_EQ(calls().front(), "IECookies");
    EXPECT_EQ(CallsOf("Office").size(), 6u);
    EXPECT_EQ(CallsOf("Windows").size(), 11u);
    EXPECT_EQ(CallsOf("Own").size(), 4u);
    EXPECT_EQ(CallsOf("Multimedia").size(), 5u);
    EXPECT_EQ(CallsOf("PlugIn"), (Calls{"PlugIn 1", "PlugIn 2"}));
    EXPECT_NE(std::find(calls().begin(), calls().end(), "Opera 11111"), calls().end());
    EXPECT_NE(std::find(calls().begin(), calls().end(), "Netscape 111111"), calls().end());
}

TEST_F(ClearingRunTest, AllesLoeschenRunsNoGroupedPlugInsAlone) {
    ctx().actions.plugInGroups = {"Gruppe"};
    ActionBox& placeholder = AddPlugIn("", 9);
    placeholder.visible = false;
    ctx().actions.plugInsActive = false;
    AddPlugIn("Gruppiert", 10, true);
    SetClearAll(ctx(), true);
    RunClearing(ctx());
    EXPECT_TRUE(CallsOf("PlugIn").empty());
}

TEST_F(ClearingRunTest, UnattendedAllRunsTheRecentFolderToo) {
    ctx().actions.Box(BoxArray::Windows, 1)->enabled = false;
    RunCodes("/ALL");
    EXPECT_EQ(CallsOf("Office").size(), 7u);
    EXPECT_EQ(CallsOf("Windows").front(), "Windows 2");
    EXPECT_TRUE(ctx().run.unattended);
}

TEST_F(ClearingRunTest, UnattendedCodesRunWhatTheyName) {
    SetOwnFolder(2, "C:\\Daten");
    ctx().actions.AddBox(BoxArray::Own, 5).ticked = true;
    ctx().actions.AddBox(BoxArray::Own, 5);
    RunCodes("/FPC /OPV/OWN1/OWN2/NOWN/IEAC");
    EXPECT_EQ(calls(), (Calls{"IEAutoComplete", "IndexDat", "Opera 00100", "Netscape 000000",
                              "Windows 8", "Own 2", "Own 5"}));
}

TEST_F(ClearingRunTest, UnattendedPlugInsRunOnlyWhenNamedAndTicked) {
    AddPlugIn("Eins", 9, true);
    AddPlugIn("Zwei", 9, false);
    RunCodes("/IECO");
    EXPECT_TRUE(CallsOf("PlugIn").empty());
    calls().clear();
    RunCodes("/PLI");
    EXPECT_EQ(CallsOf("PlugIn"), Calls{"PlugIn 1"});
}

TEST_F(ClearingRunTest, UnattendedRunLogsItsParametersAndSummary) {
    ctx().logs.errorLog = true;
    RunCodes("/TMP");
    const std::string log = prefix.ErrorLog();
    EXPECT_NE(log.find(" - Param: /TMP\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Version:"), std::string::npos);
    EXPECT_NE(ctx().report.Text().find(ctx().language.Message(160)), std::string::npos);
}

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

TEST_F(ClearingRunTest, PreviewHasNoSummaryButATotalLine) {
    dispatch.windows = [](Session& c, int) { ShowPreviewCount(c, 3); };
    SetTick(ctx(), BoxArray::Windows, 2, true);
    const std::string total = RunPreview(ctx());
    EXPECT_TRUE(ctx().run.preview);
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
    EXPECT_EQ(RunSummary(ctx()), "\r\n" + std::string(72, '-') + "\r\n" + l.Message(160) + "\t" +
                                     c.itemText + "\r\n" + l.Message(161) + "\t" + c.sizeText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunSummaryTest,
    ::testing::Values(SummaryCase{0, 0, "0  Einträge/Dateien", "(0 Byte)"},
                      SummaryCase{1, 512, "1  Eintrag/Datei", "(512 Byte)"},
                      SummaryCase{2, 1023, "2  Einträge/Dateien", "(1023 Byte)"},
                      SummaryCase{1234567, 1048576, "1.234.567  Einträge/Dateien",
                                  "1,000 MB   (1.048.576 Byte)"}));

}  // namespace
}  // namespace kw::test
