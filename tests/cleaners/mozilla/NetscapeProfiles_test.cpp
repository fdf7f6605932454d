/*
 * Tests how Mozilla-family profiles are found and how their cache folders are chosen. The sources
 * are registry.dat of the Mozilla suite, nsreg.dat of Netscape 4, and profiles.ini of Firefox and
 * Thunderbird, on Windows paths and in a Linux home. The tests also check the list, count and
 * select functions that store chosen profiles in the config. The fixture turns on the error log,
 * and the tests search its Windows-1252 text, converted to UTF-8, for the German messages the code
 * writes.
 */
#include "cleaners/mozilla/NetscapeProfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cleaners/mozilla/NetscapeCache.h"
#include "config/ConfigStore.h"
#include "support/TestPrefix.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

using namespace std::string_literals;

const std::string kAppData = "C:\\users\\tester\\AppData\\Roaming";
const std::string kLocal = "C:\\users\\tester\\AppData\\Local";

class NetscapeProfilesTest : public ::testing::Test {
  protected:
    // Without the error log, Log() would stay empty and the message checks would fail.
    NetscapeProfilesTest() { ctx().logs.errorLog = true; }
    Session& ctx() { return prefix_.session(); }
    /// The error log as text (it is written in Windows-1252).
    std::string Log() { return Cp1252ToUtf8(prefix_.ErrorLog()); }
    /// A host folder of the test's home as the program sees it.
    std::string HomePath(const std::string& relative) {
        // Turns a host path under the prefix root into the Windows path the program works with, so
        // expectations match what the code returns.
        return ctx().services.files.ToWindowsPath(prefix_.root() + "/home/" + relative);
    }
    void WriteProfilesIni(const std::string& folder, const std::string& body) {
        prefix_.WriteFile(folder + "\\profiles.ini", body);
    }
    TestPrefix prefix_;
};

TEST_F(NetscapeProfilesTest, RegistryDatIsReadFromItsEndAndShowsUmlauts) {
    const std::string first = kAppData + "\\Mozilla\\Profiles\\default\\ab12.slt";
    const std::string second = kAppData + "\\Mozilla\\Profiles\\J\xC3\xBCrgen\\cd34.slt";
    // The file is a run of NUL-separated strings, and "xy" is a string that is not a path. The
    // result lists second before first, so the paths are taken from the end of the file. The UTF-8
    // bytes \xC3\xBC come back as "ü".
    prefix_.WriteFile(kAppData + "\\Mozilla\\registry.dat", std::string("reg\0", 4) + first +
                                                                std::string("\0xy\0", 4) + second +
                                                                std::string("\0\0", 2));
    EXPECT_EQ(
        GetProfilesNetscape(ctx(), "Mozilla"),
        (std::vector<std::string>{kAppData + "\\Mozilla\\Profiles\\Jürgen\\cd34.slt", first}));
    EXPECT_NE(Log().find("Info (Netscape): Registry.dat in " + kAppData + "\\Mozilla gefunden"),
              std::string::npos);
}

TEST_F(NetscapeProfilesTest, MissingRegistryFilesNameNothingAndAreLogged) {
    // Each missing file yields an empty list. Only the Netscape and FireFox variants have their
    // log lines checked.
    EXPECT_TRUE(GetProfilesNetscape(ctx(), "Phoenix").empty());
    EXPECT_TRUE(GetProfilesFireFox(ctx(), kAppData, "Thunderbird").empty());
    EXPECT_TRUE(GetProfilesNetscape4(ctx()).empty());
    const std::string log = Log();
    EXPECT_NE(
        log.find("Fehler (Netscape): Registry.dat in " + kAppData + "\\Phoenix nicht gefunden"),
        std::string::npos);
    EXPECT_NE(
        log.find("Fehler (FireFox): profile.ini in " + kAppData + "\\Thunderbird nicht gefunden"),
        std::string::npos);
}

TEST_F(NetscapeProfilesTest, Nsreg) {
    // The s suffix keeps the embedded NULs. Each path follows a ProfileLocation key and comes out
    // in file order, and the last one is read even without a closing NUL.
    prefix_.WriteFile("C:\\windows\\nsreg.dat",
                      "x\0ProfileLocation\0C:\\Netscape\\Users\\hans\0y\0"
                      "ProfileLocation\0C:\\Netscape\\Users\\grete"s);
    EXPECT_EQ(
        GetProfilesNetscape4(ctx()),
        (std::vector<std::string>{"C:\\Netscape\\Users\\hans", "C:\\Netscape\\Users\\grete"}));
}

