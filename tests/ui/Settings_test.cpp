// What the window stores and switches: language, options and their question at exit, the
// window's height and splitter, the switches of the menus and the toolbar.

#include <QFile>
#include <QFrame>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <filesystem>

#include "WindowFixture.h"
#include "cleaners/ie/IEBoxes.h"
#include "config/ConfigStore.h"
#include "run/Cleaners.h"
#include "support/TempDir.h"
#include "ui/Twips.h"

namespace kw::test {
namespace {

using Settings = WindowTest;

std::string SourceFile(const std::string& relative) {
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return ReadHostFile((root / relative).string());
}

TEST_F(Settings, ChoosingALanguageRenamesTheWindow) {
    // Copied into the prefix before Start, so the language menu lists English as mnLanguage2.
    prefix.WriteFile("C:\\Kehrwisch\\English.lng", SourceFile("data/English.lng"));
    Start();
    QAction* english = Menu("mnLanguage2");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->text(), "English");
    EXPECT_TRUE(Menu("mnLanguage1")->isChecked()) << "Deutsch is ticked at first";

    english->trigger();
    EXPECT_EQ(Report(), "Language file for 'English' activated");
    EXPECT_EQ(Find<QPushButton>("loeschen")->text(), "Delete");
    EXPECT_EQ(Find<QPushButton>("Preview")->text(), "Preview");
    EXPECT_TRUE(Menu("mnLanguage2")->isChecked());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Language"), "English");
    // After the switch, the caption of ie1 equals the caption the action table now holds for that
    // box.
    EXPECT_EQ(Box("ie1")->text().toStdString(),
              ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 1)->caption);
    EXPECT_EQ(List()->item(0)->text().toStdString(), ctx().actions.categoryList[0].text);
}

TEST_F(Settings, QtsOwnTextsSpeakTheProgramsLanguage) {
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // NativeText takes its modifier names from Qt's own translation, so without the German
    // catalogue the test cannot tell the languages apart.
    if (!QFile::exists(file)) GTEST_SKIP() << "Qt's German translation is not installed";
    prefix.WriteFile("C:\\Kehrwisch\\English.lng", SourceFile("data/English.lng"));
    Start();
    auto shortcut = [this] {
        return Menu("mnSpeichern")->shortcut().toString(QKeySequence::NativeText);
    };
    EXPECT_EQ(shortcut(), "Strg+S");
    Menu("mnLanguage2")->trigger();
    EXPECT_EQ(shortcut(), "Ctrl+S");
    Menu("mnLanguage1")->trigger();
    EXPECT_EQ(shortcut(), "Strg+S") << "German again";
}

TEST_F(Settings, CtrlSSavesTheChoice) {
    Start();
    Click(Box("ie1"));
    // Window shortcuts only fire in the active window, so the test waits for activation before
    // sending Ctrl+S.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Report(), "Einstellungen gespeichert");
    // Ticking ie1 stores "/IECO/", and the untouched list keeps its height of 2400.
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECO/");
    EXPECT_EQ(GetConfig(ctx(), kSection, "ListHeight"), "2400");
}

TEST_F(Settings, ChangedOptionsAreAskedForAtExit) {
    Start();
    Click(Box("ie1"));
    ui().answers.push_back(Answer::Yes);
    // Closing with changed options asks once; the queued Yes saves them, and the window hides.
    Click(Find<QPushButton>("schlieszen"));
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0],
              "Wollen Sie die veränderten Einstellungen\r\nvor dem Beenden speichern?");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECO/") << "Ja saves";
    EXPECT_FALSE(window->isVisible());

    // A second close asks nothing more, because the exit step has already run.
    window->close();
    EXPECT_EQ(ui().questions.size(), 1u) << "the exit step runs once";
    window.reset();
}

TEST_F(Settings, NoQuestionWhileSaveOnExitIsOn) {
    Start();
    // With SaveOnExit on, the options are saved at close without the question; ie2 gives "/IECA/".
    Menu("mnSaveOnExit")->trigger();
    EXPECT_EQ(GetConfig(ctx(), kSection, "SaveOnExit"), "1");
    Click(Box("ie2"));
    window->close();
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECA/");
    window.reset();
}

TEST_F(Settings, AWiderWindowIsStoredAndOpensAsWideAgain) {
    // Width is stored in the units that ui::Px turns into pixels, and ui::Twips turns the new
    // width back for storage.
    SetConfig(ctx(), kSection, "Width", "9000");
    Start();
    EXPECT_EQ(window->width(), ui::Px(9000)) << "the stored width";

    const int listWidth = List()->width();
    window->resize(ui::Px(12000), window->height());
    EXPECT_EQ(GetConfigNumber(ctx(), "Width"), ui::Twips(window->width()));
    EXPECT_GT(List()->width(), listWidth) << "the frames keep their proportions";

    // A width of 100 px is raised to the minimum width, which is at least Px(6006).
    window->resize(100, window->height());
    EXPECT_EQ(window->width(), window->minimumWidth()) << "never narrower than its captions";
    EXPECT_GE(window->minimumWidth(), ui::Px(6006));
}

