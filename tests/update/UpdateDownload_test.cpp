/*
 * Exercises UpdateDownload from a click on an update entry to the file handed over at program
 * exit. Each test serves a setup, and usually its signature, from the loopback server. It runs the
 * socket loop until the model is no longer busy, then checks the view's finish flags, the pending
 * request in UpdateState, the temp files, the status text and the user messages.
 * StartDownloadedUpdate then plays the exit step: it starts a program setup through the recording
 * opener, or copies a plug-in file over the shipped one.
 */
#include "update/UpdateDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSigner.h"
#include "UpdateFixture.h"
#include "support/RecordingOpener.h"
#include "text/TextCodec.h"
#include "update/Signature.h"
#include "update/StartUpdate.h"
#include "update/UpdateWindowModel.h"

namespace kw::test {
namespace {

// Keeps every endProgram flag passed to Finished, so a test can tell a program setup (true) from a
// plug-in setup (false), or see that no download finished at all.
class RecordingView : public UpdateDownloadView {
  public:
    void Changed() override {}
    void Finished(bool endProgram) override { finished.push_back(endProgram); }
    std::vector<bool> finished;
};

// Server path the download of entry 0 requests for the final record 1.6.2 set in SetUp; entry 2
// requests kPlugInSetup.
const std::string kFinalSetup = "/filedl/Setup_Kehrwisch_1.6.2_.exe";
const std::string kPlugInSetup = "/filedl/Setup_KehrwischPlugins.exe";

class UpdateDownloadTest : public UpdateTest {
  protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // Stores the signer's public key as the update key, so signatures made by maker verify and
        // any others fail.
        SetConfig(ctx(), kSection, kUpdatePublicKeyKey, maker.PublicKey());
        model.finalRecord = ParseVersionFields("1.6.2..1050");
        // The opener records paths instead of opening them, which lets tests check what would have
        // been started.
        update.opener = &opener;
    }

    /// Serves a file and its signature.
    void ServeSigned(const std::string& target, const std::string& contents,
                     const std::string& signedContents) {
        // The signature is made over signedContents, which may differ from contents so a test can
        // serve a file its signature does not match.
        server.Serve(target, ScriptedReply::Ok(contents));
        server.Serve(target + ".sig", ScriptedReply::Ok(maker.Sign(signedContents)));
    }
    /// Clicks "Update" `index` and runs the loop until the download is over.
    void Download(int index) {
        download.Start(index);
        // RunUntil gives up after ten seconds, so a hung download fails the test's checks instead
        // of blocking.
        RunUntil([this] { return !model.busy; });
    }
    std::string Temp(const std::string& name) { return Host(TempFile(name)); }

    TestSigner maker;
    UpdateWindowModel model;
    RecordingView view;
    RecordingOpener opener;
    // Declared after model, view and the base members it takes by reference, so they are all
    // constructed before the download is.
    UpdateDownload download{ctx(), update, model, *loop, view};
};

TEST_F(UpdateDownloadTest, ASignedProgramSetupIsHandedOverAndEndsTheProgram) {
    // "setup " plus 50000 bytes is 50006 bytes, and 50006 / 1024 = 48.83, which gives the "48,83
    // KB" in the status.
    const std::string setup = "setup " + std::string(50000, 'p');
    ServeSigned(kFinalSetup, setup, setup);
    Download(0);
    EXPECT_EQ(view.finished, (std::vector<bool>{true}));
    EXPECT_TRUE(update.request.pending);
    EXPECT_EQ(update.request.file, TempFile("Setup_Kehrwisch_1.6.2_.exe"));
    EXPECT_EQ(update.request.parameter, "/S /run /askebay /noshortcut /D=C:\\Kehrwisch\\");
    EXPECT_EQ(ReadHostFile(Temp("Setup_Kehrwisch_1.6.2_.exe")), setup);
    // The elapsed time comes from the real clock, whose second may turn during the download.
    std::string status = model.status;
    // "Status:  " is nine characters, so the eight characters after it are the elapsed time,
    // masked here.
    if (status.starts_with("Status:  ")) status.replace(9, 8, "hh:mm:ss");
    EXPECT_EQ(status, "Status:  hh:mm:ss  48,83 KB von 48,83 KB  (100,0 %)");
    EXPECT_EQ(model.progress, 1);
    EXPECT_TRUE(ui().messages.empty());

    StartDownloadedUpdate(ctx(), update);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{Temp("Setup_Kehrwisch_1.6.2_.exe")}));
}

TEST_F(UpdateDownloadTest, APlugInSetupKeepsTheProgramAndReplacesThePlugInFileAtExit) {
    // A shipped plug-in file exists with an older build, so the exit step has something to
    // replace.
    prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini", "[Versionsinfo]\r\nBuild=0100\r\n");
    const std::string plugIns = "[Versionsinfo]\r\nBuild=0200\r\n[Neu]\r\n";
    ServeSigned(kPlugInSetup, plugIns, plugIns);
    Download(2);
    EXPECT_EQ(view.finished, (std::vector<bool>{false}));
    ASSERT_TRUE(update.request.pending);

    StartDownloadedUpdate(ctx(), update);
    EXPECT_EQ(ReadHostFile(prefix.Host("C:\\Kehrwisch\\KehrwischPlugIns.ini")), plugIns);
    // The exit step removes the temp download once it has been copied over the plug-in file.
    EXPECT_FALSE(HostExists(Temp("Setup_KehrwischPlugins.exe"))) << "the download is used up";
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(ui().messages.empty());
}

