// The running programs read from /proc, Wine's programs under their Windows names, and ending
// one of this user's processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/posix/ProcProcesses.h"
#include "support/TempDir.h"

// Lets Spawn hand the test's own environment to children by default.
extern char** environ;

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteHostFile;
using namespace std::string_literals;

// posix_spawnp searches PATH when the program name has no slash. The function returns -1 instead
// of a pid on any failure.
pid_t Spawn(const std::vector<std::string>& words, char** env = environ) {
    std::vector<char*> argv;
    // posix_spawnp takes char pointers, but the strings are only read, and words stays alive for
    // the whole call.
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), env) == 0 ? pid : -1;
}

// A process counts as listed only when both its id and its program name match.
bool Lists(ProcProcesses& processes, int id, const std::string& name) {
    for (const ProcessEntry& e : processes.List())
        if (e.id == id && e.programName == name) return true;
    return false;
}

// Command lines are NUL-separated, so the s literals keep the embedded NULs. A " (deleted)" suffix
// is stripped from the executable's name. For a wine loader, the name comes from the Windows
// program found on the command line, skipping a leading loader path. With an empty command line,
// the loader's own name is used.
TEST(ProcProcessesTest, TheProgramNameIsTheExecutablesOrWinesWindowsProgram) {
    const struct {
        std::string executable, commandLine, name;
    } cases[] = {
        {"/usr/bin/bash", "bash\0-c\0x"s, "bash"},
        {"/opt/app/prog (deleted)", "", "prog"},
        {"/usr/lib/wine/wine64", "C:\\windows\\system32\\services.exe\0\0\0"s, "services.exe"},
        {"/usr/lib/wine/wine64", "/usr/lib/wine/wine64\0wineboot.exe\0-i\0"s, "wineboot.exe"},
        {"/usr/lib/wine/wine64-preloader",
         "/usr/bin/wine\0C:\\Program Files\\Mozilla Firefox\\firefox.exe\0-P\0"s, "firefox.exe"},
        {"/usr/lib/wine/wine", "", "wine"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFileName(c.executable, c.commandLine), c.name) << c.executable;
}

// The fake /proc has one native process and one wine process. Folder 33 has no exe link, and
// "self" is not numeric, so neither is listed. The ids are sorted as numbers, so 7 comes before
// 120.
TEST(ProcProcessesTest, ListsProcessesWithAReadableProgramInTheOrderOfTheirIds) {
    TempDir proc;
    for (const char* id : {"120", "7", "33"}) fs::create_directories(proc / id);
    fs::create_symlink("/usr/bin/bash", proc / "120/exe");
    fs::create_symlink("/usr/lib/wine/wine64", proc / "7/exe");
    WriteHostFile(proc / "7/cmdline", "C:\\Apps\\Firefox.exe\0"s);
    fs::create_directories(proc /
                           "self");  // not a process folder; 33 has no program (a kernel thread)
    ProcProcesses processes(proc.path());
    const std::vector<ProcessEntry> list = processes.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 7);
    EXPECT_EQ(list[0].programName, "Firefox.exe");
    EXPECT_EQ(list[1].id, 120);
    EXPECT_EQ(list[1].programName, "bash");
}

TEST(ProcProcessesTest, TheFirstProcessThisProgramAndItsParentsAreProtected) {
    // The parents as the proc folder gives them: names with blanks and parentheses, a chain
    // that loops back, a process without a readable "stat".
    const std::string self = std::to_string(getpid());
    const struct {
        std::vector<std::pair<std::string, std::string>> stats;
        std::vector<int> ids;
    } cases[] = {
        {{{self, self + " (test) S 50 1 1"},
          {"50", "50 (my (odd) shell) S 7 1"},
          {"7", "7 (systemd) S 1 1 1"}},
         {1, getpid(), 50, 7}},
        {{{self, self + " (test) S 60 1"}, {"60", "60 (loop) S " + self + " 1"}},
         {1, getpid(), 60}},
        {{{self, self + " (test) S 70 1"}}, {1, getpid(), 70}},
        {{{self, "garbage"}}, {1, getpid()}},
    };
    for (const auto& c : cases) {
        TempDir proc;
        for (const auto& [id, stat] : c.stats) WriteHostFile(proc / (id + "/stat"), stat);
        EXPECT_EQ(ProcProcesses(proc.path()).ProtectedIds(), c.ids) << c.stats.front().second;
    }
    // The real chain reaches the test's parent.
    const std::vector<int> real = ProcProcesses().ProtectedIds();
    EXPECT_NE(std::find(real.begin(), real.end(), getppid()), real.end());
    // Pid 1 is protected, so Terminate refuses it.
    EXPECT_FALSE(ProcProcesses().Terminate({1, "init"}));
}

// The program is a copy of sleep with a unique .exe name in the temp folder. If that folder does
// not allow running programs, the test is skipped.
TEST(ProcProcessesTest, EndsOnlyTheProcessItListed) {
    TempDir temp;
    const std::string program = temp / ("kwtest-" + std::to_string(getpid()) + ".exe");
    std::error_code error;
    fs::copy_file("/bin/sleep", program, error);
    // The run with "0" exits at once and is reaped later by the loop at the end of the test.
    if (error || Spawn({program, "0"}) < 0)
        GTEST_SKIP() << "cannot run programs from " << temp.path();
    const pid_t child = Spawn({program, "60"});
    ASSERT_GT(child, 0);
    const std::string name = fs::path(program).filename();
    ProcProcesses processes;
    // Polls for up to 100 × 20 ms, that is 2 s, until the child is listed.
    for (int i = 0; i < 100 && !Lists(processes, child, name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Lists(processes, child, name));

    // Terminate checks that the id still carries the listed name, and it refuses this process
    // itself.
    EXPECT_FALSE(processes.Terminate({child, "other.exe"}));  // no longer the one listed
    EXPECT_FALSE(processes.Terminate({getpid(), "test_platform"}));
    EXPECT_TRUE(processes.Terminate({child, name}));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // Reaps the earlier short-lived child and any others, without blocking.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

TEST(ProcProcessesTest, WinesProgramsAreSeenUnderTheirWindowsNames) {
    // This runs wineboot against a prefix, home and temp folder that all lie in a temp folder. It
    // polls for up to 600 × 100 ms, that is 60 s, for a Wine service to appear under its Windows
    // name.
    if (access("/usr/bin/wineboot", X_OK) != 0 || access("/usr/bin/wineserver", X_OK) != 0)
        GTEST_SKIP() << "wine is not installed";
    TempDir temp;
    fs::create_directories(temp / "tmp");
    fs::create_directories(temp / "home");
    std::vector<std::string> environment = {
        "PATH=/usr/bin:/bin",     "HOME=" + temp / "home",
        "TMPDIR=" + temp / "tmp", "WINEPREFIX=" + temp / "prefix",
        "WINEDEBUG=-all",         "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d"};
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t boot = Spawn({"/usr/bin/wineboot", "--init"}, envp.data());
    ASSERT_GT(boot, 0);
    ProcProcesses processes;
    bool seen = false;
    for (int i = 0; i < 600 && !seen; ++i) {
        for (const ProcessEntry& e : processes.List())
            seen = seen || e.programName == "services.exe" || e.programName == "explorer.exe";
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // wineserver -k stops this prefix's Wine processes before wineboot is reaped.
    const pid_t kill = Spawn({"/usr/bin/wineserver", "-k"}, envp.data());
    if (kill > 0) waitpid(kill, nullptr, 0);
    waitpid(boot, nullptr, 0);
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kw::platform
