// No window cuts a text: every caption, list entry and report column of the main window, the
// preview window and each window the menus open, in German and in English. ctest runs these
// tests again at 200 % (device pixels) and with a font twice as large (logical DPI 192).

#include <QLabel>
#include <QTreeWidget>
#include <filesystem>

#include "CutTexts.h"
#include "WindowFixture.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "config/ConfigStore.h"
#include "platform/posix/PosixNetwork.h"
#include "session/MessageIds.h"
#include "support/http/LoopbackHttpServer.h"
#include "ui/OptOutDialog.h"
#include "update/Signature.h"
#include "update/StartUpdate.h"
#include "update/TestSigner.h"
#include "update/UpdateAddresses.h"
#include "update/UpdateCheck.h"

namespace kw::test {
namespace {

// Same lookup as in the settings tests: three levels above this file is the source root.
std::string SourceFile(const std::string& relative) {
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return ReadHostFile((root / relative).string());
}

class TextFit : public WindowTest {
  protected:
    TextFit() {
        profile.WriteCookies();
        SetConfig(ctx(), kSection, "Netscape", profile.folder() + ";;");
        prefix.WriteFile("C:\\Kehrwisch\\English.lng", SourceFile("data/English.lng"));
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini",
                         SourceFile("data/KehrwischPlugIns.ini"));
        // The update check uses the loopback server and the test signer's public key. The server
        // announces a newer final and a newer beta, so the update window opens in its full layout.
        ctx().update.network = &network;
        dispatch.checkForUpdate = CheckForUpdateAtStart;
        dispatch.startUpdate = StartDownloadedUpdate;
        SetConfig(ctx(), kSection, kUpdateServerKey, server.Address());
        SetConfig(ctx(), kSection, kUpdatePublicKeyKey, maker.PublicKey());
        server.Serve("/checkversion.php?prog=kw&build=1048",
                     ScriptedReply::Ok("Kehrwisch Final: 1.6.2..1050\n"
                                       "Kehrwisch Beta: 1.7.0. Beta 1.1060\n"));
    }

    // Every cut text becomes its own failure, prefixed with the place where it was found.
    void ExpectNoCut(const std::string& where, const QWidget* shown) {
        for (const std::string& cut : CutTexts(shown)) ADD_FAILURE() << where << ": " << cut;
    }

    /// Every category's panel, then the report after a run of every action.
    void WalkMainWindow() {
        for (int row = 0; row < List()->count(); ++row) {
            ClickCategory(row);
            ExpectNoCut("category " + ui::S(List()->item(row)->text()), window.get());
        }
        Menu("mnAll")->trigger();
        Click(Find<QPushButton>("Preview"));
        ui::PreviewWindow* preview = window->Preview();
        ASSERT_NE(preview, nullptr);
        // Expanded before the check, so the child rows are measured too.
        preview->findChild<QPushButton*>("expandButton")->click();
        ExpectNoCut("preview", preview);
        // Closed before the real run, because no deletion happens while the preview is open.
        preview->close();
        Click(Find<QPushButton>("loeschen"));
        ExpectNoCut("after the run", window.get());
    }

    /// The window a menu entry opens, seen and closed again.
    void WalkDialog(const char* entry) {
        bool opened = false;
        // The zero-delay timer fires inside the dialog's event loop once the trigger below has
        // opened it. If no modal window opens, the timer runs at processEvents and opened stays
        // false.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            opened = true;
            ExpectNoCut(entry, modal);
            modal->close();
        });
        Menu(entry)->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened) << entry;
    }

    void WalkDialogs() {
        for (const char* entry :
             {"mnAutoLink", "mnCookies", "mnOperaList", "mnNetscapeProfiles", "mnNetscapeCookies",
              "mnChromiumProfiles", "mnChromiumCookies", "mnReadPlugIns", "mnOwnClearList",
              "mnOwnFilter", "mnhinweis", "mnInfo"})
            WalkDialog(entry);
        WalkUpdateWindow();
        // The question and hint windows with the box "Diese Meldung nicht mehr zeigen".
        const Language& l = ctx().language;
        for (const std::string& text :
             {l.Message(msg::kReallyDeleteDropped), l.Message(msg::kChooseProfileFirst),
              std::string(
                  "Wollen Sie die veränderten Einstellungen\r\nvor dem Beenden speichern?")}) {
            // Built directly from the text, the title, the Yes and No captions and the opt-out
            // caption, and shown without a modal loop.
            ui::OptOutDialog question({text, " Kehrwisch", l.Message(msg::kYes),
                                       l.Message(msg::kNo), l.Message(msg::kDontShowAgain)},
                                      window.get());
            question.show();
            ExpectNoCut("question", &question);
        }
    }

    /// "Update-Info" in the About window, with a newer version and beta on the server.
    void WalkUpdateWindow() {
        bool shown = false;
        // The outer timer runs in the About window's loop. It schedules the inner one before
        // clicking, so the inner timer fires inside the update window's loop and waits up to 10 s
        // for the check's answer.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            QTimer::singleShot(0, [&] {
                QWidget* update = QApplication::activeModalWidget();
                ASSERT_NE(update, nullptr);
                auto* message = update->findChild<QLabel*>("lblMessage");
                EXPECT_TRUE(
                    QTest::qWaitFor([message] { return !message->text().isEmpty(); }, 10000))
                    << "the check's answer";
                shown = true;
                ExpectNoCut("update window", update);
                update->close();
            });
            about->findChild<QPushButton*>("updateButton")->click();
        });
        Menu("mnInfo")->trigger();
        EXPECT_TRUE(shown);
    }

    void SwitchToEnglish() {
        QAction* english = Menu("mnLanguage2");
        ASSERT_NE(english, nullptr);
        // English must be the second language entry for the menu name to be correct.
        ASSERT_EQ(english->text(), "English");
        english->trigger();
    }

    FirefoxProfile profile{prefix};
    LoopbackHttpServer server;
    platform::PosixNetwork network;
    TestSigner maker;
};

TEST_F(TextFit, TheMainAndPreviewWindowCutNoTextInGerman) {
    Start();
    WalkMainWindow();
}

TEST_F(TextFit, TheMainAndPreviewWindowCutNoTextInEnglish) {
    Start();
    SwitchToEnglish();
    WalkMainWindow();
}

TEST_F(TextFit, NoDialogCutsATextInGerman) {
    Start();
    WalkDialogs();
}

TEST_F(TextFit, NoDialogCutsATextInEnglish) {
    Start();
    SwitchToEnglish();
    WalkDialogs();
}

}  // namespace
}  // namespace kw::test
