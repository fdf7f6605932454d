// The own folders in the window: the filter dialog stores filters with their folder and turns
// the folder blue, the list window removes folders, and dropped folders are added.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "WindowFixture.h"
#include "config/ConfigStore.h"
#include "ownfolders/OwnFolderBoxes.h"
#include "run/Cleaners.h"

namespace kw::test {
namespace {

class OwnFolders : public WindowTest {
  protected:
    // Own1 fills box 1 and NextOwn holds two folders joined by "||"; both list windows below
    // therefore show three entries, with C:\fuenf as entry 1 under the number 5.
    OwnFolders() {
        SetConfig(ctx(), kSection, "Own1", "C:\\eins");
        SetConfig(ctx(), kSection, "NextOwn", "C:\\fuenf||C:\\sechs");
    }
};

TEST_F(OwnFolders, TheFilterDialogStoresFiltersWithTheirFolder) {
    Start();
    ClickCategory(5);
    ASSERT_NE(Find<QLabel>("own_star"), nullptr);
    EXPECT_FALSE(Find<QLabel>("own_star")->isVisible());
    WhenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmOwnFilter");
        auto* folders = dialog->findChild<QListWidget*>("lstFolders");
        ASSERT_EQ(folders->count(), 3);
        // Row 1 is C:\fuenf, so the filters and the subfolder switch below belong to box 5.
        folders->setCurrentRow(1);
        auto* text = dialog->findChild<QLineEdit*>("txtFilter");
        auto* add = dialog->findChild<QPushButton*>("Filter_Hinzu");
        EXPECT_FALSE(add->isEnabled());
        // The first filter goes through the button and is refused with one message; the second
        // goes through Return and is the only entry that reaches lstFilter.
        text->setText("a?b");
        add->click();
        text->setText("*.tmp");
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(dialog->findChild<QListWidget*>("lstFilter")->count(), 1);
        // The mark after the number turns from "-" into "*" once the folder has a filter.
        EXPECT_EQ(folders->item(1)->text(), "(5) * C:\\fuenf");
        dialog->findChild<QCheckBox*>("chkSubFolder")->click();
        dialog->findChild<QPushButton*>("Schliessen")->click();
    });
    Menu("mnOwnFilter")->trigger();
    ASSERT_EQ(ui().messages.size(), 1u) << "the refused filter";
    // Six "||"-separated slots, one per box: "*.tmp" sits in the fifth. The fifth digit of
    // OwnSubFolder dropped to 0 when chkSubFolder was clicked.
    EXPECT_EQ(GetConfig(ctx(), kSection, "OwnFilter"), "||||||||*.tmp||");
    EXPECT_EQ(GetConfig(ctx(), kSection, "OwnSubFolder"), "111101");
    EXPECT_TRUE(Find<QLabel>("own_star")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>("own5")->styleSheet().isEmpty()) << "blue";
    EXPECT_TRUE(Find<QCheckBox>("own6")->styleSheet().isEmpty());
}

TEST_F(OwnFolders, TheListWindowRemovesTheTickedFolders) {
    Start();
    WhenModalOpens([&](QWidget* list) {
        auto* items = list->findChild<QListWidget*>("List1");
        ASSERT_EQ(items->count(), 3);
        EXPECT_EQ(items->item(1)->text(), "(5) - C:\\fuenf");
        // Ticking entry 1 and applying removes C:\fuenf from NextOwn, so box 5 takes C:\sechs.
        items->item(1)->setCheckState(Qt::Checked);
        list->findChild<QPushButton*>("applyButton")->click();
    });
    Menu("mnOwnClearList")->trigger();
    EXPECT_EQ(GetConfig(ctx(), kSection, "NextOwn"), "C:\\sechs");
    ASSERT_EQ(ctx().actions.Count(ArrayOf(ctx(), kOwnFolderBoxes)), 5);
    EXPECT_EQ(Find<QCheckBox>("own5")->toolTip(), "C:\\sechs");
}

TEST_F(OwnFolders, ANewFolderFillsTheFirstFreeBox) {
    Start();
    // The folder chooser returns C:\zwei and the question is answered Yes; Own1 is taken, so Own2
    // is the first free slot.
    ui().folders = {"C:\\zwei"};
    ui().answers = {Answer::Yes};
    Menu("mnOwnNew")->trigger();
    EXPECT_EQ(GetConfig(ctx(), kSection, "Own2"), "C:\\zwei");
    EXPECT_TRUE(Find<QCheckBox>("own2")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("own2")->isEnabled());
    EXPECT_EQ(Find<QCheckBox>("own2")->text(), "C:\\zwei");
}

}  // namespace
}  // namespace kw::test