// A plug-in file from the update server is held to the size limit of plug-in files (the
// setting "MaxPlugInFileMB"): a hostile server cannot make the program take a huge file whole,
// neither while it downloads nor when the file replaces the shipped one at exit.
TEST_F(UpdateDownloadTest, APlugInFileLargerThanPlugInFilesMayBeIsRefused) {
    struct Case {
        const char* name;
        std::size_t size;
        bool taken;
    };
    constexpr std::size_t kMegabyte = 1024 * 1024;
    const Case cases[] = {{"as large as allowed", kMegabyte, true},
                          {"one byte more", kMegabyte + 1, false},
                          {"three times as large", 3 * kMegabyte, false}};
    const std::string shipped = "[Versionsinfo]\r\nBuild=0100\r\n";
    // With a 1 MB limit the cases sit at exactly 1048576 bytes (kept) and one byte over it
    // (refused).
    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", "1"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State is reset on each pass because the previous case may have replaced the file, shown
        // a message or left a pending request.
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini", shipped);
        ui().messages.clear();
        update.request = {};
        const std::string plugIns = "[Versionsinfo]\r\nBuild=0200\r\n";
        // Pads with ';' so the served file is exactly c.size bytes; every size must be at least
        // the length of plugIns, or the subtraction wraps.
        const std::string served = plugIns + std::string(c.size - plugIns.size(), ';');
        ServeSigned(kPlugInSetup, served, served);
        // The count is taken before the download, so an unchanged count afterwards proves the size
        // check ran before the signature was fetched.
        const int signatureRequests = server.RequestCount(kPlugInSetup + ".sig");
        Download(2);
        ASSERT_EQ(update.request.pending, c.taken);
        StartDownloadedUpdate(ctx(), update);
        EXPECT_EQ(ReadHostFile(prefix.Host("C:\\Kehrwisch\\KehrwischPlugIns.ini")),
                  c.taken ? served : shipped);
        EXPECT_FALSE(HostExists(Temp("Setup_KehrwischPlugins.exe")));
        if (c.taken) {
            EXPECT_TRUE(ui().messages.empty());
            continue;
        }
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(ui().messages[0].text,
                  "Download fehlgeschlagen !\r\nDie heruntergeladene PlugIn-Datei " +
                      TempFile("Setup_KehrwischPlugins.exe") +
                      " ist größer als 1 MB (Einstellung MaxPlugInFileMB) und wird nicht "
                      "übernommen.");
        EXPECT_EQ(server.RequestCount(kPlugInSetup + ".sig"), signatureRequests)
            << "refused before its signature";
    }
}

TEST_F(UpdateDownloadTest, AtExitAPlugInFileGrownMeanwhileIsNotTaken) {
    // Turns on the error log, which the last check reads for the refusal text.
    ctx().logs.errorLog = true;
    const std::string shipped = "[Versionsinfo]\r\nBuild=0100\r\n";
    prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini", shipped);
    const std::string plugIns = "[Versionsinfo]\r\nBuild=0200\r\n";
    ServeSigned(kPlugInSetup, plugIns, plugIns);
    Download(2);
    ASSERT_TRUE(update.request.pending);
    // Grows the downloaded file to 17 MB after it passed its checks, past the 16 MB limit the
    // message reports, so the exit step must measure it again.
    std::filesystem::resize_file(Temp("Setup_KehrwischPlugins.exe"), 17ull * 1024 * 1024);
    StartDownloadedUpdate(ctx(), update);
    EXPECT_EQ(ReadHostFile(prefix.Host("C:\\Kehrwisch\\KehrwischPlugIns.ini")), shipped);
    EXPECT_FALSE(HostExists(Temp("Setup_KehrwischPlugins.exe")));
    EXPECT_FALSE(HostExists(Temp("Setup_KehrwischPlugins.exe.sig")));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text, "Die heruntergeladene PlugIn-Datei " +
                                         TempFile("Setup_KehrwischPlugins.exe") +
                                         " ist größer als 16 MB (Einstellung MaxPlugInFileMB) "
                                         "und wird nicht übernommen.");
    // The log is kept in CP1252 and is converted so it can be searched for the UTF-8 "größer".
    EXPECT_NE(Cp1252ToUtf8(prefix.ErrorLog()).find("ist größer als 16 MB"), std::string::npos);
}

