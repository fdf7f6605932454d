// The small windows: help, About, shortcut and the question with "Diese Meldung nicht mehr
// zeigen".

#include <QCheckBox>
#include <QLabel>

#include "WindowFixture.h"
#include "config/ConfigStore.h"
#include "run/Shortcut.h"
#include "support/TempDir.h"
#include "ui/OptOutDialog.h"

namespace kw::test {
namespace {

using Dialogs = WindowTest;

// The code list must start with /IECO and contain /HIDDEN at the start of a later line, each code
// followed by a tab and a dash.
TEST_F(Dialogs, TheHelpWindowListsEveryCode) {
    Start();
    std::string codes;
    std::string caption;
    WhenModalOpens([&](QWidget* help) {
        caption = ui::S(help->windowTitle());
        codes = ui::S(help->findChild<QPlainTextEdit*>("codeList")->toPlainText());
        help->findChild<QPushButton*>("closeButton")->click();
    });
    Menu("mnhinweis")->trigger();
    EXPECT_EQ(caption, "Tipp zu Kehrwisch") << "without the blanks of the language text";
    EXPECT_EQ(codes.find("/IECO\t- "), 0u) << codes;
    EXPECT_NE(codes.find("\n/HIDDEN\t- führt das Löschen im Hintergrund aus"), std::string::npos);
}

// tb16 opens the About window; the version line is compared whole, including the two blanks before
// the build.
TEST_F(Dialogs, TheAboutWindowShowsTheVersion) {
    Start();
    std::string version;
    bool updateEnabled = false;
    WhenModalOpens([&](QWidget* about) {
        version = ui::S(about->findChild<QLabel*>("versionLine")->text());
        updateEnabled = about->findChild<QPushButton*>("updateButton")->isEnabled();
        about->findChild<QPushButton*>("okButton")->click();
    });
    Find<QAction>("tb16")->trigger();
    EXPECT_EQ(version, "Version 1.6.1 Beta 6  (Build: 1048)");
    EXPECT_TRUE(updateEnabled);
}

// The two ticked boxes must appear as /IECO/IEV on the shortcut's command line after linkButton1
// creates it on the desktop.
TEST_F(Dialogs, AShortcutOnTheDesktopRunsTheChosenActions) {
    Start();
    Click(Box("ie1"));
    Click(Box("ie3"));
    bool quickLaunch = true;
    WhenModalOpens([&](QWidget* link) {
        // linkButton4 is looked up only to prove it is absent in this prefix.
        quickLaunch = link->findChild<QPushButton*>("linkButton4") != nullptr;
        link->findChild<QPushButton*>("linkButton1")->click();
    });
    Menu("mnAutoLink")->trigger();
    EXPECT_FALSE(quickLaunch) << "the prefix has no Quick Launch folder";
    // The desktop file is read through the prefix's host path for the desktop folder.
    const std::string entry =
        ReadHostFile(prefix.Host("C:\\users\\tester\\Desktop\\Kehrwisch.desktop"));
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("/Kehrwisch/kehrwisch /IECO/IEV\n"), std::string::npos) << entry;
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_EQ(ui().messages.back().text, "Verknüpfung auf dem Desktop erstellt.");
    EXPECT_EQ(ui().messages.back().title, " Kehrwisch ");
}

// ui().folders supplies the folder that the choice behind linkButton3 receives, and the shortcut
// must be created there.
TEST_F(Dialogs, AShortcutInAChosenFolderAndAFailedOne) {
    prefix.MakeFolder("C:\\Links");
    Start();
    ui().folders.push_back("C:\\Links");
    WhenModalOpens([](QWidget* link) { link->findChild<QPushButton*>("linkButton3")->click(); });
    Menu("mnAutoLink")->trigger();
    EXPECT_TRUE(prefix.Exists("C:\\Links\\Kehrwisch.desktop"));
    EXPECT_EQ(ui().messages.back().text, "Verknüpfung im Ordner erstellt.");

    // A folder that cannot be made: an error box instead of a confirmation.
    prefix.WriteFile("C:\\Datei", "keine Ordner");
    // C:\Datei is a file, so no subfolder can be made under it, and the message title becomes the
    // error title instead of a confirmation.
    ui().folders.push_back("C:\\Datei\\Unterordner");
    WhenModalOpens([](QWidget* link) { link->findChild<QPushButton*>("linkButton3")->click(); });
    Menu("mnAutoLink")->trigger();
    EXPECT_EQ(ui().messages.back().title, " Fehler in Kehrwisch");
    EXPECT_NE(ui().messages.back().text.find("Verknüpfung im Ordner"), std::string::npos);
}

// One case per way of closing: the button to click (empty for the close box), whether the box is
// ticked first, and the answer and opt-out flag that Ask must give.
struct OptOutCase {
    const char* button;
    bool tick;
    Answer answer;
    bool optOut;
};

class OptOut : public ::testing::TestWithParam<OptOutCase> {};

// A tick counts only when a button closes the window; closing through reject answers No and
// reports no opt-out, even with the box ticked.
TEST_P(OptOut, TheBoxCountsOnlyWhenAButtonClosesTheWindow) {
    const OptOutCase c = GetParam();
    const OptOutPrompt prompt{"Frage", " Kehrwisch", "Ja", "Nein",
                              "Diese Meldung nicht mehr zeigen"};
    ui::OptOutDialog dialog(prompt, nullptr);
    // singleShot with 0 delays the clicks until the event loop runs inside Ask, which returns only
    // after the dialog closes.
    QTimer::singleShot(0, [&] {
        if (c.tick) dialog.findChild<QCheckBox*>("optOutBox")->click();
        if (*c.button)
            dialog.findChild<QPushButton*>(c.button)->click();
        else
            dialog.reject();  // the window's close box
    });
    // optOut starts at the opposite of the expected value, so the test proves that Ask writes it.
    bool optOut = !c.optOut;
    EXPECT_EQ(dialog.Ask(optOut), c.answer);
    EXPECT_EQ(optOut, c.optOut);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OptOut,
                         ::testing::Values(OptOutCase{"yesButton", false, Answer::Yes, false},
                                           OptOutCase{"yesButton", true, Answer::Yes, true},
                                           OptOutCase{"noButton", true, Answer::No, true},
                                           OptOutCase{"", true, Answer::No, false}));

// An empty text for the second button leaves no noButton, and closing the hint still answers Yes
// without an opt-out.
TEST(OptOutHint, AHintHasOneButtonAndAnswersYes) {
    const OptOutPrompt prompt{"Hinweis", " Kehrwisch", "OK", "", "Diese Meldung nicht mehr zeigen"};
    ui::OptOutDialog dialog(prompt, nullptr);
    EXPECT_EQ(dialog.findChild<QPushButton*>("noButton"), nullptr);
    QTimer::singleShot(0, [&] { dialog.reject(); });
    bool optOut = true;
    EXPECT_EQ(dialog.Ask(optOut), Answer::Yes);
    EXPECT_FALSE(optOut);
}

}  // namespace
}  // namespace kw::test
