/*
 * Tests of PathMap, which turns Windows spellings of paths into host paths under a temporary
 * prefix and turns host paths back into Windows paths. Each test gets a fresh prefix, and the map
 * is built from its root. Resolve returns a HostEntry with the path and the exists and
 * parentExists flags, and ToHostExact must agree with it on the spelling table. Several tests
 * count FolderListings to check that case-insensitive lookups reuse one listing of a folder when
 * this process reports its own changes through NoteAdded, NoteRemoved or NoteRenamed. Anchor ties
 * a Windows folder to an open descriptor, so that its names come out under /proc/self/fd.
 */
#include "platform/posix/PathMap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::TestPrefix;

class PathMapTest : public testing::Test {
  protected:
    TestPrefix prefix;
    // Members are initialised in declaration order, so prefix already exists when the map reads
    // its root here, and again when driveC is built on the next line.
    PathMap paths{prefix.root()};
    const std::string driveC = prefix.root() + "/drive_c";

    // The fixture's map was made before any call to this, so a test that adds drive links builds
    // its own PathMap to see them.
    void Link(const std::string& target, const std::string& name) {
        fs::create_symlink(target, prefix.root() + "/dosdevices/" + name);
    }
};

struct ExactCase {
    const char* windows;
    // With nullptr, both calls in the loop below must return the empty string. With "", the drive
    // folder itself is expected.
    const char* hostUnderDriveC;  // nullptr: no host path
};

TEST_F(PathMapTest, SpellingsOfOnePathMapToOneHostPath) {
    const ExactCase cases[] = {
        {"C:\\users\\tester", "/users/tester"},
        {"c:\\users\\tester", "/users/tester"},
        {"C:\\users\\tester\\", "/users/tester"},
        {"C:\\users\\\\tester\\\\", "/users/tester"},
        {"C:/users/tester", "/users/tester"},
        {"\\\\?\\C:\\users\\tester", "/users/tester"},
        {"\\??\\C:\\users\\tester", "/users/tester"},
        {"C:\\users\\.\\x\\..\\tester", "/users/tester"},
        {"C:\\..\\..\\windows", "/windows"},  // ".." stays on the drive
        {"C:\\", ""},
        {"C:", ""},
        {"Q:\\x", nullptr},            // no such drive
        {"users\\tester", nullptr},    // relative
        {"\\users\\tester", nullptr},  // no drive
        {"\\\\server\\share\\x", nullptr},
        {"", nullptr},
    };
    for (const ExactCase& c : cases) {
        std::string expected = c.hostUnderDriveC ? driveC + c.hostUnderDriveC : "";
        EXPECT_EQ(paths.ToHostExact(c.windows), expected) << c.windows;
        // Resolve is held to the same table, so the two entry points cannot disagree on any of
        // these spellings.
        EXPECT_EQ(paths.Resolve(c.windows).path, expected) << c.windows;
    }
}

// A path that is already an absolute host path passes through unchanged, and ToWindows places such
// a path on drive Z:.
TEST_F(PathMapTest, NativePathsAreTheirOwnHostPaths) {
    EXPECT_EQ(paths.ToHostExact("/etc/hostname"), "/etc/hostname");
    EXPECT_EQ(paths.ToHostExact("/"), "/");
    EXPECT_EQ(paths.ToWindows("/etc/hostname"), "Z:\\etc\\hostname");
}

TEST_F(PathMapTest, APathWithANulCharacterNamesNothing) {
    EXPECT_EQ(paths.Resolve(std::string("C:\\users\0\\..\\windows", 21)).path, "");
}

