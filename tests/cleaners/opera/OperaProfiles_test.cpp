/*
 * Tests the functions behind the Opera profile list. ParseOperaProfiles reads the stored string of
 * folder|cache|flag entries joined by "||". GetOperaStandardPfad and GetOperaStandardCachePfad
 * find the standard profile and cache folders from the registry, the installation's OperaDef6.ini,
 * the profile's ini files and the host home. ReadOperaProfiles fills blank fields with those
 * standard folders, and SaveOperaProfiles writes them back as blanks. MigrateOperaSettings moves
 * the older OperaDir and OperaCache keys into the list. The fixture's TestPrefix supplies registry
 * text and files per test.
 */
#include "cleaners/opera/OperaProfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cleaners/opera/OperaFixture.h"
#include "config/ConfigStore.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

// The prefix user's roaming AppData, from which a multi-user installation's profile path is built.
constexpr const char* kAppData = "C:\\users\\tester\\AppData\\Roaming";

/// The registry text of HKCU\Software\Opera Software with the given values.
std::string OperaKey(const std::string& values) {
    // Registry export text: a key header line, then the given values, using doubled backslashes as
    // the format requires.
    return "\n[Software\\\\Opera Software] 1700000000\n" + values;
}

class OperaProfilesTest : public ::testing::Test {
  protected:
    Session& ctx() { return prefix.session(); }
    std::string Setting(const char* key = "Opera") { return GetConfig(ctx(), kSection, key); }
    void Set(const char* key, const std::string& value) { SetConfig(ctx(), kSection, key, value); }
    /// An installation of Opera in C:\Program Files\<name>.
    void Install(const std::string& name, const std::string& operaDef) {
        // Only OperaDef6.ini is written, since its [System] Multi User value is what decides where
        // the profile lies.
        prefix.WriteFile("C:\\Program Files\\" + name + "\\OperaDef6.ini", operaDef);
    }

    TestPrefix prefix;
};

TEST(OperaProfileList, ParsesEntriesFieldsAndFlags) {
    struct Case {
        const char* stored;
        std::vector<std::tuple<std::string, std::string, bool>> profiles;
    };
    const Case cases[] = {
        {" | |1", {{"", "", true}}},
        {"C:\\o\\|C:\\o\\cache4|1", {{"C:\\o\\", "C:\\o\\cache4", true}}},
        {"C:\\a\\| |1||C:\\b\\|  |0", {{"C:\\a\\", "", true}, {"C:\\b\\", "", false}}},
        // A flag counts as its number; missing fields leave the profile inactive.
        {"a|b| 1||c|d|01||e|f|2||g|h|ja||i||",
         {{"a", "b", true},
          {"c", "d", true},
          {"e", "f", false},
          {"g", "h", false},
          {"i", "", false},
          {"", "", false}}},
    };
    for (const Case& c : cases) {
        const std::vector<OperaProfile> parsed = ParseOperaProfiles(c.stored);
        ASSERT_EQ(parsed.size(), c.profiles.size()) << c.stored;
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            const auto& [folder, cache, active] = c.profiles[i];
            EXPECT_EQ(parsed[i].folder, folder) << c.stored << " #" << i;
            EXPECT_EQ(parsed[i].cache, cache) << c.stored << " #" << i;
            EXPECT_EQ(parsed[i].active, active) << c.stored << " #" << i;
        }
    }
}

TEST_F(OperaProfilesTest, TheRegistryNamesTheProgramFolderInItsOrderOfValues) {
    // Last Directory3 is empty and is passed over. Last Directory2 is chosen over Last CommandLine
    // here, so the result is C:\Opera9.
    prefix.AddUserReg(
        OperaKey("\"Last CommandLine\"=\"C:\\\\Alt\\\\opera.exe\"\n"
                 "\"Last Directory2\"=\"C:\\\\Opera9\"\n"
                 "\"Last Directory3\"=\"\"\n"));
    EXPECT_EQ(GetOperaStandardPfad(ctx()), "C:\\Opera9");
}

TEST_F(OperaProfilesTest, ACommandLineGivesTheFolderOfTheProgramFile) {
    // The quotes and the "-newpage" argument are stripped, and only the folder of the exe remains.
    prefix.AddUserReg(
        OperaKey("\"Last CommandLine v2\"=\"\\\"C:\\\\Program Files\\\\Opera\\\\Opera.exe\\\" "
                 "-newpage\"\n"));
    EXPECT_EQ(GetOperaStandardPfad(ctx()), "C:\\Program Files\\Opera");
}

