// Finding the profiles: Local State, the folder scan, single-profile browsers, the host's XDG
// folders with their caches, and the chosen profiles of setting "Chromium".
#include "cleaners/chromium/ChromiumProfiles.h"

#include <algorithm>
#include <filesystem>

#include "cleaners/chromium/ChromiumFixture.h"
#include "cleaners/chromium/ProfileFiles.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

using chromium::ChromiumProfile;

// Each profile becomes its last backslash segment plus "=" plus its name, joined by "|". E.g.
// "Default=Tester|Profile 2=Profile 2".
std::string Folders(const std::vector<ChromiumProfile>& profiles) {
    std::string text;
    for (const ChromiumProfile& p : profiles)
        text +=
            (text.empty() ? "" : "|") + p.folder.substr(p.folder.rfind('\\') + 1) + "=" + p.name;
    return text;
}

// Keys that are "..", hold a slash, are empty or look like "C:x" are dropped, since each would
// point outside the User Data folder. "Gut" stays with an empty name even though its value is not
// an object.
TEST(LocalState, NamesTheProfilesOfItsInfoCacheAndNothingOutsideTheFolder) {
    const struct {
        const char* json;
        bool parsed;
        std::vector<chromium::NamedProfile> profiles;
    } cases[] = {
        {R"({"profile": {"info_cache": {"Default": {"name": "Ich"}, "Profile 2": {}}}})",
         true,
         {{"Default", "Ich"}, {"Profile 2", ""}}},
        {R"({"profile": {"info_cache": {"..": {}, "a/b": {}, "": {}, "C:x": {}, "Gut": 5}}})",
         true,
         {{"Gut", ""}}},
        {R"({"profile": {"info_cache": []}})", true, {}},
        {R"({"browser": {}})", true, {}},
        {R"({"profile": {"info_cache": {"Default": {)", false, {}},
        {"[1, 2]", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto profiles = chromium::ProfilesOfLocalState(c.json);
        // has_value separates unreadable text from text that parses but names no profile, such as
        // an info_cache array or no "profile" key.
        ASSERT_EQ(profiles.has_value(), c.parsed) << c.json;
        if (profiles) {
            EXPECT_EQ(*profiles, c.profiles) << c.json;
        }
    }
    EXPECT_EQ(chromium::ProfileNameOfPreferences(R"({"profile": {"name": "Arbeit"}})"), "Arbeit");
    // A name that is not a string yields "".
    EXPECT_EQ(chromium::ProfileNameOfPreferences(R"({"profile": {"name": 3}})"), "");
    // Only entries of type "url" count, so the folder's "url" is ignored.
    EXPECT_EQ(chromium::BookmarkUrls(R"({"roots": {"a": {"children": [{"type": "url",
        "url": "https://x.example/"}, {"type": "folder", "url": "https://nicht.example/"}]}}})"),
              std::vector<std::string>{"https://x.example/"});
    EXPECT_FALSE(chromium::BookmarkUrls("{kaputt"));
}

class ChromiumProfilesTest : public ChromiumTest {
  protected:
    std::string UserData() { return profile_.userDataHost(); }
    // Creates a sibling of Default below User Data, with a Preferences file unless told otherwise.
    void Profile(const std::string& folder, bool preferences = true) {
        std::filesystem::create_directories(UserData() + "/" + folder);
        if (preferences) WriteHostFile(UserData() + "/" + folder + "/Preferences", "{}");
    }
};

// Local State names "Profile 7" and "Fehlt", but only the existing folder is kept. Without a
// usable Local State, the scan yields the folders that have Preferences and match in the expected
// string. "Profile 3" lacks Preferences and "Andere" is not listed. A profile without a name takes
// its folder name.
TEST_F(ChromiumProfilesTest, LocalStateNamesTheProfilesElseTheFoldersWithPreferencesCount) {
    const struct {
        const char* localState;  // nullptr: none
        const char* found;
        bool toldDamaged;
    } cases[] = {
        {R"({"profile": {"info_cache": {"Profile 7": {"name": "Arbeit"}, "Fehlt": {}}}})",
         "Profile 7=Arbeit", false},
        {nullptr, "Default=Tester|Profile 2=Profile 2|Profile 7=Profile 7", false},
        {"{kaputt", "Default=Tester|Profile 2=Profile 2|Profile 7=Profile 7", true},
    };
    WriteHostFile(profile_.Host("Preferences"), R"({"profile": {"name": "Tester"}})");
    Profile("Profile 2");
    Profile("Profile 7");
    Profile("Profile 3", false);
    Profile("Andere");
    for (const auto& c : cases) {
        const std::string localState = UserData() + "/Local State";
        // Local State is removed each round so that one case cannot leak into the next.
        std::filesystem::remove(localState);
        if (c.localState) WriteHostFile(localState, c.localState);
        // The told set is cleared so the damaged notice may appear again in the third case.
        ctx().run.told.clear();
        EXPECT_EQ(Folders(chromium::FindChromiumProfiles(ctx())), c.found);
        const std::string told = "Local State ist beschädigt";
        EXPECT_EQ(Log().find(told) != std::string::npos, c.toldDamaged) << Log();
    }
    // Told once per run.
    chromium::FindChromiumProfiles(ctx());
    const std::string log = Log();
    EXPECT_EQ(log.find("beschädigt"), log.rfind("beschädigt"));
}

