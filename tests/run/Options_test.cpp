/*
 * Tests saving and restoring the box choice. GetParams joins the codes of ticked boxes with
 * slashes. Save_Options writes them to "Options" between slashes, writes the "PlugIns" setting,
 * and returns a settings fingerprint. ReadOptions builds the fingerprint from the stored settings,
 * and OptionsFingerprint builds it from the present state; a difference between the two means
 * changed settings. SetOptions ticks boxes back from "Options", or from the command line when its
 * second argument is true.
 */
#include "run/Options.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "config/ConfigStore.h"
#include "run/Choice.h"
#include "run/CommandLine.h"

namespace kw::test {
namespace {

// ReadOptions fills the fingerprint through its reference argument, from what is stored now.
std::string StoredFingerprint(Context& ctx) {
    std::string fingerprint;
    ReadOptions(ctx, fingerprint);
    return fingerprint;
}

// The stored forms keep their mixed case ("Recycle", "STmp"). With clearAll and false, "ALL/"
// leads the list; with true, only "All" is returned.
TEST_F(RunTest, GetParamsWritesTheStoredForms) {
    SetTick(ctx(), ie, 1, true);
    SetTick(ctx(), ie, 3, true);
    SetTick(ctx(), windows, 1, true);
    SetTick(ctx(), windows, 3, true);
    SetTick(ctx(), office, 1, true);
    EXPECT_EQ(GetParams(ctx(), false), "IECO/IEV/Recycle/STmp/Access");
    SetClearAll(ctx(), true);
    EXPECT_EQ(GetParams(ctx(), false), "ALL/IECO/IEV/Recycle/STmp/Access");
    EXPECT_EQ(GetParams(ctx(), true), "All");
}

// The two ticked further own boxes give "NOWN" once and the two ticked plug-ins give "PLI" once.
// PLI drops out when plugInsActive is false.
TEST_F(RunTest, GetParamsNamesFurtherOwnFoldersAndActivePlugInsOnce) {
    ctx().actions.AddBox(own, 5).ticked = true;
    ctx().actions.AddBox(own, 5).ticked = true;
    AddPlugIn("Eins", 9, true);
    AddPlugIn("Zwei", 9, true);
    EXPECT_EQ(GetParams(ctx(), false), "NOWN/PLI");
    ctx().actions.plugInsActive = false;
    EXPECT_EQ(GetParams(ctx(), false), "NOWN");
}

// With the system temp the same, Win 3 is unavailable, and its tick is not stored.
TEST_F(RunTest, SystemTempIsNotStoredWhenItDoesNotDiffer) {
    BuildWindow(false);
    ctx().actions.Box(windows, 3)->ticked = true;
    EXPECT_EQ(GetParams(ctx(), false), "");
}

// Saving returns 0 and writes the four codes. The returned fingerprint, the stored one and the
// present one must all agree. A rebuilt window then gets exactly those ticks back.
TEST_F(RunTest, SavedChoiceComesBackAndTheFingerprintsAgree) {
    SetTick(ctx(), ie, 2, true);
    SetTick(ctx(), windows, 8, true);
    SetTick(ctx(), office, 3, true);
    SetTick(ctx(), office, 7, true);
    ctx().logs.runLog = true;
    ctx().cleaning.noDeleteLowTemp = true;
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/IECA/FPC/FP/LU/");
    EXPECT_EQ(settings, StoredFingerprint(ctx()));
    EXPECT_EQ(OptionsFingerprint(ctx()), StoredFingerprint(ctx()));

    BuildWindow(true);
    SetOptions(ctx(), false);
    EXPECT_TRUE(Ticked(ie, 2));
    EXPECT_TRUE(Ticked(windows, 8));
    EXPECT_TRUE(Ticked(office, 3));
    EXPECT_TRUE(Ticked(office, 7));
    EXPECT_FALSE(Ticked(office, 1));
    EXPECT_EQ(GetParams(ctx(), false), "IECA/FPC/FP/LU");
}

// A fresh install has an empty stored fingerprint against "000000000", so the first exit counts
// the settings as changed.
TEST_F(RunTest, FirstExitAfterInstallingSeesChangedSettings) {
    EXPECT_EQ(StoredFingerprint(ctx()), "");
    EXPECT_EQ(OptionsFingerprint(ctx()), "000000000");
    EXPECT_NE(OptionsFingerprint(ctx()), StoredFingerprint(ctx()));
}

// With nothing ticked, the earlier "/IECO/" is replaced by an empty value, not kept.
TEST_F(RunTest, NothingChosenStoresAnEmptyChoice) {
    SetConfig(ctx(), kSection, "Options", "/IECO/");
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "");
    EXPECT_TRUE(settings.starts_with("0")) << "the fingerprint starts with NextOwnOptions";
}

// Only with clearAll does "ALL" lead the stored text, and restoring it sets clearAll again along
// with the WP tick.
TEST_F(RunTest, OnlyAllesLoeschenStoresAllFirst) {
    SetTick(ctx(), progs, 2, true);
    SetClearAll(ctx(), true);
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "Options"), "/ALL/WP/");
    BuildWindow(true);
    SetOptions(ctx(), false);
    EXPECT_TRUE(ctx().actions.clearAll);
    EXPECT_TRUE(Ticked(progs, 2));
}

