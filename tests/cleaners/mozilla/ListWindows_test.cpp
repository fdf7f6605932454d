/*
 * Exercises the windows in which profiles and cookies to keep are ticked, and the ";;" format they
 * store their choices in under kSection. Each test builds a test prefix holding a Firefox profile,
 * writes settings through SetConfig, loads a window, changes ticks or search text through its
 * CheckList and reads the stored setting back after Apply. Texts renders a list as its item texts
 * with " [x]" on ticked items, so one vector comparison checks both order and ticks.
 */
#include <gtest/gtest.h>

#include "cleaners/CookieKeepList.h"
#include "cleaners/CookieListWindow.h"
#include "cleaners/UrlCacheCookies.h"
#include "cleaners/mozilla/MozillaFixture.h"
#include "cleaners/mozilla/NetscapeProfileWindow.h"
#include "config/ConfigStore.h"
#include "config/StoredList.h"
#include "support/IndexDatFixture.h"

namespace kw::test {
namespace {

std::vector<std::string> Texts(const CheckList& list) {
    std::vector<std::string> texts;
    for (const CheckList::Item& item : list.Items())
        texts.push_back(item.text + (item.ticked ? " [x]" : ""));
    return texts;
}

// Only pieces ended by ";;" count: "a;;b;;rest" gives a and b and drops rest, a text without any
// separator gives nothing, and joining puts ";;" after each entry, so no entries give "".
TEST(StoredList, OnlyEntriesFollowedBySeparatorsCount) {
    EXPECT_TRUE(SplitStoredList("").empty());
    EXPECT_TRUE(SplitStoredList("a - b").empty());
    EXPECT_EQ(SplitStoredList("a;;b;;rest"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JoinStoredList({"a", "b"}), "a;;b;;");
    EXPECT_EQ(JoinStoredList({}), "");
}

// prefix_ is declared before profile_ so it is built first; profile_ takes it in its initializer.
class ListWindowTest : public ::testing::Test {
  protected:
    Session& ctx() { return prefix_.session(); }
    std::string Setting(std::string_view key) { return GetConfig(ctx(), kSection, key); }
    TestPrefix prefix_;
    FirefoxProfile profile_{prefix_};
};

TEST_F(ListWindowTest, ProfileWindowDropsVanishedProfilesAndAppliesTicks) {
    // Both profiles are listed in profiles.ini, but only the folder of the second is made here;
    // the first is the fixture's own profile.
    prefix_.WriteFile("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                      "[Profile0]\nIsRelative=1\nPath=Profiles/abcd1234.default\n"
                      "[Profile1]\nIsRelative=1\nPath=Profiles/zweites\n");
    // The window lists the found profile spelled FireFox, although its folder was made as Firefox.
    const std::string found =
        "C:\\users\\tester\\AppData\\Roaming\\Mozilla\\FireFox\\Profiles\\zweites";
    prefix_.MakeFolder("C:\\users\\tester\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\zweites");
    // The stored choice holds the fixture's profile and C:\weg, which does not exist.
    SetConfig(ctx(), kSection, "Netscape", profile_.folder() + ";;C:\\weg;;");

    NetscapeProfileWindow window(ctx());
    window.Load();
    // Loading drops the missing C:\weg from the setting at once, shows the stored profile ticked
    // and the found one unticked after it; Apply stays disabled until a tick changes.
    EXPECT_EQ(Texts(window.List()), (std::vector<std::string>{profile_.folder() + " [x]", found}));
    EXPECT_EQ(Setting("Netscape"), profile_.folder() + ";;");
    EXPECT_FALSE(window.List().ApplyEnabled());

    window.List().SetTicked(1, true);
    EXPECT_TRUE(window.List().ApplyEnabled());
    window.Apply();
    EXPECT_EQ(Setting("Netscape"), profile_.folder() + ";;" + found + ";;");
    // Unticking all and applying stores "", the join of no entries.
    window.List().TickAll(false);
    window.Apply();
    EXPECT_EQ(Setting("Netscape"), "");
    EXPECT_EQ(window.Caption(), "  Kehrwisch - Auswahl der Netscape-Profile");
}

class CookieWindowTest : public ListWindowTest {
  protected:
    CookieWindowTest() {
        SetConfig(ctx(), kSection, "Netscape", profile_.folder() + ";;");
        profile_.WriteText("cookies.txt",
                           "# Netscape HTTP Cookie File\n\r\n"
                           "example.com\tFALSE\t/\tFALSE\t1\tid\tv\n"
                           "www.example.com\tFALSE\t/\tFALSE\t1\tx\tv\n"
                           "KEEP.org\tFALSE\t/\tFALSE\t1\ta\tv\n");
        FixtureDb db(profile_.Host("cookies.sqlite"), "cookies");
        db.Exec(
            "INSERT INTO moz_cookies (host, name) VALUES ('example.com', 'session'),"
            "('example.com', 'id'), ('other.net', 'z');");
    }
};

TEST_F(CookieWindowTest, StoredEntriesComeFirstTickedThenTheCookiesNotListed) {
    SetConfig(ctx(), kSection, "Save_Cookie_NN", "keep.org - a;;gone.de - q;;");
    CookieListWindow window(ctx(), NetscapeCookieList());
    window.Load();
    // Six items: the two stored entries ticked first, then the cookies of cookies.txt and of the
    // database in that order; example.com id appears once, and KEEP.org a is left out because the
    // stored keep.org a matches it regardless of case.
    EXPECT_EQ(Texts(window.List()),
              (std::vector<std::string>{"keep.org - a [x]", "gone.de - q [x]", "example.com - id",
                                        "www.example.com - x", "example.com - session",
                                        "other.net - z"}));
    // The counter reads ticked items over all items, 2 of 6.
    EXPECT_EQ(window.List().CounterText(), "2 / 6");
}

TEST_F(CookieWindowTest, DomainEntriesReplaceTheirHostsItemsOnly) {
    CookieListWindow window(ctx(), NetscapeCookieList());
    window.Load();
    auto menu = window.RightClick(0);
    ASSERT_TRUE(menu);
    // On a single cookie the menu offers keeping its domain but not forgetting one.
    EXPECT_TRUE(menu->keepDomain);
    EXPECT_FALSE(menu->forgetDomain);
    window.KeepDomain();
    EXPECT_EQ(Texts(window.List()),
              (std::vector<std::string>{"example.com - *", "www.example.com - x", "KEEP.org - a",
                                        "other.net - z"}));
    menu = window.RightClick(std::nullopt);  // below the last item: the current one stays
    EXPECT_TRUE(menu->forgetDomain);
    window.List().SetTicked(0, true);
    // Only ticked items are stored, and storing a non-empty list turns the NN keep list on.
    window.Apply();
    EXPECT_EQ(Setting("Save_Cookie_NN"), "example.com - *;;");
    EXPECT_TRUE(KeepListActive(ctx(), kKeepListNN));

    window.Load();
    window.RightClick(0);
    window.ForgetDomain();
    // After the domain entry is forgotten, Apply stores "" and the keep list is turned off.
    window.Apply();
    EXPECT_EQ(Setting("Save_Cookie_NN"), "");
    EXPECT_FALSE(KeepListActive(ctx(), kKeepListNN));
}

TEST_F(CookieWindowTest, TheInternetExplorerListAddsTheCookiesOfTheUrlCache) {
    IndexDatFixture cookies;
    cookies.entries = {
        CookieEntry("Cookie:TESTER@example.com/", "A.txt"),    // held already, in other case
        CookieEntry("Cookie:tester@example/", "B.txt"),        // the start of a held item
        CookieEntry("Cookie:tester@shop.example//", "C.txt"),  // loses one "/" only
        HistoryEntry("Visited: tester@http://shop.example/"),  // no cookie
    };
    prefix_.WriteFile(
        "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCookies\\index.dat",
        AsText(BuildIndexDat(cookies)));
    SetConfig(ctx(), kSection, "Save_Cookie", "Cookie:tester@example.com;;");
    CookieListWindow window(ctx(), UrlCacheCookieList());
    window.Load();
    // A.txt matches the stored entry despite case and the trailing "/", B.txt goes as the start of
    // a held item, C.txt keeps one of its two "/", and the history entry adds nothing.
    EXPECT_EQ(Texts(window.List()), (std::vector<std::string>{"Cookie:tester@example.com [x]",
                                                              "Cookie:tester@shop.example/"}));
    // The URL-cache list offers no right-click menu.
    EXPECT_FALSE(window.RightClick(0));
}

TEST_F(CookieWindowTest, SearchFindsWithoutRegardToCaseAndGoesOn) {
    CookieListWindow window(ctx(), NetscapeCookieList());
    window.Load();
    CheckList& list = window.List();
    // Setting the text alone does not enable searching on; Search matches "EXAMPLE" against
    // example.com regardless of case.
    list.SetSearchText("EXAMPLE");
    EXPECT_FALSE(list.SearchNextEnabled());
    ASSERT_TRUE(list.Search());
    EXPECT_EQ(list.Current(), 0u);
    EXPECT_TRUE(list.SearchNextEnabled());
    EXPECT_TRUE(list.ApplyEnabled());
    ASSERT_TRUE(list.SearchNext());
    EXPECT_EQ(list.Current(), 1u);
    // Moving to item 1 also scrolls it to the top of the view.
    EXPECT_EQ(list.TopIndex(), 1u);
    ASSERT_TRUE(list.SearchNext());
    // Item 2 is KEEP.org a, which lacks the text, so the search skips to item 3; with no later
    // match SearchNext fails and the current item stays 3.
    EXPECT_EQ(list.Current(), 3u);
    EXPECT_FALSE(list.SearchNext());
    EXPECT_EQ(list.Current(), 3u);
    list.SetSearchText("");
    EXPECT_FALSE(list.Search());
    EXPECT_FALSE(list.SearchNextEnabled());
}

TEST_F(CookieWindowTest, WithoutChosenProfilesTheNetscapeListDoesNotOpen) {
    SetConfig(ctx(), kSection, "Netscape", "");
    // The Netscape list needs a chosen profile to read cookies from; the URL-cache list opens
    // without one.
    EXPECT_FALSE(CookieListWindow(ctx(), NetscapeCookieList()).CanOpen());
    EXPECT_TRUE(CookieListWindow(ctx(), UrlCacheCookieList()).CanOpen());
}

TEST_F(ListWindowTest, EachModeRemembersItsSize) {
    CookieListWindow ie(ctx(), UrlCacheCookieList());
    CookieListWindow nn(ctx(), NetscapeCookieList());
    EXPECT_EQ(ie.Size(), kListWindowDesignedSize);
    nn.StoreSize({6000, 7000.5});
    ie.StoreSize({5000, 100});
    // The NN size is stored as width:height with a decimal comma.
    EXPECT_EQ(Setting("NN_Window"), "6000:7000,5");
    EXPECT_EQ(nn.Size(), (ListWindowSize{6000, 7000.5}));
    // Each mode keeps its own setting, and a stored height of 100 comes back as the designed
    // height.
    EXPECT_EQ(ie.Size(), (ListWindowSize{5000, kListWindowDesignedSize.height}));
}

}  // namespace
}  // namespace kw::test
