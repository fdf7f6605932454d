/*
 * Drives StartUp and ExitSequence on a fresh prefix, then checks which StartRoad comes back and
 * what the shared Context holds: store mode, ini name, log folder, ticked boxes, chosen codes,
 * report and user messages. Setting writes registry values before Start. Start keeps the
 * CommandLine in the fixture so that later ExitSequence and WasInteractiveStart calls see the same
 * arguments. The exit tests tick a box after starting so the settings differ, then check whether
 * Options was saved and whether a question was asked. DroppedItemsTest covers paths passed as
 * arguments, which are deleted only after a question whose default is No.
 */
#include "run/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "run/Cleaners.h"
#include "run/CommandLine.h"
#include "run/DroppedItems.h"
#include "run/OptionMenus.h"
#include "run/Options.h"
#include "support/ContextPrefix.h"
#include "support/FailingFileSystem.h"
#include "support/FakeRegistry.h"
#include "support/RecordingCleaner.h"
#include "support/StandardArrays.h"

namespace kw::test {
namespace {

/// A fresh prefix and program, started with the given arguments.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every start made through ctx() uses this fixture's Dispatch.
        ctx().dispatch = &dispatch;
        prefix.context();
    }

    StartRoad Start(std::vector<std::string> arguments) {
        // The second value is the prefix user's folder on the host; relative names such as "Alt"
        // in the dropped-items tests are found under it.
        commandLine = CommandLine{std::move(arguments), prefix.root() + "/drive_c/users/tester"};
        return StartUp(ctx(), commandLine);
    }

    /// Settings in the registry before the start.
    void Setting(const std::string& key, const std::string& value) {
        SetConfig(ctx(), kSection, key, value);
    }

    bool Ticked(BoxArray array, int index) { return ctx().actions.Ticked(array, index); }
    Context& ctx() { return prefix.context(); }
    FakeUserInterface& ui() { return prefix.ui(); }

    ContextPrefix prefix;
    Dispatch dispatch;
    CommandLine commandLine;
};