// Entries are "name|tick" joined by "||", sorted by byte value, so "Zip" comes before "winamp".
// "&&" in a caption is stored as "&".
TEST_F(RunTest, PlugInChoiceIsStoredSortedWithSingleAmpersands) {
    AddPlugIn("winamp", 9, true);
    AddPlugIn("Paint && Co", 9, false);
    AddPlugIn("Zip", 9, true);
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "PlugIns"), "Paint & Co|0||Zip|1||winamp|1");
    EXPECT_EQ(OptionsFingerprint(ctx()), StoredFingerprint(ctx()));
}

// With no further own boxes, the stored "101" is left as it was instead of being cleared.
TEST_F(RunTest, StoredChoicesOfMissingSubsystemsAreKept) {
    SetConfig(ctx(), kSection, "NextOwnOptions", "101");
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "NextOwnOptions"), "101");
}

// Recycle is skipped under the recycle-bin method, and Own1 is skipped without a folder. STmp is
// ticked because the fixture's system temp differs. NOWN and PLI find no boxes.
TEST_F(RunTest, SetOptionsTicksOnlyAvailableBoxes) {
    SetConfig(ctx(), kSection, "Options", "/Recycle/Own1/Own2/STmp/NOWN/PLI/");
    SetOwnFolder(2, "C:\\Daten");
    ctx().run.method = DeletionMethod::RecycleBin;
    SetOptions(ctx(), false);
    EXPECT_FALSE(Ticked(windows, 1)) << "never with the recycle method";
    EXPECT_FALSE(Ticked(own, 1)) << "own folder 1 has no folder";
    EXPECT_TRUE(Ticked(own, 2));
    EXPECT_TRUE(Ticked(windows, 3));
}

// With shift held, the command line replaces the saved choice. When it contains /INI, the saved
// "/IECO/" is used instead and "/IEV" is ignored.
TEST_F(RunTest, SetOptionsTakesTheCommandLineWhenShiftWasHeld) {
    SetConfig(ctx(), kSection, "Options", "/IECO/");
    ctx().commandLine = "/IEV /OPCO";
    SetOptions(ctx(), true);
    EXPECT_TRUE(Ticked(ie, 3));
    EXPECT_TRUE(Ticked(opera, 1));
    EXPECT_FALSE(Ticked(ie, 1));

    BuildWindow(true);
    ctx().commandLine = "/IEV /INI";
    SetOptions(ctx(), true);
    EXPECT_TRUE(Ticked(ie, 1));
    EXPECT_FALSE(Ticked(ie, 3));
}

}  // namespace
}  // namespace kw::test
