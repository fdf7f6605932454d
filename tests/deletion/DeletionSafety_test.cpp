#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "DeletionFixture.h"
#include "deletion/DeleteFiles.h"
#include "deletion/DeletionMethods.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using test::HostExists;
using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kLongAgo = kNow - 30 * 86400;

/// Runs `swap` once, right before the engine first lists or looks at `trigger`: what another
/// user's program could do to a folder it owns in a shared temp folder at the worst moment.
class SwappingFileSystem : public test::RecordingFileSystem {
  public:
    using RecordingFileSystem::RecordingFileSystem;
    std::string trigger;
    std::function<void()> swap;

    std::unique_ptr<platform::DirectoryListing> List(std::string_view folder,
                                                     platform::FindDetail detail,
                                                     platform::WinError& error) override {
        SwapAt(folder);
        return RecordingFileSystem::List(folder, detail, error);
    }
    std::optional<platform::FindData> Stat(std::string_view path) override {
        SwapAt(path);
        return RecordingFileSystem::Stat(path);
    }

  private:
    void SwapAt(std::string_view path) {
        if (!swap || path != trigger) return;
        auto once = std::move(swap);
        swap = nullptr;
        once();
    }
};

// A folder of the temp folder is replaced by a link to a folder outside while it is being
// emptied. Whatever the method, nothing outside may be touched.
class SwappedFolderTest : public testing::TestWithParam<int> {
  protected:
    test::TestPrefix prefix;
    SwappingFileSystem files{prefix.platform().files()};
    test::FixedClock clock;
    std::unique_ptr<Session> ctx = prefix.SessionWith({.files = &files, .clock = &clock});
    TempDir outside;
    const std::string temp = "C:\\users\\tester\\Temp";

    void SetUp() override {
        clock.now = kNow;
        ctx->run.method = static_cast<DeletionMethod>(GetParam());
    }
    std::string Host(const std::string& windowsPath) const { return prefix.Host(windowsPath); }
    // Moves the folder away and puts a link to `outside` in its place.
    std::function<void()> SwapForLink(const std::string& windowsFolder) {
        return [this, host = Host(windowsFolder)] {
            fs::rename(host, host + ".moved");
            fs::create_directory_symlink(outside.path(), host);
        };
    }
};

TEST_P(SwappedFolderTest, AFolderAboveTheOneBeingListedLeadsNowhereElse) {
    prefix.WriteFile(temp + "\\dir\\sub\\deeper\\mine.txt", "temp");
    WriteHostFile(outside / "deeper/precious.txt", "precious");
    files.trigger = temp + "\\dir\\sub\\deeper";
    files.swap = SwapForLink(temp + "\\dir\\sub");

    DeleteFiles(*ctx, {.folder = temp, .withSubfolders = true, .deleteEmptySubfolders = true});

    EXPECT_EQ(ReadHostFile(outside / "deeper/precious.txt"), "precious");
    EXPECT_FALSE(HostExists(Host(temp + "\\dir\\sub.moved\\deeper\\mine.txt")))
        << "the folder that was listed is emptied";
}

TEST_P(SwappedFolderTest, TheFolderOfAFileBeingDeletedLeadsNowhereElse) {
    const std::string file = temp + "\\dir\\secret.txt";
    prefix.WriteFile(file, "temp");
    WriteHostFile(outside / "secret.txt", "precious");
    test::SetHostWriteTime(Host(file), kLongAgo);
    test::SetHostWriteTime(outside / "secret.txt", kLongAgo);
    files.trigger = file;
    files.swap = SwapForLink(temp + "\\dir");

    DeleteFiles(*ctx, {.folder = temp + "\\dir", .fileAgeDays = 7});

    EXPECT_EQ(ReadHostFile(outside / "secret.txt"), "precious");
    EXPECT_FALSE(HostExists(Host(temp + "\\dir.moved\\secret.txt")));
}

// Paths below a listed folder lead through the open folder, yet the protected-folder test still
// sees the host path that the user's home folder has.
TEST(DeletionSafetyTest, TheHomeFolderMetInsideTheTreeIsNotEmptied) {
    test::TestPrefix prefix;
    const std::string temp = "C:\\users\\tester\\Temp";
    prefix.hostEnvironment()["HOME"] = prefix.Host(temp + "\\home");
    prefix.WriteFile(temp + "\\home\\.bashrc", "settings");
    prefix.WriteFile(temp + "\\old.tmp", "temp");
    auto ctx = prefix.SessionWith();

    EXPECT_EQ(
        DeleteFiles(*ctx, {.folder = temp, .withSubfolders = true, .deleteEmptySubfolders = true}),
        1);
    EXPECT_TRUE(prefix.Exists(temp + "\\home\\.bashrc"));
}

// A shared temp folder holds files of other users that anyone may write.
TEST(DeletionSafetyTest, AnotherUsersWritableFileIsNeverOverwritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    test::TestPrefix prefix;
    const std::string path = "C:\\users\\tester\\Temp\\shared.lock";
    prefix.WriteFile(path, "theirs");
    const std::string host = prefix.Host(path);
    ASSERT_EQ(::chown(host.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(host.c_str(), 0666), 0);
    auto ctx = prefix.SessionWith();
    ctx->run.method = DeletionMethod::Secure;

    EXPECT_FALSE(KillFile(*ctx, path));

    std::string contents;
    for (const auto& entry : fs::directory_iterator(prefix.Host("C:\\users\\tester\\Temp")))
        contents += ReadHostFile(entry.path());
    EXPECT_EQ(contents, "theirs");
    EXPECT_THAT(test::ErrorLogText(prefix),
                testing::HasSubstr("Fehler bei KillSecure - OpenFile: "));
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, SwappedFolderTest, testing::Values(1, 2, 3),
                         [](const auto& info) { return "Method" + std::to_string(info.param); });

}  // namespace
}  // namespace kw
