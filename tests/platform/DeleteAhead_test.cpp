// Files deleted ahead of their folder's listing: only what the rule takes and a deletion by the
// listing would take, only in the folder the open listing named, and every file that went is
// handed on, by its listing or by the settling.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/InUseChild.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::HostExists;
using test::InUseChild;
using test::TempDir;
using test::TestPrefix;
using test::WriteHostFile;

bool EndsInTmp(std::string_view name) { return name.ends_with(".tmp"); }

constexpr const char* kStandIn = "x\xef\x81\x9cy.tmp";  // U+F05C

/// The steady clock, moved on by the tests instead of waiting for it.
std::atomic<std::chrono::steady_clock::rep> movedOn{0};
std::chrono::steady_clock::time_point MovedOnNow() {
    return std::chrono::steady_clock::now() + std::chrono::steady_clock::duration(movedOn.load());
}

class DeleteAheadTest : public testing::Test {
  protected:
    TestPrefix prefix;
    PosixFileSystem files{prefix.root(), false, &MovedOnNow};
    const std::string parent = "C:\\work";
    TempDir outside;  // what links point at; nothing in it may change

    void SetUp() override {
        if (std::thread::hardware_concurrency() < 2)
            GTEST_SKIP() << "folders are read ahead only beside a second processor";
        prefix.MakeFolder(parent);
    }

    std::string Host(const std::string& name) const { return prefix.Host(parent + "\\" + name); }

    std::unique_ptr<DirectoryListing> Open(const std::string& folder, FindDetail detail) {
        WinError error = kErrorSuccess;
        auto listing = files.List(folder, detail, error);
        EXPECT_EQ(error, kErrorSuccess) << folder;
        return listing;
    }

    // The worker takes folders in the order asked for: once the later one's marker is gone, the
    // earlier one is done. Waits for the machine, not for a time limit of the test.
    void WaitUntilGone(const std::string& hostPath) {
        for (int i = 0; i < 2000 && HostExists(hostPath); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(HostExists(hostPath)) << "the reading ahead never ran";
    }
};

TEST_F(DeleteAheadTest, OnlyWhatTheRuleTakesAndADeletionWouldTakeGoesAndEveryFileIsHandedOn) {
    // The last name holds the character that stands for a backslash in Windows names: by its
    // Windows name it cannot be found again, so it is not deleted ahead either.
    for (const char* name : {"a.tmp", "b.tmp", "ro.tmp", "held.tmp", "keep.txt", kStandIn})
        WriteHostFile(Host("sub") + "/" + name, std::string(10, name[0]));
    fs::create_directory(Host("sub") + "/inner.tmp");
    ASSERT_EQ(::chmod(Host("sub/ro.tmp").c_str(), 0444), 0);
    WriteHostFile(outside.path() + "/target.tmp", "outside");
    fs::create_symlink(outside.path() + "/target.tmp", Host("sub/link.tmp"));
    InUseChild holder(Host("sub/held.tmp"));
    ASSERT_TRUE(holder.IsHolding());

    auto parentListing = Open(parent, FindDetail::Names);
    files.ListSoon(parent + "\\sub", FindDetail::Sizes, EndsInTmp);
    WaitUntilGone(Host("sub/a.tmp"));
    auto listing = Open(parent + "\\sub", FindDetail::Sizes);
    ASSERT_NE(listing, nullptr);

    // The listing still gives what was there, with the sizes it had.
    std::vector<std::string> names;
    FindData entry;
    while (listing->Next(entry)) {
        names.push_back(entry.name);
        if (entry.name == "a.tmp") {
            EXPECT_EQ(entry.size, 10u);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.tmp", "b.tmp", "held.tmp", "inner.tmp",
                                               "keep.txt", "link.tmp", "ro.tmp", kStandIn}));

    EXPECT_FALSE(HostExists(Host("sub/b.tmp")));
    EXPECT_FALSE(fs::is_symlink(Host("sub/link.tmp")));
    EXPECT_TRUE(HostExists(outside.path() + "/target.tmp"));
    EXPECT_TRUE(HostExists(Host("sub/keep.txt")));
    EXPECT_TRUE(HostExists(Host("sub/inner.tmp")));
    EXPECT_TRUE(HostExists(Host("sub/ro.tmp")));
    EXPECT_TRUE(HostExists(Host("sub/held.tmp")));
    EXPECT_TRUE(HostExists(Host("sub") + "/" + kStandIn));

