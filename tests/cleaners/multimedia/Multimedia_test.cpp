// The multimedia cleaner: Media Player, RealPlayer, Photo Editor and Paint.
#include <gtest/gtest.h>

#include "cleaners/multimedia/MultimediaCleaner.h"
#include "support/DispatcherTest.h"

namespace kw::test {
namespace {

// The user key under which the RealPlayer lists and settings are kept.
constexpr const char* kPreferences = "Software\\RealNetworks\\RealPlayer\\6.0\\Preferences";
// The data folder named by UserDataPath in kDataPath; the test files are written below it.
constexpr const char* kData = "C:\\users\\tester\\AppData\\Roaming\\Real\\";

// Two adjacent clip lists, one with a subkey, a setting between the others.
constexpr const char* kRealUser = R"(
[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips1] 1700000000
@="http://a.example/1.rm"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips2] 1700000000
@="http://a.example/2.rm"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips2\\Old] 1700000000
"x"="y"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\Volume] 1700000000
@="80"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\ZOpenLocationClips] 1700000000
@="rtsp://a.example/live"
)";

// One machine-wide key holding two values; both count as entries.
constexpr const char* kRealMachine = R"(
[Software\\CLASSES\\Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips1] 1700000000
@="http://a.example/1.rm"
"Second"="http://a.example/3.rm"
)";

constexpr const char* kDataPath = R"(
[Software\\RealNetworks\\Preferences\\UserDataPath] 1700000000
@="C:\\users\\tester\\AppData\\Roaming\\Real\\"
)";

// The fixture hands Clear_Multimedia and "multimedia_pic" to DispatcherTest. In the tests below,
// box 1 is Media Player, 2 RealPlayer, 3 Photo Editor, 4 Paint, and 5 is unused.
class MultimediaTest : public DispatcherTest {
  protected:
    MultimediaTest() : DispatcherTest(Clear_Multimedia, "multimedia_pic") {}

    // OpenKey returning 0 means the key can be opened, which the tests take as "still exists".
    bool HasKey(platform::RegRoot root, const std::string& key) {
        return ctx().services.registry.OpenKey(root, key) == 0;
    }

    void WriteRealFiles() {
        prefix.WriteFile(kData + std::string("History\\1.rhx"), "h");
        prefix.WriteFile(kData + std::string("History\\sub\\2.rhx"), "h");
        prefix.WriteFile(kData + std::string("cookies.txt"), "c");
        prefix.WriteFile(kData + std::string("norestore.ste"), "n");
        prefix.WriteFile(kData + std::string("prefs.txt"), "p");
        prefix.WriteFile(kData + std::string("sub\\urls.ini"), "u");
    }
};

TEST_F(MultimediaTest, AdjacentClipListsGoBothAndTheDataFolderIsCleaned) {
    prefix.AddUserReg(std::string(kRealUser) + kDataPath);
    prefix.AddSystemReg(kRealMachine);
    WriteRealFiles();

    // Two machine-wide values, three user keys, two history files, two data files.
    const std::vector<std::string> preview = Preview(2);
    EXPECT_EQ(preview.back(), "9 Einträge/Dateien");
    EXPECT_NE(std::find(preview.begin(), preview.end(),
                        "HKEY_CURRENT_USER\\" + std::string(kPreferences) + "\\MostRecentClips2"),
              preview.end());
    // The preview left the keys in place.
    EXPECT_TRUE(
        HasKey(platform::RegRoot::CurrentUser, std::string(kPreferences) + "\\MostRecentClips1"));

    EXPECT_EQ(Run(2), ResultLine("Datei-Liste des RealPlayers", Counted("9 Einträge", "------")));
    for (const char* gone : {"MostRecentClips1", "MostRecentClips2", "ZOpenLocationClips"})
        EXPECT_FALSE(
            HasKey(platform::RegRoot::CurrentUser, std::string(kPreferences) + "\\" + gone))
            << gone;
    // The Volume setting between the lists is not a clip list and stays.
    EXPECT_TRUE(HasKey(platform::RegRoot::CurrentUser, std::string(kPreferences) + "\\Volume"));
    EXPECT_FALSE(HasKey(platform::RegRoot::LocalMachine,
                        "Software\\CLASSES\\Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\"
                        "MostRecentClips1"));
    // The History folder itself stays, while its subfolder goes.
    EXPECT_TRUE(prefix.Exists(kData + std::string("History")));
    EXPECT_FALSE(prefix.Exists(kData + std::string("History\\sub")));
    EXPECT_TRUE(prefix.Exists(kData + std::string("prefs.txt")));
    // The data files are taken from the folder itself only.
    EXPECT_TRUE(prefix.Exists(kData + std::string("sub\\urls.ini")));

    // A second run on the cleaned state finds nothing and reports 0.
    ctx().report.SetText("");
    EXPECT_EQ(Run(2), ResultLine("Datei-Liste des RealPlayers", Counted("0 Einträge", "------")));
}

TEST_F(MultimediaTest, WithoutDataPathOnlyTheRegistryIsCleaned) {
    prefix.AddUserReg(kRealUser);
    WriteRealFiles();
    // Without UserDataPath no data folder is known. Only the three user keys count, and every file
    // stays.
    EXPECT_EQ(Run(2), ResultLine("Datei-Liste des RealPlayers", Counted("3 Einträge", "------")));
    EXPECT_TRUE(prefix.Exists(kData + std::string("History\\1.rhx")));
    EXPECT_TRUE(prefix.Exists(kData + std::string("cookies.txt")));
}

TEST_F(MultimediaTest, TheRegistryListsCountTheirValues) {
    prefix.AddUserReg(R"(
[Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList] 1700000000
"File0"="C:\\a.mp3"

[Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList] 1700000000
"URL0"="http://radio.example/"

[Software\\Microsoft\\Photo Editor\\3.0\\Microsoft Photo Editor] 1700000000
"LastFile1"="C:\\a.jpg"
"Zoom"="100"

[Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List] 1700000000
"File1"="C:\\a.bmp"
"File2"="C:\\b.bmp"
)");
    // Preview of box 1 counts 2: one value in each of the two Media Player lists.
    EXPECT_EQ(Preview(1).back(), "2 Einträge/Dateien");
    Run(1);
    Run(3);
    Run(4);
    // Photo Editor counts 1 because only LastFile1 goes and Zoom is kept. That key therefore
    // stays, while the emptied Media Player key is removed.
    EXPECT_EQ(ctx().report.Text(),
              ResultLine("Datei-Liste des Media Players", Counted("2 Einträge", "------")) +
                  "\r\n" +
                  ResultLine("Datei-Liste des Photo Editor 3", Counted("1 Eintrag", "------")) +
                  "\r\n" + ResultLine("Datei-Liste von MS Paint", Counted("2 Einträge", "------")));
    EXPECT_TRUE(HasKey(platform::RegRoot::CurrentUser,
                       "Software\\Microsoft\\Photo Editor\\3.0\\Microsoft Photo Editor"));
    EXPECT_FALSE(HasKey(platform::RegRoot::CurrentUser,
                        "Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList"));
}

TEST_F(MultimediaTest, TheUnusedBoxDoesNothing) {
    prefix.AddUserReg(kRealUser);
    // Box 5 has no action: the report stays empty and the preview lists nothing.
    EXPECT_EQ(Run(5), "");
    EXPECT_TRUE(Preview(5).empty());
}

}  // namespace
}  // namespace kw::test
