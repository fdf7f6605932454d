// One window per user: a later start finds the first window through its local socket.

#include "ui/WindowInstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "platform/posix/InstanceLock.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

/// What a killed window leaves behind: a socket file that nobody listens on.
void LeaveStaleSocket(const std::string& path) {
    // The socket is bound to the path but never listens and is then closed, so the file stays on
    // disk while any connect to it is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying stops one byte short of `sun_path`, so the zeroed last byte keeps the path
    // terminated; a longer path would be cut off.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // The file must really exist, so the test proves that `Claim` copes with a leftover file and
    // not just with an empty folder.
    ASSERT_TRUE(HostExists(path));
}

TEST(WindowInstance, ASecondWindowBringsTheFirstToTheFrontInstead) {
    TempDir run;
    const QString path = QString::fromStdString(run / "kehrwisch.window");
    ui::WindowInstance first(path);
    ASSERT_TRUE(first.Claim());
    // The spy counts each `FrontWanted` that the first instance emits when a later start knocks on
    // its socket.
    QSignalSpy front(&first, &ui::WindowInstance::FrontWanted);

    ui::WindowInstance second(path);
    EXPECT_FALSE(second.Claim());
    // The signal arrives through the event loop, so the test spins the loop with `qWaitFor`
    // instead of checking the count at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return front.count() == 1; }));

    ui::WindowInstance third(path);
    EXPECT_FALSE(third.Claim()) << "the first one still listens";
    EXPECT_TRUE(QTest::qWaitFor([&] { return front.count() == 2; }));
}

TEST(WindowInstance, ASocketLeftByAKilledWindowDoesNotKeepANewOneFromOpening) {
    TempDir run;
    const std::string path = run / "kehrwisch.window";
    LeaveStaleSocket(path);
    ui::WindowInstance window(QString::fromStdString(path));
    // `Claim` succeeds over the stale file, and `later` then fails, which shows the new instance
    // listens at the same path.
    EXPECT_TRUE(window.Claim());
    ui::WindowInstance later(QString::fromStdString(path));
    EXPECT_FALSE(later.Claim()) << "the new window listens there now";
}

TEST(WindowInstance, TheClosedWindowFreesItsPlace) {
    TempDir run;
    const QString path = QString::fromStdString(run / "kehrwisch.window");
    {
        ui::WindowInstance first(path);
        ASSERT_TRUE(first.Claim());
    }
    // `first` was destroyed at the end of the block, so the path is free again for `next`.
    ui::WindowInstance next(path);
    EXPECT_TRUE(next.Claim());
}

TEST(WindowInstance, TheSocketLiesInTheRuntimeFolderElseInTheTempFolderWithTheUserId) {
    const std::string uid = std::to_string(::getuid());
    // `XDG_RUNTIME_DIR` wins over `TMPDIR`, and `/tmp` is used when neither is set; the user id in
    // the name keeps users apart.
    EXPECT_EQ(platform::WindowSocketPath({{"XDG_RUNTIME_DIR", "/run/user/7"}, {"TMPDIR", "/t"}}),
              "/run/user/7/kehrwisch-" + uid + ".window");
    EXPECT_EQ(platform::WindowSocketPath({{"TMPDIR", "/t"}}), "/t/kehrwisch-" + uid + ".window");
    EXPECT_EQ(platform::WindowSocketPath({}), "/tmp/kehrwisch-" + uid + ".window");
}

}  // namespace
}  // namespace kw::test
