// The shortcut: a desktop entry that starts this very program on its prefix with the chosen
// codes, written where the desktop looks for it, startable by a click.
#include "run/Shortcut.h"

#include <sys/stat.h>

#include <fstream>

#include "RunFixture.h"
#include "platform/posix/PosixDesktopEntries.h"
#include "run/Choice.h"
#include "support/TempDir.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

// One parameter row: the launch to write, the argument text that follows it (leading blank
// included), and the Exec value the entry must hold word for word.
struct ExecCase {
    const char* name;
    ProgramLaunch launch;
    const char* arguments;
    const char* exec;  ///< the Exec line as it stands in the file
};

// Gives googletest the row's name to print instead of dumping the raw struct when a row fails.
void PrintTo(const ExecCase& c, std::ostream* out) { *out << c.name; }

class ExecLine : public ::testing::TestWithParam<ExecCase> {};

// The whole line is searched with a newline on each side, so an Exec value that is only partly
// right, or that has extra words after it, does not match.
TEST_P(ExecLine, QuotesEachWordForTheDesktop) {
    const ExecCase& c = GetParam();
    const std::string entry = DesktopEntryText(c.launch, c.arguments);
    EXPECT_NE(entry.find("\nExec=" + std::string(c.exec) + "\n"), std::string::npos) << entry;
}

// The lambda names each instance after its row. In ReservedCharacters the single backslash of the
// prefix value becomes four in the file: one doubling from the word quoting and one from the
// string-value escaping. The percent sign becomes %%, and /p stays unquoted because it has no
// reserved character.
INSTANTIATE_TEST_SUITE_P(
    Shortcut, ExecLine,
    ::testing::Values(ExecCase{"PrefixThroughEnv",
                               {"/usr/bin/kehrwisch", {{"KEHRWISCH_PREFIX", "/home/a/.wine"}}},
                               " /All",
                               "env KEHRWISCH_PREFIX=/home/a/.wine /usr/bin/kehrwisch /All"},
                      // Blanks, quotes, dollars and backslashes are quoted; the backslash once more
                      // for the string value; a percent sign is no field code.
                      ExecCase{"ReservedCharacters",
                               {"/home/a/my programs/kehrwisch",
                                {{"KEHRWISCH_PREFIX", "/home/a/\"$x\"\\100%"},
                                 {"KEHRWISCH_PROGRAM_DIR", "/p"}}},
                               " /TMP",
                               "env \"KEHRWISCH_PREFIX=/home/a/\\\\\"\\\\$x\\\\\"\\\\\\\\100%%\" "
                               "KEHRWISCH_PROGRAM_DIR=/p \"/home/a/my programs/kehrwisch\" /TMP"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture: a prefix from RunTest plus a temporary bin folder that is both the only PATH entry and
// the XDG config home, so the autostart entry and any gio lookup stay inside it.
class ShortcutTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // Both overrides are made before the entries object is built, so it is handed the changed
        // environment.
        env = prefix.hostEnvironment();
        env["XDG_CONFIG_HOME"] = bin.path() + "/config";
        env["PATH"] = bin.path();
        entries = std::make_unique<platform::PosixDesktopEntries>(prefix.platform().files(), env);
        ctx().desktopEntries = entries.get();
        // A fixed launch keeps the Exec lines predictable; the error log is switched on so a
        // failed gio call can be found in it.
        ctx().launch = {"/usr/bin/kehrwisch", {{"KEHRWISCH_PREFIX", prefix.root()}}};
        ctx().logs.errorLog = true;
    }

    /// A `gio` on the search path that notes its arguments and ends with `status`.
    void InstallGio(int status) {
        // The script appends its arguments as one line to bin/gio.calls, so that file exists only
        // if gio was actually run; mode 0755 lets it be started from PATH.
        const std::string gio = bin.path() + "/gio";
        std::ofstream(gio) << "#!/bin/sh\necho \"$@\" >> '" << bin.path() << "/gio.calls'\nexit "
                           << status << "\n";
        ::chmod(gio.c_str(), 0755);
    }

    // Follows XDG_CONFIG_HOME as set in SetUp.
    std::string Autostarted() const { return bin.path() + "/config/autostart/Kehrwisch.desktop"; }

    TempDir bin;
    platform::HostEnvironment env;
    std::unique_ptr<platform::PosixDesktopEntries> entries;
};

// The autostart folder does not exist beforehand, so MakeShortcut has to create config/autostart
// inside bin; the one ticked box (windows, index 1) is what shows up in the Exec line as /Recycle.
TEST_F(ShortcutTest, AutostartMakesTheMissingFoldersAndAStartableEntry) {
    InstallGio(0);
    SetTick(ctx(), windows, 1, true);
    ASSERT_TRUE(MakeShortcut(ctx(), ShortcutPlace::Autostart));

    const std::string entry = ReadHostFile(Autostarted());
    EXPECT_NE(entry.find("\nExec=env KEHRWISCH_PREFIX=" + prefix.root() +
                         " /usr/bin/kehrwisch /Recycle\n"),
              std::string::npos)
        << entry;
    struct stat status {};
    ASSERT_EQ(::stat(Autostarted().c_str(), &status), 0);
    // Masking with 07777 drops the file-type bits, so only the permission bits are compared; the
    // entry must come out executable.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Exactly one gio call, marking the new file as trusted.
    EXPECT_EQ(ReadHostFile(bin.path() + "/gio.calls"),
              "set " + Autostarted() + " metadata::trusted true\n");
    EXPECT_EQ(ui().messages.back().text, "Verknüpfung im Autostart erstellt.");
}

// gio exits with 1: the entry is still written and the user message is unchanged; the failure
// appears only in the error log.
TEST_F(ShortcutTest, AMarkThatCannotBeSetIsOnlyLogged) {
    InstallGio(1);
    ASSERT_TRUE(MakeShortcut(ctx(), ShortcutPlace::Autostart));
    EXPECT_TRUE(HostExists(Autostarted()));
    // The log is read as CP-1252 and converted, because the expected text contains an umlaut.
    const std::string log = Cp1252ToUtf8(prefix.ErrorLog());
    EXPECT_NE(log.find("Kehrwisch.desktop nicht als vertrauenswürdig markiert: gio endete mit 1"),
              std::string::npos)
        << log;
    EXPECT_EQ(ui().messages.back().text, "Verknüpfung im Autostart erstellt.");
}

// No gio is installed and PATH holds only bin, so nothing can be marked. The entry goes to the
// prefix user's Desktop folder, and the error log stays empty, so a missing gio is not reported as
// an error.
TEST_F(ShortcutTest, WithoutGioNothingIsMarked) {
    ASSERT_TRUE(MakeShortcut(ctx(), ShortcutPlace::Desktop));
    const std::string desktop = prefix.Host("C:\\users\\tester\\Desktop\\Kehrwisch.desktop");
    EXPECT_NE(ReadHostFile(desktop).find("\nExec=env KEHRWISCH_PREFIX="), std::string::npos);
    EXPECT_FALSE(HostExists(bin.path() + "/gio.calls"));
    EXPECT_EQ(prefix.ErrorLog(), "");
}

}  // namespace
}  // namespace kw::test
