// The desktop user interface the core talks through: its questions, the folder chooser and the
// hook that lets the window show the newest state during long work.

#include "ui/QtUserInterface.h"

#include <QFileDialog>
#include <QMessageBox>

#include "WindowFixture.h"

namespace kw::test {
namespace {

class DesktopInterface : public ::testing::Test {
  protected:
    /// Answers the next message box with the button of that caption; remembers the captions.
    void AnswerWith(const QString& caption) {
        WhenModalOpens([this, caption](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
                if (button->text() == caption) clicked = button;
            }
            ASSERT_NE(clicked, nullptr);
            clicked->click();
        });
    }

    ContextPrefix prefix;
    ui::QtUserInterface ui{prefix.platform().files()};
    QStringList captions;
    QAbstractButton* clicked = nullptr;
};

TEST_F(DesktopInterface, YesAndNoInTheLanguageOfTheWindow) {
    AnswerWith("Ja");
    EXPECT_EQ(ui.AskYesNo("Sollen die Logdateien wirklich gelöscht werden ?", " Kehrwisch"),
              Answer::Yes);
    EXPECT_EQ(captions, (QStringList{"Ja", "Nein"}));

    Language english;
    english.Load("English", {{368, "Yes"}, {369, "No"}});
    ui.SetLanguage(&english);
    captions.clear();
    AnswerWith("No");
    EXPECT_EQ(ui.AskYesNo("Delete?", " Kehrwisch"), Answer::No);
    EXPECT_EQ(captions, (QStringList{"Yes", "No"}));
}

TEST_F(DesktopInterface, TheChosenFolderIsAWindowsPath) {
    prefix.MakeFolder("C:\\Ziel");
    const std::string host = prefix.Host("C:\\Ziel");
    WhenModalOpens([&host](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(ui::Q(host));
        dialog->selectFile(ui::Q(host));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(ui.ChooseFolder("C:\\", "Wählen Sie den Ordner"), "C:\\Ziel");
}

TEST_F(DesktopInterface, LongWorkLetsTheWindowShowItsState) {
    int shown = 0;
    ui.SetBeforeEvents([&shown] { ++shown; });
    ui.ProcessPendingEvents();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace kw::test