// Defaults with nothing stored: registry mode, Normal deletion, passesIndex 1, logs beside the
// program in C:\Kehrwisch, nine categories, and no message.
TEST_F(StartupTest, NoSettingsAtAll) {
    EXPECT_EQ(Start({}), StartRoad::Interactive);
    EXPECT_FALSE(ctx().store.iniMode);
    EXPECT_EQ(ctx().run.method, DeletionMethod::Normal);
    EXPECT_EQ(ctx().run.passesIndex, 1);
    EXPECT_EQ(ctx().menu.autoUpdate, 1);
    EXPECT_FALSE(ctx().menu.saveOnExit || ctx().menu.shutDown || ctx().logs.runLog);
    EXPECT_EQ(ctx().logs.folder, "C:\\Kehrwisch");
    EXPECT_EQ(ctx().start.caption, "Kehrwisch 1.6.1 Beta 6");
    EXPECT_EQ(ctx().placement.top, 0);
    EXPECT_FALSE(prefix.Exists("C:\\Kehrwisch\\Kehrwisch.ini")) << "the UseIni probe creates none";
    EXPECT_TRUE(ctx().actions.listReady);
    EXPECT_EQ(ctx().actions.categoryList.size(), 9u);
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(StartupTest, IniAloneIsAnInteractiveStartInIniMode) {
    EXPECT_EQ(Start({"/INI"}), StartRoad::Interactive);
    EXPECT_TRUE(ctx().store.iniMode);
    EXPECT_EQ(ctx().store.iniFileName, "Kehrwisch.ini");
    EXPECT_TRUE(WasInteractiveStart(ctx(), commandLine));
}

// A code next to /INI:name makes the start unattended; ".ini" is appended to the given name.
TEST_F(StartupTest, IniNameWithACodeRunsUnattended) {
    EXPECT_EQ(Start({"/INI:Test", "/IECO"}), StartRoad::Unattended);
    EXPECT_EQ(ctx().store.iniFileName, "Test.ini");
    EXPECT_TRUE(ctx().start.codes.Chosen(ArrayOf(ctx(), kIEBoxes), 1));
    EXPECT_FALSE(WasInteractiveStart(ctx(), commandLine));
}

TEST_F(StartupTest, IniNameAloneIsInteractive) {
    EXPECT_EQ(Start({"/INI:Meine Einstellungen"}), StartRoad::Interactive);
    EXPECT_EQ(ctx().store.iniFileName, "Meine Einstellungen.ini");
    EXPECT_TRUE(WasInteractiveStart(ctx(), commandLine));
}

// A name containing a backslash is kept as given and only gets ".ini" appended.
TEST_F(StartupTest, IniNameWithABackslashIsAFullPath) {
    Start({"/INI:C:\\Cfg\\my"});
    EXPECT_EQ(ctx().store.iniFileName, "C:\\Cfg\\my.ini");
}

// UseIni=1 in the default ini switches to ini mode, and ClearMode=7 from that same file comes back
// as Secure, so settings are read from the ini after the switch.
TEST_F(StartupTest, UseIniSwitchesToTheIniFile) {
    prefix.WriteFile("C:\\Kehrwisch\\Kehrwisch.ini", "[Kehrwisch]\r\nUseIni=1\r\nClearMode=7\r\n");
    Start({});
    EXPECT_TRUE(ctx().store.iniMode);
    EXPECT_EQ(ctx().run.method, DeletionMethod::Secure);
}

// Migration runs once, while iniMode is still false, even though this start ends in ini mode.
TEST_F(StartupTest, CleanersMigrateOldSettingsInTheRegistryBeforeTheStoreIsChosen) {
    std::vector<std::string> runs;
    RecordingCleaner opera(kOperaBoxes, runs);
    ctx().cleaners = {&opera};
    Start({"/INI"});
    EXPECT_TRUE(ctx().store.iniMode);
    EXPECT_EQ(opera.migratedInIniMode, std::vector<bool>{false});
}

TEST_F(StartupTest, AppDataHoldsTheLogs) {
    EXPECT_EQ(Start({"/APPDATA"}), StartRoad::Interactive);
    EXPECT_EQ(ctx().logs.folder, "C:\\users\\tester\\AppData\\Roaming\\Kehrwisch");
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\AppData\\Roaming\\Kehrwisch"));
}

// The file system refuses to create the AppData log folder. The start still opens the window, the
// logs stay in C:\Kehrwisch, and the error log (switched on by ErrorLogFile=1) names the folder it
// could not create.
TEST_F(StartupTest, ALogFolderThatCannotBeMadeLeavesTheLogsBesideTheProgram) {
    FailingFileSystem failing(prefix.platform().files());
    failing.failCreateDirectory = "\\Kehrwisch";
    Setting("ErrorLogFile", "1");
    // A separate context over the failing file system; this start does not go through ctx().
    const auto context = prefix.ContextWith({.files = &failing});
    commandLine = CommandLine{{"/APPDATA"}, prefix.root() + "/drive_c/users/tester"};
    EXPECT_EQ(StartUp(*context, commandLine), StartRoad::Interactive);
    EXPECT_EQ(context->logs.folder, "C:\\Kehrwisch");
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\AppData\\Roaming\\Kehrwisch"));
    EXPECT_NE(prefix.ErrorLog().find(" - Fehler bei Form_Load - Log-Ordner nicht angelegt: "
                                     "C:\\users\\tester\\AppData\\Roaming\\Kehrwisch\r\n"),
              std::string::npos);
}

// An existing LogPath takes precedence over /APPDATA.
TEST_F(StartupTest, LogPathWinsWhenItExists) {
    prefix.MakeFolder("C:\\Logs");
    Setting("LogPath", "C:\\Logs");
    Start({"/APPDATA"});
    EXPECT_EQ(ctx().logs.folder, "C:\\Logs");
}

TEST_F(StartupTest, MissingLogPathFallsBackToTheProgramFolder) {
    Setting("LogPath", "C:\\Fehlt");
    Start({});
    EXPECT_EQ(ctx().logs.folder, "C:\\Kehrwisch");
}

// Holding Shift turns a start with codes into an interactive one. The boxes from the arguments (IE
// 1 and 3) are ticked; the saved /OPCO/ is not, so Opera box 1 stays off.
TEST_F(StartupTest, ShiftHeldOpensTheWindowWithTheCodesTicked) {
    ui().shiftHeld = true;
    Setting("Options", "/OPCO/");
    EXPECT_EQ(Start({"/IECO", "/IEV"}), StartRoad::Interactive);
    EXPECT_TRUE(Ticked(ArrayOf(ctx(), kIEBoxes), 1));
    EXPECT_TRUE(Ticked(ArrayOf(ctx(), kIEBoxes), 3));
    EXPECT_FALSE(Ticked(ArrayOf(ctx(), kOperaBoxes), 1));
}

// /NOSHIFT makes the same kind of start run unattended even with Shift held.
TEST_F(StartupTest, NoShiftIgnoresTheKey) {
    ui().shiftHeld = true;
    EXPECT_EQ(Start({"/NOSHIFT", "/IECO"}), StartRoad::Unattended);
}

TEST_F(StartupTest, ShutDownAloneOpensTheWindowWithTheOptionTicked) {
    EXPECT_EQ(Start({"/SHUTDOWN"}), StartRoad::Interactive);
    EXPECT_TRUE(ctx().menu.shutDown);
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(381));
}

