// The settings of the own folders: every element stays with its folder when folders are set,
// added, changed and removed.
#include "ownfolders/OwnFolderSettings.h"

#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

// Each test gets a fresh TestPrefix, whose session holds the configuration that Get and Set read
// and write under kSection.
class OwnFolderSettingsTest : public ::testing::Test {
  protected:
    Session& ctx() { return prefix.session(); }
    std::string Get(const char* key) { return GetConfig(ctx(), kSection, key); }
    void Set(const char* key, const char* value) { SetConfig(ctx(), kSection, key, value); }

    test::TestPrefix prefix;
};

// Only folders with a path are listed, so the four entries carry numbers 2, 4, 5 and 6, with the
// "||"-separated NextOwn paths counting on from 5. OwnFolderCount still counts all four fixed
// places plus the two further ones.
TEST_F(OwnFolderSettingsTest, FoldersAreNumberedOneToFourThenTheFurtherOnes) {
    Set("Own2", "C:\\b");
    Set("Own4", "C:\\d");
    Set("NextOwn", "C:\\e||C:\\f");
    const std::vector<OwnFolder> folders = ReadOwnFolders(ctx());
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0].number, 2);
    EXPECT_EQ(folders[2].number, 5);
    EXPECT_EQ(folders[3].path, "C:\\f");
    EXPECT_EQ(OwnFolderCount(ctx()), 6);
}

// The switch text grows as FlagsAfterAdd makes it grow. The filter list gains an empty element
// only when it already holds something.
TEST_F(OwnFolderSettingsTest, AFurtherFolderGetsAnEmptyFilterListAndBothSwitches) {
    Set("NextOwn", "");
    Set("OwnSubFolder", "1011");
    StoreFurtherOwnFolder(ctx(), "C:\\e");
    EXPECT_EQ(Get("NextOwn"), "C:\\e");
    EXPECT_EQ(Get("OwnSubFolder"), "10111|11111");
    EXPECT_EQ(Get("OwnFilter"), "") << "an empty filter setting stays empty";

    Set("OwnFilter", "*.tmp");
    StoreFurtherOwnFolder(ctx(), "C:\\f");
    EXPECT_EQ(Get("NextOwn"), "C:\\e||C:\\f");
    EXPECT_EQ(Get("OwnFilter"), "*.tmp||");
    EXPECT_EQ(Get("OwnSubFolder"), "101111|111111");
}

// OwnFilter and OwnSubFolder count from folder 1, but NextOwnOptions counts only from folder 5.
// Removing folders 5 and 6 therefore drops elements 5 and 6 of the first two, and positions 1 and
// 2 of "001", leaving "1".
TEST_F(OwnFolderSettingsTest, RemovingFurtherFoldersMovesTheLaterOnesUpWithAllTheyHave) {
    Set("Own1", "C:\\a");
    Set("NextOwn", "C:\\e||C:\\f||C:\\g");
    Set("OwnFilter", "*.a||||||||*.e||*.f||>*.g");
    Set("OwnSubFolder", "1111110|1111101");
    Set("NextOwnOptions", "001");
    StoreOwnFolderRemoval(ctx(), {5, 6});
    EXPECT_EQ(Get("NextOwn"), "C:\\g");
    EXPECT_EQ(Get("OwnFilter"), "*.a||||||||>*.g");
    EXPECT_EQ(Get("OwnSubFolder"), "11110|11111");
    EXPECT_EQ(Get("NextOwnOptions"), "1");
    EXPECT_EQ(Get("Own1"), "C:\\a");
}

// A fixed folder's filter element is emptied rather than dropped, so "*.c" stays third, and its
// switch position stays as well.
TEST_F(OwnFolderSettingsTest, RemovingAFixedFolderKeepsThePlacesOfTheOthersFilters) {
    Set("Own2", "C:\\b");
    Set("Own3", "C:\\c");
    Set("OwnFilter", "||*.b||*.c");
    Set("OwnSubFolder", "1011");
    StoreOwnFolderRemoval(ctx(), {2});
    EXPECT_EQ(Get("Own2"), "");
    EXPECT_EQ(Get("OwnFilter"), "||||*.c");
    EXPECT_EQ(Get("OwnSubFolder"), "1011");

    StoreOwnFolderRemoval(ctx(), {3});
    EXPECT_EQ(Get("OwnFilter"), "") << "no filter left clears the setting";
}

TEST_F(OwnFolderSettingsTest, RemovingEveryFurtherFolderClearsTheirSettings) {
    Set("NextOwn", "C:\\e||C:\\f");
    Set("NextOwnOptions", "11");
    StoreOwnFolderRemoval(ctx(), {5, 6});
    EXPECT_EQ(Get("NextOwn"), "");
    EXPECT_EQ(Get("NextOwnOptions"), "");
}

// Folder 6 is the second NextOwn path. Folder 9 does not exist, so that change leaves the setting
// as it was.
TEST_F(OwnFolderSettingsTest, ChangingAFolderKeepsItsPlace) {
    Set("NextOwn", "C:\\e||C:\\f");
    StoreChangedOwnFolder(ctx(), 6, "D:\\neu");
    EXPECT_EQ(Get("NextOwn"), "C:\\e||D:\\neu");
    StoreChangedOwnFolder(ctx(), 3, "C:\\drei");
    EXPECT_EQ(Get("Own3"), "C:\\drei");
    StoreChangedOwnFolder(ctx(), 9, "C:\\nine");
    EXPECT_EQ(Get("NextOwn"), "C:\\e||D:\\neu");
}

// The switch text ends as FlagsAfterSet would leave it: position 2 turned on in both parts.
// OwnFolderPath upper-cases the first character, a non-ASCII one too, and keeps the rest as
// written.
TEST_F(OwnFolderSettingsTest, SettingAFixedFolderTurnsItsSwitchesOn) {
    Set("OwnSubFolder", "0000");
    StoreOwnFolder(ctx(), 2, "C:\\b");
    EXPECT_EQ(Get("Own2"), "C:\\b");
    EXPECT_EQ(Get("OwnSubFolder"), "0100|1111");
    EXPECT_EQ(OwnFolderPath("c:\\daten"), "C:\\daten");
    EXPECT_EQ(OwnFolderPath("ä\\x"), "Ä\\x");
}

}  // namespace
}  // namespace kw
