// The flag texts of "OwnSubFolder": what a run reads and what each change stores.
#include "ownfolders/OwnFlags.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// Each case gives a text, a folder number n and what a run should read. The part after "|" holds
// the second switch, and a missing second part reads as on; an empty text reads all on. Inside a
// non-empty part, a position past its end reads off: "1011" with n = 5 gives false, and "11|1"
// with n = 2 gives a false second switch.
TEST(OwnFlagsTest, ARunReadsTheSwitchesByPosition) {
    struct Case {
        const char* value;
        int n;
        bool withSubfolders, removeEmptied;
    };
    for (const Case& c :
         {Case{"", 3, true, true}, Case{"1011", 2, false, true}, Case{"1011", 3, true, true},
          Case{"1011", 5, false, true}, Case{"1011|0111", 1, true, false},
          Case{"1011|0111", 2, false, true}, Case{"11|1", 2, true, false}}) {
        const OwnSwitches switches = SwitchesForRun(c.value, c.n);
        EXPECT_EQ(switches.withSubfolders, c.withSubfolders) << c.value << " " << c.n;
        EXPECT_EQ(switches.removeEmptied, c.removeEmptied) << c.value << " " << c.n;
    }
}

// Unlike a run, the dialog ticks a position unless its character is '0', so both "1" with n = 2
// and "1x" show ticked.
TEST(OwnFlagsTest, TheDialogShowsMissingPositionsTicked) {
    EXPECT_TRUE(ShownTicked("", 2));
    EXPECT_TRUE(ShownTicked("1", 2));
    EXPECT_FALSE(ShownTicked("10", 2));
    EXPECT_TRUE(ShownTicked("1x", 2));
}

TEST(OwnFlagsTest, ChangesStoreTheFlagsOfEveryFolderInPlace) {
    struct Case {
        const char* name;
        std::string stored;
        const char* expected;
    };
    // Each stored text comes from its own literal input while the array is built, so no case feeds
    // another. Removal drops the characters at the given positions from both parts: "1111010"
    // without positions 5 and 6 keeps "1111" and the final "0". Setting pads only up to the folder
    // set, as "0|0" with folder 3 shows.
    const Case cases[] = {
        {"untick subfolders of 2 of four", FlagsAfterSubfolderSwitch("", 2, false, 4), "1011"},
        {"untick structure of 1", FlagsAfterStructureSwitch("1011", 1, false, 4), "1011|0111"},
        {"tick subfolders again", FlagsAfterSubfolderSwitch("1011|0111", 2, true, 4), "1111|0111"},
        {"tick subfolders when all are on", FlagsAfterSubfolderSwitch("", 2, true, 4), ""},
        {"tick structure without flags2", FlagsAfterStructureSwitch("1011", 1, true, 4), "1011"},
        {"untick structure when all are on", FlagsAfterStructureSwitch("", 3, false, 5),
         "11111|11011"},
        {"add a fifth", FlagsAfterAdd("1011", 5), "10111|11111"},
        {"add a sixth", FlagsAfterAdd("10111|01111", 6), "101111|011111"},
        {"add when all are on", FlagsAfterAdd("", 5), ""},
        // A stored text shorter than the folders before: the new folder's flag lands on its
        // own position, the missing ones before it on the default.
        {"add a fifth to a short text", FlagsAfterAdd("10", 5), "10111|11111"},
        {"add a sixth to short texts", FlagsAfterAdd("0|0", 6), "011111|011111"},
        {"add a fifth to a long text", FlagsAfterAdd("101101|011100", 5), "101111|011110"},
        {"set folder 2", FlagsAfterSet("1011", 2, 4), "1111|1111"},
        {"set folder 3 of a short text", FlagsAfterSet("0|0", 3, 4), "011|011"},
        {"remove 5 and 6 of 5 to 7", FlagsAfterRemoval("1111010|1111001", {5, 6}), "11110|11111"},
        {"remove without flags2", FlagsAfterRemoval("1111011", {6}), "111101"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stored, c.expected) << c.name;
}

// Positions count from 1, and a position just past the end appends the character: "11" with
// position 3 becomes "110".
TEST(OwnFlagsTest, APositionIsSetInPlace) {
    EXPECT_EQ(WithFlag("1111", 2, '0'), "1011");
    EXPECT_EQ(WithFlag("1111", 4, '0'), "1110");
    EXPECT_EQ(WithFlag("11", 3, '0'), "110");
    EXPECT_EQ(WithFlag("", 1, '0'), "0");
}

}  // namespace
}  // namespace kw
