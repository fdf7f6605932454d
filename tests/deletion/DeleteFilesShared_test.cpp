// A folder that all users share (sticky and writable by all, as /tmp) keeps what is not the
// running user's to delete: other users' entries, what running programs use, what changed lately.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DeletionFixture.h"
#include "config/ConfigStore.h"
#include "deletion/DeleteFiles.h"
#include "platform/InUseChild.h"
#include "session/SharedFolderNotes.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using test::InUseChild;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr const char* kShared = "C:\\users\\tester\\Temp\\tmp";
constexpr std::int64_t kHour = 3600;
constexpr uid_t kNobody = 65534;

std::string In(const std::string& name) { return std::string(kShared) + "\\" + name; }

class DeleteFilesSharedTest : public testing::Test {
  protected:
    test::TestPrefix prefix;
    test::FixedClock clock;
    std::unique_ptr<Session> ctx = prefix.SessionWith({.clock = &clock});
    const std::int64_t realNow = ::time(nullptr);

    void SetUp() override {
        // The run takes place two days after the files were made: what they were made with is
        // old then, unless its write time says otherwise.
        clock.now = realNow + 48 * kHour;
        fs::create_directories(prefix.Host(kShared));
        ::chmod(prefix.Host(kShared).c_str(), 01777);
    }
    // A file last written `hoursAgo` before the run (negative: after it).
    void File(const std::string& windowsPath, double hoursAgo = 72) {
        prefix.WriteFile(windowsPath, "data");
        test::SetHostWriteTime(prefix.Host(windowsPath),
                               clock.now - static_cast<std::int64_t>(hoursAgo * kHour));
    }
    void Folder(const std::string& windowsPath) {
        fs::create_directories(prefix.Host(windowsPath));
    }
    void GiveToAnotherUser(const std::string& windowsPath) {
        if (fs::is_directory(prefix.Host(windowsPath)))
            for (const auto& entry : fs::recursive_directory_iterator(prefix.Host(windowsPath)))
                ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::lchown(prefix.Host(windowsPath).c_str(), kNobody, kNobody), 0);
    }
    double Empty(std::string_view folder = kShared) {
        return DeleteFiles(
            *ctx, {.folder = folder, .withSubfolders = true, .deleteEmptySubfolders = true});
    }
    std::string ToldAtTheEnd() {
        ctx->report.SetText("");
        TellSharedEntriesKept(*ctx);
        return ctx->report.Text();
    }
};

