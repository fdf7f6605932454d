// The list window in plug-in mode: which plug-ins it lists, "Prüfen" and "Aktivieren".
#include "plugins/PlugInListWindow.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "PlugInFixture.h"
#include "config/ConfigStore.h"
#include "config/RegistryAccess.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class PlugInListWindowTest : public PlugInTest {
  protected:
    // Each row is its text, with " x" added when ticked, e.g. "Omega x".
    std::vector<std::string> Items(const PlugInListWindow& window) {
        std::vector<std::string> items;
        for (const CheckList::Item& item : window.List().Items())
            items.push_back(item.text + (item.ticked ? " x" : ""));
        return items;
    }
};

// The own file's sections come before the shipped ones, each group sorted without case; the
// shipped beta is hidden by the own BETA, Versionsinfo in any case and the blank name are not
// listed, and ticks follow the names given to the constructor.
TEST_F(PlugInListWindowTest, OwnPlugInsFirstThenTheShippedOnesEachSortedWithoutCase) {
    prefix.WriteFile(kShipped,
                     "[Versionsinfo]\r\nBuild=1\r\n[zeta]\r\nInfo=Z\r\n[Alpha]\r\nInfo=A\r\n"
                     "[beta]\r\nInfo=B shipped\r\nInfo_en=B en\r\n[  ]\r\nInfo=blank\r\n");
    prefix.WriteFile(kOwn, "[Omega]\r\nInfo=O\r\n[BETA]\r\nInfo=\r\n[VersionsInfo]\r\nBuild=2\r\n");
    PlugInListWindow window(ctx(), {"Alpha", "Omega"});
    window.Load();
    EXPECT_THAT(Items(window), ElementsAre("BETA", "Omega x", "Alpha x", "zeta"));
    // Within its own file only: the own BETA has no description, and none is borrowed.
    EXPECT_EQ(window.Description(0), "");
    EXPECT_EQ(window.Description(2), "A");
    // Right after loading nothing has changed, so Apply is off and no row is current.
    EXPECT_FALSE(window.List().ApplyEnabled());
    EXPECT_FALSE(window.List().Current().has_value());
}

// Key is ticked because its second CHECK key exists, and NoKey loses its tick; plug-ins with no
// CHECK line, a registry CHECK without a key, or an unresolved variable end up ticked, the last
// with a log entry.
TEST_F(PlugInListWindowTest, CheckTicksWhatAnyCheckLineFinds) {
    prefix.WriteFile("C:\\Programme\\App\\app.exe");
    prefix.MakeFolder("C:\\Programme\\Ordner");
    ASSERT_EQ(RegValueSet(ctx(), RegRoot::CurrentUser, "Software\\Installed", "x", "1"), 0u);
    prefix.WriteFile(
        kShipped,
        "[File]\r\nCHECK1=C:\\Programme\\Nix.exe\r\nCHECK2=C:\\Programme\\App\\app.exe\r\n"
        "[Folder]\r\nCHECK=C:\\Programme\\Ordner\r\n"
        "[Key]\r\nCHECK1=HKEY_CURRENT_USER|Software\\Missing\r\n"
        "CHECK2=HKEY_CURRENT_USER|Software\\Installed\r\n"
        "[NoKey]\r\nCHECK=HKEY_CURRENT_USER|Software\\Missing\r\n"
        "[Unchecked]\r\nInfo=no check\r\n"
        "[Broken]\r\nCHECK1=HKEY_CURRENT_USER\r\n"
        "[Variable]\r\nCHECK1=$ENVIRON:KW_NOT_SET$\\x.exe\r\n");
    PlugInListWindow window(ctx(), {"Folder", "Unchecked", "Broken", "Variable", "NoKey"});
    window.Load();
    window.Check();
    EXPECT_THAT(Items(window), ElementsAre("Broken x", "File x", "Folder", "Key x", "NoKey",
                                           "Unchecked x", "Variable x"));
    // The ticks changed, so Apply is enabled.
    EXPECT_TRUE(window.List().ApplyEnabled());
    EXPECT_FALSE(window.List().Current().has_value());
    EXPECT_THAT(Log(), ::testing::HasSubstr("Fehler bei Check PlugIn: Variable bei Variable nicht "
                                            "gefunden"));
}

// Stored "a|0" stays 0 although "a" is passed as ticked; newly ticked B is written first, while c,
// now unticked, and gone, no longer in the file, are left out of "B|1||a|0".
TEST_F(PlugInListWindowTest, ActivatingKeepsUntickedPlugInsUnticked) {
    prefix.WriteFile(kShipped, "[a]\r\n[B]\r\n[c]\r\n[d]\r\n");
    ASSERT_EQ(SetConfig(ctx(), kSection, "PlugIns", "a|0||c|1||gone|0"), 0);
    PlugInListWindow window(ctx(), {"a", "c"});
    window.Load();
    window.List().SetTicked(1, true);   // B
    window.List().SetTicked(2, false);  // c
    EXPECT_EQ(window.Apply(), "B|1||a|0");
    // CanOpen follows the shipped file: true while it exists, false once it is removed, as no own
    // file is written here.
    EXPECT_TRUE(PlugInListWindow::CanOpen(ctx()));
    fs::remove(prefix.Host(kShipped));
    EXPECT_FALSE(PlugInListWindow::CanOpen(ctx()));
}

}  // namespace
}  // namespace kw::test
