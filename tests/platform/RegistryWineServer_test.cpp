// While a wineserver runs for the prefix, the registry refuses every change. The server is
// played by a child process that holds the fcntl lock (a lock of our own process would not
// show to F_GETLK).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/posix/WineRegistry.h"
#include "platform/posix/WineServer.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

class LockHolder {
  public:
    explicit LockHolder(const std::string& lockPath) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        const char* path = lockPath.c_str();
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            int fd = open(path, O_RDWR | O_CREAT, 0600);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_len = 1;
            char locked = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
            if (write(ready[1], &locked, 1) != 1) _exit(1);
            char c;
            while (read(release[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char locked = 0;
        if (read(ready[0], &locked, 1) == 1) locked_ = locked == 1;
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    void Release() {
        if (releaseFd_ >= 0) close(releaseFd_);
        releaseFd_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }
    bool locked() const { return locked_; }

  private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

class RegistryWineServerTest : public testing::Test {
  protected:
    void SetUp() override {
        WriteHostFile(UserReg(), kUserReg);
        std::filesystem::create_directories(tmpBase_);
    }
    std::string UserReg() const { return temp_ / "user.reg"; }
    // The directory Wine uses: server-<dev>-<ino> of the prefix, in hex.
    std::string ServerName() const {
        struct stat st;
        stat(temp_.path().c_str(), &st);
        char name[64];
        std::snprintf(name, sizeof name, "server-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        return name;
    }
    std::string UpstreamServerDir() const {
        return tmpBase_ + "/.wine-" + std::to_string(getuid()) + "/" + ServerName();
    }
    std::string DebianServerDir() const {
        WriteHostFile(temp_ / "wineserver", "wine-GOTPlE\n");
        return tmpBase_ + "/wine-GOTPlE/" + ServerName();
    }
    std::string Lock(const std::string& dir) const {
        std::filesystem::create_directories(dir);
        return dir + "/lock";
    }

    static constexpr const char* kUserReg =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
        "[K] 1\n\"v\"=\"1\"\n";
    TempDir temp_;
    std::string tmpBase_ = temp_ / "tmp";
    WineRegistry registry_{temp_.path(), tmpBase_};
};

TEST_F(RegistryWineServerTest, EveryChangeIsRefusedWhileTheServerHoldsItsLock) {
    for (bool debian : {false, true}) {
        SCOPED_TRACE(debian ? "Debian layout" : "upstream layout");
        LockHolder server(Lock(debian ? DebianServerDir() : UpstreamServerDir()));
        ASSERT_TRUE(server.locked());
        const std::string expected = "Wine is running for this prefix (wineserver pid " +
                                     std::to_string(server.pid()) +
                                     "); registry changes would be lost: close the Windows "
                                     "programs and try again";
        bool created = false;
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
        EXPECT_EQ(registry_.OpenKey(RegRoot::CurrentUser, "New"), kErrorFileNotFound);
    }
}

TEST_F(RegistryWineServerTest, ALeftoverServerDirectoryWithoutLockHolderIsNoServer) {
    {
        LockHolder server(Lock(DebianServerDir()));
        ASSERT_TRUE(server.locked());
        EXPECT_TRUE(FindWineServer(temp_.path(), tmpBase_).running);
    }
    EXPECT_FALSE(FindWineServer(temp_.path(), tmpBase_).running);
    EXPECT_EQ(registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")), 0u);
}

TEST_F(RegistryWineServerTest, TheDebianFileCannotPointOutsideTheTempFolder) {
    std::string outside = temp_ / "outside/" + ServerName();
    LockHolder server(Lock(outside));
    ASSERT_TRUE(server.locked());
    WriteHostFile(temp_ / "wineserver", "../outside\n");
    EXPECT_FALSE(FindWineServer(temp_.path(), tmpBase_).running);
}

TEST_F(RegistryWineServerTest, AServerStartingDuringABatchStopsItsSave) {
    std::optional<LockHolder> server;
    {
        Registry::Batch batch(registry_);
        ASSERT_EQ(registry_.SetValue(RegRoot::CurrentUser, "K", "v", RegData::FromString("2")), 0u);
        server.emplace(Lock(UpstreamServerDir()));
        ASSERT_TRUE(server->locked());
    }
    EXPECT_EQ(registry_.LastErrorText().rfind("Wine is running for this prefix", 0), 0u);
    EXPECT_EQ(ReadHostFile(UserReg()), kUserReg);
    RegData data;  // what the registry shows again matches the file
    ASSERT_EQ(registry_.QueryValue(RegRoot::CurrentUser, "K", "v", data), 0u);
    EXPECT_EQ(data.AsString(), "1");
}

}  // namespace
}  // namespace kw::platform
