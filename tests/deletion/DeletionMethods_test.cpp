/*
 * Exercises the deletion methods through KillFile, KillSecure and DeleteFiles on a test prefix,
 * checking results on the host disk and in the error log. The secure tests run over a
 * RecordingFileSystem placed between the session and the prefix's real file system. That lets each
 * overwrite pass, flush, seek, close and delete be inspected afterwards, or made to fail by naming
 * a step in failStep. Other suites swap in a constant random source to force name collisions.
 * Others use the plain session to check name and date generation, progress counting, the recycle
 * bin and preview.
 */
#include "deletion/DeletionMethods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "DeletionFixture.h"
#include "deletion/DeleteFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using test::TestPrefix;
using testing::ElementsAre;
using testing::HasSubstr;

// A Windows-style path inside the prefix; prefix.Host turns such paths into host paths so tests
// can inspect the disk directly.
constexpr const char* kFolder = "C:\\users\\tester\\Temp";

// Lists a host folder's entry names in sorted order, so tests can compare against fixed lists or
// check emptiness without depending on directory order.
std::vector<std::string> NamesIn(const std::string& hostFolder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(hostFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// True for eight capitals, a dot and three capitals, the shape RandomFileName produces for files.
bool IsScrambledFileName(const std::string& name) {
    return std::regex_match(name, std::regex("[A-Z]{8}\\.[A-Z]{3}"));
}

// The secure method, watched through a file system that records every overwrite.
class SecureDeletionTest : public testing::Test {
  protected:
    // Members initialise in declaration order: prefix must exist before files wraps its real file
    // system, and files must exist before the session is built to use it.
    TestPrefix prefix;
    test::RecordingFileSystem files{prefix.platform().files()};
    std::unique_ptr<Session> ctx = prefix.SessionWith({.files = &files});

    // Every test of this fixture deletes with the secure method unless it calls KillSecure
    // directly.
    void SetUp() override { ctx->run.method = DeletionMethod::Secure; }
    std::string Host(const std::string& windowsPath) const { return prefix.Host(windowsPath); }
    std::string Log() const { return test::ErrorLogText(prefix); }
};

TEST_F(SecureDeletionTest, EveryPassCoversTheWholeFileWithNonZeroBytesBeforeTheNameGoes) {
    const std::string path = std::string(kFolder) + "\\big.bin";
    const std::size_t length = 10'000'000;
    prefix.WriteFile(path, std::string(length, '\0'));

    EXPECT_TRUE(KillFile(*ctx, path));

    ASSERT_EQ(files.passes.size(), 2u);
    for (const test::Pass& pass : files.passes) {
        // 10,000,000 bytes are written in blocks of at most 4,194,304: two full blocks make
        // 8,388,608, leaving 1,611,392 for the third, in each of the two passes.
        EXPECT_THAT(pass.writeSizes, ElementsAre(4194304u, 4194304u, 1611392u));
        EXPECT_TRUE(pass.flushedAfterEveryWrite);
        // The file held only zeros, so a zero anywhere in a pass's bytes would mean the pass wrote
        // zeros; none may appear.
        EXPECT_EQ(pass.bytes.find('\0'), std::string::npos);
    }
    // The bytes are drawn once per file: every pass writes the same.
    EXPECT_EQ(files.passes[0].bytes, files.passes[1].bytes);
    // What reached the file is what was written, and only then did the name go.
    ASSERT_FALSE(files.contentsAtClose.empty());
    // contentsAtClose is read back from the real file system right after the close, so this proves
    // the second pass's bytes actually reached the file.
    EXPECT_EQ(files.contentsAtClose.back(), files.passes[1].bytes);
    ASSERT_GE(files.events.size(), 2u);
    // The last two events must be the close of the renamed file and then the delete of that same
    // path; substr(6) strips "close " to recover the path.
    const std::string& closed = files.events[files.events.size() - 2];
    const std::string& deleted = files.events.back();
    EXPECT_EQ(closed.substr(0, 6), "close ");
    EXPECT_EQ(deleted, "delete " + closed.substr(6));
    EXPECT_TRUE(IsScrambledFileName(closed.substr(closed.rfind('\\') + 1))) << closed;
    // Neither the old name nor a random one is left.
    EXPECT_TRUE(NamesIn(Host(kFolder)).empty());
}

/// A stop asked for as soon as the first file is opened for its overwrite: a signal in the
/// middle of a secure deletion.
struct StopWhileOverwriting : platform::StopRequest {
    // Requested turns true once the recorder has logged any "open" event, that is, once the first
    // file's overwrite has begun. It reads the events vector live, so the referenced file system
    // must outlive this object.
    const test::RecordingFileSystem& files;
    explicit StopWhileOverwriting(const test::RecordingFileSystem& f) : files(f) {}
    bool Requested() const override {
        return std::any_of(files.events.begin(), files.events.end(),
                           [](const std::string& event) { return event.starts_with("open "); });
    }
};

TEST_F(SecureDeletionTest, AStopFinishesTheFileInHandAndBeginsNoOther) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        prefix.WriteFile(std::string(kFolder) + "\\" + name, std::string(5000, name[0]));
    const StopWhileOverwriting stop(files);
    ctx->stop = &stop;
    // DeleteFiles returns the number of files deleted: only the file already open for overwriting
    // is finished.
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = kFolder}), 1);
    // One file is gone completely; the others keep their names and bytes: no renamed file is
    // left without its overwrite.
    const std::vector<std::string> left = NamesIn(Host(kFolder));
    ASSERT_EQ(left.size(), 2u);
    for (const std::string& name : left) {
        EXPECT_FALSE(IsScrambledFileName(name)) << name;
        // Each file was written with 5000 copies of its first letter, so the name alone gives its
        // expected content.
        EXPECT_EQ(test::ReadHostFile(Host(kFolder) + "/" + name), std::string(5000, name[0]));
    }
    EXPECT_TRUE(ctx->run.stopped);
    EXPECT_THAT(Log(), HasSubstr("Info: Löschvorgang abgebrochen"));
}

