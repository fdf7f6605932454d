/*
 * Checks a freedesktop trash that moves files of a prefix into the home trash under the test's XDG
 * data folder and writes .trashinfo files. It also reports item and byte totals across the home
 * trash and the volume trashes, and empties them. The fixture gives FreedesktopTrash the prefix's
 * file layer, its host environment and a callback that returns `mounts`. Because of that callback,
 * a test can add volumes after construction and the next Query sees them. Per-volume trash
 * folders, path percent-encoding and the mount list are checked as free functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/posix/FreedesktopTrash.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::TestPrefix;
using testing::HasSubstr;

// Returns the sorted names in a host folder. The error_code overload of directory_iterator does
// not throw, so a missing folder simply gives an empty list.
std::vector<std::string> NamesIn(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(hostFolder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Trash folders on volumes carry the real user id (.Trash-<uid> or .Trash/<uid>), so expected
// paths are built from getuid().
std::string Uid() { return std::to_string(getuid()); }

// Every trash here lives in the test's temp folder: the home trash under its XDG_DATA_HOME and
// the volumes' trashes in folders that stand in for mount points.
class TrashTest : public testing::Test {
  protected:
    TestPrefix prefix;
    std::vector<std::string> mounts;
    // Members are built in declaration order, so prefix and mounts already exist when trash is
    // built. The lambda returns the current mounts on each call.
    FreedesktopTrash trash{prefix.platform().files(), prefix.hostEnvironment(),
                           [this] { return mounts; }};
    const std::string home = prefix.root() + "/home/.local/share/Trash";
    const std::string temp = "C:\\users\\tester\\Temp";

    // Creates the file under the Windows temp path and moves it to the trash, failing the test on
    // any error. It returns the host path where the file used to be.
    std::string Trashed(const std::string& name, const std::string& contents = "x") {
        prefix.WriteFile(temp + "\\" + name, contents);
        EXPECT_EQ(trash.MoveToBin(temp + "\\" + name), kErrorSuccess) << name;
        return prefix.Host(temp + "\\" + name);
    }
    // Resolves symlinks in the host temp path, because the Path= line is compared against its
    // canonical, encoded form.
    std::string CanonicalTemp() const { return fs::canonical(prefix.Host(temp)).string(); }
};

TEST_F(TrashTest, MoveWritesTheInfoFileAndKeepsTheContents) {
    // The name contains a space, a plus and a percent sign. It stays unchanged in files/, but
    // Path= encodes them as %20, %2B and %25. DeletionDate has no time zone.
    Trashed("a b+c%.txt", "contents");
    EXPECT_EQ(NamesIn(home + "/files"), std::vector<std::string>{"a b+c%.txt"});
    EXPECT_EQ(test::ReadHostFile(home + "/files/a b+c%.txt"), "contents");
    const std::string info = test::ReadHostFile(home + "/info/a b+c%.txt.trashinfo");
    EXPECT_TRUE(std::regex_match(
        info, std::regex("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:"
                         "\\d\\d:\\d\\d\n")))
        << info;
    EXPECT_THAT(info,
                HasSubstr("Path=" + EncodeTrashPath(CanonicalTemp()) + "/a%20b%2Bc%25.txt\n"));
    EXPECT_FALSE(prefix.Exists(temp + "\\a b+c%.txt"));
}

TEST_F(TrashTest, SameNameTwiceGetsAUniqueName) {
    // The second copy becomes a.txt.2. The orphan info file takes a.txt.3, so the third copy skips
    // to a.txt.4, which means both folders are checked for a free name.
    Trashed("a.txt", "first");
    Trashed("a.txt", "second");
    // An info file without its item still holds its name.
    test::WriteHostFile(home + "/info/a.txt.3.trashinfo", "[Trash Info]\n");
    Trashed("a.txt", "third");
    EXPECT_EQ(test::ReadHostFile(home + "/files/a.txt"), "first");
    EXPECT_EQ(test::ReadHostFile(home + "/files/a.txt.2"), "second");
    EXPECT_EQ(test::ReadHostFile(home + "/files/a.txt.4"), "third");
    EXPECT_TRUE(test::HostExists(home + "/info/a.txt.4.trashinfo"));
}

TEST_F(TrashTest, SpecialFilesAndMissingFilesAreRefused) {
    const std::string pipe = prefix.Host(temp + "\\pipe");
    // A FIFO is refused with access denied and stays where it was. A missing file fails with some
    // error. Neither case leaves anything in files/ or info/.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(trash.MoveToBin(temp + "\\pipe"), kErrorAccessDenied);
    EXPECT_TRUE(test::HostExists(pipe));
    EXPECT_NE(trash.MoveToBin(temp + "\\missing"), kErrorSuccess);
    EXPECT_TRUE(NamesIn(home + "/files").empty());
    EXPECT_TRUE(NamesIn(home + "/info").empty());
}

TEST_F(TrashTest, LinkGoesIntoTheTrashAsTheLink) {
    test::WriteHostFile(prefix.root() + "/target", "target");
    fs::create_symlink(prefix.root() + "/target", prefix.Host(temp + "\\link"));
    // The link itself is moved and stays a link. Its target is not read or changed.
    EXPECT_EQ(trash.MoveToBin(temp + "\\link"), kErrorSuccess);
    EXPECT_TRUE(fs::is_symlink(home + "/files/link"));
    EXPECT_EQ(test::ReadHostFile(prefix.root() + "/target"), "target");
}

TEST_F(TrashTest, QueryCountsItemsWithInfoAndCachesFolderSizes) {
    // Only entries that have both a file and an info file count, giving three items (one, two,
    // folder) and 100+23=123 bytes for the plain files. The folder counts for more than its 5000
    // content bytes.
    Trashed("one", std::string(100, '1'));
    Trashed("two", std::string(23, '2'));
    prefix.WriteFile(temp + "\\folder\\inner", std::string(5000, 'f'));
    ASSERT_EQ(trash.MoveToBin(temp + "\\folder"), kErrorSuccess);
    // Orphans both ways count for nothing.
    test::WriteHostFile(home + "/files/orphan", "o");
    test::WriteHostFile(home + "/info/gone.trashinfo", "[Trash Info]\n");

    const RecycleBinInfo first = trash.Query();
    EXPECT_EQ(first.items, 3u);
    ASSERT_GT(first.bytes, 123u + 5000u);
    const std::uint64_t folderBytes = first.bytes - 123;

    // The cache line carries the info file's time; while that matches, the cache is believed.
    struct stat info;
    ASSERT_EQ(stat((home + "/info/folder.trashinfo").c_str(), &info), 0);
    // The cache line reads "<bytes> <info mtime> <name>". With a matching mtime the written 7 is
    // believed, giving 123+7=130. With mtime 1 the folder is measured again.
    const std::string line =
        std::to_string(folderBytes) + " " + std::to_string(info.st_mtime) + " folder\n";
    EXPECT_EQ(test::ReadHostFile(home + "/directorysizes"), line);
    test::WriteHostFile(home + "/directorysizes",
                        "7 " + std::to_string(info.st_mtime) + " folder\n");
    EXPECT_EQ(trash.Query().bytes, 123u + 7u);
    // A stale line is measured anew.
    test::WriteHostFile(home + "/directorysizes", "7 1 folder\n");
    EXPECT_EQ(trash.Query().bytes, first.bytes);
}

TEST_F(TrashTest, EmptyDeletesEverythingButTheTrashFoldersAndNeverFollowsLinks) {
    test::WriteHostFile(prefix.root() + "/outside/keep", "keep");
    Trashed("file");
    prefix.WriteFile(temp + "\\folder\\deep\\inner");
    fs::create_directory_symlink(prefix.root() + "/outside",
                                 prefix.Host(temp + "\\folder\\deep\\escape"));
    // Leaving only read and execute on deep means Empty has to delete inside a folder that has no
    // write permission.
    fs::permissions(prefix.Host(temp + "\\folder\\deep"),
                    fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_EQ(trash.MoveToBin(temp + "\\folder"), kErrorSuccess);
    ASSERT_EQ(trash.Query().items, 2u);
    test::WriteHostFile(home + "/files/orphan", "o");

    // Afterwards the home trash holds only the files and info folders. The size cache is gone, and
    // the file outside, reached through the symlink, is untouched.
    EXPECT_EQ(trash.Empty(), kErrorSuccess);
    EXPECT_EQ(trash.Query().items, 0u);
    EXPECT_TRUE(NamesIn(home + "/files").empty());
    EXPECT_TRUE(NamesIn(home + "/info").empty());
    EXPECT_EQ(NamesIn(home), (std::vector<std::string>{"files", "info"}));
    EXPECT_EQ(test::ReadHostFile(prefix.root() + "/outside/keep"), "keep");
}

TEST_F(TrashTest, RefusesATrashWhosePartsAreLinks) {
    Trashed("file");
    test::WriteHostFile(prefix.root() + "/elsewhere/precious", "precious");
    // Here files/ is replaced by a symlink to another folder. Query then counts nothing, Empty
    // fails, and the folder the link points to keeps its contents.
    fs::remove_all(home + "/files");
    fs::create_directory_symlink(prefix.root() + "/elsewhere", home + "/files");

    EXPECT_EQ(trash.Query().items, 0u);
    EXPECT_NE(trash.Empty(), kErrorSuccess);
    EXPECT_EQ(test::ReadHostFile(prefix.root() + "/elsewhere/precious"), "precious");
}

TEST_F(TrashTest, VolumesCountWithTheirOwnTrashFolders) {
    const std::string volume = prefix.root() + "/volume";
    test::WriteHostFile(volume + "/.Trash-" + Uid() + "/files/v", std::string(40, 'v'));
    test::WriteHostFile(volume + "/.Trash-" + Uid() + "/info/v.trashinfo", "[Trash Info]\n");
    Trashed("h", std::string(2, 'h'));

    // The volume's .Trash-<uid> counts only once its root is in mounts. The bytes then are the
    // volume's 40 plus the home trash's 2, so 42. Empty clears both trashes.
    EXPECT_EQ(trash.Query().items, 1u);  // the volume is not in the list yet
    mounts = {volume};
    const RecycleBinInfo both = trash.Query();
    EXPECT_EQ(both.items, 2u);
    EXPECT_EQ(both.bytes, 42u);

    EXPECT_EQ(trash.Empty(), kErrorSuccess);
    EXPECT_TRUE(NamesIn(volume + "/.Trash-" + Uid() + "/files").empty());
    EXPECT_TRUE(NamesIn(home + "/files").empty());
}

TEST_F(TrashTest, EnvironmentNamesTheVolumes) {
    const std::string volume = prefix.root() + "/volume";
    test::WriteHostFile(volume + "/.Trash-" + Uid() + "/files/v", "v");
    test::WriteHostFile(volume + "/.Trash-" + Uid() + "/info/v.trashinfo", "[Trash Info]\n");
    HostEnvironment env = prefix.hostEnvironment();
    // Without a callback, the volumes come from KEHRWISCH_TRASH_MOUNTS, a colon-separated list,
    // and the nonexistent entry is skipped. The prefix's environment lists no volumes.
    FreedesktopTrash none(prefix.platform().files(), env);
    EXPECT_EQ(none.Query().items, 0u);
    env["KEHRWISCH_TRASH_MOUNTS"] = "/nonexistent:" + volume;
    FreedesktopTrash listed(prefix.platform().files(), env);
    EXPECT_EQ(listed.Query().items, 1u);
}

struct TopdirCase {
    const char* setup;  ///< what $topdir/.Trash is
    bool sharedUsed;    ///< $topdir/.Trash/$uid rather than $topdir/.Trash-$uid
};

class TopdirTrashTest : public testing::TestWithParam<TopdirCase> {};

// TopdirTrash(topdir, false) finds only an existing folder and gives "" before one is made. With
// true it creates the folder, and a later false call finds it. $topdir/.Trash/$uid is used only
// when .Trash is a real sticky folder. A plain 0777 folder or a link to a sticky one falls back to
// .Trash-$uid.
TEST_P(TopdirTrashTest, SharedTrashOnlyWhenItIsARealStickyFolder) {
    test::TempDir dir;
    const std::string topdir = dir.path();
    const std::string setup = GetParam().setup;
    fs::create_directories(topdir + "/real");
    if (setup == "sticky" || setup == "plain") {
        fs::create_directories(topdir + "/.Trash");
        // The mode is set after creation because create_directories does not set the sticky bit
        // and its mode is limited by the umask.
        chmod((topdir + "/.Trash").c_str(), setup == "sticky" ? 01777 : 0777);
    } else if (setup == "link to sticky") {
        chmod((topdir + "/real").c_str(), 01777);
        fs::create_directory_symlink(topdir + "/real", topdir + "/.Trash");
    }
    const std::string expected =
        GetParam().sharedUsed ? topdir + "/.Trash/" + Uid() : topdir + "/.Trash-" + Uid();

    EXPECT_EQ(FreedesktopTrash::TopdirTrash(topdir, false), "");
    EXPECT_EQ(FreedesktopTrash::TopdirTrash(topdir, true), expected);
    EXPECT_EQ(FreedesktopTrash::TopdirTrash(topdir, false), expected);
    struct stat st;
    // lstat checks the trash folder itself rather than through a link. It must have mode 0700, and
    // nothing may have been created inside the link's target.
    ASSERT_EQ(lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(NamesIn(topdir + "/real").empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TopdirTrashTest,
                         testing::Values(TopdirCase{"none", false}, TopdirCase{"sticky", true},
                                         TopdirCase{"plain", false},
                                         TopdirCase{"link to sticky", false}));

TEST(TrashPathText, PercentEncodingKeepsSlashesAndRoundTrips) {
    // Bytes outside the kept set are escaped and '/' stays, so ä becomes its two UTF-8 bytes
    // %C3%A4. Decoding reads '+' as a plus, not a space, and an incomplete "%2" stays literal.
    EXPECT_EQ(EncodeTrashPath("/home/a b/ä+%.txt"), "/home/a%20b/%C3%A4%2B%25.txt");
    EXPECT_EQ(DecodeTrashPath("/home/a%20b/%C3%A4%2B%25.txt"), "/home/a b/ä+%.txt");
    EXPECT_EQ(DecodeTrashPath("a+b%2"), "a+b%2");  // "+" is a plus; a broken escape stays
}

TEST(TrashMounts, MountListHoldsTheRootAndNoPseudoFileSystem) {
    // Reads the running host's mounts, so this checks only that "/" is listed and that the /proc
    // pseudo file system is not.
    const std::vector<std::string> mounts = ReadMountPoints();
    EXPECT_NE(std::find(mounts.begin(), mounts.end(), "/"), mounts.end());
    EXPECT_EQ(std::find(mounts.begin(), mounts.end(), "/proc"), mounts.end());
}

}  // namespace
}  // namespace kw::platform
