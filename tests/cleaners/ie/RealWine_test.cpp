// The IE cleaner against Debian's Wine in a prefix of the test's own: Wine's wininet writes the
// URL cache (through the probe program built beside the tests), the cookie action spares a kept
// cookie and Wine still reads the index afterwards; the index.dat files registered for the next
// start are gone after `wineboot -r`. Skips where Wine or the probe program is missing.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "cleaners/CookieKeepList.h"
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/ie/IECleaner.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "platform/posix/PosixPlatform.h"
#include "session/HeadlessUserInterface.h"
#include "session/Session.h"
#include "support/TempDir.h"

extern char** environ;

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using Environment = std::map<std::string, std::string>;

// Returns the first executable `name` in a folder of PATH, or an empty string when none is found;
// empty PATH entries are skipped rather than read as the current folder.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return "";
}

/// Runs a program with `env` as its whole environment; its output goes to `output` (or
/// nowhere). The exit status, -1 when it could not start.
int RunProgram(const std::vector<std::string>& args, const Environment& env,
               const std::string& output = "/dev/null") {
    // The strings behind envp must outlive posix_spawn, so they are built into a vector first and
    // only pointed at afterwards.
    std::vector<std::string> envText;
    for (const auto& [key, value] : env) envText.push_back(key + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to `output`, created or truncated, readable only by the owner; standard
    // error is always discarded.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // argv[0] is used as the path, so callers pass a full path (FindProgram) rather than a bare
    // name; PATH is not searched here.
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    // A program killed by a signal, like one that failed to wait, yields -1 instead of an exit
    // code.
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LoginName() {
    const passwd* entry = getpwuid(getuid());
    // Falls back to "root" when the user id has no passwd entry, so USER is never empty.
    return entry ? entry->pw_name : "root";
}

// Suite state is static: one Wine prefix is made per suite and shared by both tests, while each
// test gets its own platform and session.
class RealWineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const char* binaries = std::getenv("KW_TEST_BINARY_DIR");
        probe_ = binaries ? std::string(binaries) + "/UrlCacheProbe.exe" : "";
        for (const char* program : {"wine", "wineboot", "wineserver"})
            if (FindProgram(program).empty()) skip_ = std::string(program) + " is not installed";
        if (skip_.empty() && (probe_.empty() || !fs::exists(probe_)))
            skip_ = "the probe program UrlCacheProbe.exe was not built (clang, lld-link)";
        // When a skip is due, nothing is created and SetUp skips each test with this message.
        if (!skip_.empty()) return;
        temp_ = std::make_unique<TempDir>();
        for (const char* folder : {"home", "tmp", "cache", "config", "data"})
            fs::create_directories(*temp_ / folder);
        // Nothing of Wine's leaves the test's folder: server, menus, caches.
        env_ = {{"PATH", std::getenv("PATH")},
                {"WINEPREFIX", *temp_ / "prefix"},
                {"WINEDEBUG", "-all"},
                {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                {"HOME", *temp_ / "home"},
                {"XDG_CACHE_HOME", *temp_ / "cache"},
                {"XDG_CONFIG_HOME", *temp_ / "config"},
                {"XDG_DATA_HOME", *temp_ / "data"},
                {"TMPDIR", *temp_ / "tmp"},
                {"USER", LoginName()},
                {"LANG", "de_DE.UTF-8"}};
        // The outcome is kept, not asserted here, so each test fails on its own in SetUp with the
        // prefix path.
        prefixMade_ = Wine({"wineboot", "-i"}) == 0;
    }
    static void TearDownTestSuite() {
        // Stops the prefix's server before the temporary folder holding the prefix is removed.
        if (temp_) RunProgram({FindProgram("wineserver"), "-k"}, env_);
        temp_.reset();
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(prefixMade_) << "wineboot -i failed in " << env_["WINEPREFIX"];
    }

    /// Runs a Wine program and waits until the prefix's server has ended, so that its files
    /// are written and may be changed.
    static int Wine(std::vector<std::string> args, const std::string& output = "/dev/null") {
        // Replaces the bare program name by its full path, as RunProgram needs.
        args[0] = FindProgram(args[0]);
        const int status = RunProgram(args, env_, output);
        // `wineserver -w` returns once the server has ended, so the prefix's files are complete
        // before the host side reads or changes them.
        RunProgram({FindProgram("wineserver"), "-w"}, env_);
        return status;
    }
    /// What Wine's wininet lists of the URL cache: source name -> local file.
    std::map<std::string, std::string> WineLists() {
        const std::string output = *temp_ / "list.txt";
        // The probe's `list` prints one line per entry: source name, tab, local file, tab, type.
        EXPECT_EQ(Wine({"wine", probe_, "list"}, output), 0);
        std::map<std::string, std::string> entries;
        std::stringstream lines(ReadHostFile(output));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t tab = line.find('\t');
            // Lines without a tab carry no entry and are skipped.
            if (tab == std::string::npos) continue;
            // Takes the field between the first and second tab; for "A\tB\tC" tab is 1, the next
            // tab 3, length 3 - 1 - 1 = 1, giving "B". Without a second tab npos makes the length
            // huge and the rest of the line is taken.
            entries[line.substr(0, tab)] = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        }
        return entries;
    }
    Session& OpenSession() {
        std::string error;
        // Opens the platform on the shared prefix with the same environment Wine ran with; a
        // failure leaves platform_ empty and the test fails on the dereference that follows.
        platform_ = platform::PosixPlatform::Open(env_["WINEPREFIX"], env_, error);
        EXPECT_TRUE(platform_) << error;
        platform::PosixPlatform& p = *platform_;
        session_ =
            std::make_unique<Session>(Services{p.registry(), p.files(), p.system(), p.recycleBin(),
                                               p.clock(), p.random(), ui_, p.internet()});
        // C:\Kehrwisch lies under drive_c on the host, so the log folder must exist there before
        // the session writes its error log.
        fs::create_directories(env_["WINEPREFIX"] + "/drive_c/Kehrwisch");
        session_->logs.folder = "C:\\Kehrwisch";
        session_->logs.errorLog = true;
        return *session_;
    }
    std::string Host(const std::string& windowsPath) {
        return platform_->files().ToHostPath(windowsPath);
    }
    std::string CookieNamed(const std::map<std::string, std::string>& entries,
                            const std::string& host) {
        for (const auto& [name, file] : entries)
            if (name.starts_with("Cookie:") && name.find("@" + host + "/") != std::string::npos)
                return name;
        return "";
    }

    static inline std::unique_ptr<TempDir> temp_;
    static inline Environment env_;
    static inline std::string probe_, skip_;
    static inline bool prefixMade_ = false;
    HeadlessUserInterface ui_{std::cerr};
    std::unique_ptr<platform::PosixPlatform> platform_;
    std::unique_ptr<Session> session_;
};