TEST_F(OperaProfilesTest, AnInstallationForSeveralUsersKeepsTheProfileBelowAppData) {
    // The trailing backslash of the program folder does not reach the derived name: the profile
    // becomes AppData\Opera\Opera 9.
    prefix.AddUserReg(OperaKey("\"Last Directory3\"=\"C:\\\\Program Files\\\\Opera 9\\\\\"\n"));
    // "Multi User= 1", with a space, still counts as multi-user.
    Install("Opera 9", "[System]\nMulti User= 1\n");
    const std::string profile = std::string(kAppData) + "\\Opera\\Opera 9";
    // Without operaprefs.ini in the AppData folder, a "profile" subfolder is assumed. Once the
    // file exists, the folder itself is returned.
    EXPECT_EQ(GetOperaStandardPfad(ctx()), profile + "\\profile");
    prefix.WriteFile(profile + "\\operaprefs.ini", "[User Prefs]\n");
    EXPECT_EQ(GetOperaStandardPfad(ctx()), profile);

    // Rewriting OperaDef6.ini with Multi User=0 sends the profile back to the program folder.
    Install("Opera 9", "[System]\nMulti User=0\n");
    EXPECT_EQ(GetOperaStandardPfad(ctx()), "C:\\Program Files\\Opera 9");
}

TEST_F(OperaProfilesTest, OnlyTheDefaultPrefixLooksInTheHomesDotOpera) {
    // While KEHRWISCH_PREFIX is set, the prefix's HOME is ignored even if .opera exists there.
    const std::string home = prefix.hostEnvironment()["HOME"];
    std::filesystem::create_directories(home + "/.opera");
    EXPECT_EQ(GetOperaStandardPfad(ctx()), "");  // a Wine prefix is a Windows of its own
    TestPrefix defaultPrefix;
    // Erasing KEHRWISCH_PREFIX makes this the default prefix, whose HOME is searched.
    defaultPrefix.hostEnvironment().erase("KEHRWISCH_PREFIX");
    const std::string defaultHome = defaultPrefix.hostEnvironment()["HOME"];
    Session& host = defaultPrefix.session();
    EXPECT_EQ(GetOperaStandardPfad(host), "");  // no ~/.opera there yet
    std::filesystem::create_directories(defaultHome + "/.opera");
    // The host path of ~/.opera is converted to a Windows path before it is returned.
    EXPECT_EQ(GetOperaStandardPfad(host),
              host.services.files.ToWindowsPath(defaultHome) + "\\.opera");
}

TEST_F(OperaProfilesTest, TheCacheFolderComesFromTheProfilesSettings) {
    const std::string p = "C:\\op";
    prefix.MakeFolder(p);
    // An empty profile folder gives an empty cache path.
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), ""), "");
    // A profile with no settings and no cache subfolder falls back to "cache4".
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), p), p + "\\cache4");
    prefix.MakeFolder(p + "\\cache");
    // The input's trailing backslash is not doubled: "C:\op\" plus "cache" gives "C:\op\cache".
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), p + "\\"), p + "\\cache");  // Opera 10 and later

    prefix.WriteFile(p + "\\opera6.ini", "[User Prefs]\nOpera Local Directory=D:\\local\n");
    // Opera Local Directory moves the cache4 fallback to that folder.
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), p), "D:\\local\\cache4");
    const std::string hostCache = prefix.Host("C:\\hostcache");
    prefix.WriteFile(p + "\\operaprefs.ini", "[User Prefs]\nCache Directory4=" + hostCache + "\n");
    // operaprefs.ini's Cache Directory4 is preferred over opera6.ini's local directory. Its host
    // path is returned as a Windows path.
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), p), "C:\\hostcache");  // the Linux build's path
    prefix.WriteFile(p + "\\opera6.ini", "[User Prefs]\nCache Directory4=E:\\c4\\\n");
    // Once opera6.ini names Cache Directory4 itself, it wins even though operaprefs.ini still
    // holds one. The value comes back as written, trailing backslash included.
    EXPECT_EQ(GetOperaStandardCachePfad(ctx(), p), "E:\\c4\\");
}

