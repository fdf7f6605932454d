// The own folders in the main window's model: setting folders with the chooser and the
// confirmation, removing them with everything that belongs to them, and the blue marks.
#include "run/OwnFolders.h"

#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "run/RunFixture.h"

namespace kw::test {
namespace {

// Own(n) dereferences the box without a check, so n must name an existing own box.
class OwnFoldersTest : public RunTest {
  protected:
    std::string Get(const char* key) { return GetConfig(ctx(), kSection, key); }
    void Set(const char* key, const char* value) { SetConfig(ctx(), kSection, key, value); }
    ActionBox& Own(int n) { return *ctx().actions.Box(own, n); }
};

// An empty Own1 leaves box 1 unavailable. NextOwn's two "||"-separated folders become boxes 5 and
// 6, ticked by the digits of NextOwnOptions. OwnFilter splits into five fields, and only the fifth
// is set, so box 5 is highlighted and the filter asterisk is shown.
TEST_F(OwnFoldersTest, BoxesFollowTheSettings) {
    Set("Own2", "C:\\b");
    Set("NextOwn", "C:\\e||D:\\f");
    Set("NextOwnOptions", "01");
    Set("OwnFilter", "||||||||*.tmp");
    SetOwnCheckBoxes(ctx());
    EXPECT_FALSE(Own(1).available);
    EXPECT_TRUE(Own(2).available);
    EXPECT_EQ(Own(2).tooltip, "C:\\b");
    ASSERT_EQ(ctx().actions.Count(own), 6);
    EXPECT_FALSE(Own(5).ticked);
    EXPECT_TRUE(Own(6).ticked);
    EXPECT_EQ(Own(6).caption, "D:\\f");
    EXPECT_TRUE(Own(5).highlighted);
    EXPECT_FALSE(Own(6).highlighted);
    EXPECT_TRUE(ctx().actions.asterisks.ownFilter);
}

// The folder is stored with an upper-case drive ("C:\erster"), but the question and the report
// show it as chosen. Once Own1 to Own4 are taken, a folder goes to NextOwn as box 5, and
// OwnSubFolder grows from "1011" to "10111|11111". A "No" answer or an empty chooser result
// changes nothing.
TEST_F(OwnFoldersTest, AddingFillsTheFirstFreeFolderThenAddsFurtherOnes) {
    SetOwnCheckBoxes(ctx());
    ui().folders = {"c:\\erster"};
    ui().answers = {Answer::Yes};
    AddOwnFolder(ctx(), "");
    EXPECT_EQ(Get("Own1"), "C:\\erster");
    EXPECT_TRUE(Own(1).ticked && Own(1).available);
    EXPECT_EQ(ui().questions.at(0),
              "Achtung: Beim Löschen werden alle Dateien im Ordner\r\nc:\\erster\r\ngelöscht "
              "!\r\n\r\nSoll dieser Ordner als 'Eigener Ordner 1' festgelegt werden ?");
    EXPECT_EQ(ctx().report.Text(), "Eigener Ordner 1: c:\\erster");

    for (int n = 2; n <= 4; ++n) Set(("Own" + std::to_string(n)).c_str(), "C:\\x");
    Set("OwnSubFolder", "1011");
    SetOwnCheckBoxes(ctx());
    ui().answers = {Answer::No};
    AddOwnFolder(ctx(), "C:\\nein");
    EXPECT_EQ(ctx().actions.Count(own), 4) << "No changes nothing";
    ui().answers = {Answer::Yes};
    AddOwnFolder(ctx(), "C:\\fuenf");
    ASSERT_EQ(ctx().actions.Count(own), 5);
    EXPECT_TRUE(Own(5).ticked);
    EXPECT_EQ(Get("NextOwn"), "C:\\fuenf");
    EXPECT_EQ(Get("OwnSubFolder"), "10111|11111");
    ui().folders = {""};
    AddOwnFolder(ctx(), "");
    EXPECT_EQ(ctx().actions.Count(own), 5) << "a cancelled chooser changes nothing";
}

// Box 2 keeps its slot but loses its folder, tick and tooltip. Boxes 5 and 6 are removed, so C:\g
// moves to 5 with its unsaved tick and its filter highlight. OwnFilter "||*.b||||||*.e||*.f||>*.g"
// becomes "||||||||>*.g", and NextOwnOptions keeps only the third digit. The own category is then
// shown.
TEST_F(OwnFoldersTest, RemovingFurtherFoldersLeavesTheLaterOneWithAllItHas) {
    Set("Own2", "C:\\b");
    Set("NextOwn", "C:\\e||C:\\f||C:\\g");
    Set("NextOwnOptions", "110");
    Set("OwnFilter", "||*.b||||||*.e||*.f||>*.g");
    Set("OwnSubFolder", "1111110|1111101");
    SetOwnCheckBoxes(ctx());
    Own(7).ticked = true;  // ticked in the window, not stored yet
    RemoveOwnFolders(ctx(), {2, 5, 6});
    ASSERT_EQ(ctx().actions.Count(own), 5);
    EXPECT_EQ(Own(5).tooltip, "C:\\g");
    EXPECT_TRUE(Own(5).ticked);
    EXPECT_TRUE(Own(5).highlighted);
    EXPECT_FALSE(Own(2).available || Own(2).ticked);
    EXPECT_EQ(Own(2).tooltip, "");
    EXPECT_EQ(Get("OwnFilter"), "||||||||>*.g");
    EXPECT_EQ(Get("OwnSubFolder"), "11110|11111");
    EXPECT_EQ(Get("NextOwnOptions"), "0");
    EXPECT_EQ(ctx().actions.shownCategory, ctx().actionTable.CategoryOf(own));
}

// A folder that differs only in case returns false without a question. A new folder, confirmed,
// replaces both the tooltip and the setting.
TEST_F(OwnFoldersTest, ChangingAFolderAsksFromItsPresentOne) {
    Set("NextOwn", "C:\\e");
    SetOwnCheckBoxes(ctx());
    ui().folders = {"c:\\E"};
    EXPECT_FALSE(ChangeOwnFolder(ctx(), 5)) << "the same folder in another case";
    ui().folders = {"D:\\neu"};
    ui().answers = {Answer::Yes};
    EXPECT_TRUE(ChangeOwnFolder(ctx(), 5));
    EXPECT_EQ(Own(5).tooltip, "D:\\neu");
    EXPECT_EQ(Get("NextOwn"), "D:\\neu");
}

// Only the folder leads to a question; the dropped file is skipped.
TEST_F(OwnFoldersTest, DroppedFoldersAreAddedAndDroppedFilesIgnored) {
    SetOwnCheckBoxes(ctx());
    prefix.WriteFile("C:\\drop\\file.txt");
    ui().answers = {Answer::Yes};
    AddDroppedOwnFolders(ctx(), {"C:\\drop\\file.txt", "C:\\drop"});
    EXPECT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(Get("Own1"), "C:\\drop");
}

}  // namespace
}  // namespace kw::test
