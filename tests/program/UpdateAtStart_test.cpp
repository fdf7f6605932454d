// The update check at start-up and the start of a downloaded update at exit, through the run
// control as the composition root wires them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixNetwork.h"
#include "run/Cleaners.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "run/Startup.h"
#include "support/ContextPrefix.h"
#include "support/http/LoopbackHttpServer.h"
#include "update/StartUpdate.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateCheck.h"

namespace kw::test {
namespace {

/// A program whose update server is a loopback server of the test's own, wired as the
/// composition root wires it.
class StartCheckTest : public ::testing::Test {
  protected:
    // Wires the start-up check and the start of a downloaded update the way the program does. The
    // context gets a real network stack, and the config points the update server at the loopback
    // server.
    void SetUp() override {
        ASSERT_TRUE(server.listening());
        dispatch.checkForUpdate = CheckForUpdateAtStart;
        dispatch.startUpdate = StartDownloadedUpdate;
        ctx().dispatch = &dispatch;
        ctx().update.network = &network;
        SetConfig(ctx(), kSection, kUpdateServerKey, server.Address());
    }
    // Answers only the check request carrying prog=kw and build=1048. A request for any other path
    // is not served this reply.
    void Reply(const std::string& text) {
        server.Serve("/checkversion.php?prog=kw&build=1048", ScriptedReply::Ok(text));
    }
    // Keeps the command line in the fixture because ExitSequence needs the same one later.
    StartRoad Start(std::vector<std::string> arguments) {
        commandLine = CommandLine{std::move(arguments), prefix.root() + "/drive_c/users/tester"};
        return StartUp(ctx(), commandLine);
    }
    void AutoUpdate(const std::string& value) { SetConfig(ctx(), kSection, "AutoUpdate", value); }

    Context& ctx() { return prefix.context(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    ContextPrefix prefix;
    LoopbackHttpServer server;
    platform::PosixNetwork network;
    Dispatch dispatch;
    CommandLine commandLine;
};

// An empty, "0" or "1" AutoUpdate value must not even connect to the server, which Connections()
// confirms as 0.
TEST_F(StartCheckTest, WithoutAutoUpdateNobodyIsAsked) {
    Reply("Kehrwisch Final: 1.6.2..1050\n");
    for (const std::string value : {"", "0", "1"}) {
        AutoUpdate(value);
        EXPECT_EQ(Start({"/PLI"}), StartRoad::Unattended);
    }
    EXPECT_EQ(server.Connections(), 0);
}

// The final build 1048 in the reply matches the build the check sends, so only the beta 1049 is
// newer. At level 2 the beta is ignored; at level 3 it counts and the start stays interactive to
// show the window.
TEST_F(StartCheckTest, TheLevelDecidesWhetherABetaCounts) {
    ui().showsWindows = true;
    Reply("Kehrwisch Final: 1.6.1..1048\nKehrwisch Beta: 1.6.2. Beta 7.1049\n");
    AutoUpdate("2");
    EXPECT_EQ(Start({"/PLI"}), StartRoad::Unattended);
    EXPECT_FALSE(ctx().start.newerVersionFound);

    AutoUpdate("3");
    EXPECT_EQ(Start({"/PLI"}), StartRoad::Interactive) << "the window shows the newer beta";
    EXPECT_TRUE(ctx().start.newerVersionFound);
    // The beta's name and build are joined as "name  (Build: n)", with two spaces before the
    // parenthesis.
    EXPECT_EQ(ctx().update.window.currentBeta, "1.6.2 Beta 7  (Build: 1049)");
    EXPECT_TRUE(ctx().update.window.newerBeta);
    EXPECT_TRUE(ui().messages.empty());
}

// With showsWindows left false, the news is given as a message and written to the error log.
// newerVersionFound stays false, so the unattended run goes on.
TEST_F(StartCheckTest, WithoutADisplayTheRunTakesPlaceAndTheNewsGoesToStderrAndTheLog) {
    SetConfig(ctx(), kSection, "ErrorLogFile", "1");
    Reply("Kehrwisch Final: 1.6.2..1050\n");
    AutoUpdate("2");
    EXPECT_EQ(Start({"/PLI"}), StartRoad::Unattended);
    EXPECT_FALSE(ctx().start.newerVersionFound);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].title, " Kehrwisch Update-Info");
    EXPECT_EQ(ui().messages[0].text,
              "Es existiert bereits eine neuere Final-Version. Aktuelle Version: 1.6.2  (Build: "
              "1050) https://kehrwisch.example/");
    EXPECT_NE(prefix.ErrorLog().find("Es existiert bereits eine neuere Final-Version."),
              std::string::npos);
}

// The server is destroyed at the end of the block, so its address refuses connections. The check
// then gives up without any message and the run proceeds.
TEST_F(StartCheckTest, AServerThatDoesNotAnswerIsSkippedSilently) {
    std::string address;
    {
        const LoopbackHttpServer gone;
        address = gone.Address();
    }
    SetConfig(ctx(), kSection, kUpdateServerKey, address);
    AutoUpdate("3");
    ui().showsWindows = true;
    EXPECT_EQ(Start({"/PLI"}), StartRoad::Unattended);
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(StartCheckTest, AnyAnswerCountsHoweverFast) {
    // Ping is called twice; only the second result is compared against 1000.
    ASSERT_TRUE(network.Ping("127.0.0.1", server.port()).has_value());
    EXPECT_LT(*network.Ping("127.0.0.1", server.port()), 1000);
}

// A pending update whose file is not signed: the exit must skip the save question despite the
// changed tick, clear the request, leave the plug-ins ini unwritten, and report the missing
// signature once.
TEST_F(StartCheckTest, AtExitAPendingUpdateStartsWithoutTheSaveQuestion) {
    EXPECT_EQ(Start({}), StartRoad::Interactive);
    ctx().actions.Box(ArrayOf(ctx(), kWindowsBoxes), 2)->ticked = true;  // a changed choice
    prefix.WriteFile("C:\\users\\tester\\Temp\\Setup_KehrwischPlugins.exe", "unsigned");
    ctx().update.request = {true, "C:\\users\\tester\\Temp\\Setup_KehrwischPlugins.exe", ""};
    ExitSequence(ctx(), commandLine, false);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_FALSE(ctx().update.request.pending);
    EXPECT_FALSE(prefix.Exists("C:\\Kehrwisch\\KehrwischPlugIns.ini")) << "not signed";
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_NE(ui().messages[0].text.find("nicht vom Hersteller signiert"), std::string::npos);
}

}  // namespace
}  // namespace kw::test
