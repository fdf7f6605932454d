// While a wineserver runs for the prefix, the registry refuses every change. The server is
// played by a child process that holds the fcntl lock (a lock of our own process would not
// show to F_GETLK).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/posix/WineRegistry.h"
#include "platform/posix/WineServer.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

using test::LockHolder;
using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

class RegistryWineServerTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteHostFile(UserReg(), kUserReg);
        // tmpBase_ is created up front so both server layouts can be built below it.
        std::filesystem::create_directories(tmpBase_);
    }
    std::string UserReg() const { return temp_ / "user.reg"; }
    // The directory Wine uses: server-<dev>-<ino> of the prefix, in hex.
    std::string ServerName() const {
        struct stat st;
        stat(temp_.path().c_str(), &st);
        char name[64];
        // For a prefix on device 0x803 with inode 0x1a2b the name is "server-803-1a2b". Using the
        // prefix's own device and inode ties the folder to this prefix.
        std::snprintf(name, sizeof name, "server-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        return name;
    }
    std::string UpstreamServerDir() const {
        // The default layout: .wine-<uid>/server-… under the temp folder, for example
        // tmp/.wine-1000/server-803-1a2b.
        return tmpBase_ + "/.wine-" + std::to_string(getuid()) + "/" + ServerName();
    }
    std::string DebianServerDir() const {
        // The other layout: the prefix's "wineserver" file names a folder below the temp folder,
        // and the server directory sits inside that folder.
        WriteHostFile(temp_ / "wineserver", "wine-GOTPlE\n");
        return tmpBase_ + "/wine-GOTPlE/" + ServerName();
    }
    std::string Lock(const std::string& dir) const {
        // Creates the server directory and returns the path of its lock file, which a LockHolder
        // then locks from its child process.
        std::filesystem::create_directories(dir);
        return dir + "/lock";
    }

    // One key with one string value "1", so each refused change can be checked both against the
    // file and against a read.
    static constexpr const char* kUserReg =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "[K] 1\n\"v\"=\"1\"\n";
    TempDir temp_;
    std::string tmpBase_ = temp_ / "tmp";
    // registry_ searches tmpBase_ alone for a server.
    WineRegistry registry_{temp_.path(), {tmpBase_}};
};

TEST_F(RegistryWineServerTest, EveryChangeIsRefusedWhileTheServerHoldsItsLock) {
    // Each LockHolder ends with its pass of the loop, so the second layout starts with no lock
    // held.
    for (bool debian : {false, true}) {
        SCOPED_TRACE(debian ? "Debian layout" : "upstream layout");
        LockHolder server(Lock(debian ? DebianServerDir() : UpstreamServerDir()));
        ASSERT_TRUE(server.locked());
        // The message carries the pid of the lock's holder, which here is the LockHolder child.
        const std::string expected = "Wine is running for this prefix (wineserver pid " +
                                     std::to_string(server.pid()) +
                                     "); registry changes would be lost: close the Windows "
                                     "programs and try again";
        bool created = false;
        // Every kind of change is tried, Flush included. All five must be refused, and
        // LastErrorText then holds the message of the last refusal.
        std::vector<WinError> results = {
            registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")),
            registry_.DeleteValue(RegRoot::CurrentUser, "K", "v"),
            registry_.CreateKey(RegRoot::CurrentUser, "New", created),
            registry_.DeleteKey(RegRoot::CurrentUser, "K"),
            registry_.Flush(),
        };
        for (WinError e : results) EXPECT_EQ(e, kErrorAccessDenied);
        EXPECT_EQ(registry_.LastErrorText(), expected);
        RegData data;
        EXPECT_EQ(registry_.QueryValue(RegRoot::CurrentUser, "K", "v", data), 0u);  // reads work
        EXPECT_EQ(data.AsString(), "1");
        EXPECT_EQ(ReadHostFile(UserReg()), kUserReg);
        // The refused CreateKey left no key in memory either.
        EXPECT_EQ(registry_.OpenKey(RegRoot::CurrentUser, "New"), kErrorFileNotFound);
    }
}

