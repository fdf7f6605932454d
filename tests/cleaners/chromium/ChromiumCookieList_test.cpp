// The keep-list window over the Chromium family's cookies: what it lists from the profiles a run
// cleans, how a host key's leading "." is shown and held, what applying stores, and that the run
// then keeps what the list keeps.
#include "cleaners/chromium/ChromiumCookieList.h"

#include <filesystem>

#include "cleaners/CookieKeepList.h"
#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

class ChromiumCookieListTest : public ChromiumTest {
  protected:
    // Both profiles get a Preferences file and the same three cookie rows. The first profile keeps
    // them at "Network\\Cookies" and the second at plain "Cookies", so a load reads both layouts.
    ChromiumCookieListTest() {
        for (const ChromeProfile* profile : {&profile_, &second_}) {
            WriteHostFile(profile->Host("Preferences"), "{}");
            profile->WriteCookies(profile == &profile_ ? "Network\\Cookies" : "Cookies");
        }
        // The second profile (Linux layout) lacks one cookie of the first.
        SqlFile(second_.Host("Cookies")).Exec("DELETE FROM cookies WHERE name = 'sitzung';");
    }
    // Each call builds and loads a fresh window. Every item becomes its text plus " [x]" when
    // ticked, so one vector compares the order and the tick states together.
    std::vector<std::string> Loaded() {
        CookieListWindow window(ctx(), ChromiumCookieList());
        window.Load();
        std::vector<std::string> texts;
        for (const CheckList::Item& item : window.List().Items())
            texts.push_back(item.text + (item.ticked ? " [x]" : ""));
        return texts;
    }
    // The keep list exactly as stored, with its ";;" separators.
    std::string Setting() { return GetConfig(ctx(), kSection, "Save_Cookie_CR"); }

    ChromeProfile second_{prefix_, "Profile 1"};
};

// The stored entries come first and ticked, even "weg.example - x", which no cookie matches.
// "kehrwisch.test - plain" exists in both profiles but is listed once. The dotted "dom" cookie is
// not listed again, because the stored dotted entry already holds it.
TEST_F(ChromiumCookieListTest, ListsEachCookieOnceByBareHostAfterTheStoredEntries) {
    SetConfig(ctx(), kSection, "Save_Cookie_CR", ".kehrwisch.test - dom;;weg.example - x;;");
    // ".kehrwisch.test - dom" is stored with the dot: it holds the listed cookie.
    EXPECT_EQ(Loaded(),
              (std::vector<std::string>{".kehrwisch.test - dom [x]", "weg.example - x [x]",
                                        "anders.example - sitzung", "kehrwisch.test - plain"}));
    // No "Fehler" in the error log shows that both cookie databases were read.
    EXPECT_EQ(Log().find("Fehler"), std::string::npos) << Log();
    EXPECT_TRUE(CookieListWindow(ctx(), ChromiumCookieList()).CanOpen()) << "no choice needed";
}

// Only the second profile is chosen, and it lacks 'sitzung', so two unticked rows remain.
TEST_F(ChromiumCookieListTest, ListsOnlyTheChosenProfiles) {
    SetConfig(ctx(), kSection, "Chromium", second_.folder() + ";;");
    EXPECT_EQ(Loaded(),
              (std::vector<std::string>{"kehrwisch.test - dom", "kehrwisch.test - plain"}));
}

// Neither candidate path is a cookie database: "Cookies" becomes a folder and "Network\\Cookies"
// becomes plain text.
TEST_F(ChromiumCookieListTest, WhatIsNoCookieDatabaseIsSkippedAndLeftAsItWas) {
    std::filesystem::remove(second_.Host("Cookies"));
    std::filesystem::create_directories(second_.Host("Cookies"));  // a folder
    WriteHostFile(second_.Host("Network\\Cookies"), "keine Datenbank");
    SetConfig(ctx(), kSection, "Chromium", second_.folder() + ";;");
    EXPECT_TRUE(Loaded().empty());
    EXPECT_NE(Log().find("GetCookieList_CR: " + second_.folder() + "\\Network\\Cookies"),
              std::string::npos)
        << Log();
    // The text file is unchanged and no journal appears, so reading it wrote nothing.
    EXPECT_EQ(ReadHostFile(second_.Host("Network\\Cookies")), "keine Datenbank");
    EXPECT_FALSE(HostExists(second_.Host("Network\\Cookies-journal")));
}

// With nothing stored, item 0 is "anders.example - sitzung" and item 1 is the dotted "dom" cookie.
// KeepDomain turns it into a whole-domain entry, which is stored without the dot.
TEST_F(ChromiumCookieListTest, AKeptDomainIsStoredAndTheRunKeepsItsCookiesWithOrWithoutDot) {
    CookieListWindow window(ctx(), ChromiumCookieList());
    window.Load();
    ASSERT_EQ(window.List().Items()[1].text, "kehrwisch.test - dom");
    const auto menu = window.RightClick(1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->keepDomain);
    window.KeepDomain();
    window.List().SetTicked(1, true);
    window.Apply();
    EXPECT_EQ(Setting(), "kehrwisch.test - *;;");
    EXPECT_TRUE(KeepListActive(ctx(), chromium::kKeepListChromium));

    // Both profiles are cleaned. Only the first still has "anders.example", so one row goes, and
    // both the dotted and the bare kehrwisch rows stay.
    EXPECT_EQ(Run(Only({chromium::Cookies})), 1) << "the \"anders.example\" cookie only";
    SqlFile cookies(profile_.Host("Network\\Cookies"));
    EXPECT_EQ(cookies.Number("SELECT COUNT(*) FROM cookies WHERE host_key LIKE '%kehrwisch.test'"),
              2);
}

// The size goes under "CR_Window" only. "NN_Window" stays empty, so the key belongs to this window
// alone.
TEST_F(ChromiumCookieListTest, RemembersItsOwnWindowSize) {
    CookieListWindow window(ctx(), ChromiumCookieList());
    window.StoreSize({6000, 7000});
    EXPECT_EQ(GetConfig(ctx(), kSection, "CR_Window"), "6000:7000");
    EXPECT_EQ(GetConfig(ctx(), kSection, "NN_Window"), "");
}

}  // namespace
}  // namespace kw::test
