// The run of one plug-in: which file defines it, its interval, the preparation of its lines and
// the commands KEY, EXECUTE, TASK, KILLPROCESS, REGCREATE and SHUTDOWN.
#include <gmock/gmock.h>
#include <utime.h>

#include <filesystem>

#include "PlugInFixture.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/RegistryAccess.h"
#include "plugins/PlugInFiles.h"
#include "plugins/PlugInInterval.h"

namespace kw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Temp folder inside the fixture prefix, written in Windows form; InTemp looks only at files
// directly inside it.
constexpr const char* kTemp = "C:\\users\\tester\\Temp";

// Adds helpers over PlugInTest; each test writes a plug-in section into kShipped or into the own
// file, then calls Run or Preview with the section's name.
class ClearPlugInTest : public PlugInTest {
  protected:
    // Turns a possibly fractional count of days into the local time that many seconds before the
    // fixture clock's now, at 86400 seconds a day; 0.25 days gives 21600 seconds back.
    platform::LocalDateTime DaysAgo(double days) {
        platform::Clock& clock = ctx().services.clock;
        return clock.ToLocal(clock.Now() - static_cast<std::int64_t>(days * 86400));
    }
    // Reads the Last key of section P from the shipped file; a run writes this key and the
    // interval test compares it.
    std::string Last() { return ReadIniValue(ctx(), kShipped, "P", "Last"); }
    bool InTemp(const std::string& name) { return prefix.Exists(std::string(kTemp) + "\\" + name); }
};

TEST_F(ClearPlugInTest, APlugInInNeitherFileGivesOneLine) {
    EXPECT_THAT(Run("Nix"), HasSubstr("PlugIn für [Nix] nicht gefunden"));
    EXPECT_THAT(Preview("Nix"), ::testing::IsEmpty());
}

// The shipped file and the own file both define [P], naming a.tmp and b.tmp; which file survives
// shows which definition ran.
TEST_F(ClearPlugInTest, TheOwnFileDefinesAPlugInBeforeTheShippedOne) {
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    prefix.WriteFile(std::string(kTemp) + "\\b.tmp");
    // File names are matched without regard to case.
    WriteHostFile(prefix.Host("C:\\Kehrwisch") + "/kehrwischplugins.ini",
                  "[P]\r\nFILE=C:\\users\\tester\\Temp\\a.tmp\r\n");
    prefix.WriteFile("C:\\Kehrwisch\\Eigene\\Mine.ini",
                     "[P]\r\nFILE=C:\\users\\tester\\Temp\\b.tmp\r\n");
    // OwnPluginIni is relative to C:\Kehrwisch and written in lower case, yet it finds
    // Eigene\Mine.ini.
    ASSERT_EQ(SetConfig(ctx(), kSection, "OwnPluginIni", "eigene\\mine.ini"), 0);
    // The own file's section deletes b.tmp and leaves a.tmp; the report counts one entry and the
    // plugins_pic mark is set with 1.
    const std::string& report = Run("P");
    EXPECT_TRUE(InTemp("a.tmp"));
    EXPECT_FALSE(InTemp("b.tmp"));
    EXPECT_THAT(report, HasSubstr("1 Eintrag"));
    EXPECT_TRUE(ctx().report.IsMarkedDone("plugins_pic", 1));

    // Without lines in the own file the shipped one is used.
    prefix.WriteFile("C:\\Kehrwisch\\Eigene\\Mine.ini", "[P]\r\n\r\n");
    // Now the own section is empty, so the shipped line runs and deletes a.tmp.
    Run("P");
    EXPECT_FALSE(InTemp("a.tmp"));
}