TEST_F(SecureDeletionTest, EmptyFileIsDeletedWithoutWrites) {
    const std::string path = std::string(kFolder) + "\\empty.txt";
    prefix.WriteFile(path, "");
    ctx->run.passesIndex = 2;  // 8 passes

    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_TRUE(files.passes.empty());
    // No bytes are written for an empty file, yet one SeekToStart still happens for each of the
    // eight passes; no Pass is recorded because passes start only on a write.
    EXPECT_EQ(files.seeks, 8);
    EXPECT_TRUE(NamesIn(Host(kFolder)).empty());
}

TEST_F(SecureDeletionTest, ReadOnlyFileIsOverwrittenAndDeleted) {
    const std::string path = std::string(kFolder) + "\\ro.txt";
    prefix.WriteFile(path, "secret");
    // SetAttributes goes through the recorder to the real file system, so the read-only mark is on
    // the host file before deletion starts.
    files.SetAttributes(path, platform::attr::kReadOnly);

    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_EQ(files.passes.size(), 2u);
    EXPECT_TRUE(NamesIn(Host(kFolder)).empty());
}

TEST_F(SecureDeletionTest, FileWithFurtherHardLinksLosesOnlyThisName) {
    const std::string path = std::string(kFolder) + "\\linked.txt";
    prefix.WriteFile(path, "shared data");
    const std::string other = prefix.root() + "/other-name.txt";
    // A second hard link, outside the Temp folder, gives the file a link count of two.
    ASSERT_EQ(link(Host(path).c_str(), other.c_str()), 0);
    struct stat before;
    ASSERT_EQ(stat(other.c_str(), &before), 0);

    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_FALSE(prefix.Exists(path));
    EXPECT_EQ(test::ReadHostFile(other), "shared data");
    struct stat after;
    ASSERT_EQ(stat(other.c_str(), &after), 0);
    // Neither the modification time nor the mode of the shared inode may change, so no time
    // scrambling or attribute change reaches a file that was not overwritten.
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // No overwrite pass ran; only this name was removed, and the log says why.
    EXPECT_TRUE(files.passes.empty());
    EXPECT_THAT(Log(), HasSubstr("Fehler bei KillFileSecure - nicht überschrieben"));
    EXPECT_THAT(Log(), HasSubstr(path));
}