// Case folding has to cover non-ASCII letters here as well: the request spells Ä as ä, and Data as
// DATA.
TEST_F(PathMapTest, NamesAreMatchedWithoutRegardToCaseWhenTheSpellingDoesNotExist) {
    prefix.MakeFolder("C:\\Data\\Ärger");
    prefix.WriteFile("C:\\Data\\Ärger\\Notes.TXT");
    HostEntry found = paths.Resolve("C:\\DATA\\ärger\\notes.txt");
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.path, driveC + "/Data/Ärger/Notes.TXT");

    // For a missing path, the folders that exist take their spelling from the disk, and the
    // missing parts keep the spelling as written. parentExists is false because New does not
    // exist.
    HostEntry missing = paths.Resolve("C:\\data\\ÄRGER\\New\\file.txt");
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.parentExists);
    EXPECT_EQ(missing.path, driveC + "/Data/Ärger/New/file.txt");  // the new names as written

    // Here the parent Data exists, so the entry tells a caller that the file could be created at
    // this path.
    HostEntry creatable = paths.Resolve("C:\\DATA\\new.txt");
    EXPECT_FALSE(creatable.exists);
    EXPECT_TRUE(creatable.parentExists);
    EXPECT_EQ(creatable.path, driveC + "/Data/new.txt");
}

// Three files differ only in case, so only the rule for exact matches decides which one is
// returned.
TEST_F(PathMapTest, TheExactSpellingWinsOverOtherCases) {
    for (const char* name : {"C:\\Case\\foo", "C:\\Case\\Foo", "C:\\Case\\fOO"})
        prefix.WriteFile(name, name);
    EXPECT_EQ(paths.Resolve("C:\\Case\\Foo").path, driveC + "/Case/Foo");
    EXPECT_EQ(paths.Resolve("C:\\Case\\fOO").path, driveC + "/Case/fOO");
    // No exact one: the choice does not depend on the listing order.
    EXPECT_EQ(paths.Resolve("C:\\Case\\FOO").path, driveC + "/Case/Foo");
}

// The first lookups learn that DIR matches Dir. The rename on disk is not reported to the map, so
// Resolve has to notice the stale match and find dIr.
TEST_F(PathMapTest, AFolderFoundByCaseIsFoundAgainAfterItWasRenamed) {
    prefix.WriteFile("C:\\Dir\\a.txt");
    prefix.WriteFile("C:\\Dir\\b.txt");
    EXPECT_EQ(paths.Resolve("C:\\DIR\\a.txt").path, driveC + "/Dir/a.txt");
    EXPECT_EQ(paths.Resolve("C:\\DIR\\B.TXT").path, driveC + "/Dir/b.txt");
    fs::rename(driveC + "/Dir", driveC + "/dIr");
    HostEntry moved = paths.Resolve("C:\\DIR\\a.txt");
    EXPECT_TRUE(moved.exists);
    EXPECT_EQ(moved.path, driveC + "/dIr/a.txt");
}

// The loop makes 300 rename targets that must not exist in any case. The test checks that all of
// them together cost at most one listing of the folder.
TEST_F(PathMapTest, NewNamesInABigFolderCostOneListingNotOneEach) {
    const std::string big = driveC + "/big";
    for (int i = 0; i < 300; ++i) test::WriteHostFile(big + "/file" + std::to_string(i), "x");
    // As the secure deletion renames: each file to a new name that must not exist in any case.
    for (int i = 0; i < 300; ++i) {
        const std::string from = big + "/file" + std::to_string(i);
        const HostEntry to = paths.Resolve("C:\\big\\RANDOM" + std::to_string(i) + ".TMP");
        ASSERT_FALSE(to.exists);
        ASSERT_EQ(::rename(from.c_str(), to.path.c_str()), 0);
        // The rename happens on disk first, and then both names are reported. Without these calls
        // the map's copy of the folder would go stale.
        paths.NoteRemoved(from);
        paths.NoteAdded(to.path);
    }
    EXPECT_LE(paths.FolderListings(), 1u);
    // What this process renamed is matched by case without another listing.
    EXPECT_EQ(paths.Resolve("C:\\big\\random7.tmp").path, big + "/RANDOM7.TMP");
    // FILE7 folds to the removed file7, which NoteRemoved has already dropped from the map's copy.
    EXPECT_FALSE(paths.Resolve("C:\\big\\FILE7").exists);
    EXPECT_LE(paths.FolderListings(), 1u);
}