// A fresh prefix and recorder for each case, so the message count and the call count belong to
// that case alone; the last case pairs a code with a path that does not exist.
TEST_F(StartupTest, UnknownParameterIsRefused) {
    // Alone, inside a code argument, or standing beside codes: refused alike, nothing runs.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"/XYZ"},
                                               {"/TMP/XYZ"},
                                               {"/XYZ", "/TMP"},
                                               {"/TMP", "/XYZ"},
                                               {"/TMP", "/tmp/fehlt.txt"}}) {
        ContextPrefix fresh;
        std::vector<std::string> calls;
        RecordingCleaner windows(kWindowsBoxes, calls);
        fresh.context().cleaners = {&windows};
        EXPECT_EQ(StartUp(fresh.context(), CommandLine{arguments, fresh.root()}),
                  StartRoad::InvalidParameter)
            << arguments.front();
        ASSERT_EQ(fresh.ui().messages.size(), 1u);
        EXPECT_EQ(fresh.ui().messages[0].text, "Sie haben einen ungültigen Parameter angegeben!");
        // The expected title starts with a blank.
        EXPECT_EQ(fresh.ui().messages[0].title, " Kehrwisch");
        // No cleaner ran for a refused start.
        EXPECT_TRUE(calls.empty()) << arguments.front();
    }
}

// A path-like argument that does not exist is refused rather than read as a switch.
TEST_F(StartupTest, MissingPathIsAnInvalidParameterNotACode) {
    EXPECT_EQ(Start({"/run/media/stick/fehlt.txt"}), StartRoad::InvalidParameter);
}

// The stored "/IECA/Tmp/" ticks IE box 2 and Windows box 2, and ClearMode 2 comes back as
// RecycleBin; MainTool sets the caption, while the box captions stay the German texts.
TEST_F(StartupTest, SavedChoiceIsTickedAndCaptionFollowsMainTool) {
    Setting("Options", "/IECA/Tmp/");
    Setting("MainTool", "BF");
    Setting("ClearMode", "2");
    Start({});
    EXPECT_TRUE(Ticked(ArrayOf(ctx(), kIEBoxes), 2));
    EXPECT_TRUE(Ticked(ArrayOf(ctx(), kWindowsBoxes), 2));
    EXPECT_EQ(ctx().run.method, DeletionMethod::RecycleBin);
    EXPECT_EQ(ctx().start.caption, "Kehrwisch for Brunnfeld");
    EXPECT_EQ(ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 1)->caption, "Cookies");
}

// After an unattended start, exit writes nothing, even with SaveOnExit on and a changed box.
TEST_F(StartupTest, ExitAfterAnUnattendedRunSavesNothing) {
    Setting("SaveOnExit", "1");
    Start({"/IECO"});
    ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 2)->ticked = true;
    ExitSequence(ctx(), commandLine, false);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
}

// With SaveOnExit on, the options and the window placement are written without asking; ticked IE
// box 2 is stored as "/IECA/".
TEST_F(StartupTest, ExitSavesWhenSaveOnExitIsOn) {
    Setting("SaveOnExit", "1");
    Start({});
    ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 2)->ticked = true;
    ctx().placement.top = 300;
    ctx().placement.left = 400;
    ExitSequence(ctx(), commandLine, false);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECA/");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Left"), "400");
    EXPECT_TRUE(ui().questions.empty());
}