TEST_F(SecureDeletionTest, LinkIsDeletedAsTheLinkAndItsTargetStaysUntouched) {
    test::WriteHostFile(prefix.root() + "/target.txt", "target");
    const std::string path = std::string(kFolder) + "\\link.txt";
    // The link points to a host file outside the Temp folder.
    fs::create_symlink(prefix.root() + "/target.txt", Host(path));

    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_TRUE(NamesIn(Host(kFolder)).empty());
    EXPECT_EQ(test::ReadHostFile(prefix.root() + "/target.txt"), "target");
    EXPECT_TRUE(files.passes.empty());
    EXPECT_THAT(Log(), HasSubstr("nicht überschrieben (symbolische Verknüpfung)"));
}

// step is a RecordingFileSystem failStep value; logged is the step name expected in the KillSecure
// error line.
struct FailureCase {
    const char* step;
    const char* logged;
};

class SecureFailureTest : public SecureDeletionTest,
                          public testing::WithParamInterface<FailureCase> {};

// Whatever step fails, the file has already been renamed, and that scrambled name is both logged
// and left behind.
TEST_P(SecureFailureTest, FailedOverwriteKeepsTheFileUnderItsScrambledName) {
    const std::string path = std::string(kFolder) + "\\victim.txt";
    prefix.WriteFile(path, std::string(100, 'v'));
    files.failStep = GetParam().step;

    EXPECT_FALSE(KillFile(*ctx, path));
    const std::vector<std::string> left = NamesIn(Host(kFolder));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(IsScrambledFileName(left[0])) << left[0];
    const std::string scrambled = std::string(kFolder) + "\\" + left[0];
    EXPECT_THAT(Log(), HasSubstr(std::string("Fehler bei KillSecure - ") + GetParam().logged +
                                 ": " + scrambled));
    // Its times were scrambled into 1998 to 2007.
    const auto info = files.Stat(scrambled);
    ASSERT_TRUE(info);
    EXPECT_GE(info->lastWriteTime.seconds, 883612800);   // 1998-01-01
    EXPECT_LT(info->lastWriteTime.seconds, 1199145600);  // 2008-01-01
}

// The logged names differ from the failStep keys; write and flush end in 2 here, while the direct
// KillSecure calls below log them ending in 1.
INSTANTIATE_TEST_SUITE_P(Steps, SecureFailureTest,
                         testing::Values(FailureCase{"open", "OpenFile"},
                                         FailureCase{"write", "WriteFile2"},
                                         FailureCase{"flush", "FlushFB2"},
                                         FailureCase{"seek", "SetFP"},
                                         FailureCase{"close", "CloseHandle"}));

TEST_F(SecureDeletionTest, BlockWriteFailuresNameTheirStep) {
    const std::string path = std::string(kFolder) + "\\two-blocks.bin";
    prefix.WriteFile(path, std::string(2 * 1024, 'x'));
    files.failStep = "flush";
    // KillSecure is called directly with the original path, so the log line carries that path
    // rather than a scrambled one; the second call reuses the same path.
    EXPECT_FALSE(KillSecure(*ctx, path, 2, 1024));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei KillSecure - FlushFB1: " + path));
    files.failStep = "write";
    EXPECT_FALSE(KillSecure(*ctx, path, 2, 1024));
    EXPECT_THAT(Log(), HasSubstr("Fehler bei KillSecure - WriteFile1: " + path));
}

