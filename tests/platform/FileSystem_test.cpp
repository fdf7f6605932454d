/*
 * Checks how PosixFileSystem maps Windows paths under the prefix's C: drive onto host files. It
 * covers listings with their kinds and details, DOS attributes kept as write bits and in a
 * "user.DOSATTRIB" extended attribute, deletion, creation, moves, times, overwriting and
 * whole-file writes. Each test builds entries with host calls, acts through the Windows path, then
 * looks at the host again. Names match without regard to case. A symbolic link is treated as an
 * entry of its own, so nothing in the "outside" folder it points at may change.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

#include "platform/posix/PosixFileSystem.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::HostExists;
using test::ReadHostFile;
using test::TempDir;
using test::TestPrefix;
using test::WriteHostFile;

// Members are initialized in declaration order, so prefix must stay above files and host, which
// use its root and its path mapping.
class FileSystemTest : public testing::Test {
  protected:
    TestPrefix prefix;
    PosixFileSystem files{prefix.root()};
    const std::string folder = "C:\\work";
    const std::string host = prefix.Host(folder);
    TempDir outside;  // what links point at; nothing in it may change

    void SetUp() override { prefix.MakeFolder(folder); }

    std::string In(const std::string& name) const { return folder + "\\" + name; }
    std::string HostIn(const std::string& name) const { return host + "/" + name; }

    // Collects one listing into a map keyed by name, so order is lost. A failed listing yields an
    // empty map and a failed expectation.
    std::map<std::string, FindData> Listing(const std::string& windowsFolder, FindDetail detail) {
        WinError error = kErrorSuccess;
        auto listing = files.List(windowsFolder, detail, error);
        EXPECT_EQ(error, kErrorSuccess);
        std::map<std::string, FindData> entries;
        FindData entry;
        while (listing && listing->Next(entry)) entries[entry.name] = entry;
        return entries;
    }

    // lstat describes a link itself rather than its target. The mask keeps the permission, setuid,
    // setgid and sticky bits and drops the file type.
    mode_t Mode(const std::string& hostPath) {
        struct stat status {};
        ::lstat(hostPath.c_str(), &status);
        return status.st_mode & 07777;
    }

    // Extended user attributes on the test's file system; the DOS attribute cases need them.
    bool XattrsSupported() {
        // The file system counts as supporting extended attributes unless setxattr fails with
        // ENOTSUP or EOPNOTSUPP, so any other failure still lets the test run. The probe file is
        // removed so later listings never see it.
        WriteHostFile(HostIn("probe"), "");
        bool supported = ::setxattr(HostIn("probe").c_str(), "user.kwprobe", "1", 1, 0) == 0 ||
                         (errno != ENOTSUP && errno != EOPNOTSUPP);
        fs::remove(HostIn("probe"));
        return supported;
    }
};

// Six entries: the two dot entries plus the file, the folder, the link and the FIFO. Every detail
// level reports the same kinds, and the link to a folder stays a Symlink that is not a directory.
TEST_F(FileSystemTest, ListingsStartWithTheDotEntriesAndReportEachKind) {
    WriteHostFile(HostIn("file.txt"), "12345");
    fs::create_directory(HostIn("sub"));
    fs::create_directory_symlink(outside.path(), HostIn("link"));
    ASSERT_EQ(::mkfifo(HostIn("fifo").c_str(), 0600), 0);

    WinError error = kErrorSuccess;
    auto listing = files.List(folder, FindDetail::Names, error);
    ASSERT_TRUE(listing);
    FindData first, second;
    ASSERT_TRUE(listing->Next(first));
    ASSERT_TRUE(listing->Next(second));
    EXPECT_EQ(first.name, ".");
    EXPECT_EQ(second.name, "..");
    EXPECT_TRUE(first.IsDirectory());

    for (FindDetail detail : {FindDetail::Names, FindDetail::Sizes, FindDetail::Attributes}) {
        auto entries = Listing(folder, detail);
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(entries["file.txt"].kind, EntryKind::File);
        EXPECT_EQ(entries["sub"].kind, EntryKind::Directory);
        EXPECT_EQ(entries["link"].kind, EntryKind::Symlink);  // not the folder it points to
        EXPECT_FALSE(entries["link"].IsDirectory());
        EXPECT_EQ(entries["fifo"].kind, EntryKind::Special);
        EXPECT_TRUE(entries["sub"].attributes & attr::kDirectory);
    }
    auto names = Listing(folder, FindDetail::Names);
    // With only names asked for, the size stays zero even for a five-byte file.
    EXPECT_EQ(names["file.txt"].size, 0u);  // not asked for
    auto sizes = Listing(folder, FindDetail::Sizes);
    EXPECT_EQ(sizes["file.txt"].size, 5u);
    EXPECT_EQ(sizes["link"].size, 0u);
    EXPECT_NE(sizes["file.txt"].lastWriteTime.seconds, 0);
    // A plain file reads as archive only, and a link adds the reparse point.
    EXPECT_EQ(sizes["file.txt"].attributes, attr::kArchive);
    EXPECT_EQ(sizes["link"].attributes, attr::kArchive | attr::kReparsePoint);
}

// Listing fails through a link to a folder, on a plain file and on a missing name, each with its
// own error. The same error variable is reused, so each call must set it itself.
TEST_F(FileSystemTest, ALinkedFolderIsNeverListed) {
    WriteHostFile(outside / "secret", "x");
    fs::create_directory_symlink(outside.path(), HostIn("link"));
    WinError error = kErrorSuccess;
    EXPECT_EQ(files.List(In("link"), FindDetail::Names, error), nullptr);
    EXPECT_EQ(error, kErrorDirectory);
    EXPECT_EQ(files.List(In("missing"), FindDetail::Names, error), nullptr);
    EXPECT_EQ(error, kErrorPathNotFound);
    WriteHostFile(HostIn("file"), "x");
    EXPECT_EQ(files.List(In("file"), FindDetail::Names, error), nullptr);
    EXPECT_EQ(error, kErrorDirectory);
}

// Read-only clears every write bit, not just the owner's, and kNormal gives back at least the
// owner's. Folders keep their mode, and a missing name gives an empty optional.
TEST_F(FileSystemTest, ReadOnlyIsTheAbsenceOfWriteBits) {
    WriteHostFile(HostIn("f"), "x");
    ASSERT_EQ(files.SetAttributes(In("f"), attr::kReadOnly), kErrorSuccess);
    EXPECT_EQ(Mode(HostIn("f")) & 0222, 0u);
    EXPECT_EQ(*files.GetAttributes(In("f")), attr::kArchive | attr::kReadOnly);
    ASSERT_EQ(files.SetAttributes(In("f"), attr::kNormal), kErrorSuccess);
    EXPECT_TRUE(Mode(HostIn("f")) & S_IWUSR);
    EXPECT_EQ(*files.GetAttributes(In("f")), attr::kArchive);

    fs::create_directory(HostIn("d"));
    const mode_t folderMode = Mode(HostIn("d"));
    EXPECT_EQ(files.SetAttributes(In("d"), attr::kReadOnly), kErrorSuccess);
    EXPECT_EQ(Mode(HostIn("d")), folderMode);  // Wine leaves folders alone
    EXPECT_FALSE(files.GetAttributes(In("missing")));
}

// Setting attributes on a link touches nothing behind it. Reading them back reports only archive
// and reparse point, whatever was asked for.
TEST_F(FileSystemTest, AttributesOfALinkChangeNothingBehindIt) {
    WriteHostFile(outside / "target", "x");
    fs::create_symlink(outside / "target", HostIn("link"));
    const mode_t before = Mode(outside / "target");
    EXPECT_EQ(files.SetAttributes(In("link"), attr::kReadOnly | attr::kHidden), kErrorSuccess);
    EXPECT_EQ(Mode(outside / "target"), before);
    EXPECT_EQ(*files.GetAttributes(In("link")), attr::kArchive | attr::kReparsePoint);
}

// Hidden and system are stored in "user.DOSATTRIB" as a three-byte text. text is zeroed first, so
// the bytes read back form a terminated string. Only an Attributes listing reads the value; a
// Sizes listing shows plain archive.
TEST_F(FileSystemTest, HiddenAndSystemLiveInWinesExtendedAttribute) {
    if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes here";
    WriteHostFile(HostIn("f"), "x");
    ASSERT_EQ(files.SetAttributes(In("f"), attr::kHidden | attr::kSystem), kErrorSuccess);
    char text[16] = {};
    ASSERT_EQ(::getxattr(HostIn("f").c_str(), "user.DOSATTRIB", text, sizeof text), 3);
    EXPECT_STREQ(text, "0x6");
    EXPECT_EQ(*files.GetAttributes(In("f")), attr::kArchive | attr::kHidden | attr::kSystem);
    EXPECT_EQ(Listing(folder, FindDetail::Attributes)["f"].attributes,
              attr::kArchive | attr::kHidden | attr::kSystem);
    EXPECT_EQ(Listing(folder, FindDetail::Sizes)["f"].attributes, attr::kArchive);

    // Read-only alone leaves nothing to store, so the extended attribute is removed. Setting
    // hidden afterwards replaces the whole set, read-only included.
    ASSERT_EQ(files.SetAttributes(In("f"), attr::kReadOnly), kErrorSuccess);
    EXPECT_LT(::getxattr(HostIn("f").c_str(), "user.DOSATTRIB", text, sizeof text), 0);
    EXPECT_EQ(*files.GetAttributes(In("f")), attr::kArchive | attr::kReadOnly);
    ASSERT_EQ(files.SetAttributes(In("f"), attr::kHidden), kErrorSuccess);  // read-only before
    EXPECT_EQ(*files.GetAttributes(In("f")), attr::kArchive | attr::kHidden);
}

// A leading dot reads as hidden unless a stored value says otherwise: a stored "0x0" clears it,
// while a value not in the text form is ignored. "." itself never reads as hidden. A file system
// built with true as its second argument stops treating dot names as hidden.
TEST_F(FileSystemTest, DotNamesReadHiddenUnlessAStoredValueOrTheSettingSaysOtherwise) {
    if (!XattrsSupported()) GTEST_SKIP() << "no user extended attributes here";
    WriteHostFile(HostIn(".profile"), "x");
    WriteHostFile(HostIn(".shown"), "x");
    WriteHostFile(HostIn("foreign"), "x");
    ASSERT_EQ(::setxattr(HostIn(".shown").c_str(), "user.DOSATTRIB", "0x0", 3, 0), 0);
    ASSERT_EQ(::setxattr(HostIn("foreign").c_str(), "user.DOSATTRIB", "\x02\x00", 2, 0), 0);
    auto entries = Listing(folder, FindDetail::Attributes);
    EXPECT_TRUE(entries[".profile"].attributes & attr::kHidden);
    EXPECT_FALSE(entries[".shown"].attributes & attr::kHidden);
    EXPECT_FALSE(entries["foreign"].attributes & attr::kHidden);  // not Wine's text form
    EXPECT_FALSE(entries["."].attributes & attr::kHidden);

    PosixFileSystem showing(prefix.root(), true);
    EXPECT_FALSE(*showing.GetAttributes(In(".profile")) & attr::kHidden);
}

// Links are deleted whatever they point at, even when dangling or aimed at a folder. Folders,
// FIFOs and files without write permission are refused with access denied. A missing file gives
// file not found, and a missing folder on the way gives path not found.
TEST_F(FileSystemTest, DeleteFileRemovesFilesAndLinksOnly) {
    WriteHostFile(HostIn("file"), "x");
    WriteHostFile(outside / "target", "keep");
    fs::create_symlink(outside / "target", HostIn("link"));
    fs::create_directory_symlink(outside.path(), HostIn("folderlink"));
    fs::create_symlink(outside / "gone", HostIn("dangling"));
    fs::create_directory(HostIn("dir"));
    ASSERT_EQ(::mkfifo(HostIn("fifo").c_str(), 0600), 0);
    WriteHostFile(HostIn("readonly"), "x");
    fs::permissions(HostIn("readonly"), fs::perms::owner_read);

    const std::pair<const char*, WinError> cases[] = {
        {"file", kErrorSuccess},          {"link", kErrorSuccess},
        {"folderlink", kErrorSuccess},    {"dangling", kErrorSuccess},
        {"dir", kErrorAccessDenied},      {"fifo", kErrorAccessDenied},
        {"readonly", kErrorAccessDenied}, {"missing", kErrorFileNotFound},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files.DeleteFile(In(name)), expected) << name;
        // A refused deletion must leave its entry in place, and a successful one must remove it.
        EXPECT_EQ(HostExists(HostIn(name)), expected != kErrorSuccess && expected != 2) << name;
    }
    EXPECT_EQ(files.DeleteFile(In("nowhere\\file")), kErrorPathNotFound);
    EXPECT_EQ(ReadHostFile(outside / "target"), "keep");
}

// "EMPTY" finds "empty" because names match without regard to case. A link to a folder and a plain
// file both give kErrorDirectory, and the link is kept.
TEST_F(FileSystemTest, RemoveDirectoryTakesEmptyFoldersButNoLinkToOne) {
    fs::create_directory(HostIn("empty"));
    fs::create_directory(HostIn("full"));
    WriteHostFile(HostIn("full/f"), "x");
    fs::create_directory_symlink(outside.path(), HostIn("link"));
    EXPECT_EQ(files.RemoveDirectory(In("EMPTY")), kErrorSuccess);
    EXPECT_FALSE(HostExists(HostIn("empty")));
    EXPECT_EQ(files.RemoveDirectory(In("full")), kErrorDirNotEmpty);
    EXPECT_EQ(files.RemoveDirectory(In("link")), kErrorDirectory);
    EXPECT_TRUE(HostExists(HostIn("link")));
    EXPECT_EQ(files.RemoveDirectory(In("full\\f")), kErrorDirectory);
    EXPECT_EQ(files.RemoveDirectory(In("missing")), kErrorFileNotFound);
}

// "NEW" collides with "new". A missing parent, or a drive letter outside the prefix, gives path
// not found.
TEST_F(FileSystemTest, CreateDirectoryNeedsItsParentAndAFreeName) {
    EXPECT_EQ(files.CreateDirectory(In("new")), kErrorSuccess);
    EXPECT_TRUE(fs::is_directory(HostIn("new")));
    EXPECT_EQ(files.CreateDirectory(In("NEW")), kErrorAlreadyExists);
    EXPECT_EQ(files.CreateDirectory(In("a\\b")), kErrorPathNotFound);
    EXPECT_EQ(files.CreateDirectory("Q:\\x"), kErrorPathNotFound);
}

// Any existing target refuses the move, including a name that differs only in case and a folder.
// Both files keep their contents. A folder can be renamed, and it takes the new name's case as
// given.
TEST_F(FileSystemTest, MoveNeverReplacesAnExistingEntry) {
    WriteHostFile(HostIn("a"), "A");
    WriteHostFile(HostIn("b"), "B");
    WriteHostFile(HostIn("Other"), "O");
    fs::create_directory(HostIn("dir"));
    EXPECT_EQ(files.Move(In("a"), In("b")), kErrorAlreadyExists);
    EXPECT_EQ(files.Move(In("a"), In("OTHER")), kErrorAlreadyExists);  // the same name to Windows
    EXPECT_EQ(files.Move(In("a"), In("dir")), kErrorAlreadyExists);
    EXPECT_EQ(ReadHostFile(HostIn("a")), "A");
    EXPECT_EQ(ReadHostFile(HostIn("b")), "B");
    EXPECT_EQ(files.Move(In("a"), In("c")), kErrorSuccess);
    EXPECT_EQ(ReadHostFile(HostIn("c")), "A");
    EXPECT_EQ(files.Move(In("dir"), In("DIR2")), kErrorSuccess);
    EXPECT_TRUE(fs::is_directory(HostIn("DIR2")));
    EXPECT_EQ(files.Move(In("c"), In("none\\c")), kErrorPathNotFound);
    EXPECT_EQ(files.Move(In("gone"), In("d")), kErrorFileNotFound);
}

// The link's time is set on the link itself, so the target's write time does not move. After the
// second call f reports "written" as both its last write time and its last access time.
TEST_F(FileSystemTest, TimesOfALinkAreTheLinksOwn) {
    WriteHostFile(outside / "target", "x");
    fs::create_symlink(outside / "target", HostIn("link"));
    WriteHostFile(HostIn("f"), "x");
    const auto targetTime = fs::last_write_time(outside / "target");
    const FileTime written{1000000000, 5};
    ASSERT_EQ(files.SetTimes(In("link"), {}, {}, written), kErrorSuccess);
    ASSERT_EQ(files.SetTimes(In("f"), {123, 0}, written, written), kErrorSuccess);
    EXPECT_EQ(fs::last_write_time(outside / "target"), targetTime);
    EXPECT_EQ(files.Stat(In("f"))->lastWriteTime, written);
    EXPECT_EQ(files.Stat(In("f"))->lastAccessTime, written);
    EXPECT_EQ(files.Stat(In("link"))->lastWriteTime, written);
    EXPECT_EQ(files.SetTimes(In("missing"), {}, {}, written), kErrorFileNotFound);
}

// Every case fails with access denied and a reason text. CanOpenForWriting reports only whether a
// plain open would succeed, so it is true for the hard-linked file alone.
TEST_F(FileSystemTest, OverwritingRefusesLinksOtherKindsAndHardLinkedFiles) {
    WriteHostFile(outside / "target", "keep");
    fs::create_symlink(outside / "target", HostIn("link"));
    WriteHostFile(HostIn("linked"), "x");
    fs::create_hard_link(HostIn("linked"), outside / "second");
    ASSERT_EQ(::mkfifo(HostIn("fifo").c_str(), 0600), 0);
    fs::create_directory(HostIn("dir"));

    const struct {
        const char* name;
        const char* why;
        bool writable;  // an ordinary open for writing would do
    } cases[] = {
        {"link", "is a symbolic link", false},
        {"linked", "has 2 hard links", true},
        {"fifo", "is not a regular file", false},
        {"dir", "is a folder", false},
    };
    for (const auto& c : cases) {
        WinError error = kErrorSuccess;
        std::string why;
        EXPECT_EQ(files.OpenForOverwrite(In(c.name), error, why), nullptr) << c.name;
        EXPECT_EQ(error, kErrorAccessDenied) << c.name;
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(files.CanOpenForWriting(In(c.name)), c.writable) << c.name;
    }
    WinError error = kErrorSuccess;
    std::string why;
    EXPECT_EQ(files.OpenForOverwrite(In("missing"), error, why), nullptr);
    EXPECT_EQ(error, kErrorFileNotFound);
    EXPECT_FALSE(files.CanOpenForWriting(In("missing")));
    EXPECT_EQ(ReadHostFile(outside / "target"), "keep");
    EXPECT_EQ(ReadHostFile(outside / "second"), "x");
}

// "F" reaches "f". Writing "abc", returning to the start and writing "c" gives "cbc3456789", so
// nothing is truncated and the other seven bytes stay. A second Close reports an invalid handle,
// and the mode stays as it was.
TEST_F(FileSystemTest, OverwritingWritesInPlaceWithoutTruncating) {
    WriteHostFile(HostIn("f"), "0123456789");
    const auto inode = fs::status(HostIn("f"));
    EXPECT_TRUE(files.CanOpenForWriting(In("F")));
    WinError error = kErrorSuccess;
    std::string why;
    auto file = files.OpenForOverwrite(In("F"), error, why);
    ASSERT_TRUE(file) << why;
    EXPECT_EQ(file->Size(), 10u);
    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    EXPECT_EQ(file->Write(bytes, 3), kErrorSuccess);
    EXPECT_EQ(file->Flush(), kErrorSuccess);
    EXPECT_EQ(file->SeekToStart(), kErrorSuccess);
    EXPECT_EQ(file->Write(bytes + 2, 1), kErrorSuccess);
    EXPECT_EQ(file->Close(), kErrorSuccess);
    EXPECT_EQ(file->Close(), kErrorInvalidHandle);
    EXPECT_EQ(ReadHostFile(HostIn("f")), "cbc3456789");
    EXPECT_EQ(fs::status(HostIn("f")).permissions(), inode.permissions());
}

// The write goes to the existing "settings.ini" despite the case given and keeps its 0640 mode.
// Afterwards the folder holds only the three names, so no temporary file is left behind.
// AppendFile creates the log on first use and finds it again as "LOG.txt".
TEST_F(FileSystemTest, WholeFilesAreReadAndReplacedAtomically) {
    WriteHostFile(HostIn("settings.ini"), "old");
    ::chmod(HostIn("settings.ini").c_str(), 0640);
    WinError error = kErrorSuccess;
    EXPECT_EQ(*files.ReadFile(In("Settings.INI"), error), "old");
    EXPECT_EQ(files.WriteFileAtomic(In("Settings.INI"), "new contents"), kErrorSuccess);
    EXPECT_EQ(ReadHostFile(HostIn("settings.ini")), "new contents");
    EXPECT_EQ(Mode(HostIn("settings.ini")), 0640u);
    EXPECT_EQ(files.WriteFileAtomic(In("fresh.txt"), "1"), kErrorSuccess);
    EXPECT_EQ(ReadHostFile(HostIn("fresh.txt")), "1");
    EXPECT_EQ(files.AppendFile(In("log.txt"), "a"), kErrorSuccess);
    EXPECT_EQ(files.AppendFile(In("LOG.txt"), "b"), kErrorSuccess);
    EXPECT_EQ(ReadHostFile(HostIn("log.txt")), "ab");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(host))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fresh.txt", "log.txt", "settings.ini"}));

    EXPECT_FALSE(files.ReadFile(In("missing"), error));
    EXPECT_EQ(error, kErrorFileNotFound);
    EXPECT_EQ(files.WriteFileAtomic(In("none\\x"), "1"), kErrorPathNotFound);
    EXPECT_EQ(files.AppendFile(In("none\\x"), "1"), kErrorPathNotFound);
}

// An atomic write to a link replaces the target's contents and leaves the link a link.
TEST_F(FileSystemTest, AnEditedFileBehindALinkStaysBehindTheLink) {
    WriteHostFile(outside / "prefs.js", "old");
    fs::create_symlink(outside / "prefs.js", HostIn("prefs.js"));
    EXPECT_EQ(files.WriteFileAtomic(In("prefs.js"), "new"), kErrorSuccess);
    EXPECT_TRUE(fs::is_symlink(HostIn("prefs.js")));
    EXPECT_EQ(ReadHostFile(outside / "prefs.js"), "new");
}

// The read-only file is refused even though its folder is writable, so a whole-file write does not
// get around its mode. A FIFO is refused for reading without blocking, and a folder is refused for
// writing.
TEST_F(FileSystemTest, OnlyRegularWritableFilesAreWrittenWhole) {
    WriteHostFile(HostIn("locked"), "keep");
    ::chmod(HostIn("locked").c_str(), 0444);
    ASSERT_EQ(::mkfifo(HostIn("fifo").c_str(), 0600), 0);
    fs::create_directory(HostIn("dir"));
    EXPECT_EQ(files.WriteFileAtomic(In("locked"), "x"), kErrorAccessDenied);
    EXPECT_EQ(files.AppendFile(In("locked"), "x"), kErrorAccessDenied);
    EXPECT_EQ(ReadHostFile(HostIn("locked")), "keep");
    WinError error = kErrorSuccess;
    EXPECT_FALSE(files.ReadFile(In("fifo"), error));  // and does not wait for a writer
    EXPECT_EQ(error, kErrorAccessDenied);
    EXPECT_EQ(files.AppendFile(In("fifo"), "x"), kErrorAccessDenied);
    EXPECT_EQ(files.WriteFileAtomic(In("fifo"), "x"), kErrorAccessDenied);
    EXPECT_EQ(files.WriteFileAtomic(In("dir"), "x"), kErrorAccessDenied);
}

// Stat is asked for "LINK" but returns the host's spelling "Link", and it reports the link itself.
// The root of C: is a directory.
TEST_F(FileSystemTest, StatDescribesTheEntryItself) {
    fs::create_directory_symlink(outside.path(), HostIn("Link"));
    auto link = files.Stat(In("LINK"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->name, "Link");
    EXPECT_EQ(link->kind, EntryKind::Symlink);
    EXPECT_FALSE(files.Stat(In("missing")));
    EXPECT_TRUE(files.Stat("C:\\")->IsDirectory());
}

// A Windows path in any case maps to the host's existing spelling and back again. A drive letter
// outside the prefix gives an empty host path.
TEST_F(FileSystemTest, PathsConvertBothWays) {
    WriteHostFile(HostIn("File.txt"), "x");
    EXPECT_EQ(files.ToHostPath(In("FILE.TXT")), HostIn("File.txt"));
    EXPECT_EQ(files.ToWindowsPath(HostIn("File.txt")), In("File.txt"));
    EXPECT_EQ(files.ToHostPath("Q:\\x"), "");
}

}  // namespace
}  // namespace kw::platform