TEST_F(RegistryWineServerTest, ALeftoverServerDirectoryWithoutLockHolderIsNoServer) {
    {
        LockHolder server(Lock(DebianServerDir()));
        ASSERT_TRUE(server.locked());
        EXPECT_TRUE(FindWineServer(temp_.path(), {tmpBase_}).running);
    }
    // Once the holder has exited its lock is gone, while the directory and lock file remain. The
    // folder alone no longer counts as a server.
    EXPECT_FALSE(FindWineServer(temp_.path(), {tmpBase_}).running);
    // With no server found, the same change that is refused above goes through.
    EXPECT_EQ(registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")), 0u);
}

TEST_F(RegistryWineServerTest, TheDebianFileCannotPointOutsideTheTempFolder) {
    std::string outside = temp_ / "outside/" + ServerName();
    LockHolder server(Lock(outside));
    ASSERT_TRUE(server.locked());
    // "../outside" from the temp folder leads to temp_/outside, where a lock is held. A folder
    // outside the temp folder is not accepted, so nothing is found.
    WriteHostFile(temp_ / "wineserver", "../outside\n");
    EXPECT_FALSE(FindWineServer(temp_.path(), {tmpBase_}).running);
}

TEST_F(RegistryWineServerTest, AServerStartingDuringABatchStopsItsSave) {
    // The holder lives outside the block so its lock is still held when the batch ends at the
    // closing brace. Declared inside, after the batch, it would be destroyed before the batch.
    std::optional<LockHolder> server;
    {
        Registry::Batch batch(registry_);
        // The change itself is accepted because the server appears only after it.
        ASSERT_EQ(registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")), 0u);
        server.emplace(Lock(UpstreamServerDir()));
        ASSERT_TRUE(server->locked());
    }
    // rfind at 0 checks only the start of the message, since its tail carries the pid.
    EXPECT_EQ(registry_.LastErrorText().rfind("Wine is running for this prefix", 0), 0u);
    EXPECT_EQ(ReadHostFile(UserReg()), kUserReg);
    RegData data;  // what the registry shows again matches the file
    ASSERT_EQ(registry_.QueryValue(RegRoot::CurrentUser, "K", "v", data), 0u);
    EXPECT_EQ(data.AsString(), "1");
}

TEST(WineTempFolders, TmpdirFirstThenTmp) {
    // An empty TMPDIR gives only /tmp, and a relative one is ignored. "/tmp/" loses its slash and
    // is not listed twice. Any other absolute folder comes first, followed by /tmp.
    EXPECT_EQ(WineTempFolders(""), std::vector<std::string>{"/tmp"});
    EXPECT_EQ(WineTempFolders("relative/tmp"), std::vector<std::string>{"/tmp"});
    EXPECT_EQ(WineTempFolders("/tmp/"), std::vector<std::string>{"/tmp"});
    EXPECT_EQ(WineTempFolders("/x/tmp/"), (std::vector<std::string>{"/x/tmp", "/tmp"}));
}

// Both layouts are looked for in every temp folder Wine may have used.
TEST_F(RegistryWineServerTest, EachTempFolderIsSearchedInBothLayouts) {
    const std::string other = temp_ / "other-tmp";
    for (bool debian : {false, true}) {
        SCOPED_TRACE(debian ? "Debian layout" : "upstream layout");
        LockHolder server(Lock(debian ? DebianServerDir() : UpstreamServerDir()));
        ASSERT_TRUE(server.locked());
        // The first folder holds no server, so finding the holder's pid shows the search goes on
        // to the second folder, in both layouts.
        EXPECT_EQ(FindWineServer(temp_.path(), {other, tmpBase_}).pid, server.pid());
    }
}

/// A child process that plays a wineserver: named "wineserver" and working in `folder`.
class PlayedServer {
  public:
    explicit PlayedServer(const std::string& folder) {
        std::filesystem::create_directories(folder);
        // A pipe lets the child report whether it could change folder and name itself before the
        // test goes on.
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // chdir puts the child's working folder at the server directory, and PR_SET_NAME gives
            // the process the name a real server has.
            const bool ok = chdir(folder.c_str()) == 0 && prctl(PR_SET_NAME, "wineserver") == 0;
            if (write(ready[1], ok ? "1" : "0", 1) != 1) _exit(1);
            // The child waits for a signal; the SIGKILL from the destructor ends it.
            pause();
            _exit(0);
        }
        // The parent closes its write end first. If the child dies without writing, read then sees
        // end of file instead of waiting forever.
        close(ready[1]);
        char ok = '0';
        // ready_ is true only when exactly one byte '1' arrives. A failed fork leaves pid_ at -1
        // and also ends here with ready_ false, since no child holds the write end.
        ready_ = read(ready[0], &ok, 1) == 1 && ok == '1';
        close(ready[0]);
    }
    ~PlayedServer() {
        // pid_ stays -1 when the pipe or the fork failed, and then there is no child to kill.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        // waitpid reaps the killed child so it does not linger as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    bool ready() const { return ready_; }

  private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Whatever temp folder the server was started with, its working folder gives it away.
TEST_F(RegistryWineServerTest, AServerProcessWorkingInThePrefixsServerFolderIsSeen) {
    // The server folder lies outside tmpBase_, so the registry can find it only through the
    // process working there.
    PlayedServer server(temp_ / "elsewhere/wine-x/" + ServerName());
    ASSERT_TRUE(server.ready());
    const WineServerState state = FindWineServer(temp_.path(), {tmpBase_});
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.pid, server.pid());
    EXPECT_EQ(registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")),
              kErrorAccessDenied);
    EXPECT_EQ(ReadHostFile(UserReg()), kUserReg);
    // Another prefix's server is no reason to stop.
    PlayedServer otherPrefix(temp_ / "elsewhere/wine-y/server-1-2");
    ASSERT_TRUE(otherPrefix.ready());
    EXPECT_EQ(FindWineServer(temp_.path(), {tmpBase_}).pid, server.pid());
}

/// The path of a program in PATH, or "".
std::string InPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // Falls back to /usr/bin:/bin when PATH is unset.
    std::string folders = path ? path : "/usr/bin:/bin";
    // The <= lets a trailing empty entry be tried too. Entries are tried in order and the first
    // executable match wins; an empty entry gives "/" + program.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// Debian's own wineserver, started as a user would with TMPDIR set: the registry sees it
// through $TMPDIR and through its process, and changes nothing while it runs.
TEST_F(RegistryWineServerTest, ARealWineserverStopsEveryChange) {
    const std::string wineserver = InPath("wineserver");
    if (wineserver.empty()) GTEST_SKIP() << "wineserver is not installed";
    const pid_t pid = fork();
    if (pid == 0) {
        // The child sets these variables only in itself, so the test process keeps its own
        // environment.
        setenv("WINEPREFIX", temp_.path().c_str(), 1);
        setenv("TMPDIR", tmpBase_.c_str(), 1);
        const int devNull = open("/dev/null", O_RDWR);
        // stdout and stderr go to /dev/null so the server's output stays out of the test log.
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // -f keeps the server in the foreground, so the pid that fork returned is the server's
        // own, which byProcess must report. -p keeps it running without clients.
        execl(wineserver.c_str(), "wineserver", "-f", "-p", static_cast<char*>(nullptr));
        // Reached only when execl fails.
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    WineServerState state;
    // Waits up to 300 × 50 ms = 15 s for the server to start and take its lock in $TMPDIR.
    for (int tries = 0; tries < 300 && !state.running; ++tries) {
        usleep(50'000);
        state = FindWineServer(temp_.path(), WineTempFolders(tmpBase_));
    }
    WineServerState byProcess;
    for (int tries = 0; tries < 100 && !byProcess.running; ++tries) {
        // The folder given here holds nothing, so only the process itself can reveal the server.
        byProcess = FindWineServer(temp_.path(), {temp_ / "not-where-it-is"});
        if (!byProcess.running) usleep(50'000);
    }
    WineRegistry registry(temp_.path(), WineTempFolders(tmpBase_));
    const WinError change =
        registry.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2"));
    // The file is read while the server still runs, before the kill below.
    const std::string userReg = ReadHostFile(UserReg());
    // Killed outright: a server told to end would save its own registry into the prefix.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // The results are checked only after the kill and wait, and with EXPECT rather than ASSERT, so
    // a failed check never leaves the server running.
    EXPECT_TRUE(state.running);
    EXPECT_EQ(byProcess.pid, pid);
    EXPECT_EQ(change, kErrorAccessDenied);
    EXPECT_EQ(userReg, kUserReg);
}

}  // namespace
}  // namespace kw::platform