TEST_F(SecureDeletionTest, EmptiedFolderGetsARandomNameBeforeItIsRemoved) {
    const std::string sub = std::string(kFolder) + "\\sub";
    prefix.MakeFolder(sub + "\\deeper");
    // Every RemoveDirectory fails with access denied, which the log shows as error 5.
    files.failStep = "rmdir";

    DeleteFiles(*ctx, {.folder = kFolder, .withSubfolders = true, .deleteEmptySubfolders = true});
    // "deeper" could not be removed and stays under its random name; so "sub" is not empty.
    const std::vector<std::string> left = NamesIn(Host(sub));
    ASSERT_EQ(left.size(), 1u);
    // Folder names are eight capitals with no extension; the log line shows the renamed folder's
    // path ending in a backslash.
    EXPECT_TRUE(std::regex_match(left[0], std::regex("[A-Z]{8}"))) << left[0];
    EXPECT_THAT(Log(), HasSubstr("Fehler bei DeleteFiles (Dir): " + sub + "\\" + left[0] +
                                 "\\\r\nFehler: 5 - "));

    // With failures cleared, a second run removes the renamed folder and then sub, leaving Temp
    // empty.
    files.failStep.clear();
    DeleteFiles(*ctx, {.folder = kFolder, .withSubfolders = true, .deleteEmptySubfolders = true});
    EXPECT_TRUE(NamesIn(Host(kFolder)).empty());
}

// Random names from a source that always says the same: renames meet an existing name.
class PredictableNamesTest : public testing::Test {
  protected:
    TestPrefix prefix;
    test::ConstantRandom random;
    // The session's random source fills every byte with the same value, so every random name comes
    // out the same on every call.
    std::unique_ptr<Session> ctx = prefix.SessionWith({.random = &random});
};

TEST_F(PredictableNamesTest, RenameOntoAnExistingNameNeverReplacesIt) {
    // Since the source is constant, this is exactly the name the secure deletion will pick for
    // victim.txt.
    const std::string taken = RandomFileName(*ctx, std::string(kFolder) + "\\x");
    prefix.WriteFile(taken, "bystander");
    const std::string path = std::string(kFolder) + "\\victim.txt";
    prefix.WriteFile(path, "victim");
    ctx->run.method = DeletionMethod::Secure;

    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_FALSE(prefix.Exists(path));
    // The bystander still holds its own bytes while victim.txt is gone, so the occupied name was
    // not replaced.
    EXPECT_EQ(test::ReadHostFile(prefix.Host(taken)), "bystander");
}

TEST_F(PredictableNamesTest, FolderRenamingStopsAtTheFirstFailure) {
    const std::string folder = std::string(kFolder) + "\\emptied";
    prefix.MakeFolder(folder);
    // RandomFolderName ends in a backslash, so taken + "keep.txt" names a file inside the occupied
    // folder.
    const std::string taken = RandomFolderName(*ctx, folder);
    prefix.MakeFolder(taken);
    prefix.WriteFile(taken + "keep.txt");

    // The only candidate name is taken, so ScrambleFolderName returns the folder's original path
    // and leaves both folders in place.
    EXPECT_EQ(ScrambleFolderName(*ctx, folder), folder);
    EXPECT_TRUE(prefix.Exists(folder));
    EXPECT_TRUE(prefix.Exists(taken + "keep.txt"));
}

TEST_F(PredictableNamesTest, FolderWithEntriesKeepsItsName) {
    const std::string folder = std::string(kFolder) + "\\full";
    prefix.WriteFile(folder + "\\a");
    // A folder that still has entries is not renamed; its path comes back unchanged.
    EXPECT_EQ(ScrambleFolderName(*ctx, folder), folder);
}

class RandomNameTest : public testing::Test {
  protected:
    TestPrefix prefix;
    // Uses the prefix's own session with its default random source.
    Session& ctx = prefix.session();
};

TEST_F(RandomNameTest, FileNameIsEightDotThreeCapitalsInTheSameFolder) {
    EXPECT_TRUE(std::regex_match(RandomFileName(ctx, "C:\\a\\b\\file.txt"),
                                 std::regex(R"(C:\\a\\b\\[A-Z]{8}\.[A-Z]{3})")));
    // Clock-seeded letters would repeat within one second; these must not.
    EXPECT_NE(RandomFileName(ctx, "C:\\a\\x"), RandomFileName(ctx, "C:\\a\\x"));
}

