/*
 * Tests the Opera profile window: how the stored "Opera" setting is loaded into a tree of profile,
 * folder and cache lines, and how clicking, ticking, adding, removing and repathing change it. It
 * also checks that Apply writes the setting back and that the buttons enable and disable. The
 * fixture installs a multi-user Opera, so the standard profile is the AppData folder held by
 * `standard`. It also creates a second folder for profiles chosen in the tests. Dialog answers and
 * chosen folders are queued on the fake UI before each call that asks for them.
 */
#include "cleaners/opera/OperaProfileWindow.h"

#include <gtest/gtest.h>

#include "cleaners/opera/OperaFixture.h"
#include "config/ConfigStore.h"
#include "support/FakeRegistry.h"

namespace kw::test {
namespace {

using Line = OperaProfileWindow::Line;

class OperaProfileWindowTest : public ::testing::Test {
  protected:
    // Multi User=1 puts the profile below AppData. operaprefs.ini makes that folder itself the
    // profile rather than a "profile" subfolder, and an existing cache subfolder makes the
    // standard cache "cache" instead of "cache4".
    OperaProfileWindowTest() {
        // The standard profile: Opera for several users, its profile below AppData.
        prefix.AddUserReg(
            "\n[Software\\\\Opera Software] 1700000000\n"
            "\"Last Directory3\"=\"C:\\\\Program Files\\\\Opera\"\n");
        prefix.WriteFile("C:\\Program Files\\Opera\\OperaDef6.ini", "[System]\nMulti User=1\n");
        standard.Write("operaprefs.ini", "[User Prefs]\n");
        standard.Write("cache\\x", "x");
    }
    Session& ctx() { return prefix.session(); }
    FakeUserInterface& ui() { return prefix.ui(); }
    std::string Setting() { return GetConfig(ctx(), kSection, "Opera"); }
    /// The tree as the window shows it, one text per node.
    std::vector<std::string> Tree(const OperaProfileWindow& window) {
        std::vector<std::string> texts;
        for (const auto& profile : window.Profiles()) {
            texts.push_back((profile.ticked ? "[x] " : "[ ] ") + window.ProfileText(profile));
            texts.push_back("  " + window.FolderText(profile));
            texts.push_back("  " + window.CacheText(profile));
        }
        return texts;
    }

    // prefix must be declared before the two folders: their constructors call prefix.MakeFolder,
    // and members are built in declaration order.
    TestPrefix prefix;
    OperaProfileFolder standard{prefix};
    OperaProfileFolder second{prefix, "C:\\Opera zwei"};
};

TEST_F(OperaProfileWindowTest, ShowsTheStoredProfilesWithTheStandardFoldersFilledIn) {
    // Entries are split by "||" and fields by "|". The blank first entry stands for the standard
    // folders, and the second is inactive because its flag is 0.
    SetConfig(ctx(), kSection, "Opera", " | |1||C:\\Opera zwei\\|D:\\c|0");
    OperaProfileWindow window(ctx());
    window.Load();
    EXPECT_EQ(window.Caption(), " Kehrwisch - Opera-Profile auswählen");
    EXPECT_EQ(Tree(window), (std::vector<std::string>{
                                "[x] Opera-Profile 1", "  Profile-Pfad: " + standard.folder(),
                                "  Cache-Pfad: " + standard.Path("cache"), "[ ] Opera-Profile 2",
                                "  Profile-Pfad: C:\\Opera zwei\\", "  Cache-Pfad: D:\\c"}));
    // Right after loading, nothing is selected or changed, so both buttons are off.
    EXPECT_FALSE(window.RemoveEnabled());
    EXPECT_FALSE(window.ApplyEnabled());
}

// With no Opera installed, the blank first entry has no folder to fill in and is dropped. The
// second keeps its number 2, taken from its place in the setting.
TEST(OperaProfileWindow, AProfileWithoutAnyFolderIsNotShown) {
    TestPrefix withoutOpera;
    SetConfig(withoutOpera.session(), kSection, "Opera", " | |1||C:\\x\\|C:\\y|1");
    OperaProfileWindow window(withoutOpera.session());
    window.Load();
    ASSERT_EQ(window.Profiles().size(), 1u);
    EXPECT_EQ(window.Profiles()[0].number, 2);
    EXPECT_EQ(window.ProfileText(window.Profiles()[0]), "Opera-Profile 2");
}

TEST_F(OperaProfileWindowTest, SavingTheStandardProfileUnchangedStoresTheEmptySetting) {
    // These are the standard folders written out in full. Saving collapses them to the empty
    // setting, as for a single active standard profile.
    SetConfig(ctx(), kSection, "Opera", standard.folder() + "\\|" + standard.Path("cache") + "|1");
    OperaProfileWindow window(ctx());
    window.Load();
    // Here, clicking profile 1's node alone enables Apply.
    window.Click("1");
    EXPECT_TRUE(window.ApplyEnabled());
    window.Apply();
    EXPECT_FALSE(window.ApplyEnabled());
    EXPECT_EQ(Setting(), "");
}

TEST_F(OperaProfileWindowTest, TheSecondButtonRemovesAProfileOrChangesAPath) {
    OperaProfileWindow window(ctx());
    window.Load();
    window.Click(OperaProfileWindow::Key(1, Line::Profile));
    EXPECT_EQ(window.RemoveCaption(), "Profile entfernen");
    // The answer queue feeds the confirmation question. "No" keeps both the profile and the
    // enabled button.
    ui().answers = {Answer::No};
    window.RemoveOrChangePath();
    EXPECT_EQ(ui().questions.back(), "Soll das Profile 1 entfernt werden ?");
    EXPECT_EQ(window.Profiles().size(), 1u);
    EXPECT_TRUE(window.RemoveEnabled());  // only "No" leaves the button as it was

    // A new folder for the profile brings its own cache, and the user is told.
    window.Click(OperaProfileWindow::Key(1, Line::Folder));
    EXPECT_EQ(window.RemoveCaption(), "Pfad ändern");
    // Choosing a new folder re-derives the cache from that folder's opera6.ini Cache Directory4,
    // which is why the message reports the cache change.
    second.Write("opera6.ini", "[User Prefs]\nCache Directory4=C:\\Opera zwei\\c4\n");
    ui().folders = {"C:\\Opera zwei"};
    window.RemoveOrChangePath();
    EXPECT_EQ(window.Profiles()[0].folder, "C:\\Opera zwei");
    EXPECT_EQ(window.Profiles()[0].cache, "C:\\Opera zwei\\c4");
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text,
              "Der Cache-Pfad wurde an den neuen\r\nProfile-Ordner angepasst.");
    EXPECT_EQ(ui().messages[0].kind, MessageKind::Information);
    EXPECT_FALSE(window.RemoveEnabled());