TEST_F(ClearPlugInTest, AnIntervalMakesThePlugInWaitAfterItsLastRun) {
    // 7 days with a run 3 days ago waits, and 8 days ago runs. The older text form of Last is
    // still read. "0,5" is half a day with a decimal comma, so a run 0.25 days ago waits. An empty
    // or unreadable Last, or an interval that is not a number, lets the plug-in run.
    const struct {
        std::string interval, last;
        bool runs;
    } cases[] = {
        {"7", FormatLastRun(DaysAgo(3)), false},
        {"7", FormatLastRun(DaysAgo(8)), true},
        {"14", FormatDateTimeText(DaysAgo(3)), false},  // the older German form
        {"0,5", FormatLastRun(DaysAgo(0.25)), false},
        {"7", "", true},
        {"7", "kein Datum", true},
        {"sieben", FormatLastRun(DaysAgo(1)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval + " / " + c.last);
        // Both the file and the section are written again for each case, so every case starts from
        // the same state.
        prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
        prefix.WriteFile(kShipped, "[P]\r\nInterval=" + c.interval + "\r\nLast=" + c.last +
                                       "\r\nFILE=" + kTemp + "|*.tmp\r\n");
        // Clearing the report keeps an inactive line from an earlier case from satisfying this
        // case's check.
        ctx().report.SetText("");
        const std::string report = Run("P");
        EXPECT_EQ(InTemp("a.tmp"), !c.runs);
        if (c.runs) {
            // After a run, Last holds the FormatLastRun form whatever form it had before, and it
            // lies within 5 seconds of now.
            const auto last = ParseLastRun(Last());
            ASSERT_TRUE(last.has_value()) << Last();
            EXPECT_EQ(Last(), FormatLastRun(*last));  // the fixed form
            EXPECT_LE(ctx().services.clock.Now() - ctx().services.clock.FromLocal(*last), 5);
        } else {
            // A waiting plug-in leaves Last as written; the report and the log both give the end
            // of the wait, which InactiveUntil computes from the same interval and Last.
            EXPECT_EQ(Last(), c.last);
            const auto due = InactiveUntil(ctx().services.clock, c.interval, c.last);
            ASSERT_TRUE(due.has_value());
            EXPECT_THAT(report, HasSubstr("P  -  inaktiv bis:  " + FormatDateTimeText(*due)));
            EXPECT_THAT(Log(),
                        HasSubstr("Restinterval bei PlugIn: P - " + FormatDateTimeText(*due)));
        }
    }
}

TEST_F(ClearPlugInTest, APreviewNeitherRunsNorShiftsTheInterval) {
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    prefix.WriteFile(kShipped, std::string("[P]\r\nInterval=7\r\nFILE=") + kTemp + "|*.tmp\r\n");
    // A preview returns the header and a count line, deletes nothing and writes no Last.
    const std::vector<std::string> lines = Preview("P");
    EXPECT_THAT(lines, ::testing::Contains("[P]"));
    EXPECT_THAT(lines, ::testing::Contains("1 Einträge/Dateien"));
    EXPECT_TRUE(InTemp("a.tmp"));
    EXPECT_EQ(Last(), "");

    // A run one day ago with a 7-day interval puts the inactive-until date into the preview's
    // first line; Last stays unchanged.
    const std::string last = FormatLastRun(DaysAgo(1));
    prefix.WriteFile(kShipped, "[P]\r\nInterval=7\r\nLast=" + last + "\r\n");
    EXPECT_THAT(Preview("P").front(), HasSubstr("[P  -  inaktiv bis:  "));
    EXPECT_EQ(Last(), last);
}

TEST_F(ClearPlugInTest, ALineWithAnUnresolvedVariableIsSkippedAndLogged) {
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    prefix.WriteFile(std::string(kTemp) + "\\b.log");
    // FILE1 uses VAR2, which is never defined. VAR1 is defined before FILE2, so FILE2 expands to
    // the temp folder and deletes a.tmp. EXECUTE with VAR3 starts nothing, and PATHNONE is
    // unresolved, so b.log stays. Each skipped line is logged in its own command's wording.
    prefix.WriteFile(kShipped, std::string("[P]\r\nFILE1=$VAR2$\\x|*.*\r\nVAR1=") + kTemp +
                                   "\r\nFILE2=$VAR1$|*.tmp\r\nEXECUTE=$VAR3$\r\n"
                                   "FILE3=$PATHNONE$|*.log\r\n");
    Run("P");
    EXPECT_FALSE(InTemp("a.tmp"));
    EXPECT_TRUE(InTemp("b.log"));
    EXPECT_TRUE(programs.started.empty());
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr("Fehler bei PlugIn: Variable bei P nicht gefunden"));
    EXPECT_THAT(log, HasSubstr("Fehler bei Execute-PlugIn: Variable bei P nicht gefunden"));
}