    // What went is done at once; what stayed is refused as a deletion by the listing refuses it.
    EXPECT_EQ(listing->DeleteEntry("a.tmp"), kErrorSuccess);
    EXPECT_EQ(listing->DeleteEntry("link.tmp"), kErrorSuccess);
    EXPECT_EQ(listing->DeleteEntry("ro.tmp"), kErrorAccessDenied);
    EXPECT_EQ(listing->DeleteEntry("held.tmp"), kErrorSharingViolation);
    EXPECT_EQ(files.SettleDeletionsAhead().size(), 0u);

    // b.tmp went ahead, yet its listing closed without being asked for it.
    listing.reset();
    const std::vector<DeletedAhead> unclaimed = files.SettleDeletionsAhead();
    ASSERT_EQ(unclaimed.size(), 1u);
    EXPECT_EQ(unclaimed[0].path, parent + "\\sub\\b.tmp");
    EXPECT_EQ(unclaimed[0].size, 10u);
    EXPECT_TRUE(files.SettleDeletionsAhead().empty());
}

TEST_F(DeleteAheadTest, AnOldReadingIsReadAgainAndKeepsWhatWent) {
    WriteHostFile(Host("sub") + "/a.tmp", "x");
    auto parentListing = Open(parent, FindDetail::Names);
    files.ListSoon(parent + "\\sub", FindDetail::Sizes, EndsInTmp);
    WaitUntilGone(Host("sub") + "/a.tmp");
    // Past the age up to which a reading's look at its files is trusted.
    WriteHostFile(Host("sub") + "/late.tmp", "late");
    movedOn += std::chrono::steady_clock::duration(std::chrono::milliseconds(1100)).count();

    auto listing = Open(parent + "\\sub", FindDetail::Sizes);
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> names;
    FindData entry;
    while (listing->Next(entry)) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.tmp", "late.tmp"}));
    EXPECT_EQ(listing->DeleteEntry("a.tmp"), kErrorSuccess);
    EXPECT_EQ(listing->DeleteEntry("late.tmp"), kErrorSuccess);
    EXPECT_FALSE(HostExists(Host("sub") + "/late.tmp"));
    listing.reset();
    EXPECT_TRUE(files.SettleDeletionsAhead().empty());
}

TEST_F(DeleteAheadTest, AFolderSwappedForALinkLosesNothing) {
    WriteHostFile(outside.path() + "/victim/a.tmp", "keep me");
    WriteHostFile(Host("swapped/a.tmp"), "x");
    WriteHostFile(Host("marker/a.tmp"), "x");
    auto parentListing = Open(parent, FindDetail::Names);
    // Between the parent's listing and the request, the subfolder became a link elsewhere.
    fs::rename(Host("swapped"), Host("moved"));
    fs::create_directory_symlink(outside.path() + "/victim", Host("swapped"));

    files.ListSoon(parent + "\\swapped", FindDetail::Sizes, EndsInTmp);
    files.ListSoon(parent + "\\marker", FindDetail::Sizes, EndsInTmp);
    WaitUntilGone(Host("marker/a.tmp"));
    EXPECT_TRUE(HostExists(outside.path() + "/victim/a.tmp"));
    EXPECT_TRUE(HostExists(Host("moved/a.tmp")));
    const std::vector<DeletedAhead> unclaimed = files.SettleDeletionsAhead();
    ASSERT_EQ(unclaimed.size(), 1u);
    EXPECT_EQ(unclaimed[0].path, parent + "\\marker\\a.tmp");
}

TEST_F(DeleteAheadTest, NothingGoesAheadOfAFolderWithoutAnOpenParentListing) {
    WriteHostFile(Host("sub/a.tmp"), "x");
    WriteHostFile(Host("marker/a.tmp"), "x");
    files.ListSoon(parent + "\\sub", FindDetail::Sizes, EndsInTmp);
    auto parentListing = Open(parent, FindDetail::Names);
    files.ListSoon(parent + "\\marker", FindDetail::Sizes, EndsInTmp);
    WaitUntilGone(Host("marker/a.tmp"));
    EXPECT_TRUE(HostExists(Host("sub/a.tmp")));
    EXPECT_EQ(files.SettleDeletionsAhead().size(), 1u);
}

}  // namespace
}  // namespace kw::platform
