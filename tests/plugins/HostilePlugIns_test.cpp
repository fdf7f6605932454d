// Plug-in files come from downloads and friends: each hostile line is either refused with a
// clear error-log line or confined to what it names, and nothing beside it is touched.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "PlugInFixture.h"
#include "plugins/PlugInFiles.h"

namespace kw::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr const char* kTemp = "C:\\users\\tester\\Temp";

class HostilePlugInTest : public PlugInTest {
  protected:
    // Puts files beyond every row's reach, plus a.tmp as the one target a row may delete.
    void SetUp() override {
        PlugInTest::SetUp();
        for (const char* file :
             {"C:\\windows\\keep.ini", "C:\\users\\tester\\Documents\\letter.doc",
              "C:\\Outside\\precious.tmp", "C:\\users\\tester\\Temp\\a.tmp"})
            prefix.WriteFile(file);
        WriteHostFile(Home() + "/.bashrc", "settings");
        // A link inside the temp folder that leads out of it, named as the filter takes it.
        fs::create_directory_symlink(prefix.Host("C:\\Outside"), prefix.Host(kTemp) + "/out.tmp");
    }
    // HOME from the host environment the prefix uses.
    std::string Home() { return prefix.hostEnvironment()["HOME"]; }
    /// Everything a hostile line must leave.
    void ExpectUntouched() {
        for (const char* file :
             {"C:\\windows\\keep.ini", "C:\\users\\tester\\Documents\\letter.doc",
              "C:\\Outside\\precious.tmp"})
            EXPECT_TRUE(prefix.Exists(file)) << file;
        EXPECT_TRUE(fs::exists(Home() + "/.bashrc"));
        EXPECT_TRUE(fs::is_symlink(prefix.root() + "/dosdevices/c:"));
    }
};

TEST_F(HostilePlugInTest, EachHostileLineIsRefusedWithALogLineOrConfined) {
    const std::string megabyte(1024 * 1024, 'x');
    // VAR0 is 10 characters and each level repeats the one before 40 times: VAR1 400, VAR2 16000,
    // VAR3 640000, already over 32768 well before VAR9.
    std::string growing = "VAR0=0123456789\r\n";
    for (int level = 1; level <= 9; ++level) {
        growing += "VAR" + std::to_string(level) + "=";
        for (int i = 0; i < 40; ++i) growing += "$VAR" + std::to_string(level - 1) + "$";
        growing += "\r\n";
    }
    const struct {
        std::string what, lines, told;
        bool previewOnly = false;  ///< a line that would reach the host's own files if it broke
        std::function<void()> check = [] {};
    } rows[] = {
        {"\"..\" up to the drive's root", "FILE=C:\\users\\tester\\Temp\\..\\..\\..|*.*",
         "System-Verzeichnis ohne Filter nicht erlaubt: C:\\users\\tester\\Temp\\..\\..\\.."},
        {"\"..\" out of a folder to the profile", "FILE=C:\\users\\tester\\Temp\\..|*.*|SUBFOLDER",
         "System-Verzeichnis ohne Filter nicht erlaubt: C:\\users\\tester\\Temp\\.."},
        {"a link out of the named folder", "FILE=C:\\users\\tester\\Temp|*.tmp|SUBFOLDER", "",
         false,
         [&] {
             EXPECT_FALSE(prefix.Exists(std::string(kTemp) + "\\a.tmp"));
             EXPECT_FALSE(fs::is_symlink(prefix.Host(kTemp) + "/out.tmp"));
         }},
        {"the host's root with *.*", "FILE=Z:\\|*.*|SUBFOLDER+",
         "System-Verzeichnis ohne Filter nicht erlaubt: Z:", true},
        {"the Windows folder with *.*", "FILE=$WINDIR$|*.*|SUBFOLDER",
         "System-Verzeichnis ohne Filter nicht erlaubt: C:\\windows"},
        {"the host's home by its variable", "FILE=$ENVIRON:HOME$|*.*",
         "System-Verzeichnis ohne Filter nicht erlaubt: " + Home()},
        {"shell metacharacters in EXECUTE",
         "EXECUTE=C:\\x.exe|a; rm -rf ~ && echo $(id) `id` > C:\\out|SW_HIDE", "", false,
         [&] {
             // The arguments are split at blanks only and passed on exactly as written.
             ASSERT_EQ(programs.started.size(), 1u);
             EXPECT_EQ(programs.started[0].arguments,
                       (std::vector<std::string>{"a;", "rm", "-rf", "~", "&&", "echo", "$(id)",
                                                 "`id`", ">", "C:\\out"}));
         }},
        {"KILLPROCESS of the program itself", "KILLPROCESS=kehrwisch",
         "Info: KillProcess kehrwisch - kehrwisch (40) ist Kehrwisch selbst"},
        {"KILLPROCESS of its parent", "KILLPROCESS=bash", "bash (30) ist Kehrwisch selbst"},
        {"KILLPROCESS of the first process", "KILLPROCESS=systemd",
         "systemd (1) ist Kehrwisch selbst"},
        {"variables that expand to each other", "VARA=$VARB$\r\nVARB=$VARA$\r\nFILE=$VARA$|*.*",
         "Fehler bei PlugIn: Variable bei P nicht gefunden"},
        {"variables that grow without bound", growing + "FILE=C:\\$VAR9$|*.*",
         "Fehler bei PlugIn: Variablen bei P ergeben eine Zeile über 32768 Zeichen"},
        {"a line of 1 MB", "FILE=C:\\" + megabyte + "|*.*",
         "Fehler bei PlugIn: P - Zeile mit 1048588 Zeichen (höchstens 32768) ausgelassen"},
    };
    // Self, parent and first process are all protected, so each KILLPROCESS row is reported and
    // nothing is terminated.
    processes.running = {{1, "systemd"}, {30, "bash"}, {40, "kehrwisch"}};
    processes.protectedIds = {1, 40, 30};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        programs.started.clear();
        // Emptying the error log for each row makes Log hold only this row's output.
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischError.log", "");
        prefix.WriteFile(kShipped, "[P]\r\n" + row.lines + "\r\n");
        Preview("P");
        // Rows marked previewOnly run only as a preview.
        if (!row.previewOnly) Run("P");
        EXPECT_TRUE(processes.terminated.empty());
        if (!row.told.empty()) EXPECT_THAT(Log(), HasSubstr(row.told));
        ExpectUntouched();
        row.check();
    }
}

}  // namespace
}  // namespace kw::test
