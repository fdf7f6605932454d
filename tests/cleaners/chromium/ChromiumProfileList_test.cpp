// The profile window over the Chromium family: the stored choice that still exists comes first
// and ticked, then every other profile of every browser found; applying writes setting
// "Chromium", which is what a run then cleans.
#include "cleaners/chromium/ChromiumProfileList.h"

#include "cleaners/chromium/ChromiumFixture.h"
#include "config/ConfigStore.h"
#include "support/TempDir.h"

namespace kw::test {
namespace {

class ChromiumProfileListTest : public ChromiumTest {
  protected:
    /// A profile folder with its Preferences, by host path.
    static void MakeProfile(const std::string& hostFolder) {
        WriteHostFile(hostFolder + "/Preferences", "{}");
    }
    /// The items as host paths, ticked ones marked.
    std::vector<std::string> Items(const ProfileListWindow& window) {
        std::vector<std::string> items;
        for (const CheckList::Item& item : window.List().Items())
            items.push_back(ctx().services.files.ToHostPath(item.text) +
                            (item.ticked ? " [x]" : ""));
        return items;
    }
    std::string Setting() { return GetConfig(ctx(), kSection, "Chromium"); }
};

TEST_F(ChromiumProfileListTest, ListsEveryBrowsersProfilesAndStoresTheTickedOnes) {
    const std::string hostChromium = prefix_.root() + "/home/.config/chromium/Default";
    const std::string chrome = profile_.userDataHost();
    MakeProfile(hostChromium);
    for (const char* folder : {"Default", "Profile 1", "Profile 10"})
        MakeProfile(chrome + "/" + folder);
    ChromeProfile tenth(prefix_, "Profile 10");
    SetConfig(ctx(), kSection, "Chromium", tenth.folder() + ";;C:\\weg;;");

    ProfileListWindow window(ctx(), ChromiumProfileList());
    window.Load();
    // "Profile 10" chosen does not hide "Profile 1"; a vanished profile drops out at once.
    EXPECT_EQ(Items(window),
              (std::vector<std::string>{chrome + "/Profile 10 [x]", hostChromium,
                                        chrome + "/Default", chrome + "/Profile 1"}));
    EXPECT_EQ(Setting(), tenth.folder() + ";;");
    EXPECT_EQ(window.Caption(), "  Kehrwisch - Auswahl der Chromium-Profile");

    window.List().SetTicked(1, true);
    window.Apply();
    const std::string host = window.List().Items()[1].text;
    EXPECT_EQ(Setting(), tenth.folder() + ";;" + host + ";;");
    std::vector<std::string> cleaned;
    for (const chromium::ChromiumProfile& profile : chromium::ProfilesToClean(ctx()))
        cleaned.push_back(profile.browser + ": " + profile.folder);
    EXPECT_EQ(cleaned,
              (std::vector<std::string>{"Google Chrome: " + tenth.folder(), "Chromium: " + host}));

    window.List().TickAll(false);
    window.Apply();
    EXPECT_EQ(Setting(), "");
}

}  // namespace
}  // namespace kw::test