// Opera keeps one profile directly in its config folder, not in a subfolder. Snap's cache lies
// below "common/.cache". Windows Opera keeps its profile under Roaming and its cache under Local.
TEST_F(ChromiumProfilesTest, TheHostsBrowsersAreFoundWithTheirCachesAndSingleProfileOpera) {
    const std::string home = prefix_.root() + "/home";
    WriteHostFile(home + "/.config/chromium/Default/Preferences", "{}");
    WriteHostFile(home + "/.config/BraveSoftware/Brave-Browser/Profile 1/Preferences", "{}");
    WriteHostFile(home + "/.config/opera/Preferences", "{}");
    WriteHostFile(home + "/snap/chromium/common/chromium/Default/Preferences", "{}");
    WriteHostFile(prefix_.Host("C:\\users\\tester\\AppData\\Roaming\\Opera Software\\Opera "
                               "Stable\\Preferences"),
                  "{}");
    std::vector<std::string> seen;
    auto& files = ctx().services.files;
    // An empty cacheFolder is shown as nothing after ">".
    for (const ChromiumProfile& p : chromium::FindChromiumProfiles(ctx()))
        seen.push_back(p.browser + ": " + files.ToHostPath(p.folder) + " > " +
                       (p.cacheFolder.empty() ? "" : files.ToHostPath(p.cacheFolder)));
    const std::string local = prefix_.Host("C:\\users\\tester\\AppData\\Local");
    const std::string roaming = prefix_.Host("C:\\users\\tester\\AppData\\Roaming");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Chromium: " + home + "/.config/chromium/Default > " + home +
                            "/.cache/chromium/Default",
                        "Brave: " + home + "/.config/BraveSoftware/Brave-Browser/Profile 1 > " +
                            home + "/.cache/BraveSoftware/Brave-Browser/Profile 1",
                        "Opera: " + home + "/.config/opera > " + home + "/.cache/opera",
                        "Chromium (Snap): " + home + "/snap/chromium/common/chromium/Default > " +
                            home + "/snap/chromium/common/.cache/chromium/Default",
                        "Opera: " + roaming + "/Opera Software/Opera Stable > " + local +
                            "/Opera Software/Opera Stable",
                    }));
}

// Only the second profile is chosen: its three cookies go and Default keeps all three.
TEST_F(ChromiumProfilesTest, TheChosenProfilesAreCleanedAndOnlyThey) {
    profile_.WriteAll();
    ChromeProfile second(prefix_, "Profile 2");
    second.WriteAll();
    WriteHostFile(UserData() + "/Local State",
                  R"({"profile": {"info_cache": {"Default": {}, "Profile 2": {}}}})");
    SetConfig(ctx(), kSection, "Chromium", second.folder() + ";;");
    EXPECT_EQ(Run(Only({chromium::Box::Cookies})), 3);
    EXPECT_EQ(SqlFile(second.Host("Network\\Cookies")).Number("SELECT COUNT(*) FROM cookies"), 0);
    EXPECT_EQ(SqlFile(profile_.Host("Network\\Cookies")).Number("SELECT COUNT(*) FROM cookies"), 3);

    // Empty: every profile found, each under a header of its own.
    SetConfig(ctx(), kSection, "Chromium", "");
    // Now both profiles are found. The second is already empty, so Default's three rows are the
    // ones deleted. WriteAll named both "Tester", so the same header must appear twice.
    EXPECT_EQ(Run(Only({chromium::Box::Cookies})), 3);
    const std::string header = "=== Google Chrome: Profil Tester ===";
    const std::size_t first = Report().find(header);
    ASSERT_NE(first, std::string::npos) << Report();
    EXPECT_NE(Report().find(header, first + 1), std::string::npos) << Report();
}

// The fixture's Default folder has no Preferences and there is no Local State, so nothing counts
// as a profile.
TEST_F(ChromiumProfilesTest, WithoutAnyProfileTheRunSaysSo) {
    EXPECT_EQ(Run(chromium::Flags::All()), 0);
    EXPECT_NE(Report().find("Kein Profil eines Chromium-Browsers"), std::string::npos) << Report();
}

}  // namespace
}  // namespace kw::test