// The situation of a shared /tmp: only the old files of the user go, in preview and run alike,
// and the user is told what stayed and why.
TEST_F(DeleteFilesSharedTest, OnlyTheUsersOldUnusedEntriesGoAndTheRestIsTold) {
    const bool root = ::geteuid() == 0;
    File(In("old.tmp"));
    File(In("recent.tmp"), 2);
    File(In("project\\old.o"));
    File(In("project\\recent.o"), 1);
    File(In("build\\main.o"));
    File(In("mapped.so"));
    if (root) {
        File(In("theirs\\notes.txt"));
        File(In("their.tmp"));
        GiveToAnotherUser(In("theirs"));
        GiveToAnotherUser(In("their.tmp"));
    }
    const std::string socketPath = prefix.Host(In("app.sock"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    test::SetHostWriteTime(socketPath, clock.now - 72 * kHour);
    InUseChild worker(prefix.Host(In("build")), InUseChild::Use::WorkIn);
    InUseChild mapper(prefix.Host(In("mapped.so")), InUseChild::Use::Map);
    ASSERT_TRUE(worker.IsHolding() && mapper.IsHolding());
    // Changing them made the folders recent; as made long ago, they are old again.
    for (const char* folder : {"project", "build"})
        test::SetHostWriteTime(prefix.Host(In(folder)), clock.now - 72 * kHour);

    ctx->run.preview = true;
    EXPECT_EQ(Empty(), 2) << "the preview lists what the run deletes, no more";
    ASSERT_EQ(ctx->preview.Groups().size(), 1u);
    EXPECT_THAT(ctx->preview.Groups()[0].entries,
                UnorderedElementsAre(In("old.tmp"), In("project\\old.o")));
    ctx->preview.Clear();
    ctx->run.sharedKept = {};

    ctx->run.preview = false;
    EXPECT_EQ(Empty(), 2);
    EXPECT_FALSE(prefix.Exists(In("old.tmp")));
    EXPECT_FALSE(prefix.Exists(In("project\\old.o")));
    for (const char* kept : {"recent.tmp", "project\\recent.o", "build\\main.o", "mapped.so"})
        EXPECT_TRUE(prefix.Exists(In(kept))) << kept;
    if (root) {
        EXPECT_TRUE(prefix.Exists(In("theirs\\notes.txt")));
        EXPECT_TRUE(prefix.Exists(In("their.tmp")));
    }
    EXPECT_TRUE(fs::is_socket(socketPath));
    ::close(sock);

    const std::string told = ToldAtTheEnd();
    const std::string others = root ? "2 anderer Benutzer, " : "";
    const std::string total = root ? "6" : "4";
    EXPECT_THAT(told, HasSubstr("Im gemeinsamen Ordner " + std::string(kShared) + " blieben " +
                                total + " Einträge (" + others +
                                "2 von laufenden Programmen benutzt, 2 in den letzten 24 "
                                "Stunden geändert)"));
    EXPECT_THAT(test::ErrorLogText(prefix), HasSubstr("Info: DeleteFiles - " + told.substr(0, 40)));
    EXPECT_EQ(ToldAtTheEnd(), "") << "told once per run";
}

TEST_F(DeleteFilesSharedTest, TheAgeSettingDecidesWhatIsRecentAndZeroTurnsItOff) {
    File(In("six-hours.tmp"), 6);
    File(In("two-hours.tmp"), 2);
    ASSERT_EQ(SetConfig(*ctx, kSection, "SharedTempMinAge", "4"), 0);
    EXPECT_EQ(Empty(), 1);
    EXPECT_TRUE(prefix.Exists(In("two-hours.tmp")));
    EXPECT_THAT(ToldAtTheEnd(), HasSubstr("1 in den letzten 4 Stunden geändert"));

    ASSERT_EQ(SetConfig(*ctx, kSection, "SharedTempMinAge", "0"), 0);
    EXPECT_EQ(Empty(), 1);
    EXPECT_FALSE(prefix.Exists(In("two-hours.tmp")));
    EXPECT_EQ(ToldAtTheEnd(), "");
}

TEST_F(DeleteFilesSharedTest, AFolderThatIsTheUsersAloneIsEmptiedAsAnyOther) {
    for (const auto& [folder, mode, shared] :
         {std::tuple{In("mine"), 0700, false}, std::tuple{In("open"), 0777, true}}) {
        SCOPED_TRACE(folder);
        File(folder + "\\fresh.tmp", 1);
        ::chmod(prefix.Host(folder).c_str(), static_cast<mode_t>(mode));
        EXPECT_EQ(Empty(folder), shared ? 0 : 1);
        EXPECT_EQ(prefix.Exists(folder + "\\fresh.tmp"), shared);
    }
    // The user's own temp folder of a prefix is no shared folder.
    File("C:\\users\\tester\\Temp\\fresh.tmp", 1);
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = "C:\\users\\tester\\Temp"}), 1);
}

TEST_F(DeleteFilesSharedTest, AnotherUsersFolderIsNeitherEnteredNorCountedNorRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    File(In("theirs\\deep\\a.tmp"));
    GiveToAnotherUser(In("theirs"));
    test::SetHostWriteTime(prefix.Host(In("theirs")), clock.now - 72 * kHour);
    DeletionTally tally;
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = kShared, .withSubfolders = true}, &tally), 0);
    EXPECT_EQ(tally.bytesBefore, 0) << "not counted";
    // Named as the folder to empty, it stays too; its contents go only where they are the
    // user's, which none is.
    EXPECT_EQ(DeleteFiles(*ctx, {.folder = In("theirs"),
                                 .withSubfolders = true,
                                 .deleteEmptySubfolders = true,
                                 .deleteStartFolder = true}),
              0);
    EXPECT_TRUE(prefix.Exists(In("theirs\\deep\\a.tmp")));
}

}  // namespace
}  // namespace kw
