// Folders read ahead of their listing, and their files deleted ahead, change nothing a run
// finds, deletes, measures or logs: the same tree emptied with and without reading ahead, where
// not everything can go; and a run stopped halfway counts exactly what went.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "DeletionFixture.h"
#include "deletion/DeleteFiles.h"
#include "platform/InUseChild.h"
#include "session/Session.h"
#include "support/FakeUserInterface.h"
#include "support/TestPrefix.h"
#include "support/UnreadableFolder.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

constexpr const char* kTemp = "C:\\users\\tester\\Temp";
constexpr const char* kLocked = "C:\\users\\tester\\Temp\\b\\locked";
constexpr const char* kHeld = "C:\\users\\tester\\Temp\\a\\a1\\held.db";

struct Outcome {
    double count = 0;
    double bytesBefore = 0;
    double bytesFreed = 0;
    bool leftSomething = false;
    std::string log;
    bool operator==(const Outcome&) const = default;
};

// Three levels of folders with files of known sizes, beside one that cannot be read, a file in
// use, a read-only file and a link out of the tree.
Outcome EmptyTree(bool readAhead) {
    TestPrefix prefix;
    int size = 1;
    for (const char* folder : {"a", "a\\a1", "a\\a2", "a\\a2\\x", "b", "b\\b1", "c"})
        for (int i = 0; i < 5; ++i)
            prefix.WriteFile(
                std::string(kTemp) + "\\" + folder + "\\f" + std::to_string(i) + ".tmp",
                std::string(static_cast<std::size_t>(size++), 'k'));
    prefix.WriteFile(kHeld, std::string(40, 'h'));
    prefix.WriteFile(std::string(kLocked) + "\\x.tmp", std::string(7, 'x'));
    prefix.WriteFile(std::string(kTemp) + "\\c\\ro.tmp", std::string(30, 'r'));
    prefix.WriteFile("C:\\outside.txt", std::string(1000, 'o'));
    EXPECT_EQ(::chmod(prefix.Host(std::string(kTemp) + "\\c\\ro.tmp").c_str(), 0444), 0);
    EXPECT_EQ(::chmod(prefix.Host(kLocked).c_str(), 0), 0);
    std::filesystem::create_symlink(prefix.Host("C:\\outside.txt"),
                                    prefix.Host(std::string(kTemp) + "\\b\\b1\\link.lnk"));
    InUseChild child(prefix.Host(kHeld));
    EXPECT_TRUE(child.IsHolding());

    UnreadableFolder files(prefix.platform().files(), kLocked, readAhead);
    FixedClock clock;  // the log's time stamps
    clock.now = 1700000000;
    auto session = prefix.SessionWith({.files = &files, .clock = &clock});
    DeletionTally tally;
    Outcome outcome;
    outcome.count = DeleteFiles(
        *session, {.folder = kTemp, .withSubfolders = true, .deleteEmptySubfolders = true}, &tally);
    outcome.bytesBefore = tally.bytesBefore;
    outcome.bytesFreed = tally.bytesFreed;
    outcome.leftSomething = tally.leftSomething;
    outcome.log = Cp1252ToUtf8(prefix.ErrorLog());
    EXPECT_TRUE(prefix.Exists(kHeld));
    EXPECT_TRUE(prefix.Exists("C:\\outside.txt"));
    EXPECT_FALSE(prefix.Exists(std::string(kTemp) + "\\a\\a2"));
    ::chmod(prefix.Host(kLocked).c_str(), 0700);  // so that the temp folder can go
    return outcome;
}