TEST_F(RandomNameTest, FolderNameIsEightCapitalsInTheParentWithABackslash) {
    const struct {
        const char* folder;
        const char* pattern;
    } cases[] = {{"C:\\a\\b", R"(C:\\a\\[A-Z]{8}\\)"},
                 {"C:\\a\\b\\", R"(C:\\a\\[A-Z]{8}\\)"},
                 {"C:\\", R"(C:\\[A-Z]{8}\\)"}};
    // With or without a trailing backslash, the new name replaces the last path component and ends
    // in a backslash; for a drive root it goes directly under the root.
    for (const auto& c : cases)
        EXPECT_TRUE(std::regex_match(RandomFolderName(ctx, c.folder), std::regex(c.pattern)))
            << c.folder;
}

TEST_F(RandomNameTest, FileDatesStayInTheirRanges) {
    // The 500 draws sample the ranges; days stop at 28, so each date is valid in every month.
    for (int i = 0; i < 500; ++i) {
        const platform::LocalDateTime t = RandomFileDate(ctx);
        EXPECT_TRUE(t.day >= 1 && t.day <= 28 && t.month >= 1 && t.month <= 12 && t.year >= 1998 &&
                    t.year <= 2007 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
                    t.minute <= 59 && t.second >= 0 && t.second <= 59);
    }
}

class KillFileTest : public testing::Test {
  protected:
    TestPrefix prefix;
    std::unique_ptr<Session> ctx = prefix.SessionWith();
    // The freedesktop trash folder under the prefix's home, where the recycle-bin method puts
    // files and their .trashinfo records.
    std::string Trash() const { return prefix.root() + "/home/.local/share/Trash"; }
};

class ReadOnlyByMethodTest : public KillFileTest, public testing::WithParamInterface<int> {};

TEST_P(ReadOnlyByMethodTest, ReadOnlyFileIsDeletedByEveryMethod) {
    const std::string path = std::string(kFolder) + "\\ro.txt";
    prefix.WriteFile(path);
    ASSERT_EQ(ctx->services.files.SetAttributes(path, platform::attr::kReadOnly),
              platform::kErrorSuccess);
    // Parameters 1 to 3 are cast straight to DeletionMethod.
    ctx->run.method = static_cast<DeletionMethod>(GetParam());
    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_FALSE(prefix.Exists(path));
}

INSTANTIATE_TEST_SUITE_P(Methods, ReadOnlyByMethodTest, testing::Values(1, 2, 3));

/// 0: a preview; else the deletion method.
class ProgressByMethodTest : public KillFileTest, public testing::WithParamInterface<int> {};

TEST_P(ProgressByMethodTest, EveryFileDoneCountsWithItsBytesWhereAWindowShowsThem) {
    // With windows shown, each file's bytes are measured: 3 + 5 = 8 over two files, and the
    // missing file adds to neither count.
    prefix.ui().showsWindows = true;
    const std::string a = std::string(kFolder) + "\\a.txt", b = std::string(kFolder) + "\\b.txt";
    prefix.WriteFile(a, "abc");
    prefix.WriteFile(b, "12345");
    ctx->run.preview = GetParam() == 0;
    ctx->preview.SetHeading("h");
    // Parameter 0 means preview, and the method stays at its default.
    if (GetParam() != 0) ctx->run.method = static_cast<DeletionMethod>(GetParam());
    EXPECT_TRUE(KillFile(*ctx, a));
    EXPECT_TRUE(KillFile(*ctx, b));
    EXPECT_FALSE(KillFile(*ctx, std::string(kFolder) + "\\missing.txt"));
    EXPECT_EQ(ctx->run.progress.files, 2);
    EXPECT_EQ(ctx->run.progress.bytes, 8);
}

INSTANTIATE_TEST_SUITE_P(Methods, ProgressByMethodTest, testing::Values(0, 1, 2, 3));

