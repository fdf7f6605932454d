// The Opera profile window opened from the menu "Extras".

#include <QTreeWidget>

#include "WindowFixture.h"
#include "config/ConfigStore.h"

namespace kw::test {
namespace {

// Two profile folders exist, and a third holds an operaprefs.ini that names its cache; in the
// stored list "||" separates profiles and "|" separates the path, the cache (blank for the first
// profile) and the tick flag.
class OperaWindow : public WindowTest {
  protected:
    OperaWindow() {
        prefix.MakeFolder("C:\\Opera eins\\cache");
        prefix.MakeFolder("C:\\Opera zwei");
        prefix.WriteFile("C:\\Opera neu\\operaprefs.ini",
                         "[User Prefs]\nCache Directory4=C:\\Opera neu\\c4\n");
        SetConfig(ctx(), kSection, "Opera",
                  "C:\\Opera eins\\| |1||C:\\Opera zwei\\|C:\\Opera zwei\\cache4|0");
    }

    // Flattens the tree: each top-level profile as "[x] " or "[ ] " plus its text, followed by its
    // children indented by two blanks.
    static QStringList Texts(QTreeWidget* tree) {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tree->topLevelItem(i);
            texts << (node->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + node->text(0);
            for (int j = 0; j < node->childCount(); ++j) texts << "  " + node->child(j)->text(0);
        }
        return texts;
    }
    // Clicks at the item's centre on the viewport, so the tree changes its current item as it
    // would for a user.
    static void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
};

// DeleteProfile changes its text and use with the selected item; on a path child it reads "Pfad
// ändern" and takes a new folder from ui().folders.
TEST_F(OperaWindow, ShowsTheProfilesChangesAPathAndStoresTheList) {
    Start();
    ASSERT_TRUE(Menu("mnOperaList")->isEnabled());
    QStringList shown, changed;
    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmOpera1");
        EXPECT_EQ(ui::S(dialog->windowTitle()), "Kehrwisch - Opera-Profile auswählen");
        auto* tree = dialog->findChild<QTreeWidget*>("tvwMain");
        auto* second = dialog->findChild<QPushButton*>("DeleteProfile");
        auto* apply = dialog->findChild<QPushButton*>("uebernehmen");
        ASSERT_TRUE(tree && second && apply);
        shown = Texts(tree);
        EXPECT_FALSE(second->isEnabled());
        EXPECT_FALSE(apply->isEnabled());

        // The user ticks the second profile and gives the first another folder.
        tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
        EXPECT_TRUE(apply->isEnabled());
        ClickItem(tree, tree->topLevelItem(0)->child(0));
        EXPECT_TRUE(second->isEnabled());
        EXPECT_EQ(ui::S(second->text()), "Pfad ändern");
        // The chosen folder's preference file names the cache c4, so the cache path follows it and
        // exactly one message reports the change.
        ui().folders = {"C:\\Opera neu"};
        second->click();
        EXPECT_FALSE(second->isEnabled());
        changed = Texts(tree);

        apply->click();
        EXPECT_FALSE(apply->isEnabled());
        dialog->findChild<QPushButton*>("Command3")->click();
    });
    Menu("mnOperaList")->trigger();

    // A blank cache field in the stored list is shown as the cache subfolder of the profile
    // folder.
    EXPECT_EQ(shown, (QStringList{"[x] Opera-Profile 1", "  Profile-Pfad: C:\\Opera eins\\",
                                  "  Cache-Pfad: C:\\Opera eins\\cache", "[ ] Opera-Profile 2",
                                  "  Profile-Pfad: C:\\Opera zwei\\",
                                  "  Cache-Pfad: C:\\Opera zwei\\cache4"}));
    EXPECT_EQ(changed.mid(0, 3),
              (QStringList{"[x] Opera-Profile 1", "  Profile-Pfad: C:\\Opera neu",
                           "  Cache-Pfad: C:\\Opera neu\\c4"}));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              "Der Cache-Pfad wurde an den neuen\r\nProfile-Ordner angepasst.");
    // After applying, both profiles are stored ticked and with a blank cache field, the first
    // under its new folder.
    EXPECT_EQ(GetConfig(ctx(), kSection, "Opera"), "C:\\Opera neu\\| |1||C:\\Opera zwei\\| |1");
}

// Removing profile 2 asks first and gets Yes from ui().answers; Escape then closes without
// applying, so the stored list stays as the fixture wrote it.
TEST_F(OperaWindow, ClosingWithoutApplyingStoresNothing) {
    Start();
    WhenModalOpens([&](QWidget* dialog) {
        auto* tree = dialog->findChild<QTreeWidget*>("tvwMain");
        ClickItem(tree, tree->topLevelItem(1));
        auto* second = dialog->findChild<QPushButton*>("DeleteProfile");
        EXPECT_EQ(ui::S(second->text()), "Profile entfernen");
        ui().answers = {Answer::Yes};
        second->click();
        EXPECT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(ui().questions.back(), "Soll das Profile 2 entfernt werden ?");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Menu("mnOperaList")->trigger();
    EXPECT_EQ(GetConfig(ctx(), kSection, "Opera"),
              "C:\\Opera eins\\| |1||C:\\Opera zwei\\|C:\\Opera zwei\\cache4|0");
}

}  // namespace
}  // namespace kw::test
