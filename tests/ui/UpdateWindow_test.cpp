// The update window: opened from the About window or by the start-up's check, and a download
// through the window's own event loop.

#include <QElapsedTimer>
#include <QLabel>

#include "WindowFixture.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixNetwork.h"
#include "support/RecordingOpener.h"
#include "support/http/LoopbackHttpServer.h"
#include "ui/Twips.h"
#include "update/Signature.h"
#include "update/StartUpdate.h"
#include "update/TestSigner.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateCheck.h"

namespace kw::test {
namespace {

// The query carries build 1048; the replies below compare their build numbers against it.
const std::string kQuery = "/checkversion.php?prog=kw&build=1048";
const std::string kSetup = "/filedl/Setup_Kehrwisch_1.6.2_.exe";

/// Runs `answer` on the modal window named `name` once it is open.
void WhenWindowOpens(const QString& name, std::function<void(QWidget*)> answer) {
    // Polls every 10 ms for up to 10 s. The timer deletes itself once the window is found or on
    // failure, and the shared elapsed timer outlives each copy of the lambda.
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, name, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            poll->deleteLater();
            answer(modal);
        } else if (started->elapsed() > 10000) {
            poll->deleteLater();
            ADD_FAILURE() << name.toStdString() << " did not open";
        }
    });
    poll->start(10);
}

/// What the update window showed.
struct Shown {
    std::string message, status;
    bool betaRow = false, update0 = false, update1 = false, cancel = false;
    int height = 0;
};

// Collects texts, visibility and height, so the tests can compare layouts after the window is
// closed.
Shown Read(QWidget* window) {
    Shown shown;
    shown.message = ui::S(window->findChild<QLabel*>("lblMessage")->text());
    shown.status = ui::S(window->findChild<QLabel*>("lblStatus")->text());
    shown.betaRow = window->findChild<QLabel*>("lblBeta")->isVisible();
    shown.update0 = window->findChild<QPushButton*>("cmdUpdate0")->isVisible();
    shown.update1 = window->findChild<QPushButton*>("cmdUpdate1")->isVisible();
    shown.cancel = window->findChild<QPushButton*>("cmdCancel")->isVisible();
    shown.height = window->height();
    return shown;
}

class UpdateWindows : public WindowTest {
  protected:
    UpdateWindows() {
        ctx().update.network = &network;
        ctx().update.opener = &opener;
        dispatch.checkForUpdate = CheckForUpdateAtStart;
        dispatch.startUpdate = StartDownloadedUpdate;
        SetConfig(ctx(), kSection, kUpdateServerKey, server.Address());
        SetConfig(ctx(), kSection, kUpdatePublicKeyKey, maker.PublicKey());
    }

    /// "Update-Info" in the About window; `inWindow` sees the update window, then it closes.
    void OpenFromAbout(std::function<void(QWidget*)> inWindow) {
        // The watcher for the update window is set before the click, because the click blocks
        // inside the update window's loop.
        WhenWindowOpens("frmAbout", [inWindow](QWidget* about) {
            WhenWindowOpens("frm_updateinfo", inWindow);
            about->findChild<QPushButton*>("updateButton")->click();
        });
        Menu("mnInfo")->trigger();
    }

    // Serves this reply to the version query, opens the window from About, reads it and closes it
    // with cmdClose.
    Shown ShownFor(const std::string& reply) {
        server.Serve(kQuery, ScriptedReply::Ok(reply));
        Shown shown;
        OpenFromAbout([&](QWidget* update) {
            shown = Read(update);
            update->findChild<QPushButton*>("cmdClose")->click();
        });
        return shown;
    }

    LoopbackHttpServer server;
    platform::PosixNetwork network;
    RecordingOpener opener;
    TestSigner maker;
};

TEST_F(UpdateWindows, UpdateInfoChecksAndShowsTheResult) {
    Start();
    const Shown withBeta =
        ShownFor("Kehrwisch Final: 1.6.2..1050\nKehrwisch Beta: 1.7.0. Beta 1.1060\n");
    EXPECT_EQ(withBeta.message, "Es existiert bereits eine neuere Version von Kehrwisch");
    EXPECT_TRUE(withBeta.betaRow);
    EXPECT_TRUE(withBeta.update0 && withBeta.update1);
    EXPECT_FALSE(withBeta.cancel);
    EXPECT_EQ(ui().beeps, 0) << "the window's own check only shows";

    const Shown withoutBeta = ShownFor("Kehrwisch Final: 1.6.2..1050\n");
    EXPECT_FALSE(withoutBeta.betaRow);
    // Without a beta on the server, the beta row is dropped and the window is Px(166) shorter.
    EXPECT_EQ(withoutBeta.height, withBeta.height - ui::Px(166));

    // Final build 1048 equals the running build, so the window reports the current version in its
    // compact layout.
    const Shown current = ShownFor("Kehrwisch Final: 1.6.1..1048\nKehrwisch Beta: 1.6.0..1040\n");
    EXPECT_EQ(current.message, "Sie nutzen bereits die aktuelle Version von Kehrwisch.");
    EXPECT_LT(current.height, withBeta.height) << "the compact layout";
}

TEST_F(UpdateWindows, ANewerVersionFoundAtStartShowsTheWindowOverTheMainWindow) {
    server.Serve(kQuery, ScriptedReply::Ok("Kehrwisch Final: 1.6.2..1050\n"));
    // AutoUpdate "2" makes Start run the check. The /PLI command line is ignored, as the comment
    // on Start says.
    SetConfig(ctx(), kSection, "AutoUpdate", "2");
    ui().showsWindows = true;
    commandLine = CommandLine{{"/PLI"}, prefix.root()};
    Shown shown;
    QWidget* owner = nullptr;
    WhenWindowOpens("frm_updateinfo", [&](QWidget* update) {
        shown = Read(update);
        owner = update->parentWidget();
        update->findChild<QPushButton*>("cmdClose")->click();
    });
    Start();  // the command line is ignored: the window opens
    // Waits up to 10 s for the handler to see the window and record its parent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner != nullptr; }, 10000));
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(shown.message, "Es existiert bereits eine neuere Final-Version.");
    EXPECT_EQ(ui().beeps, 1);
}

TEST_F(UpdateWindows, ADownloadedProgramSetupEndsTheProgramAndIsHandedToTheOpener) {
    // 300000 bytes of setup, with the test signer's signature served next to it under ".sig".
    const std::string setup(300000, 's');
    server.Serve(kQuery, ScriptedReply::Ok("Kehrwisch Final: 1.6.2..1050\n"));
    server.Serve(kSetup, ScriptedReply::Ok(setup));
    server.Serve(kSetup + ".sig", ScriptedReply::Ok(maker.Sign(setup)));
    Start();
    OpenFromAbout([](QWidget* update) {
        // While the download runs, cancel is shown and close is disabled.
        update->findChild<QPushButton*>("cmdUpdate0")->click();
        EXPECT_TRUE(update->findChild<QPushButton*>("cmdCancel")->isVisible());
        EXPECT_FALSE(update->findChild<QPushButton*>("cmdClose")->isEnabled());
    });
    // The program ends by hiding the main window. The setup lands in the prefix's Temp folder with
    // the served bytes and is handed to the opener, and no message is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000));
    const std::string file = prefix.Host("C:\\users\\tester\\Temp\\Setup_Kehrwisch_1.6.2_.exe");
    EXPECT_EQ(opener.opened, (std::vector<std::string>{file}));
    EXPECT_EQ(ReadHostFile(file), setup);
    EXPECT_TRUE(ui().messages.empty());
}

}  // namespace
}  // namespace kw::test
