// Who holds the lock a running program keeps beside its data: lock links "address:+pid" and
// "hostname-pid", and lock files under a record lock or held open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/InUseChild.h"
#include "platform/posix/LockLink.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::InUseChild;
using test::TestPrefix;
using test::WriteHostFile;

// An address link needs a non-empty address, ":+" and a positive decimal pid; a missing "+", a
// zero, a sign or trailing letters fail. A host-name link splits at the last dash, so
// "werkbank-7-4711" gives host "werkbank-7" and pid 4711, and both parts must be non-empty with a
// pid above zero. The path-like targets "../anderswo" and "../ordner-12" are not taken.
TEST(ParseLockLink, TakesOnlyAMachineAndAPositiveProcessNumber) {
    const struct {
        const char* target;
        bool parsed;
        const char* address;
        long pid;
        // Defaults to false, so the address cases leave it out.
        bool byHostName = false;
    } cases[] = {
        {"127.0.0.1:+4711", true, "127.0.0.1", 4711},
        {"192.168.1.20:+1", true, "192.168.1.20", 1},
        {"127.0.0.1:4711", false, "", 0},
        {":+4711", false, "", 0},
        {"127.0.0.1:+", false, "", 0},
        {"127.0.0.1:+0", false, "", 0},
        {"127.0.0.1:+12x", false, "", 0},
        {"127.0.0.1:+-5", false, "", 0},
        {"../anderswo", false, "", 0},
        // The Chromium family's SingletonLock: the host name (which may hold dashes) and pid.
        {"werkbank-7-4711", true, "werkbank-7", 4711, true},
        {"werkbank-", false, "", 0},
        {"-4711", false, "", 0},
        {"werkbank-0", false, "", 0},
        {"../ordner-12", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseLockLink(c.target);
        ASSERT_EQ(parsed.has_value(), c.parsed) << c.target;
        if (!parsed) continue;
        EXPECT_EQ(parsed->address, c.address) << c.target;
        EXPECT_EQ(parsed->pid, c.pid) << c.target;
        EXPECT_EQ(parsed->byHostName, c.byHostName) << c.target;
    }
}

class HeldLockTest : public testing::Test {
  protected:
    TestPrefix prefix;
    FileSystem& files = prefix.platform().files();
    const std::string folder = "C:\\users\\tester\\profil";
    std::string Host(const std::string& name) { return prefix.Host(folder + "\\" + name); }
    // Asks FileSystem::HeldLock for the named entry in the profile folder by its Windows path.
    std::optional<LockHolder> Held(const std::string& name) {
        return files.HeldLock(folder + "\\" + name);
    }
    // The profile folder must exist before a test creates its links and files there.
    void SetUp() override { prefix.MakeFolder(folder); }
};

TEST_F(HeldLockTest, ALinkNamesItsProcessWhileItRunsOnThisMachine) {
    fs::create_symlink("127.0.0.1:+" + std::to_string(::getpid()), Host("lock"));
    const auto holder = Held("lock");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->pid, ::getpid());
    // An empty machine means the holder runs on this machine and its pid was checked.
    EXPECT_EQ(holder->machine, "");
}

TEST_F(HeldLockTest, ALinkOfAnEndedProcessOrOfNoLockHoldsNothing) {
    // A child that exits at once and is reaped yields a pid whose process has ended.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    fs::create_symlink("127.0.1.1:+" + std::to_string(child), Host("lock"));
    EXPECT_FALSE(Held("lock"));
    // A link whose target is not in a lock form holds nothing, and neither does a missing entry.
    fs::create_symlink("ziel.txt", Host("link"));
    EXPECT_FALSE(Held("link"));
    EXPECT_FALSE(Held("gibt-es-nicht"));
}

TEST_F(HeldLockTest, AHostNameLinkHoldsWhileItsProcessRunsHereOrNamesAnotherHost) {
    char host[256] = {};
    // The buffer is zeroed and one byte is kept back, so the name stays NUL-terminated even if
    // gethostname truncates it.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    fs::create_symlink(std::string(host) + "-" + std::to_string(::getpid()), Host("SingletonLock"));
    const auto holder = Held("SingletonLock");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->pid, ::getpid());
    EXPECT_EQ(holder->machine, "");

    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    fs::remove(Host("SingletonLock"));
    fs::create_symlink(std::string(host) + "-" + std::to_string(child), Host("SingletonLock"));
    // The same host name with the ended child's pid holds nothing.
    EXPECT_FALSE(Held("SingletonLock"));

    fs::remove(Host("SingletonLock"));
    fs::create_symlink("anderer-rechner.example-4711", Host("SingletonLock"));
    const auto other = Held("SingletonLock");
    ASSERT_TRUE(other);
    // A host name other than this machine's cannot be checked, so the link holds, with machine set
    // to that name.
    EXPECT_EQ(other->machine, "anderer-rechner.example");
}

TEST_F(HeldLockTest, ALinkOfAnotherMachineCannotBeAskedAndHolds) {
    // 192.0.2.0/24 is kept for documentation and belongs to no machine.
    fs::create_symlink("192.0.2.7:+4711", Host("lock"));
    const auto holder = Held("lock");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->machine, "192.0.2.7");
}

TEST_F(HeldLockTest, ALockFileHoldsWhileAnotherProcessLocksIt) {
    WriteHostFile(Host(".parentlock"), "");
    // An empty lock file that no other process uses holds nothing.
    EXPECT_FALSE(Held(".parentlock"));
    InUseChild locking(Host(".parentlock"), true);
    ASSERT_TRUE(locking.IsHolding());
    const auto holder = Held(".parentlock");
    ASSERT_TRUE(holder);
    // Under a record lock over the whole file, the holder's pid is that of the locking child.
    EXPECT_EQ(holder->pid, locking.pid());
    locking.Release();
    EXPECT_FALSE(Held(".parentlock"));
}

// A Windows program under Wine holds its lock file open without a record lock.
TEST_F(HeldLockTest, ALockFileHoldsWhileAnotherProcessHasItOpen) {
    WriteHostFile(Host("parent.lock"), "");
    InUseChild opening(Host("parent.lock"));
    ASSERT_TRUE(opening.IsHolding());
    const auto holder = Held("parent.lock");
    ASSERT_TRUE(holder);
    // A file that is only held open gives a holder with pid 0, and the link is released once the
    // child ends.
    EXPECT_EQ(holder->pid, 0);
    opening.Release();
    EXPECT_FALSE(Held("parent.lock"));
}

}  // namespace
}  // namespace kw::platform
