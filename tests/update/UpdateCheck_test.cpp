/*
 * Tests the version check against a scripted reply at `kQuery`. `check_update` and
 * `LoadUpdateWindow` query the server through the fixture's network and compare the final, beta
 * and plug-in builds with the running build and the shipped plug-in file. They fill an
 * `UpdateWindowModel` with the message, labels and button flags. A table drives the comparison
 * cases, and further tests cover the retry count and the plug-in file's size limit. Last come the
 * byte and progress texts of the download status.
 */
#include "update/UpdateCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "UpdateFixture.h"
#include "config/IniFile.h"
#include "text/TextCodec.h"
#include "update/DownloadStatus.h"
#include "update/UpdateWindowModel.h"
#include "update/VersionQuery.h"

namespace kw::test {
namespace {

// The query carries the running build, 1048, which every case compares against.
const std::string kQuery = "/checkversion.php?prog=kw&build=1048";

class UpdateCheckTest : public UpdateTest {
  protected:
    void Reply(const std::string& text) { server.Serve(kQuery, ScriptedReply::Ok(text)); }
    // The shipped plug-in file's build is read from `Build` under `[Versionsinfo]`.
    void ShipPlugInFile(const std::string& build) {
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini",
                         "[Versionsinfo]\r\nBuild=" + build + "\r\n");
    }
    UpdateWindowModel model;
};

// `buttons` holds the three flags of `model.updateButtons`. In the cases these follow a newer
// final build, a newer beta build and a newer plug-in file, in that order.
struct CheckCase {
    const char* name;
    std::string reply;
    int status;
    bool result;
    std::string message;
    bool betaRow;
    std::array<bool, 3> buttons;
};

TEST_F(UpdateCheckTest, FindsWhatIsNewerAndSaysSo) {
    const std::string both = "Kehrwisch Final: 1.6.2..1050\nKehrwisch Beta: 1.7.0. Beta 1.1060\n";
    const std::string betaOnly =
        "Kehrwisch Final: 1.6.0..1040\nKehrwisch Beta: 1.6.2. Beta 7.1049\n";
    // Trace: with final 1050 and beta 1060, both buttons show. With final 1040 and beta 1049, only
    // the beta button shows, and the result is true only under status 2. The same build with
    // plug-in 0200 over the shipped 0100 gives only the plug-in button and false. A reply that
    // does not start with the final line gives the error text.
    const CheckCase cases[] = {
        {"both newer, final asked",
         both + "Plugin Build: 0100\n",
         1,
         true,
         "Es existiert bereits eine neuere Version von Kehrwisch",
         true,
         {true, true, false}},
        {"only a newer beta, final asked",
         betaOnly,
         1,
         false,
         "Es existiert bereits eine neuere Beta-Version.",
         true,
         {false, true, false}},
        {"only a newer beta, beta asked",
         betaOnly,
         2,
         true,
         "Es existiert bereits eine neuere Beta-Version.",
         true,
         {false, true, false}},
        {"newer final without a beta line",
         "Kehrwisch Final: 1.6.2..1050\n",
         1,
         true,
         "Es existiert bereits eine neuere Final-Version.",
         false,
         {true, false, false}},
        {"equal builds",
         "Kehrwisch Final: 1.6.1. Beta 6.1048\nPlugin Build: 0100\n",
         2,
         false,
         "Sie nutzen bereits die aktuelle Version von Kehrwisch.",
         false,
         {false, false, false}},
        {"equal builds, a newer plug-in file",
         "Kehrwisch Final: 1.6.1..1048\nPlugin Build: 0200\n",
         2,
         false,
         "Es liegt eine neue Plugin-Datei vor.",
         false,
         {false, false, true}},
        {"show only",
         both,
         0,
         false,
         "Es existiert bereits eine neuere Version von Kehrwisch",
         true,
         {true, true, false}},
        {"carriage returns",
         "Kehrwisch Final: 1.6.2..1050\r\nPlugin Build: 0100\r\n",
         1,
         true,
         "Es existiert bereits eine neuere Final-Version.",
         false,
         {true, false, false}},
        {"a page of another kind",
         "<html><p>Bitte melden Sie sich an.</p></html>",
         2,
         false,
         "Fehler bei der Update-Prüfung. Besuchen Sie meine Homepage.",
         true,
         {false, false, false}},
        {"the final line not first",
         "\nKehrwisch Final: 1.6.2..1050\n",
         1,
         false,
         "Fehler bei der Update-Prüfung. Besuchen Sie meine Homepage.",
         true,
         {false, false, false}},
    };
    // The file is written once as 0100, so a reply of "Plugin Build: 0100" is not newer.
    ShipPlugInFile("0100");
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reply(c.reply);
        ui().beeps = 0;
        EXPECT_EQ(check_update(ctx(), &network, model, c.status), c.result);
        // The beeps are reset for each case; exactly one beep comes when the check returns true,
        // and none otherwise.
        EXPECT_EQ(ui().beeps, c.result ? 1 : 0);
        EXPECT_EQ(model.message, c.message);
        EXPECT_EQ(model.betaRowVisible, c.betaRow);
        EXPECT_EQ(model.updateButtons, c.buttons);
        // The download area shows exactly when any of the three buttons does.
        EXPECT_EQ(model.downloadAreaVisible, c.buttons[0] || c.buttons[1] || c.buttons[2]);
    }
}