// Registry writes fail with access denied. Exit must show exactly one new message that starts with
// the Save_Options error and code 5, and Options must stay unwritten.
TEST_F(StartupTest, ASaveOnExitThatFailsIsToldNotPassedOffAsDone) {
    Setting("SaveOnExit", "1");
    FakeRegistry refusing(prefix.platform().registry());
    refusing.failWrites = platform::kErrorAccessDenied;
    std::unique_ptr<Context> own = prefix.ContextWith({.registry = &refusing});
    own->dispatch = &dispatch;
    commandLine = CommandLine{{}, prefix.root() + "/drive_c/users/tester"};
    StartUp(*own, commandLine);
    own->actions.Box(ArrayOf(*own, kIEBoxes), 2)->ticked = true;
    const std::size_t before = ui().messages.size();
    ExitSequence(*own, commandLine, false);
    ASSERT_EQ(ui().messages.size(), before + 1);
    // rfind with position 0 matches only at the start, so this works as a prefix test.
    EXPECT_EQ(
        ui().messages.back().text.rfind("Es trat ein Fehler bei Save_Options auf.\nFehler: 5", 0),
        0u)
        << ui().messages.back().text;
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
}

// Answering Yes saves. A second exit with nothing changed since then asks nothing, so the question
// count stays at one.
TEST_F(StartupTest, ExitAsksAboutChangedSettings) {
    Start({});
    ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 2)->ticked = true;
    ui().answers.push_back(Answer::Yes);
    ExitSequence(ctx(), commandLine, false);
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECA/");

    // Saved now: the next exit has nothing to ask.
    ExitSequence(ctx(), commandLine, false);
    EXPECT_EQ(ui().questions.size(), 1u);
}

// Saving through the menu counts as saved, so exit neither asks nor needs to save.
TEST_F(StartupTest, ExitDoesNotAskAfterTheSettingsWereSavedByTheMenu) {
    Start({});
    ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 2)->ticked = true;
    SaveSettings(ctx());
    ExitSequence(ctx(), commandLine, false);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECA/");
}

// SaveMessage=0 neither asks nor saves, so the change is lost.
TEST_F(StartupTest, ExitDoesNotAskWhenTheQuestionIsSwitchedOff) {
    Setting("SaveMessage", "0");
    Start({});
    ctx().actions.Box(ArrayOf(ctx(), kIEBoxes), 2)->ticked = true;
    ExitSequence(ctx(), commandLine, false);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
}

class DroppedItemsTest : public StartupTest {};

// A host path containing a blank is one argument. After Yes the file is gone, the method is
// Secure, and the report begins with a Drag-Files line counting one file.
TEST_F(DroppedItemsTest, QuotedFileWithBlanksIsDeletedSecurelyAfterTheQuestion) {
    prefix.WriteFile("C:\\users\\tester\\Documents\\Mein Brief.txt", "geheim");
    ui().answers.push_back(Answer::Yes);
    EXPECT_EQ(Start({prefix.Host("C:\\users\\tester\\Documents\\Mein Brief.txt")}),
              StartRoad::DroppedItems);
    EXPECT_EQ(ui().questions.size(), 1u);
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Documents\\Mein Brief.txt"));
    EXPECT_EQ(ctx().run.method, DeletionMethod::Secure);
    const std::string& report = ctx().report.Text();
    EXPECT_TRUE(report.starts_with("Drag-Files")) << report;
    EXPECT_NE(report.find("\t  1 Datei"), std::string::npos) << report;
}