    // Cancelling the chooser changes nothing but still disables the button.
    window.Click(OperaProfileWindow::Key(1, Line::Cache));
    window.RemoveOrChangePath();
    EXPECT_EQ(window.Profiles()[0].cache, "C:\\Opera zwei\\c4");
    EXPECT_FALSE(window.RemoveEnabled());
    window.Click(OperaProfileWindow::Key(1, Line::Cache));
    ui().folders = {"D:\\anderer Cache"};
    window.RemoveOrChangePath();
    EXPECT_EQ(window.Profiles()[0].cache, "D:\\anderer Cache");

    // The key "1" selects profile 1's node, and "Yes" removes it.
    window.Click("1");
    ui().answers = {Answer::Yes};
    window.RemoveOrChangePath();
    EXPECT_TRUE(window.Profiles().empty());
    EXPECT_FALSE(window.RemoveEnabled());
    window.Apply();
    EXPECT_EQ(Setting(), "");  // no profile at all: the standard one again
}

TEST_F(OperaProfileWindowTest, AnAddedProfileComesAfterTheLastInactive) {
    // The second entry's folder does not exist, yet it stays in the list because its path is
    // stored explicitly.
    SetConfig(ctx(), kSection, "Opera", " | |1||C:\\gibt es nicht\\|C:\\x|0");
    OperaProfileWindow window(ctx());
    window.Load();
    // With no folder queued the chooser returns nothing and the list keeps its two profiles.
    window.AddProfile();  // cancelled
    EXPECT_EQ(window.Profiles().size(), 2u);
    ui().folders = {"C:\\Opera zwei"};
    // A cache subfolder in the chosen folder makes its cache "C:\Opera zwei\cache".
    second.Write("cache\\y", "y");
    window.AddProfile();
    ASSERT_EQ(window.Profiles().size(), 3u);
    const auto& added = window.Profiles().back();
    EXPECT_EQ(added.number, 3);
    EXPECT_FALSE(added.ticked);
    EXPECT_EQ(added.cache, "C:\\Opera zwei\\cache");
    EXPECT_TRUE(window.ApplyEnabled());
    window.Tick(3, true);
    window.Tick(1, false);
    window.Apply();
    // Worked result: the first entry stays blank but its flag is now 0, and the second is
    // unchanged. The third gets a trailing backslash and a blank " " cache because its cache
    // equals that folder's standard one.
    EXPECT_EQ(Setting(), " | |0||C:\\gibt es nicht\\|C:\\x|0||C:\\Opera zwei\\| |1");
}

TEST_F(OperaProfileWindowTest, AFailedSaveIsShownAndApplyingStaysPossible) {
    // The failing registry wraps the prefix's registry, so loading reads the real setting.
    // failWrites is set only after Load and Tick, so only the save in Apply fails.
    FakeRegistry failing(prefix.platform().registry());
    auto own = prefix.SessionWith({.registry = &failing});
    OperaProfileWindow window(*own);
    window.Load();
    window.Tick(1, false);
    failing.failWrites = platform::kErrorAccessDenied;
    window.Apply();
    // A failed save leaves Apply enabled, so the user can try again.
    EXPECT_TRUE(window.ApplyEnabled());
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].title, " Fehler in Kehrwisch");
    EXPECT_NE(ui().messages[0].text.find("SaveOperaProfiles"), std::string::npos);
}

}  // namespace
}  // namespace kw::test