TEST_F(KillFileTest, WithoutAWindowTheProgressTakesOnlyTheSizesAListingGave) {
    prefix.WriteFile(std::string(kFolder) + "\\a.txt", "abc");
    EXPECT_TRUE(KillFile(*ctx, std::string(kFolder) + "\\a.txt"));
    EXPECT_EQ(ctx->run.progress.files, 1);
    EXPECT_EQ(ctx->run.progress.bytes, 0) << "nothing is measured for nobody";
    prefix.WriteFile(std::string(kFolder) + "\\sub\\b.txt", "1234");
    DeletionTally tally;
    // Now a listing supplies b.txt's size: files go from 1 to 2 and bytes from 0 to 4, the length
    // of "1234"; the return is 1 because a.txt is already gone.
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = kFolder, .withSubfolders = true}, &tally), 1);
    EXPECT_EQ(ctx->run.progress.files, 2);
    EXPECT_EQ(ctx->run.progress.bytes, 4);
}

TEST_F(KillFileTest, RecycleBinTakesTheFileWithItsOrigin) {
    const std::string path = std::string(kFolder) + "\\a.txt";
    prefix.WriteFile(path, "abc");
    ctx->run.method = DeletionMethod::RecycleBin;
    EXPECT_TRUE(KillFile(*ctx, path));
    EXPECT_FALSE(prefix.Exists(path));
    // The file keeps its name and content under files/, and its .trashinfo records its host path
    // below drive_c.
    EXPECT_EQ(test::ReadHostFile(Trash() + "/files/a.txt"), "abc");
    EXPECT_THAT(test::ReadHostFile(Trash() + "/info/a.txt.trashinfo"),
                HasSubstr("/drive_c/users/tester/Temp/a.txt\n"));
    // Exactly one request to process pending UI events is expected for this single recycled file.
    EXPECT_EQ(prefix.ui().pendingEventCalls, 1);
}

TEST_F(KillFileTest, RecycleBinOfAMissingFileFailsSilently) {
    ctx->run.method = DeletionMethod::RecycleBin;
    // A missing file fails the recycle-bin method without adding anything to the error log.
    EXPECT_FALSE(KillFile(*ctx, std::string(kFolder) + "\\missing.txt"));
    EXPECT_EQ(test::ErrorLogText(prefix), "");
}

TEST_F(KillFileTest, FailedNormalDeletionIsLoggedWithTheErrorNumber) {
    const std::string path = std::string(kFolder) + "\\pipe";
    // A FIFO stands where a file would be: normal deletion fails on it, logs error 5 and leaves it
    // on disk.
    ASSERT_EQ(mkfifo(prefix.Host(path).c_str(), 0600), 0);
    EXPECT_FALSE(KillFile(*ctx, path));
    EXPECT_TRUE(test::HostExists(prefix.Host(path)));
    EXPECT_THAT(test::ErrorLogText(prefix),
                HasSubstr("Fehler bei KillFile: " + path + "\r\nFehler: 5 - "));
}

TEST_F(KillFileTest, PreviewListsOnlyWhatCouldBeOpenedForWriting) {
    ctx->run.preview = true;
    ctx->preview.SetHeading("h");
    const std::string file = std::string(kFolder) + "\\a.txt";
    const std::string pipe = std::string(kFolder) + "\\pipe";
    prefix.WriteFile(file);
    ASSERT_EQ(mkfifo(prefix.Host(pipe).c_str(), 0600), 0);

    EXPECT_TRUE(KillFile(*ctx, file));
    // A FIFO cannot be opened for writing as a file (and is never deleted).
    EXPECT_FALSE(KillFile(*ctx, pipe));
    EXPECT_FALSE(KillFile(*ctx, std::string(kFolder) + "\\missing.txt"));
    // The Temp folder itself is not a file and is rejected as well.
    EXPECT_FALSE(KillFile(*ctx, kFolder));
    // Every accepted path goes under the single heading set above; only a.txt is listed, and
    // preview deletes nothing.
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries, ElementsAre(file));
    EXPECT_TRUE(prefix.Exists(file));
}

}  // namespace
}  // namespace kw
