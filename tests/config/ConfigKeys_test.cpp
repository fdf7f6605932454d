/*
 * Checks the named-key accessors built on GetConfig and SetConfig. Each keep list has its own get,
 * set and clear procedures, and clear removes the registry value. Own folders exist only for
 * numbers 1 to 4. OwnFilter is one "||"-separated list with an element for each own folder: four
 * fixed ones plus one per folder named in NextOwn.
 */
#include "config/ConfigKeys.h"

#include "ConfigFixture.h"
#include "config/ConfigStore.h"
#include "config/RegistryAccess.h"

namespace kw::test {
namespace {

using ConfigKeysTest = ConfigTest;

TEST_F(ConfigKeysTest, KeepListsAndProfilesAreReadWrittenAndCleared) {
    // Function pointers let the three keep lists share one loop body.
    struct Procedures {
        const char* key;
        std::string (*get)(Session&);
        void (*set)(Session&, std::string_view);
        void (*clear)(Session&);
    };
    const Procedures lists[] = {
        {"Save_Cookie", RegValueGetSaveCookie, RegValueSetSaveCookie, RegValueClearSaveCookie},
        {"Save_Cookie_NN", RegValueGetSaveCookieNN, RegValueSetSaveCookieNN,
         RegValueClearSaveCookieNN},
        {"Netscape", RegValueGetNetscape, RegValueSetNetscape, RegValueClearNetscape},
    };
    for (const Procedures& p : lists) {
        // The ";;" separators are stored and returned verbatim.
        p.set(ctx(), "a;;b;;");
        EXPECT_EQ(GetConfig(ctx(), kSection, p.key), "a;;b;;") << p.key;
        EXPECT_EQ(p.get(ctx()), "a;;b;;") << p.key;
        p.clear(ctx());
        EXPECT_EQ(p.get(ctx()), "") << p.key;
        std::string value;
        // A nonzero RegValueGet result means the value no longer exists in the registry.
        EXPECT_NE(RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\Kehrwisch", p.key, value), 0u)
            << p.key << " should be deleted from the registry";
    }
}

TEST_F(ConfigKeysTest, OwnFoldersOneToFourOnly) {
    for (int n = 1; n <= 4; ++n) RegValueSetOwn(ctx(), n, "C:\\Own" + std::to_string(n));
    // Numbers outside 1 to 4 are ignored on writing, and reading them gives "".
    RegValueSetOwn(ctx(), 5, "C:\\Five");
    RegValueSetOwn(ctx(), 0, "C:\\Zero");
    EXPECT_EQ(RegValueGetOwn(ctx(), 3), "C:\\Own3");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Own4"), "C:\\Own4");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Own5"), "");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Own0"), "");
    EXPECT_EQ(RegValueGetOwn(ctx(), 5), "");
    RegValueSetOwn(ctx(), 3, "");
    EXPECT_EQ(RegValueGetOwn(ctx(), 3), "");

    // NextOwn is stored verbatim with its "||" separators.
    RegValueSetNextOwn(ctx(), "C:\\a||C:\\b");
    EXPECT_EQ(GetConfig(ctx(), kSection, "NextOwn"), "C:\\a||C:\\b");
}

// Setting one element rewrites the whole list. For example, NextOwn "C:\a||C:\b" adds two folders
// to the four, so element 6 set to ">*.DOC" yields five empty elements and then ">*.DOC". With an
// empty NextOwn, a six-element list is cut back to four.
TEST_F(ConfigKeysTest, OwnFilterHoldsOneElementPerOwnFolder) {
    struct Case {
        const char* name;
        const char* nextOwn;
        const char* before;
        int n;
        const char* filter;
        const char* after;
    };
    const Case cases[] = {
        {"empty list grows to the four folders", "", "", 2, "*.TMP", "||*.TMP||||"},
        {"further folders add elements", "C:\\a||C:\\b", "", 6, ">*.DOC", "||||||||||>*.DOC"},
        {"other elements kept", "", "A||B||C||D", 3, "X", "A||B||X||D"},
        {"elements beyond the folders dropped", "", "A||B||C||D||E||F", 1, "X", "X||B||C||D"},
    };
    for (const Case& c : cases) {
        SetConfig(ctx(), kSection, "NextOwn", c.nextOwn);
        SetConfig(ctx(), kSection, "OwnFilter", c.before);
        RegValueSetOwnFilter(ctx(), c.n, c.filter);
        EXPECT_EQ(GetConfig(ctx(), kSection, "OwnFilter"), c.after) << c.name;
        EXPECT_EQ(RegValueGetOwnFilter(ctx(), c.n), c.filter) << c.name;
    }
    // Numbers past the list (9) or below 1 read as "", as does every element of an empty filter.
    EXPECT_EQ(RegValueGetOwnFilter(ctx(), 9), "");
    EXPECT_EQ(RegValueGetOwnFilter(ctx(), 0), "");
    SetConfig(ctx(), kSection, "OwnFilter", "");
    EXPECT_EQ(RegValueGetOwnFilter(ctx(), 1), "");
}

// Number 0 names no folder, so the only effect is one error box naming RegValueSetOwnFilter, and
// OwnFilter stays unwritten.
TEST_F(ConfigKeysTest, OwnFilterOfNoFolderShowsTheErrorBox) {
    RegValueSetOwnFilter(ctx(), 0, "X");
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_NE(prefix.ui().messages[0].text.find("RegValueSetOwnFilter"), std::string::npos);
    EXPECT_EQ(GetConfig(ctx(), kSection, "OwnFilter"), "");
}

}  // namespace
}  // namespace kw::test