TEST_F(ClearPlugInTest, KeyLinesKeepPathVariablesAsWritten) {
    // The key path holds the literal text $WINDIR$; RegValueSet returns 0 on success.
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\Test\\$WINDIR$", "a", "1"), 0u);
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\Test\\$WINDIR$", "b", "2"), 0u);
    // The KEY line deletes value a under that literal path. If $WINDIR$ were expanded it would
    // name another key and a would stay.
    prefix.WriteFile(kShipped, "[P]\r\nKEY1=HKEY_CURRENT_USER|Software\\Test\\$WINDIR$|a\r\n");
    EXPECT_THAT(Run("P"), HasSubstr("1 Eintrag"));
    std::string value;
    // A nonzero result from RegValueGet means a is gone; b is not named and stays.
    EXPECT_NE(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\Test\\$WINDIR$", "a", value), 0u);
    EXPECT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\Test\\$WINDIR$", "b", value), 0u);
}

TEST_F(ClearPlugInTest, ARunningTaskStopsThePlugInAtItsLine) {
    processes.running = {{4, "bash"}, {10, "firefox.exe"}};
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    prefix.WriteFile(std::string(kTemp) + "\\b.log");
    // TASK=firefox does not match firefox.exe, so FILE1 runs. TASK2=FIREFOX.EXE matches regardless
    // of case and stops the plug-in before FILE2.
    prefix.WriteFile(kShipped, std::string("[P]\r\nInterval=1\r\nTASK=firefox\r\nFILE1=") + kTemp +
                                   "|*.tmp\r\nTASK2=FIREFOX.EXE\r\nFILE2=" + kTemp + "|*.log\r\n");
    const std::string& report = Run("P");
    EXPECT_FALSE(InTemp("a.tmp"));  // above the TASK line
    EXPECT_TRUE(InTemp("b.log"));
    EXPECT_THAT(report, HasSubstr("P  -  Task noch aktiv"));
    // A stopped plug-in reports no entry count and writes no Last even with Interval=1; one
    // message box names the task.
    EXPECT_THAT(report, Not(HasSubstr("Eintr")));
    EXPECT_EQ(Last(), "");
    EXPECT_THAT(Log(), HasSubstr("Task: FIREFOX.EXE bei PlugIn: P noch aktiv"));
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_EQ(prefix.ui().messages[0].text,
              "Das Plugin 'P'\r\nkonnte nicht ausgeführt werden, da\r\nder Task 'FIREFOX.EXE' "
              "noch aktiv ist !");

    // Unattended, nobody is asked; a preview stops alike.
    ctx().run.unattended = true;
    // The preview stops at the same TASK line, lists only the header and adds no message box.
    EXPECT_THAT(Preview("P"), ::testing::ElementsAre("[P]"));
    EXPECT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_TRUE(InTemp("b.log"));
}

TEST_F(ClearPlugInTest, ExecuteStartsTheProgramWithItsArgumentsOrListsIt) {
    // EXECUTE12 shows that any digits may follow the command. $WINDIR$ in the program is expanded.
    // The second field is split at blanks except inside quotes, and $HOME has no closing $, so it
    // stays literal. The third field, SW_HIDE, shows in neither the preview nor the arguments.
    prefix.WriteFile(kShipped,
                     "[P]\r\nEXECUTE12=$WINDIR$\\x.exe|-a \"b c\" $HOME|SW_HIDE\r\n"
                     "EXECUTE2=C:\\doc.txt\r\n");
    EXPECT_THAT(Preview("P"),
                ::testing::ElementsAre("[P]", "Execute:C:\\windows\\x.exe|-a \"b c\" $HOME",
                                       "Execute:C:\\doc.txt"));
    EXPECT_TRUE(programs.started.empty());
    Run("P");
    ASSERT_EQ(programs.started.size(), 2u);
    EXPECT_EQ(programs.started[0].program, "C:\\windows\\x.exe");
    EXPECT_EQ(programs.started[0].arguments, (std::vector<std::string>{"-a", "b c", "$HOME"}));
    EXPECT_EQ(programs.started[1].program, "C:\\doc.txt");
    // A line with only a program starts it with no arguments.
    EXPECT_TRUE(programs.started[1].arguments.empty());
}

TEST_F(ClearPlugInTest, KillProcessEndsTheFirstMatchOrListsItInAPreview) {
    processes.running = {{5, "bash"}, {7, "firefox.exe"}, {9, "firefox-bin"}};
    // FireFox matches firefox.exe (pid 7) regardless of case but not firefox-bin. Opera matches no
    // running process, so it is neither listed nor ends anything.
    prefix.WriteFile(kShipped, "[P]\r\nKILLPROCESS=FireFox\r\nKILLPROCESS2=opera\r\n");
    EXPECT_THAT(Preview("P"), ::testing::ElementsAre("[P]", "KillProcess - FireFox"));
    EXPECT_TRUE(processes.terminated.empty());
    Run("P");
    EXPECT_EQ(processes.terminated, std::vector<int>{7});
}

TEST_F(ClearPlugInTest, RegCreateWritesTextNumbersAndKeysButNotInAPreview) {
    prefix.WriteFile(kShipped,
                     "[P]\r\n"
                     "REGCREATE1=HKEY_CURRENT_USER|Software\\App|Name|$WINDIR$|REG_SZ\r\n"
                     "REGCREATE2=HKEY_CURRENT_USER|Software\\App|Count|42|reg_dword\r\n"
                     "REGCREATE3=HKEY_CURRENT_USER|Software\\App\\Empty\r\n");
    // Three REGCREATE lines give a single preview line. A preview creates no key: here a nonzero
    // RegKeyExists means the key is missing.
    EXPECT_THAT(Preview("P"), ::testing::ElementsAre("[P]", "Registry-Eintrag hinzugefügt"));
    EXPECT_NE(RegKeyExists(ctx(), RegRoot::CurrentUser, "Software\\App"), 0u);
    Run("P");
    std::string value;
    // REG_SZ data gets $WINDIR$ expanded, and type names are accepted in lower case. A line with
    // only a key creates that key, empty.
    ASSERT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\App", "Name", value), 0u);
    EXPECT_EQ(value, "C:\\windows");
    ASSERT_EQ(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\App", "Count", value), 0u);
    EXPECT_EQ(value, "42");
    EXPECT_EQ(RegKeyExists(ctx(), RegRoot::CurrentUser, "Software\\App\\Empty"), 0u);
    EXPECT_TRUE(prefix.ui().messages.empty());

    // A REG_DWORD whose data is not a number brings one error message and writes no value.
    prefix.WriteFile(kShipped,
                     "[P]\r\nREGCREATE=HKEY_CURRENT_USER|Software\\App|Bad|viele|REG_DWORD\r\n");
    Run("P");
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_THAT(prefix.ui().messages[0].text, HasSubstr("Es trat ein Fehler bei RegCreate auf."));
    EXPECT_NE(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\App", "Bad", value), 0u);
}

TEST_F(ClearPlugInTest, ShutDownSwitchesTheOptionOnAlsoInAPreview) {
    // SHUTDOWN=1 does not switch the option on; a bare "shutdown" in lower case does, even in a
    // preview, which lists the option line.
    prefix.WriteFile(kShipped, "[P]\r\nSHUTDOWN=1\r\n");
    Preview("P");
    EXPECT_FALSE(outcome.shutDown);
    prefix.WriteFile(kShipped, "[P]\r\nshutdown\r\n");
    EXPECT_THAT(Preview("P"),
                ::testing::ElementsAre("[P]", "Option 'nach Löschen Herunterfahren' aktiviert"));
    EXPECT_TRUE(outcome.shutDown);
}

TEST_F(ClearPlugInTest, ClearModeAndAgesHoldForTheFileCommands) {
    // old.tmp gets a modification time 10 days back; new.tmp keeps now. "ModFileAge= 5 Tage", with
    // its leading blank and unit word, is read as 5 days, so only old.tmp qualifies.
    const std::string oldFile = prefix.Host(std::string(kTemp) + "\\old.tmp");
    prefix.WriteFile(std::string(kTemp) + "\\old.tmp");
    prefix.WriteFile(std::string(kTemp) + "\\new.tmp");
    // utimbuf holds access time 0 and a modification time ten days before the fixture clock.
    const utimbuf tenDaysAgo{0, ctx().services.clock.Now() - 10 * 86400};
    ASSERT_EQ(::utime(oldFile.c_str(), &tenDaysAgo), 0);
    prefix.WriteFile(kShipped, std::string("[P]\r\nClearMode=2\r\nModFileAge= 5 Tage\r\nFILE=") +
                                   kTemp + "|*.tmp\r\n");
    ctx().run.method = DeletionMethod::Normal;
    Run("P");
    // ClearMode=2 holds for this plug-in only; run.method is Normal again after the run.
    EXPECT_EQ(ctx().run.method, DeletionMethod::Normal);
    EXPECT_FALSE(InTemp("old.tmp"));
    EXPECT_TRUE(InTemp("new.tmp"));
    // Method 2 put it into the recycle bin.
    EXPECT_TRUE(HostExists(prefix.root() + "/home/.local/share/Trash/files/old.tmp"));
}

// Of 2,000 FILE lines (some 70 KB) every one runs; a line longer than a plug-in line may be and
// the lines beyond the most a section may hold are left out, each told with the plug-in's name.
TEST_F(ClearPlugInTest, ASectionIsReadWholeWithinItsLimits) {
    std::string file = "[P]\r\n";
    for (int i = 0; i < 2000; ++i) {
        const std::string name = std::string(kTemp) + "\\file" + std::to_string(i) + ".tmp";
        prefix.WriteFile(name);
        file += "FILE" + std::to_string(i) + "=" + name + "\r\n";
    }
    // "VARLONG=" is 8 characters; with 40000 x's the line is 40008, above 32768, so it is left out
    // and logged. The [Q] that follows ends section P.
    file += "VARLONG=" + std::string(40000, 'x') + "\r\n";
    prefix.WriteFile(kShipped, file + "[Q]\r\n");
    EXPECT_THAT(Run("P"), HasSubstr("2000 Einträge"));
    // The last of the 2000 files is gone, so the section was not cut short.
    EXPECT_FALSE(InTemp("file1999.tmp"));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei PlugIn: P - Zeile mit 40008 Zeichen (höchstens 32768) "
                                 "ausgelassen: VARLONG=xxx"));

    std::string many = "[Q]\r\n";
    for (std::size_t i = 0; i < kPlugInSectionLineLimit; ++i) many += "X=1\r\n";
    prefix.WriteFile(std::string(kTemp) + "\\last.tmp");
    // Q holds kPlugInSectionLineLimit filler lines before its FILE line, so that line falls past
    // the limit and last.tmp stays.
    prefix.WriteFile(kShipped, many + "FILE=" + kTemp + "\\last.tmp\r\n");
    Run("Q");
    EXPECT_TRUE(InTemp("last.tmp"));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei PlugIn: Q - mehr als 100000 Zeilen: die übrigen "
                                 "ausgelassen"));
}

