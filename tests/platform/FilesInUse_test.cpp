/*
 * Checks that the platform file system treats a file or folder as in use while another process
 * holds it open, keeps it mapped or works in it. It also checks that every route to change such an
 * entry then fails with a sharing violation and leaves the host file as it was, and that the entry
 * is free again once that process ends. SetUp writes "data" to the host file behind a
 * Windows-style path. Each test starts InUseChild processes on the host path, then asks through
 * FileSystem and FreedesktopTrash using the Windows path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/InUseChild.h"
#include "platform/posix/FreedesktopTrash.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::HostExists;
using test::InUseChild;
using test::ReadHostFile;
using test::TestPrefix;
using test::WriteHostFile;

// The file systems of the platform: the trash checks through them too.
class FilesInUseTest : public testing::Test {
  protected:
    TestPrefix prefix;
    FileSystem& files = prefix.platform().files();
    // Members are initialised in declaration order, so trash can take the files reference only
    // because prefix and files are declared above it.
    FreedesktopTrash trash{files, prefix.hostEnvironment()};
    const std::string folder = "C:\\users\\tester\\Temp";
    const std::string path = folder + "\\lock.db";
    // Child processes and the host checks work on this host path, bypassing the platform, while
    // the calls under test get the Windows path.
    const std::string host = prefix.Host(path);

    void SetUp() override { WriteHostFile(host, "data"); }

    // Deletes by name from a listing of the folder rather than by path, so the in-use check is
    // tested on that route too; if List fails, the error List set is returned.
    WinError DeleteThroughListing(const std::string& name) {
        WinError error = kErrorSuccess;
        auto listing = files.List(folder, FindDetail::Names, error);
        return listing ? listing->DeleteEntry(name) : error;
    }
};

TEST_F(FilesInUseTest, AFileAnotherProcessHoldsOpenIsNeitherDeletedMovedNorOverwritten) {
    InUseChild child(host);
    // Asserting stops the test here, since every refusal below would fail for the wrong reason if
    // the child never took the file.
    ASSERT_TRUE(child.IsHolding());

    EXPECT_TRUE(files.IsInUse(path));
    EXPECT_FALSE(files.CanOpenForWriting(path));
    EXPECT_EQ(files.DeleteFile(path), kErrorSharingViolation);
    EXPECT_EQ(DeleteThroughListing("lock.db"), kErrorSharingViolation);
    EXPECT_EQ(files.Move(path, folder + "\\other.db"), kErrorSharingViolation);
    EXPECT_EQ(trash.MoveToBin(path), kErrorSharingViolation);
    WinError error = kErrorSuccess;
    std::string why = "unset";
    // On a sharing violation the call must return null, set error, and clear why, which is why why
    // starts as "unset".
    EXPECT_EQ(files.OpenForOverwrite(path, error, why), nullptr);
    EXPECT_EQ(error, kErrorSharingViolation);
    EXPECT_EQ(why, "");
    EXPECT_EQ(ReadHostFile(host), "data");
    // A refused Move must not leave a copy or a new name at the target.
    EXPECT_FALSE(HostExists(prefix.Host(folder + "\\other.db")));

    // Once the program has closed it, the file is free at once.
    child.Release();
    // Release has already killed and reaped the child, so this check must see the change without
    // any delay.
    EXPECT_FALSE(files.IsInUse(path));
    EXPECT_TRUE(files.CanOpenForWriting(path));
    EXPECT_EQ(files.DeleteFile(path), kErrorSuccess);
    EXPECT_FALSE(HostExists(host));
}

TEST_F(FilesInUseTest, EveryNameOfAFileInUseIsInUseButALinkToItIsNot) {
    const std::string hardLink = prefix.Host(folder + "\\second name.db");
    const std::string symlink = prefix.Host(folder + "\\shortcut");
    fs::create_hard_link(host, hardLink);
    fs::create_symlink(host, symlink);
    InUseChild child(host);
    ASSERT_TRUE(child.IsHolding());

    // A hard link names the same file the child holds open, so deleting it by its second name is
    // refused as well.
    EXPECT_EQ(DeleteThroughListing("second name.db"), kErrorSharingViolation);
    EXPECT_FALSE(files.IsInUse(folder + "\\shortcut"));
    // Deleting the symlink removes only the link, so the hard link, and with it the held file,
    // stays.
    EXPECT_EQ(files.DeleteFile(folder + "\\shortcut"), kErrorSuccess);
    EXPECT_FALSE(HostExists(symlink));
    EXPECT_TRUE(HostExists(hardLink));
}

TEST_F(FilesInUseTest, FilesThisProgramHoldsOpenItselfAreNotInUse) {
    // The test process itself holds this descriptor; holds by the asking process do not count as
    // use.
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(files.IsInUse(path));
    EXPECT_EQ(files.DeleteFile(path), kErrorSuccess);
    ::close(fd);
    // The delete unlinked the file while the descriptor was still open, so once it is closed
    // nothing remains on the host.
    EXPECT_FALSE(HostExists(host));
}

// A program's files are mostly not held open: it works in a folder, or keeps a file mapped after
// closing it. Both are in use while it runs, and free when it ends.
TEST_F(FilesInUseTest, AWorkingFolderAndAMappedFileAreInUseWhileTheirProgramRuns) {
    const std::string work = folder + "\\build";
    fs::create_directory(prefix.Host(work));
    // Both run before the first question: the table of a second is read once.
    InUseChild worker(prefix.Host(work), InUseChild::Use::WorkIn);
    InUseChild mapper(host, InUseChild::Use::Map);
    // The worker holds the folder as its working directory and the mapper holds the file only
    // through a mapping, with its descriptor already closed.
    ASSERT_TRUE(worker.IsHolding() && mapper.IsHolding());
    EXPECT_TRUE(files.IsInUse(work));
    EXPECT_TRUE(files.IsInUse(path));
    EXPECT_EQ(files.Move(work, folder + "\\moved"), kErrorSharingViolation);
    EXPECT_EQ(files.DeleteFile(path), kErrorSharingViolation);

    worker.Release();
    mapper.Release();
    EXPECT_FALSE(files.IsInUse(work)) << "free at once when its program ends";
    EXPECT_FALSE(files.IsInUse(path));
}

}  // namespace
}  // namespace kw::platform