TEST_F(NetscapeProfilesTest, ProfilesIniTakesOnlyProfileSectionsAndJoinsRelativePaths) {
    // The Path under [General] is ignored, and so is the lower-case [profile1]. A relative path is
    // joined under the application folder as given ("Mozilla\FireFox") with its slashes turned to
    // backslashes. An IsRelative=0 path is kept as written.
    WriteProfilesIni(kAppData + "\\Mozilla\\Firefox",
                     "[General]\nStartWithLastProfile=1\nPath=nicht/das\n\n[Profile0]\r\n"
                     "Name=default\r\nIsRelative=1\r\nPath=Profiles/abcd1234.default\r\n"
                     "[profile1]\nIsRelative=1\nPath=klein\n"
                     "[Profile2]\nIsRelative=0\nPath=D:\\Profile\\x\n");
    EXPECT_EQ(GetProfilesFireFox(ctx(), kAppData, "Mozilla\\FireFox"),
              (std::vector<std::string>{kAppData + "\\Mozilla\\FireFox\\Profiles\\abcd1234.default",
                                        "D:\\Profile\\x"}));
}

TEST_F(NetscapeProfilesTest, LinuxBrowsersInTheHomeAreFound) {
    WriteHostFile(prefix_.root() + "/home/.mozilla/firefox/profiles.ini",
                  "[Profile0]\nIsRelative=1\nPath=linux.default\n"
                  "[Profile1]\nIsRelative=0\nPath=" +
                      prefix_.root() + "/home/anders\n");
    // The profile folders are created because, as the list-mode test shows, profiles that do not
    // exist are not added.
    std::filesystem::create_directories(prefix_.root() + "/home/.mozilla/firefox/linux.default");
    std::filesystem::create_directories(prefix_.root() + "/home/anders");
    WriteHostFile(prefix_.root() + "/home/.thunderbird/profiles.ini",
                  "[Profile0]\nIsRelative=1\nPath=mail.default\n");
    std::filesystem::create_directories(prefix_.root() + "/home/.thunderbird/mail.default");

    std::vector<std::string> list;
    AddNetscapeProfiles(ctx(), list);
    EXPECT_EQ(list, (std::vector<std::string>{HomePath(".mozilla/firefox/linux.default"),
                                              HomePath("anders"),
                                              HomePath(".thunderbird/mail.default")}));
    // Thunderbird is listed but not counted, nor taken as a Firefox profile.
    EXPECT_EQ(CountNetscapeProfiles(ctx()), 2);
    SelectAllFireFoxProfiles(ctx());
    // Each stored path is followed by ";;", including the last, and the Thunderbird profile is
    // left out.
    EXPECT_EQ(GetConfig(ctx(), kSection, "Netscape"),
              HomePath(".mozilla/firefox/linux.default") + ";;" + HomePath("anders") + ";;");
}

TEST_F(NetscapeProfilesTest, TheXdgConfigFolderIsReadOnceWhenItIsAppData) {
    // On the host's own prefix AppData is the XDG config folder.
    const std::string config = HomePath(".config");
    prefix_.AddUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell "
        "Folders] 1700000001\n\"AppData\"=\"" +
        [&] {
            std::string escaped;
            // Doubles each backslash, as the quoted values of the registry text need, so the
            // program reads back the plain path.
            for (char c : config) escaped += c == '\\' ? "\\\\" : std::string(1, c);
            return escaped;
        }() +
        "\"\n");
    WriteHostFile(prefix_.root() + "/home/.config/mozilla/firefox/profiles.ini",
                  "[Profile0]\nIsRelative=1\nPath=neu.default\n");
    std::filesystem::create_directories(prefix_.root() +
                                        "/home/.config/mozilla/firefox/neu.default");
    // The profile under .config is counted once, although that folder is both AppData and the XDG
    // config folder.
    EXPECT_EQ(CountNetscapeProfiles(ctx()), 1);
}

TEST_F(NetscapeProfilesTest, ListModeAddsExistingProfilesOnceAndLogsMissingOnes) {
    WriteProfilesIni(kAppData + "\\Mozilla\\Firefox",
                     "[Profile0]\nIsRelative=1\nPath=Profiles/da\n"
                     "[Profile1]\nIsRelative=1\nPath=Profiles/weg\n");
    prefix_.MakeFolder(kAppData + "\\Mozilla\\Firefox\\Profiles\\da");
    const std::string there = kAppData + "\\Mozilla\\FireFox\\Profiles\\da";
    // The entry differs from the found path only in case ("c:\USERS", "FireFox"). The list still
    // does not grow, so existing entries are compared without regard to case.
    std::vector<std::string> list = {
        "c:\\USERS\\tester\\AppData\\Roaming\\Mozilla\\FireFox\\"
        "Profiles\\da"};
    AddNetscapeProfiles(ctx(), list);
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    AddNetscapeProfiles(ctx(), list);
    // The found path is spelled with the application folder "FireFox", not the "Firefox" used when
    // the files were written.
    EXPECT_EQ(list, std::vector<std::string>{there});
    EXPECT_NE(Log().find("Info (Netscape): Profile " + there + " hinzugefügt"), std::string::npos);
    EXPECT_NE(Log().find("Fehler (Netscape): Profile " + kAppData +
                         "\\Mozilla\\FireFox\\Profiles\\weg existiert nicht "
                         "tatsächlich"),
              std::string::npos);
    // Only the existing profile "da" counts; "weg" is only logged.
    EXPECT_EQ(CountNetscapeProfiles(ctx()), 1);
}