// A plug-in file larger than the setting allows (16 MB unless set) is refused before anything
// of it is read: a sparse file of 4 GB costs nothing.
TEST_F(ClearPlugInTest, APlugInFileLargerThanTheSettingIsNotRead) {
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    const std::string section = std::string("[P]\r\nFILE=") + kTemp + "\\a.tmp\r\n[Filler]\r\n";
    // 1536 * 1024 bytes of ';' filler make the file just over 1.5 MB: above a limit of 1, below a
    // limit of 2.
    prefix.WriteFile(kShipped, section + std::string(1536 * 1024, ';'));
    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", "1"), 0);
    // A refused file counts as not defining [P] at all; a.tmp stays.
    EXPECT_THAT(Run("P"), HasSubstr("PlugIn für [P] nicht gefunden"));
    EXPECT_TRUE(InTemp("a.tmp"));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei PlugIn-Datei: C:\\Kehrwisch\\KehrwischPlugIns.ini "
                                 "ist größer als 1 MB (Einstellung MaxPlugInFileMB) und wird "
                                 "nicht gelesen"));
    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", "2"), 0);
    Run("P");
    EXPECT_FALSE(InTemp("a.tmp"));

    // An empty setting falls back to the 16 MB limit.
    ASSERT_EQ(SetConfig(ctx(), kSection, "MaxPlugInFileMB", ""), 0);
    prefix.WriteFile(std::string(kTemp) + "\\a.tmp");
    prefix.WriteFile(kShipped, section);
    // 4ull << 30 bytes is 4 GiB, far above 16 MB.
    std::filesystem::resize_file(prefix.Host(kShipped), 4ull << 30);
    EXPECT_THAT(Run("P"), HasSubstr("PlugIn für [P] nicht gefunden"));
    EXPECT_TRUE(InTemp("a.tmp"));
    EXPECT_THAT(Log(), HasSubstr("ist größer als 16 MB"));
}

}  // namespace
}  // namespace kw::test