TEST_F(OperaProfilesTest, ReadingFillsBlankFoldersWithTheStandardOnes) {
    prefix.AddUserReg(OperaKey("\"Last Directory3\"=\"C:\\\\Opera\"\n"));
    // No setting: one active profile on the standard folders.
    std::vector<OperaProfile> profiles = ReadOperaProfiles(ctx());
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].folder, "C:\\Opera");
    EXPECT_EQ(profiles[0].cache, "C:\\Opera\\cache4");
    EXPECT_TRUE(profiles[0].active);

    // The blank first entry is filled in, but its stored flag 0 is kept.
    Set("Opera", " | |0||C:\\Zweit\\|C:\\Z\\c|1");
    profiles = ReadOperaProfiles(ctx());
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].folder, "C:\\Opera");
    EXPECT_FALSE(profiles[0].active);
    EXPECT_EQ(profiles[1].folder, "C:\\Zweit\\");
    EXPECT_EQ(profiles[1].cache, "C:\\Z\\c");
}

TEST_F(OperaProfilesTest, WithoutOperaThereIsNoProfileAndTheLogSaysSo) {
    // The info line is only written with the error log switched on.
    ctx().logs.errorLog = true;
    EXPECT_TRUE(ReadOperaProfiles(ctx()).empty());
    EXPECT_NE(prefix.ErrorLog().find("Info: kein Opera-Profile gefunden"), std::string::npos);
}

TEST_F(OperaProfilesTest, TheOldSettingsMoveIntoTheListOnce) {
    // The old OperaDir becomes a one-entry list with a blank cache and an active flag, and the old
    // key is cleared.
    Set("OperaDir", "C:\\Alt\\Opera");
    MigrateOperaSettings(ctx());
    EXPECT_EQ(Setting(), "C:\\Alt\\Opera| |1");
    EXPECT_EQ(Setting("OperaDir"), "");
    // The user then stores the standard profile, which is the empty setting: the next start
    // leaves that choice alone.
    Set("Opera", "");
    // The old keys are now empty, so an empty list stays empty.
    MigrateOperaSettings(ctx());
    EXPECT_EQ(Setting(), "");

    // A non-empty old cache key still migrates into an empty list, giving " |D:\cache|1".
    Set("OperaCache", "D:\\cache");
    MigrateOperaSettings(ctx());
    EXPECT_EQ(Setting(), " |D:\\cache|1");
    Set("OperaDir", "C:\\Noch");
    MigrateOperaSettings(ctx());
    EXPECT_EQ(Setting(), " |D:\\cache|1");  // a list that exists is never replaced
}

TEST_F(OperaProfilesTest, SavingStoresStandardFoldersAsBlanks) {
    prefix.AddUserReg(OperaKey("\"Last Directory3\"=\"C:\\\\Opera\"\n"));
    prefix.MakeFolder("C:\\Zweit\\cache");
    // One active profile on the standard folders is the empty setting.
    EXPECT_EQ(SaveOperaProfiles(ctx(), {{"C:\\Opera", "C:\\Opera\\cache4", true}}), 0);
    EXPECT_EQ(Setting(), "");
    // Spelled otherwise, the standard folders are still the standard ones.
    Set("Opera", "x");
    // The comparison ignores case and a trailing backslash, and an empty cache counts as the
    // standard one.
    EXPECT_EQ(SaveOperaProfiles(ctx(), {{"c:\\opera\\", "", true}}), 0);
    EXPECT_EQ(Setting(), "");

    // The first profile keeps a blank folder but stores its own cache and flag 0. The second's
    // cache equals the standard for C:\Zweit, where a cache folder exists, so it is stored as " ".
    // The third's cache is not standard and stays; each folder gains a trailing backslash.
    EXPECT_EQ(SaveOperaProfiles(ctx(), {{"C:\\Opera", "D:\\eigener Cache", false},
                                        {"C:\\Zweit", "C:\\Zweit\\cache", true},
                                        {"C:\\Dritt", "C:\\Dritt\\c", true}}),
              0);
    EXPECT_EQ(Setting(), " |D:\\eigener Cache|0||C:\\Zweit\\| |1||C:\\Dritt\\|C:\\Dritt\\c|1");
}

}  // namespace
}  // namespace kw::test
