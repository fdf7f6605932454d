// The choice of actions in the main window: boxes, list colours, panels, "Alles löschen".

#include "WindowFixture.h"
#include "cleaners/ie/IEBoxes.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "run/Cleaners.h"
#include "session/ActionTable.h"

namespace kw::test {
namespace {

using Choice = WindowTest;

// Row 0 holds the boxes ie1 to ie6; its colour is the window text with none ticked, kBlue with
// some ticked and kRed with all of them ticked.
TEST_F(Choice, TickingBoxesColoursTheCategory) {
    Start();
    const QColor windowText = List()->palette().color(QPalette::WindowText);
    EXPECT_EQ(CategoryColour(0), windowText);

    // Click goes through the window, so the tick must reach the model's action table as box 1 of
    // the kIEBoxes array.
    Click(Box("ie1"));
    EXPECT_TRUE(ctx().actions.Ticked(ArrayOf(ctx(), kIEBoxes), 1));
    EXPECT_EQ(CategoryColour(0), kBlue) << "one of several ticked";

    // After this loop, ie1 to ie6 are all ticked, which turns the row kRed.
    for (const char* name : {"ie2", "ie3", "ie4", "ie5", "ie6"}) Click(Box(name));
    EXPECT_EQ(CategoryColour(0), kRed) << "every counted box ticked";

    // Unticking one box drops the row back to kBlue, while row 1 keeps the window text because
    // none of its boxes were clicked.
    Click(Box("ie3"));
    EXPECT_FALSE(Box("ie3")->isChecked());
    EXPECT_EQ(CategoryColour(0), kBlue);
    EXPECT_EQ(CategoryColour(1), windowText) << "Opera untouched";
}

// List rows count from 0 and panels from 1, so clicking row 4 sets shownCategory to 5, shows
// Frame(5) and hides Frame(1).
TEST_F(Choice, AClickOnACategoryShowsItsPanel) {
    Start();
    EXPECT_TRUE(Find<QWidget>("Frame(1)")->isVisible());
    ClickCategory(4);
    EXPECT_EQ(ctx().actions.shownCategory, 5);
    EXPECT_TRUE(Find<QWidget>("Frame(5)")->isVisible());
    EXPECT_FALSE(Find<QWidget>("Frame(1)")->isVisible());
    EXPECT_TRUE(Box("win2")->isVisible());
    EXPECT_EQ(List()->currentRow(), 4);
}

// The loop checks boxes 2 up to Count and leaves box 1 out; the recycle bin test shows that box
// can be refused or disabled.
TEST_F(Choice, ADoubleClickTicksAndUnticksTheWholeCategory) {
    Start();
    DoubleClickCategory(4);
    for (int i = 2; i <= ctx().actions.Count(ArrayOf(ctx(), kWindowsBoxes)); ++i)
        EXPECT_TRUE(ctx().actions.Ticked(ArrayOf(ctx(), kWindowsBoxes), i)) << "win" << i;
    EXPECT_EQ(CategoryColour(4), kRed);
    // The report names the whole category both times, and only the words "ausgewählt" and
    // "abgewählt" tell the two double clicks apart.
    EXPECT_NE(Report().find("Alle Löschaktionen für"), std::string::npos) << Report();
    EXPECT_NE(Report().find("ausgewählt"), std::string::npos);
    EXPECT_TRUE(Box("win2")->isChecked()) << "the panel shows the new ticks";

    DoubleClickCategory(4);
    EXPECT_FALSE(ctx().actions.Ticked(ArrayOf(ctx(), kWindowsBoxes), 2));
    EXPECT_NE(Report().find("abgewählt"), std::string::npos) << Report();
}

// The ClearMode value is written before Start, so the window is built with it; the model then
// refuses the recycle bin box, and the window must untick it and add a message.
TEST_F(Choice, RecycleBinIsRefusedWhileFilesGoIntoIt) {
    SetConfig(ctx(), kSection, "ClearMode", "2");
    Start();
    ClickCategory(4);
    QCheckBox* recycle = Box("win1");
    // Where the prefix offers no recycle bin, the box is disabled and the test skips rather than
    // fails.
    if (!recycle->isEnabled()) GTEST_SKIP() << "no recycle bin in this prefix";
    Click(recycle);
    EXPECT_FALSE(recycle->isChecked()) << "the window shows the model's refusal";
    ASSERT_FALSE(ui().messages.empty());
    EXPECT_NE(ui().messages.back().text.find("Papierkorb"), std::string::npos);
}

// clear_all greys every box but keeps its checked state, so turning clear_all off restores the
// earlier choice unchanged.
TEST_F(Choice, ClearAllGreysEveryBoxAndKeepsTheTicks) {
    Start();
    Click(Box("ie1"));
    Click(Find<QCheckBox>("clear_all"));
    EXPECT_TRUE(ctx().actions.clearAll);
    EXPECT_FALSE(Box("ie1")->isEnabled());
    EXPECT_TRUE(Box("ie1")->isChecked());
    EXPECT_EQ(Report(), "Alles löschen aktiviert");

    Click(Find<QCheckBox>("clear_all"));
    EXPECT_TRUE(Box("ie1")->isEnabled());
    EXPECT_EQ(Report(), "Alles löschen deaktiviert");
}

// The profiles.ini lists one relative profile, but none is stored as chosen, so ticking clear_all
// raises exactly one message asking for a profile and leaves clear_all unticked with the boxes
// still enabled.
TEST_F(Choice, ClearAllFirstAsksForANetscapeProfile) {
    FirefoxProfile profile(prefix);
    prefix.WriteFile("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                     "[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/abcd1234."
                     "default\r\n");
    Start();
    Click(Find<QCheckBox>("clear_all"));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_NE(ui().messages[0].text.find("Netscape-Profile"), std::string::npos);
    EXPECT_FALSE(Find<QCheckBox>("clear_all")->isChecked()) << "it ends unticked";
    EXPECT_TRUE(Box("ie1")->isEnabled());
}

// Key shortcuts reach the window only once it is active, hence the wait; Ctrl+A ticks every action
// and Ctrl+K unticks them all.
TEST_F(Choice, SelectAllAndNoneThroughTheirShortcuts) {
    Start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Report(), "Alle Löschaktionen ausgewählt");
    EXPECT_TRUE(Box("ie4")->isChecked());
    EXPECT_EQ(CategoryColour(0), kRed);

    QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Report(), "Alle Löschaktionen abgewählt");
    EXPECT_FALSE(Box("ie4")->isChecked());
}

// The height before hiding is kept so the test can check that the report more than doubles and
// then returns to exactly that height once tb14 shows the choice again.
TEST_F(Choice, HidingTheChoiceGivesTheReportTheWholeFrame) {
    Start();
    auto* report = Find<QPlainTextEdit>("txt_report");
    const int shortReport = report->height();
    Menu("mnDisableClearOptions")->trigger();
    EXPECT_FALSE(List()->isVisible());
    EXPECT_FALSE(Find<QWidget>("Frame(1)")->isVisible());
    EXPECT_GT(report->height(), 2 * shortReport);
    // tb14 mirrors the menu entry: its pressed state and its tooltip follow whether the choice is
    // hidden.
    EXPECT_TRUE(Find<QAction>("tb14")->isChecked()) << "its toolbar button is pressed";
    EXPECT_EQ(Find<QAction>("tb14")->toolTip(), "'Lösch-Optionen ausblenden' deaktivieren");

    Find<QAction>("tb14")->trigger();
    EXPECT_TRUE(List()->isVisible());
    EXPECT_EQ(report->height(), shortReport);
    EXPECT_FALSE(Find<QAction>("tb14")->isChecked());
}

}  // namespace
}  // namespace kw::test