TEST_F(UpdateCheckTest, LoadingTheWindowFillsItsLabels) {
    ShipPlugInFile("0100");
    Reply("Kehrwisch Final: 1.6.2..1050\nKehrwisch Beta: 1.7.0. Beta 1.1060\nPlugin Build: 0123\n");
    LoadUpdateWindow(ctx(), &network, model);
    // A beta suffix goes between the version and the build. An empty suffix, as in the final
    // label, leaves two spaces before "(Build".
    EXPECT_EQ(model.yourVersion, "1.6.1 Beta 6  (Build: 1048)");
    EXPECT_EQ(model.yourPlugInFile, "Build 0100");
    EXPECT_EQ(model.currentVersion, "1.6.2  (Build: 1050)");
    EXPECT_EQ(model.currentBeta, "1.7.0 Beta 1  (Build: 1060)");
    EXPECT_EQ(model.currentPlugInFile, "Build 0123");
    EXPECT_TRUE(model.newerPlugIn);
    EXPECT_EQ(model.finalRecord.suffix, "");
    EXPECT_EQ(model.betaRecord.build, 1060);
}

// The shipped plug-in file is a plug-in file like any other: one larger than the setting
// "MaxPlugInFileMB" allows is not read for its build either.
TEST_F(UpdateCheckTest, APlugInFileLargerThanTheSettingIsNotReadForItsBuild) {
    // The 1536 KB of filler exceed a 1 MB setting. The build is then not read and the label keeps
    // only "Build ", while the refusal goes to the error log as CP1252. Raising the setting to 2
    // reads the file again.
    prefix.WriteFile(
        "C:\\Kehrwisch\\KehrwischPlugIns.ini",
        "[Versionsinfo]\r\nBuild=0100\r\n[Filler]\r\n" + std::string(1536 * 1024, ';'));
    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", "1"), 0);
    ctx().logs.errorLog = true;
    Reply("Kehrwisch Final: 1.6.1..1048\nPlugin Build: 0123\n");
    LoadUpdateWindow(ctx(), &network, model);
    EXPECT_EQ(model.yourPlugInFile, "Build ");
    EXPECT_NE(Cp1252ToUtf8(prefix.ErrorLog())
                  .find("Fehler bei PlugIn-Datei: C:\\Kehrwisch\\KehrwischPlugIns.ini "
                        "ist größer als 1 MB (Einstellung MaxPlugInFileMB) und wird "
                        "nicht gelesen"),
              std::string::npos)
        << prefix.ErrorLog();

    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", "2"), 0);
    LoadUpdateWindow(ctx(), &network, model);
    EXPECT_EQ(model.yourPlugInFile, "Build 0100");
}

TEST_F(UpdateCheckTest, ANoReplyGivesUpAfterFiveAttempts) {
    server.Serve(kQuery, ScriptedReply::Status("HTTP/1.0 500 Internal Server Error"));
    // Every attempt gets a 500, so exactly `kVersionQueryAttempts` requests reach the server, with
    // one pending-event call per attempt.
    EXPECT_FALSE(check_update(ctx(), &network, model, 2));
    EXPECT_EQ(server.RequestCount(kQuery), kVersionQueryAttempts);
    EXPECT_EQ(model.message, "Fehler bei der Update-Prüfung. Besuchen Sie meine Homepage.");
    EXPECT_FALSE(model.downloadAreaVisible);
    EXPECT_EQ(ui().pendingEventCalls, kVersionQueryAttempts);
}

TEST(DownloadStatus, BytesWithTheirUnit) {
    // KB is used up to 1,023,999 bytes and MB from 1,024,000 on. The number keeps about four
    // characters, hence "1000." and "976.5". A value beyond GB shows no unit.
    const std::pair<double, const char*> cases[] = {
        {500, "0.49 KB"},
        {1536, "1.50 KB"},
        {1000000, "976.5 KB"},
        {1024000, "0.98 MB"},
        {1023999, "1000. KB"},
        {0, "0.00 KB"},
        {5.0 * 1024 * 1024 * 1024, "5.00 GB"},
        {1e30, "807.7 .."},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(umrechnung_bytes(bytes, "."), text) << bytes;
    EXPECT_EQ(umrechnung_bytes(1536, ","), "1,50 KB");
}

TEST(DownloadStatus, ProgressLine) {
    // 3725 s is 01:02:05, and 512,000 of 1,024,000 bytes is 500,0 KB, 50,0 %. The separator
    // argument is used for every number.
    EXPECT_EQ(ProgressStatus(3725, 512000, 1024000, ","),
              "Status:  01:02:05  500,0 KB von 0,98 MB  (50,0 %)");
    EXPECT_EQ(ReceivedStatus(1234), "Status:  1234 Bytes");
}

}  // namespace
}  // namespace kw::test