TEST_F(Settings, ResizingStoresTheHeightAndTheSplitterKeepsTheReportBoxUsable) {
    Start();
    // The window starts at its minimum height, so a smaller height is refused.
    const int minimum = window->height();
    window->resize(window->width(), minimum - 50);
    EXPECT_EQ(window->height(), minimum) << "never below its minimum";

    window->resize(window->width(), minimum + 150);
    // The stored Height matches the height kept in the placement.
    const long stored = GetConfigNumber(ctx(), "Height");
    EXPECT_GT(stored, 0);
    EXPECT_EQ(stored, ctx().placement.height);

    auto* slider = Find<QFrame>("Slider");
    auto* list = List();
    const int listHeight = list->height();
    const QPoint grip = slider->rect().center();
    // A 60 px drag down grows the list by exactly 60 px and raises listHeight above 2400.
    QTest::mousePress(slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(slider, grip + QPoint(0, 60));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(0, 60));
    EXPECT_EQ(list->height(), listHeight + 60) << "the list grows with the splitter";
    EXPECT_GT(ctx().placement.listHeight, 2400);

    QTest::mousePress(slider, Qt::LeftButton, {}, grip);
    // A drag far past the bottom still leaves the report box at least 70 px high.
    QTest::mouseMove(slider, grip + QPoint(0, 5000));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(0, 5000));
    auto* report = Find<QPlainTextEdit>("txt_report");
    EXPECT_GE(report->height(), 70) << "the report box keeps its designed height";

    QTest::mousePress(slider, Qt::LeftButton, {}, grip);
    // A drag far up stops at the designed place, which is listHeight 2400.
    QTest::mouseMove(slider, grip - QPoint(0, 5000));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grip - QPoint(0, 5000));
    EXPECT_EQ(ctx().placement.listHeight, 2400) << "not above its designed place";
}

TEST_F(Settings, TheToolbarShowsTheSwitches) {
    Start();
    // The toolbar switch tb7, the menu entry mnLogFile and ctx().logs.runLog all show the same
    // state.
    QAction* logButton = Find<QAction>("tb7");
    EXPECT_FALSE(logButton->isChecked());
    EXPECT_EQ(logButton->toolTip(), "Logdatei schreiben");
    logButton->trigger();
    EXPECT_TRUE(ctx().logs.runLog);
    EXPECT_TRUE(logButton->isChecked());
    EXPECT_TRUE(Menu("mnLogFile")->isChecked());
    EXPECT_EQ(Report(), "Option 'Logdatei schreiben' aktiviert");

    QAction* shutDown = Find<QAction>("tb15");
    // The tooltip names the action that a click would take, so it changes from "aktivieren" to
    // "deaktivieren".
    EXPECT_EQ(shutDown->toolTip(), "Option 'nach Löschen Herunterfahren' aktivieren");
    Menu("mnShutDown")->trigger();
    EXPECT_TRUE(shutDown->isChecked());
    EXPECT_EQ(shutDown->toolTip(), "Option 'nach Löschen Herunterfahren' deaktivieren");

    EXPECT_TRUE(Find<QAction>("tb3")->isEnabled());
    EXPECT_TRUE(Menu("mnOwnNew")->isEnabled());
}

TEST_F(Settings, TheDeletionMethodIsOneOfThree) {
    Start();
    EXPECT_TRUE(Menu("mnClearMode1")->isChecked());
    // The list of overwrite counts is only enabled under mode 3; its third entry stands for 12
    // passes.
    EXPECT_FALSE(Menu("mnClearModSecureCountList")->isEnabled());
    Menu("mnClearMode3")->trigger();
    EXPECT_TRUE(Menu("mnClearMode3")->isChecked());
    EXPECT_FALSE(Menu("mnClearMode1")->isChecked());
    EXPECT_TRUE(Menu("mnClearModSecureCountList")->isEnabled());
    EXPECT_EQ(GetConfig(ctx(), kSection, "ClearMode"), "3");
    Menu("mnClearModSecureCount3")->trigger();
    EXPECT_EQ(Report(), "Option 'Anzahl Überschreibvorgänge = 12' aktiviert");
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

TEST_F(Settings, TheWindowStartsWhereItsPositionWasSaved) {
    Start();
    window->move(120, 90);
    // tb1 stores the current position as Top and Left.
    Find<QAction>("tb1")->trigger();
    EXPECT_EQ(Report(), "Fensterposition gespeichert");
    const long top = GetConfigNumber(ctx(), "Top"), left = GetConfigNumber(ctx(), "Left");
    EXPECT_GT(top, 0);
    EXPECT_GT(left, 0);
    // The queued No answers any question that the close asks.
    ui().answers.push_back(Answer::No);
    window->close();

    // The second window is built from the same context with the saved top and left, and
    // ShowAtStart puts its frame back at (120, 90).
    ctx().placement = {top, left, 0, 2400};
    window = std::make_unique<ui::MainWindow>(ctx(), commandLine);
    window->ShowAtStart();
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(120, 90));
}

}  // namespace
}  // namespace kw::test
