/*
 * Tests of how ticking boxes drives the category list and the options. They cover the colours,
 * Select All and Select None, "Alles löschen", the recycle-bin method and the index.dat option.
 * Each test works on the RunTest fixture's context through its helpers (SetTick, Ticked,
 * SetOwnFolder, AddPlugIn, CleanerOf). Several tests also check the report box text, which each
 * choice replaces with its own message.
 */
#include "run/Choice.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "config/ConfigStore.h"
#include "run/CommandLine.h"
#include "run/OptionMenus.h"

namespace kw::test {
namespace {

// Colour for a category id, not for a position in the list.
ListColour ColourOf(Context& ctx, int category) { return GetCategoryColor(ctx, category); }

// For category 2 (opera here), no tick gives WindowText, some ticks give Blue, and all five boxes
// ticked gives Red.
TEST_F(RunTest, CategoryColoursFollowTheTicks) {
    EXPECT_EQ(ColourOf(ctx(), 2), ListColour::WindowText);
    SetTick(ctx(), opera, 1, true);
    EXPECT_EQ(ColourOf(ctx(), 2), ListColour::Blue);
    for (int i = 2; i <= 5; ++i) SetTick(ctx(), opera, i, true);
    EXPECT_EQ(ColourOf(ctx(), 2), ListColour::Red);
    // The list follows a click at once.
    EXPECT_EQ(ctx().actions.categoryList[1].colour, ListColour::Red);
}

// Windows box 3 is hidden after BuildWindow(false). Select All leaves it out, yet the category
// still turns Red, and the parameter string carries no STmp code.
TEST_F(RunTest, SelectAllTurnsWindowsRedWithoutTheHiddenSystemTempBox) {
    BuildWindow(false);
    SelectAll(ctx());
    EXPECT_FALSE(ctx().actions.Box(windows, 3)->visible);
    EXPECT_EQ(ColourOf(ctx(), 4), ListColour::Red);
    EXPECT_EQ(GetParams(ctx(), false).find("STmp"), std::string::npos);
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(126));
    EXPECT_TRUE(ctx().menu.indexDat) << "ie(6) takes the index.dat option with it";
}

// Select None also clears "Alles löschen" and the index.dat option, and sets every list entry back
// to WindowText.
TEST_F(RunTest, SelectNoneUnticksEverythingAndAllesLoeschen) {
    SelectAll(ctx());
    SetClearAll(ctx(), true);
    SelectNone(ctx());
    for (const CategoryEntry& entry : ctx().actions.categoryList)
        EXPECT_EQ(entry.colour, ListColour::WindowText) << entry.text;
    EXPECT_FALSE(ctx().actions.clearAll);
    EXPECT_FALSE(ctx().menu.indexDat);
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(127));
}

// Box 1 has no folder and is not ticked by Select All, so the category stays WindowText. Once box
// 2 has a folder and is ticked, the category turns Red.
TEST_F(RunTest, OwnFoldersWithoutAFolderKeepTheWindowTextColour) {
    SelectAll(ctx());
    EXPECT_FALSE(Ticked(own, 1));
    EXPECT_EQ(ColourOf(ctx(), 5), ListColour::WindowText);
    SetOwnFolder(2, "C:\\Daten");
    SetTick(ctx(), own, 2, true);
    EXPECT_EQ(ColourOf(ctx(), 5), ListColour::Red);
}

// The tick is refused with a message. The message must have its $Enter$ placeholder replaced.
TEST_F(RunTest, RecycleBinIsNeverTickedWithTheRecycleMethod) {
    ctx().run.method = DeletionMethod::RecycleBin;
    SetTick(ctx(), windows, 1, true);
    EXPECT_FALSE(Ticked(windows, 1));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].title, " Kehrwisch");
    EXPECT_EQ(ui().messages[0].text.find("$Enter$"), std::string::npos);
}

// Mode 2 is the recycle-bin method. Choosing it unticks the recycle-bin box and writes "2" to
// ClearMode at once.
TEST_F(RunTest, ChoosingTheRecycleMethodUnticksTheRecycleBinAndStoresAtOnce) {
    SetTick(ctx(), windows, 1, true);
    ChooseClearMode(ctx(), 2);
    EXPECT_FALSE(Ticked(windows, 1));
    EXPECT_EQ(ctx().run.method, DeletionMethod::RecycleBin);
    EXPECT_EQ(GetConfig(ctx(), kSection, "ClearMode"), "2");
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(144));
}