TEST_F(RealWineTest, AKeptCookieSurvivesWithItsEntryAndWineStillReadsTheIndex) {
    ASSERT_EQ(Wine({"wine", probe_, "add"}), 0);
    const std::map<std::string, std::string> before = WineLists();
    const std::string kept = CookieNamed(before, "www.example.com");
    const std::string tracker = CookieNamed(before, "tracker.example.net");
    ASSERT_FALSE(kept.empty());
    ASSERT_FALSE(tracker.empty());

    Session& session = OpenSession();
    // The keep-list entry is the cookie's entry name without its last character, ended by ";;".
    ASSERT_EQ(SetConfig(session, kSection, kKeepListIE, kept.substr(0, kept.size() - 1) + ";;"), 0);
    Clear_IECookies(session);
    // The kept cookie's local file must stay on disk while the tracker's is removed.
    EXPECT_TRUE(fs::exists(Host(before.at(kept))));
    EXPECT_FALSE(fs::exists(Host(before.at(tracker))));
    // Releases the platform before Wine opens the prefix again.
    platform_.reset();

    // Wine opens the index, checks it and would empty the whole container if it found fault.
    const std::map<std::string, std::string> after = WineLists();
    EXPECT_EQ(after.count(kept), 1u);
    EXPECT_EQ(after.count(tracker), 0u);
    // Exactly one entry is gone: the tracker's cookie; the cached page, the visited address and
    // the kept cookie stay.
    EXPECT_EQ(after.size(), before.size() - 1);
    // The kept cookie still points at the same local file, so its entry was left as it was.
    EXPECT_EQ(after.at(kept), before.at(kept));
}

TEST_F(RealWineTest, TheRegisteredIndexFilesAreGoneAfterWinesNextStart) {
    ASSERT_EQ(Wine({"wine", probe_, "add"}), 0);
    Session& session = OpenSession();
    // An empty keep list keeps no cookie.
    ASSERT_EQ(SetConfig(session, kSection, kKeepListIE, ""), 0);
    std::vector<ActionBox> boxes;
    // Six boxes with indexes 1 to 6; the selection holds those with indexes 1, 2, 3 and 6.
    for (int i = 1; i <= 6; ++i) boxes.emplace_back().index = i;
    const Selection selection{{&boxes[0], &boxes[1], &boxes[2], &boxes[5]}};
    std::vector<std::string> files;
    for (const char* file :
         {"Cookies|index.dat", "Cache|Content.IE5\\index.dat", "History|History.IE5\\index.dat"}) {
        const std::string spec = file;
        const std::size_t bar = spec.find('|');
        // Each spec is "special folder|path below it"; the folder is resolved through the session
        // and the Windows path turned into a host path.
        files.push_back(
            Host(GetSpecialFolder(session, spec.substr(0, bar)) + "\\" + spec.substr(bar + 1)));
        // The probe's `add` must have made all three index.dat files, or their absence afterwards
        // would prove nothing.
        ASSERT_TRUE(fs::exists(files.back())) << files.back();
    }
    Clear_IndexDat(session, selection);
    // The report counts the three index.dat files.
    EXPECT_THAT(session.report.Text(), testing::HasSubstr("3 Dateien"));
    platform_.reset();

    // The files are only registered for removal, so they are expected gone after Wine's restart
    // rather than right after the action.
    ASSERT_EQ(Wine({"wineboot", "-r"}), 0);
    for (const std::string& file : files) EXPECT_FALSE(fs::exists(file)) << file;
}

}  // namespace
}  // namespace kw::test