// Nine arguments name eight distinct items (f1 is given twice). The question lists the first five
// and sums up the other three as "und 3 weitere", 5 + 3 = 8. The folder is shown as a host path
// with a trailing slash and a note. No answer is queued, the default is No, and nothing is
// deleted.
TEST_F(DroppedItemsTest, TheQuestionNamesWhatGoesAndEnterMeansNo) {
    std::vector<std::string> arguments;
    for (int i = 1; i <= 7; ++i) {
        const std::string path = "C:\\users\\tester\\f" + std::to_string(i) + ".txt";
        prefix.WriteFile(path);
        arguments.push_back(prefix.Host(path));
    }
    prefix.WriteFile("C:\\users\\tester\\Alt\\a.txt");
    // Placed second so that a folder appears among the listed entries.
    arguments.insert(arguments.begin() + 1, "Alt");
    arguments.push_back(arguments.front());  // named twice, one item
    EXPECT_EQ(Start(arguments), StartRoad::DroppedItems);
    ASSERT_EQ(ui().questions.size(), 1u);
    const std::string& question = ui().questions.front();
    EXPECT_EQ(question, ctx().language.Message(367) + "\r\n\r\n8 Einträge:\r\n" + arguments[0] +
                            "\r\n" + prefix.Host("C:\\users\\tester\\Alt") +
                            "/ (Ordner mit allem, was darin liegt)\r\n" + arguments[2] + "\r\n" +
                            arguments[3] + "\r\n" + arguments[4] + "\r\nund 3 weitere");
    EXPECT_EQ(ui().questionDefaults, std::vector<Answer>{Answer::No});
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\f1.txt")) << "no: nothing goes";
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Alt\\a.txt"));
}

// A count of one uses the singular "Eintrag".
TEST(DropQuestion, OneItemIsOneEntry) {
    EXPECT_EQ(DropQuestionText("Löschen?", {"/home/a/x"}),
              "Löschen?\r\n\r\n1 Eintrag:\r\n/home/a/x");
}

// Both files count, a.txt and sub\b.txt, so the report says 2; the sibling folder Neu is left
// alone.
TEST_F(DroppedItemsTest, RelativeFolderIsDeletedWithItsSubfolders) {
    prefix.WriteFile("C:\\users\\tester\\Alt\\a.txt");
    prefix.WriteFile("C:\\users\\tester\\Alt\\sub\\b.txt");
    prefix.WriteFile("C:\\users\\tester\\Neu\\c.txt");
    ui().answers.push_back(Answer::Yes);
    Start({"Alt"});
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Alt"));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Neu\\c.txt"));
    EXPECT_NE(ctx().report.Text().find("\t  2 Dateien"), std::string::npos) << ctx().report.Text();
}

// No answer is queued, so nothing is deleted, and the code next to the path is not kept for a run
// afterwards.
TEST_F(DroppedItemsTest, AnsweringNoDeletesNothingAndEnds) {
    prefix.WriteFile("C:\\users\\tester\\x.txt");
    EXPECT_EQ(Start({prefix.Host("C:\\users\\tester\\x.txt"), "/IECO"}), StartRoad::DroppedItems);
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\x.txt"));
    EXPECT_TRUE(ctx().start.codes.chosen.empty()) << "no clearing run follows";
}

// /tmp is taken as a switch (Windows box 2) even though both the prefix's tmp folder and the
// host's /tmp exist; no question is asked.
TEST_F(DroppedItemsTest, SwitchesAreNeverDroppedPaths) {
    // The prefix's C:\users\tester\tmp exists, and so does the host's /tmp.
    prefix.MakeFolder("C:\\users\\tester\\tmp");
    EXPECT_EQ(Start({"/tmp"}), StartRoad::Unattended);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\tmp"));
    EXPECT_TRUE(ctx().start.codes.Chosen(ArrayOf(ctx(), kWindowsBoxes), 2));
}

// The root takes the dropped-items road but produces no Drag-Files line.
TEST_F(DroppedItemsTest, DriveRootsAreRefused) {
    ui().answers.push_back(Answer::Yes);
    EXPECT_EQ(Start({"/"}), StartRoad::DroppedItems);
    EXPECT_EQ(ctx().report.Text().find("Drag-Files"), std::string::npos);
}

// DragMessage=0 deletes without asking.
TEST_F(DroppedItemsTest, QuestionCanBeSwitchedOff) {
    Setting("DragMessage", "0");
    prefix.WriteFile("C:\\users\\tester\\x.txt");
    Start({prefix.Host("C:\\users\\tester\\x.txt")});
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\x.txt"));
}

}  // namespace
}  // namespace kw::test