TEST_F(PathMapTest, RenamesThroughAnAnchoredFolderKeepItsNamesKnownByCase) {
    const std::string big = driveC + "/big";
    test::WriteHostFile(big + "/file", "x");
    // O_DIRECTORY makes the open fail unless big is a folder.
    const int fd = ::open(big.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    paths.Anchor("C:\\big", fd);
    const std::string through = "/proc/self/fd/" + std::to_string(fd);
    // Spelled shows the host spelling of the request. If that spelling does not go through the
    // descriptor, this system has no /proc and the test is skipped.
    if (paths.Spelled("C:\\big\\file") != through + "/file") GTEST_SKIP() << "no /proc";
    std::string from = paths.Resolve("C:\\big\\file").path;
    for (int i = 0; i < 20; ++i) {
        const HostEntry to = paths.Resolve("C:\\big\\NEW" + std::to_string(i));
        ASSERT_FALSE(to.exists);
        ASSERT_EQ(::rename(from.c_str(), to.path.c_str()), 0);
        // The single NoteRenamed call stands in for the remove and add pair. from follows each new
        // name, so each rename in the chain starts where the last one ended.
        paths.NoteRenamed(from, to.path);
        from = to.path;
    }
    EXPECT_LE(paths.FolderListings(), 1u);
    // new19 resolves to the disk spelling NEW19, still reached through the descriptor path.
    EXPECT_EQ(paths.Resolve("C:\\big\\new19").path, through + "/NEW19");
    EXPECT_FALSE(paths.Resolve("C:\\big\\new18").exists);
    EXPECT_FALSE(paths.Resolve("C:\\big\\FILE").exists);
    EXPECT_LE(paths.FolderListings(), 1u);
    // The folder is unanchored with the same descriptor before that descriptor is closed.
    paths.Unanchor("C:\\big", fd);
    ::close(fd);
}

// ToAtPath splits a host path into a folder descriptor and a name for the *at calls. It does so
// only for /proc/self/fd/ followed by digits, a slash and a non-empty rest; for example,
// "/proc/self/fd/12//a" gives 12 and "a". Every other path keeps AT_FDCWD and the whole string.
TEST(AtPathTest, OnlyNamesBelowAnOpenFolderGoThroughItsDescriptor) {
    struct Case {
        const char* hostPath;
        int folder;
        const char* name;
    } const cases[] = {
        {"/proc/self/fd/7/a/b", 7, "a/b"},
        {"/proc/self/fd/12//a", 12, "a"},
        {"/proc/self/fd/7", AT_FDCWD, "/proc/self/fd/7"},
        {"/proc/self/fd/7/", AT_FDCWD, "/proc/self/fd/7/"},
        {"/proc/self/fd/7x/a", AT_FDCWD, "/proc/self/fd/7x/a"},
        {"/proc/self/fd//a", AT_FDCWD, "/proc/self/fd//a"},
        {"/proc/self/fdinfo/7/a", AT_FDCWD, "/proc/self/fdinfo/7/a"},
        {"/home/user/a", AT_FDCWD, "/home/user/a"},
    };
    for (const Case& c : cases) {
        const std::string path = c.hostPath;
        const AtPath at = ToAtPath(path);
        EXPECT_EQ(at.folder, c.folder) << c.hostPath;
        EXPECT_STREQ(at.name, c.name) << c.hostPath;
    }
}

// Here the files are changed on disk by someone other than the map, and nothing reports those
// changes to it.
TEST_F(PathMapTest, NamesOthersAddOrRemoveAreSeenByCase) {
    const std::string folder = driveC + "/shared";
    test::WriteHostFile(folder + "/Old.txt", "x");
    EXPECT_TRUE(paths.Resolve("C:\\shared\\OLD.TXT").exists);
    EXPECT_FALSE(paths.Resolve("C:\\shared\\NEW.TXT").exists);
    // The folder's time is kept from the first lookups so that it can be moved on by exactly one
    // second after the changes.
    const fs::file_time_type seen = fs::last_write_time(folder);
    test::WriteHostFile(folder + "/new.txt", "x");
    fs::remove(folder + "/Old.txt");
    // On a file system with coarse time stamps both changes may fall into the tick of the first
    // look: the folder's time moves on as the next tick would move it.
    fs::last_write_time(folder, seen + std::chrono::seconds(1));
    // Only the folder's changed time can tell the map that its listing is stale. After that, the
    // new file is found by case and the old one is gone.
    EXPECT_EQ(paths.Resolve("C:\\shared\\NEW.TXT").path, folder + "/new.txt");
    EXPECT_FALSE(paths.Resolve("C:\\shared\\OLD.TXT").exists);
}

TEST_F(PathMapTest, ABackslashInAHostNameSurvivesTheRoundTrip) {
    test::WriteHostFile(driveC + "/odd/a\\b", "x");
    const std::string windows = paths.ToWindows(driveC + "/odd/a\\b");
    // A backslash cannot stand inside a Windows name, so ToWindows writes it as the fixed byte
    // sequence shown, and Resolve turns that sequence back into the backslash.
    EXPECT_EQ(windows,
              "C:\\odd\\a\xEF\x81\x9C"
              "b");
    HostEntry back = paths.Resolve(windows);
    EXPECT_TRUE(back.exists);
    EXPECT_EQ(back.path, driveC + "/odd/a\\b");
    // Spelled with a real backslash, the same name means a file b inside a folder a, and neither
    // exists.
    EXPECT_FALSE(paths.Resolve("C:\\odd\\a\\b").exists);
}

TEST_F(PathMapTest, HostPathsGoBackToTheDriveWithTheLongestTarget) {
    fs::create_directories(prefix.root() + "/data/sub");
    Link(prefix.root() + "/data", "d:");
    // This link target is relative, so it is resolved against the dosdevices folder and lands on
    // drive_c/users.
    Link("../drive_c/users", "u:");
    PathMap map(prefix.root());  // drive links are read once
    EXPECT_EQ(map.ToWindows(driveC), "C:\\");
    EXPECT_EQ(map.ToWindows(driveC + "/windows/system32"), "C:\\windows\\system32");
    // Both C: and U: contain this path. U:'s target, drive_c/users, is the longer one, so
    // U:\tester wins.
    EXPECT_EQ(map.ToWindows(driveC + "/users/tester"), "U:\\tester");
    EXPECT_EQ(map.ToWindows(prefix.root() + "/data/sub/"), "D:\\sub");
    // drive_cx starts with the same characters as drive_c but lies outside it, so the match must
    // be made on whole components. The path falls to whatever drive covers the root.
    EXPECT_EQ(map.ToWindows(prefix.root() + "/drive_cx"),
              map.ToWindows(prefix.root()) + "\\drive_cx");
    EXPECT_EQ(map.ToWindows("relative/path"), "");
    EXPECT_EQ(map.ToHostExact("D:\\sub"), prefix.root() + "/data/sub");
    EXPECT_EQ(map.ToHostExact("u:\\tester"), driveC + "/users/tester");
}

TEST_F(PathMapTest, AHostPathReachedThroughALinkedFolderFindsItsDrive) {
    // fs::canonical resolves any links along the way to the drive, and ToWindows must still
    // recognise the result as C:.
    const std::string canonical = fs::canonical(driveC).string();
    EXPECT_EQ(paths.ToWindows(canonical + "/windows"), "C:\\windows");
}

// Without a z: link, ToWindows still writes Z: for paths outside the drives, but ToHostExact no
// longer maps Z: back.
TEST_F(PathMapTest, WithoutDriveZPathsOutsideTheDrivesStillReadAsZ) {
    fs::remove(prefix.root() + "/dosdevices/z:");
    PathMap map(prefix.root());
    EXPECT_EQ(map.ToWindows("/etc"), "Z:\\etc");
    EXPECT_EQ(map.ToHostExact("Z:\\etc"), "");
}

// With no dosdevices folder at all, the map falls back to C: as drive_c and Z: as the root.
TEST_F(PathMapTest, APrefixWithoutDriveLinksHasWinesTwoDrives) {
    fs::remove_all(prefix.root() + "/dosdevices");
    PathMap map(prefix.root());
    EXPECT_EQ(map.ToHostExact("C:\\windows"), driveC + "/windows");
    EXPECT_EQ(map.ToHostExact("Z:\\etc"), "/etc");
}

}  // namespace
}  // namespace kw::platform