TEST(DeleteFilesReadAheadTest, CountsSizesAndLogLinesAreTheSameWithAndWithoutReadingAhead) {
    const Outcome before = EmptyTree(false);
    const Outcome now = EmptyTree(true);
    EXPECT_EQ(now.count, before.count);
    EXPECT_EQ(now.bytesBefore, before.bytesBefore);
    EXPECT_EQ(now.bytesFreed, before.bytesFreed);
    EXPECT_EQ(now.leftSomething, before.leftSomething);
    EXPECT_EQ(now.log, before.log);

    // 35 files of 1..35 bytes, the read-only file and the link go; the file in use stays.
    EXPECT_EQ(now.count, 35 + 2);
    EXPECT_EQ(now.bytesFreed, 35 * 36 / 2 + 30);
    EXPECT_EQ(now.bytesBefore, 35 * 36 / 2 + 30 + 40);
    EXPECT_TRUE(now.leftSomething);
    EXPECT_NE(now.log.find("Fehler bei KillFile: " + std::string(kHeld)), std::string::npos)
        << now.log;
    EXPECT_NE(now.log.find("Fehler bei DeleteFiles (Dir): " + std::string(kLocked)),
              std::string::npos)
        << now.log;
}

// "Abbrechen" clicked while the window repaints before the run's `after`th file; a stop of the
// kind the thread that deletes ahead can see.
class CancelAfterFiles : public FakeUserInterface, public platform::StopRequest {
  public:
    /// `after` 0: asked before the run begins.
    explicit CancelAfterFiles(int after) : after_(after), asked_(after == 0) {}
    void ProcessPendingEvents() override {
        if (++files_ == after_) asked_ = true;
    }
    bool Requested() const override { return asked_; }

  private:
    int after_;
    int files_ = 0;
    std::atomic<bool> asked_;
};

struct StoppedRun {
    double count = 0;
    double filesGone = 0;
    double bytesFreed = 0;
    double bytesGone = 0;
    double progressFiles = 0;
    double progressBytes = 0;
};

constexpr int kFolders = 30;
constexpr int kFilesPerFolder = 20;

// A run over 30 folders of 20 files, stopped while the window repaints before file `after`.
StoppedRun StopAfter(int after) {
    TestPrefix prefix;
    std::uintmax_t bytesThere = 0;
    for (int folder = 0; folder < kFolders; ++folder)
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::size_t size = static_cast<std::size_t>(1 + (folder + i) % 7);
            prefix.WriteFile(std::string(kTemp) + "\\d" + std::to_string(folder) + "\\f" +
                                 std::to_string(i) + ".tmp",
                             std::string(size, 'k'));
            bytesThere += size;
        }
    CancelAfterFiles stop(after);
    auto session = prefix.SessionWith({.ui = &stop});
    session->stop = &stop;

    DeletionTally tally;
    StoppedRun run;
    run.count = DeleteFiles(
        *session, {.folder = kTemp, .withSubfolders = true, .deleteEmptySubfolders = true}, &tally);
    std::uintmax_t filesLeft = 0;
    std::uintmax_t bytesLeft = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.Host(kTemp)))
        if (entry.is_regular_file()) {
            ++filesLeft;
            bytesLeft += entry.file_size();
        }
    run.filesGone = kFolders * kFilesPerFolder - static_cast<double>(filesLeft);
    run.bytesGone = static_cast<double>(bytesThere - bytesLeft);
    run.bytesFreed = tally.bytesFreed;
    run.progressFiles = session->run.progress.files;
    run.progressBytes = session->run.progress.bytes;
    return run;
}

TEST(DeleteFilesReadAheadTest,
     AStoppedRunCountsExactlyTheFilesThatWentAndNothingBeyondTheNextFolder) {
    const StoppedRun run = StopAfter(150);
    // The file in hand when the stop came is finished; what had gone ahead before it came is at
    // most the rest of the folder in hand and the folder after it.
    EXPECT_GE(run.count, 150);
    EXPECT_LE(run.count, 160 + kFilesPerFolder);
    EXPECT_EQ(run.count, run.filesGone);
    EXPECT_EQ(run.progressFiles, run.count);
    EXPECT_EQ(run.bytesFreed, run.bytesGone);
    EXPECT_EQ(run.progressBytes, run.bytesFreed);
}

TEST(DeleteFilesReadAheadTest, AStopAskedBeforeTheCallDeletesNothing) {
    const StoppedRun run = StopAfter(0);
    EXPECT_EQ(run.count, 0);
    EXPECT_EQ(run.filesGone, 0);
}

}  // namespace
}  // namespace kw::test