// Position 0 is Internet Explorer. A toggle on a fully ticked category unticks all six boxes, box
// 6 and the index.dat option with them.
TEST_F(RunTest, DoubleClickOnInternetExplorerUnticksItAndTheIndexDatOption) {
    SelectAll(ctx());
    ToggleCategory(ctx(), 0);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Ticked(ie, i)) << i;
    EXPECT_FALSE(ctx().menu.indexDat);
    EXPECT_EQ(ctx().report.Text(), "Alle Löschaktionen für Internet Explorer abgewählt");
}

// Position 3 is Windows with its eleven boxes. The first toggle ticks all of them, the second
// unticks them.
TEST_F(RunTest, DoubleClickOnWindowsFollowsWin2) {
    ToggleCategory(ctx(), 3);
    for (int i = 1; i <= 11; ++i) EXPECT_TRUE(Ticked(windows, i)) << i;
    EXPECT_EQ(ctx().actions.categoryList[3].colour, ListColour::Red);
    ToggleCategory(ctx(), 3);
    EXPECT_FALSE(Ticked(windows, 1));
}

// With two groups, the list has ten entries and no ungrouped plug-in entry. Position 8 shows
// "Browser", which maps to category 10. Toggling it ticks only the plug-in in that group, and the
// "Spiele" entry at 9 stays WindowText.
TEST_F(RunTest, OnlyGroupedPlugInsRemoveTheUngroupedCategory) {
    ctx().actions.plugInGroups = {"Browser", "Spiele"};
    AddPlugIn("Firefox-Extras", 10);
    AddPlugIn("Solitaire", 11);
    FillListbox(ctx(), true);
    const auto& list = ctx().actions.categoryList;
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[8].text, "Browser");
    EXPECT_EQ(CategoryAtPosition(ctx().actions, 8), 10);
    ToggleCategory(ctx(), 8);
    EXPECT_TRUE(Ticked(plugIns, 1));
    EXPECT_FALSE(Ticked(plugIns, 2));
    EXPECT_EQ(list[8].colour, ListColour::Red);
    EXPECT_EQ(list[9].colour, ListColour::WindowText);
}

// "Alles löschen" disables the boxes but keeps their ticks, so turning it off restores the earlier
// choice.
TEST_F(RunTest, AllesLoeschenGreysTheBoxesAndKeepsTheirTicks) {
    SetTick(ctx(), ie, 1, true);
    SetClearAll(ctx(), true);
    EXPECT_FALSE(ctx().actions.Box(ie, 1)->enabled);
    EXPECT_TRUE(Ticked(ie, 1));
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(150));
    SetClearAll(ctx(), false);
    EXPECT_TRUE(ctx().actions.Box(ie, 1)->enabled);
}

// The netscape cleaner's allowClearAll flag vetoes "Alles löschen" for every box, IE included.
// Once the flag is true, the same call succeeds.
TEST_F(RunTest, ACleanerCanKeepAllesLoeschenUnticked) {
    CleanerOf(netscape).allowClearAll = false;
    SetClearAll(ctx(), true);
    EXPECT_FALSE(ctx().actions.clearAll);
    EXPECT_TRUE(ctx().actions.Box(ie, 1)->enabled);

    CleanerOf(netscape).allowClearAll = true;
    SetClearAll(ctx(), true);
    EXPECT_TRUE(ctx().actions.clearAll);
    EXPECT_FALSE(ctx().actions.Box(ie, 1)->enabled);
}

// The index.dat box made unavailable stands for missing admin rights. The tick and the option are
// both refused, with one message.
TEST_F(RunTest, IndexDatOptionNeedsAdminRights) {
    ctx().actions.Box(ie, 6)->SetAvailable(false);
    SetTick(ctx(), ie, 6, true);
    EXPECT_FALSE(Ticked(ie, 6));
    EXPECT_FALSE(ctx().menu.indexDat);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].title, "Kehrwisch");
}

// Ticking box 6 turns the option on, and turning the option off unticks box 6.
TEST_F(RunTest, IndexDatBoxAndOptionAreOne) {
    SetTick(ctx(), ie, 6, true);
    EXPECT_TRUE(ctx().menu.indexDat);
    ToggleIndexDat(ctx());
    EXPECT_FALSE(Ticked(ie, 6));
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(136));
}

}  // namespace
}  // namespace kw::test