TEST_F(UpdateDownloadTest, ATamperedDownloadIsRefusedAndNothingStarts) {
    const std::string setup = "the maker's setup";
    // One variant has different contents; the other appends a single byte to the signed setup, so
    // even a one-byte change must fail verification.
    for (const std::string& served : {std::string("a tampered setup"), setup + " "}) {
        SCOPED_TRACE(served);
        ui().messages.clear();
        ServeSigned(kFinalSetup, served, setup);
        Download(0);
        EXPECT_TRUE(view.finished.empty());
        EXPECT_FALSE(update.request.pending);
        EXPECT_FALSE(HostExists(Temp("Setup_Kehrwisch_1.6.2_.exe")));
        EXPECT_FALSE(HostExists(Temp("Setup_Kehrwisch_1.6.2_.exe.sig")));
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(ui().messages[0].title, " Online-Update");
        // rfind with position 0 tests that the message starts with this text.
        EXPECT_EQ(ui().messages[0].text.rfind("Download fehlgeschlagen !\r\nDie Datei ist nicht "
                                              "vom Hersteller signiert",
                                              0),
                  0u);
        EXPECT_TRUE(model.closeEnabled);
        EXPECT_FALSE(model.cancelVisible);
    }
}

TEST_F(UpdateDownloadTest, ADownloadWithoutSignatureIsRefused) {
    // No signature file is served, so its request fails and the setup must be refused like a
    // tampered one.
    server.Serve(kFinalSetup, ScriptedReply::Ok("unsigned"));
    Download(0);
    EXPECT_FALSE(update.request.pending);
    EXPECT_FALSE(HostExists(Temp("Setup_Kehrwisch_1.6.2_.exe")));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_NE(ui().messages[0].text.find("nicht vom Hersteller signiert"), std::string::npos);
}

TEST_F(UpdateDownloadTest, AFailedDownloadTellsWhy) {
    // The error text after the German prefix is the one the network layer reports.
    Download(0);  // nothing served: 404
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              "Download fehlgeschlagen !\r\nThe server didn't reply with a 200 or 206 reply "
              "code.");
    EXPECT_EQ(ui().messages[0].kind, MessageKind::Exclamation);
    EXPECT_FALSE(update.request.pending);
    EXPECT_TRUE(model.closeEnabled);
}

TEST_F(UpdateDownloadTest, CancelAbortsTheDownload) {
    server.Serve(
        kFinalSetup,
        {{"HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n" + std::string(1000, 'c'), "rest"},
         5000});
    download.Start(0);
    EXPECT_TRUE(model.cancelVisible);
    EXPECT_FALSE(model.closeEnabled);
    RunUntil([this] { return model.progress > 0; });
    EXPECT_EQ(model.progress, 0.5);
    // 1000 / 1024 rounds to 0,98 KB and 2000 / 1024 to 1,95 KB, with a comma as the decimal mark.
    EXPECT_TRUE(model.status.ends_with("  0,98 KB von 1,95 KB  (50,0 %)")) << model.status;
    download.Cancel();
    // Cancel resets the status and the progress at once, without waiting for the loop.
    EXPECT_EQ(model.status, "Status:  0 Bytes");
    EXPECT_EQ(model.progress, 0);
    EXPECT_FALSE(model.cancelVisible);
    EXPECT_TRUE(model.closeEnabled);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              "Download fehlgeschlagen !\r\nThe download has been aborted by the user.");
    EXPECT_FALSE(update.request.pending);
}

TEST_F(UpdateDownloadTest, AtExitADownloadChangedMeanwhileIsNotStarted) {
    const std::string setup = "setup";
    ServeSigned(kFinalSetup, setup, setup);
    Download(0);
    ASSERT_TRUE(update.request.pending);
    // Changing the file after the download makes the signature check at exit fail, so the file is
    // deleted instead of started.
    WriteHostFile(Temp("Setup_Kehrwisch_1.6.2_.exe"), "changed in the temp folder");
    StartDownloadedUpdate(ctx(), update);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_FALSE(HostExists(Temp("Setup_Kehrwisch_1.6.2_.exe")));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_NE(ui().messages[0].text.find("nicht vom Hersteller signiert"), std::string::npos);
}

TEST_F(UpdateDownloadTest, SetupNamesFromTheServerStayInTheTempFolder) {
    // The beta label holds spaces, slashes, a backslash and a colon; the expected name shows them
    // all dropped, so the file cannot leave the temp folder.
    model.betaRecord = ParseVersionFields("1.7.0. Beta 1/\\x:y.1060");
    ServeSigned("/filedl/Setup_Kehrwisch_1.7.0_Beta1xy.exe", "b", "b");
    Download(1);
    EXPECT_EQ(update.request.file, TempFile("Setup_Kehrwisch_1.7.0_Beta1xy.exe"));
}

TEST(SetupParameters, TheFolderEndsWithOneBackslash) {
    TestPrefix prefix;
    // The folder already ends with a backslash, and the parameter must not add a second one.
    prefix.session().programFolder = "D:\\";
    EXPECT_EQ(SetupParameters(prefix.session()), "/S /run /askebay /noshortcut /D=D:\\");
}

}  // namespace
}  // namespace kw::test