TEST_F(NetscapeProfilesTest, SelectAllFirefoxWithoutFirefoxStoresNothing) {
    // With no Firefox profile to select, the earlier value is cleared to an empty string.
    SetConfig(ctx(), kSection, "Netscape", "C:\\alt;;");
    SelectAllFireFoxProfiles(ctx());
    EXPECT_EQ(GetConfig(ctx(), kSection, "Netscape"), "");
}

class CacheFolderTest : public NetscapeProfilesTest {
  protected:
    std::string profile_ = kAppData + "\\Mozilla\\Firefox\\Profiles\\abcd1234.default";
    // Takes the profile by copy because GetNetscapeCachepfad changes its argument; the check shows
    // it gains a trailing backslash.
    std::string Cache() {
        std::string profile = profile_;
        std::string cache = GetNetscapeCachepfad(ctx(), profile);
        EXPECT_EQ(profile, profile_ + "\\");
        return cache;
    }
};

TEST_F(CacheFolderTest, PrefsJsParentDirectoryWinsAndLosesDoubledBackslashes) {
    // The parent_directory preference wins over browser.cache.directory. The doubled backslashes
    // of the JavaScript string become single ones, and "\Cache" is appended.
    prefix_.WriteFile(
        profile_ + "\\prefs.js",
        "user_pref(\"browser.cache.directory\", \"C:\\\\Alt\");\n"
        "user_pref(\"browser.cache.disk.parent_directory\", \"C:\\\\Temp\\\\FF\");\n");
    EXPECT_EQ(Cache(), "C:\\Temp\\FF\\Cache");
}

TEST_F(CacheFolderTest, TheProfilesOwnFoldersComeNext) {
    prefix_.WriteFile(profile_ + "\\prefs.js", "user_pref(\"browser.startup.page\", 1);\n");
    // NewCache is used only while no Cache folder exists; once both exist, Cache wins.
    prefix_.MakeFolder(profile_ + "\\NewCache");
    EXPECT_EQ(Cache(), profile_ + "\\NewCache");
    prefix_.MakeFolder(profile_ + "\\Cache");
    EXPECT_EQ(Cache(), profile_ + "\\Cache");
}

TEST_F(CacheFolderTest, LocalAppDataKeepsTheCacheOfNewerVersions) {
    // The cache of the profile's counterpart under Local AppData is used, and there too Cache is
    // preferred over cache2 once both exist.
    prefix_.MakeFolder(kLocal + "\\Mozilla\\Firefox\\Profiles\\abcd1234.default\\cache2");
    EXPECT_EQ(Cache(), kLocal + "\\Mozilla\\Firefox\\Profiles\\abcd1234.default\\cache2");
    prefix_.MakeFolder(kLocal + "\\Mozilla\\Firefox\\Profiles\\abcd1234.default\\Cache");
    EXPECT_EQ(Cache(), kLocal + "\\Mozilla\\Firefox\\Profiles\\abcd1234.default\\Cache");
}

TEST_F(CacheFolderTest, NoCacheAnywhereGivesNothing) {
    // When no folder qualifies, the result is the empty string.
    prefix_.MakeFolder(profile_);
    EXPECT_EQ(Cache(), "");
}

TEST_F(CacheFolderTest, LinuxProfilesHaveTheirCacheInTheXdgCacheFolder) {
    profile_ = HomePath(".mozilla/firefox/linux.default");
    std::filesystem::create_directories(prefix_.root() + "/home/.mozilla/firefox/linux.default");
    // A Linux profile's cache lies under ~/.cache/mozilla/firefox/<profile>, not inside the
    // profile.
    std::filesystem::create_directories(prefix_.root() +
                                        "/home/.cache/mozilla/firefox/linux.default/cache2");
    EXPECT_EQ(Cache(), HomePath(".cache/mozilla/firefox/linux.default/cache2"));
}

}  // namespace
}  // namespace kw::test
