#include "deletion/FolderSize.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPrefix.h"

namespace kw {
namespace {

using test::TestPrefix;

class FolderSizeTest : public testing::Test {
  protected:
    TestPrefix prefix;
    Session& ctx = prefix.session();
    const std::string root = "C:\\users\\tester\\Temp";

    void SetUp() override {
        prefix.WriteFile(root + "\\a.bin", std::string(10, 'a'));
        prefix.WriteFile(root + "\\Desktop.ini", std::string(1, 'd'));
        prefix.WriteFile(root + "\\sub\\b.bin", std::string(20, 'b'));
        prefix.WriteFile(root + "\\sub\\index.dat", std::string(2, 'i'));
        prefix.WriteFile(root + "\\sub\\INDEX.DAT", std::string(3, 'I'));
        prefix.WriteFile(root + "\\sub\\sub2\\c.bin", std::string(30, 'c'));
        prefix.MakeFolder(root + "\\onlyempty\\inner");
        // A link to a big file outside is measured as the link, never as its target.
        test::WriteHostFile(prefix.root() + "/big", std::string(100000, 'x'));
        std::filesystem::create_symlink(prefix.root() + "/big", prefix.Host(root + "\\link"));
        std::filesystem::create_directory_symlink(prefix.root(),
                                                  prefix.Host(root + "\\sub\\rootlink"));
    }
};

// A link holds no file data of its own: like a Windows link it measures 0 bytes.
TEST_F(FolderSizeTest, SizeOfTheFolderAloneOrTheWholeTree) {
    EXPECT_EQ(GetFolderSize(ctx, root, false), 11);
    EXPECT_EQ(GetFolderSize(ctx, root + "\\", true), 66);
    EXPECT_EQ(GetFolderSize(ctx, root + "\\onlyempty", true), 0);
}

TEST_F(FolderSizeTest, UnknownFoldersMeasureNothing) {
    for (const char* folder : {"", "\\", "C:\\nowhere"}) {
        EXPECT_EQ(GetFolderSize(ctx, folder, true), 0) << folder;
        EXPECT_FALSE(FolderHasEntries(ctx, folder)) << folder;
        EXPECT_EQ(CountFiles(ctx, folder, ""), 0) << folder;
    }
}

TEST_F(FolderSizeTest, FolderWithOnlyAnEmptySubfolderHasEntriesButNoFiles) {
    EXPECT_TRUE(FolderHasEntries(ctx, root + "\\onlyempty"));
    EXPECT_FALSE(FolderHasEntries(ctx, root + "\\onlyempty\\inner"));
    EXPECT_EQ(CountFiles(ctx, root + "\\onlyempty", ""), 0);
}

TEST_F(FolderSizeTest, CountFilesLeavesOutANameInAnyCase) {
    EXPECT_EQ(CountFiles(ctx, root, ""), 3);  // a.bin, Desktop.ini, link
    EXPECT_EQ(CountFiles(ctx, root, "desktop.INI"), 2);
}

TEST_F(FolderSizeTest, CountFilesRecursiveLeavesOutOnlyTheExactName) {
    double counter = 1;  // the caller's counter runs on
    CountFilesRecursive(ctx, root, "index.dat", counter);
    // a.bin, Desktop.ini, link, b.bin, INDEX.DAT, rootlink, c.bin
    EXPECT_EQ(counter, 8);
}

}  // namespace
}  // namespace kw
