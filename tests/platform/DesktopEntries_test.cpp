// The desktop's side of a shortcut: the autostart folder and an entry made executable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/PosixDesktopEntries.h"
#include "support/TestPrefix.h"

namespace kw::test {
namespace {

// Without XDG_CONFIG_HOME the folder lies under HOME's ".config". Once the variable is set, an
// instance built from the changed environment uses it instead. Both results are compared as
// Windows paths of the prefix's file system.
TEST(DesktopEntries, AutostartFolderFollowsTheXdgConfigHome) {
    TestPrefix prefix;
    platform::HostEnvironment env{{"HOME", prefix.root() + "/home"}};
    platform::PosixDesktopEntries byHome(prefix.platform().files(), env);
    EXPECT_EQ(byHome.AutostartFolder(),
              prefix.platform().files().ToWindowsPath(prefix.root() + "/home/.config/autostart"));
    env["XDG_CONFIG_HOME"] = prefix.root() + "/cfg";
    platform::PosixDesktopEntries byConfig(prefix.platform().files(), env);
    EXPECT_EQ(byConfig.AutostartFolder(),
              prefix.platform().files().ToWindowsPath(prefix.root() + "/cfg/autostart"));
}

// The entry gets exactly mode 0755. Through a symbolic link the call fails and the target keeps
// its 0600, so no mode is changed behind the link.
TEST(DesktopEntries, MakesTheEntryExecutableButNeverALinkedFile) {
    TestPrefix prefix;
    platform::PosixDesktopEntries entries(prefix.platform().files(), prefix.hostEnvironment());
    prefix.WriteFile("C:\\Links\\Kehrwisch.desktop", "[Desktop Entry]\n");
    EXPECT_EQ(entries.MakeExecutable("C:\\Links\\Kehrwisch.desktop"), platform::kErrorSuccess);
    struct stat status {};
    ASSERT_EQ(::stat(prefix.Host("C:\\Links\\Kehrwisch.desktop").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);

    prefix.WriteFile("C:\\Links\\target", "x");
    ::chmod(prefix.Host("C:\\Links\\target").c_str(), 0600);
    ASSERT_EQ(::symlink("target", prefix.Host("C:\\Links\\link.desktop").c_str()), 0);
    EXPECT_NE(entries.MakeExecutable("C:\\Links\\link.desktop"), platform::kErrorSuccess);
    ASSERT_EQ(::stat(prefix.Host("C:\\Links\\target").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace kw::test
