/*
 * Checks that the system facts of a test prefix come from the prefix's registry files, its folder
 * layout and the host environment. These facts are the Windows version, the folders, the shell
 * folders, the environment variables, the temp path, library file versions and locale settings.
 * Each test builds a TestPrefix and may replace or extend system.reg or user.reg with registry
 * text. Only after that does it ask prefix.platform().system() for facts. The free functions for
 * library versions and host locale are checked directly on plain inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/HostLocale.h"
#include "platform/posix/LibraryVersions.h"
#include "platform/posix/PosixSystemFacts.h"
#include "support/TestPrefix.h"

namespace kw::platform {
namespace {

using test::TestPrefix;
using test::WriteHostFile;

// These headers are put in front of registry bodies because WriteHostFile replaces the whole file.
// The machine header serves system.reg and the user header serves user.reg.
const std::string kSystemHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
const std::string kUserHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
    "#arch=win32\n\n";

// Each case builds its own prefix, so no case's registry reaches the next. NT keys give a leading
// 2 and the Windows key a leading 1. The Windows 10 values (10.0, build 19045) still yield
// 6.2.9200. An NT key with no values falls through to the Windows key, as in 4.0.950. A
// header-only registry gives the same numbers as the XP prefix.
TEST(SystemFactsVersion, ComesFromTheRegistryAsGetVersionExWouldTellIt) {
    const struct {
        const char* name;
        const char* systemReg;  // nullptr: the test prefix's XP registry
        WindowsVersion expected;
    } cases[] = {
        {"XP", nullptr, {2, 5, 1, 2600}},
        {"2000",
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n\"CurrentVersion\"=\"5.0\"\n"
         "\"CurrentBuildNumber\"=\"2195\"\n",
         {2, 5, 0, 2195}},
        {"7",
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n\"CurrentVersion\"=\"6.1\"\n"
         "\"CurrentBuildNumber\"=\"7601\"\n",
         {2, 6, 1, 7601}},
        {"10 without a manifest",
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n\"CurrentVersion\"=\"6.3\"\n"
         "\"CurrentBuild\"=\"19045\"\n\"CurrentMajorVersionNumber\"=dword:0000000a\n"
         "\"CurrentMinorVersionNumber\"=dword:00000000\n",
         {2, 6, 2, 9200}},
        {"98",
         "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion]\n"
         "\"VersionNumber\"=\"4.10.2222\"\n",
         {1, 4, 10, 2222}},
        {"98 with an empty NT key",
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion]\n"
         "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion]\n\"VersionNumber\"=\"4.0.950\"\n",
         {1, 4, 0, 950}},
        {"nothing stated", "", {2, 5, 1, 2600}},
    };
    for (const auto& c : cases) {
        TestPrefix prefix;
        // A null systemReg keeps the prefix's default registry. An empty string instead replaces
        // it with a header-only file, which is the "nothing stated" case.
        if (c.systemReg) WriteHostFile(prefix.SystemRegPath(), kSystemHeader + c.systemReg);
        EXPECT_EQ(prefix.platform().system().Version(), c.expected) << c.name;
    }
}

// The fixture gives each test one default prefix. facts() goes through prefix.platform() on every
// call.
class SystemFactsTest : public testing::Test {
  protected:
    TestPrefix prefix;
    SystemFacts& facts() { return prefix.platform().system(); }
};

// TempPath ends in a backslash, while the TEMP environment variable checked further down does not.
TEST_F(SystemFactsTest, FoldersOfTheXpPrefix) {
    EXPECT_EQ(facts().WindowsDirectory(), "C:\\windows");
    EXPECT_EQ(facts().SystemDirectory(), "C:\\windows\\system32");
    EXPECT_EQ(facts().TempPath(), "C:\\users\\tester\\Temp\\");
}

TEST_F(SystemFactsTest, ShellFoldersComeExpandedFromUserShellFolders) {
    // Only "Common Documents" is added. It is an expandable str(2) value under the machine hive,
    // so %PUBLIC% has to be expanded and the trailing backslash is dropped in the answer. The
    // other folders are answered from the default prefix.
    prefix.AddSystemReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\User Shell Folders]\n"
        "\"Common Documents\"=str(2):\"%PUBLIC%\\\\Documents\\\\\"\n");
    // Setting 0x8000 gives the same path as 26 alone, so that flag bit is ignored. An empty string
    // means no answer, and negative or out-of-range numbers get that answer too.
    const std::pair<int, const char*> cases[] = {
        {26, "C:\\users\\tester\\AppData\\Roaming"},
        {0x8000 | 26, "C:\\users\\tester\\AppData\\Roaming"},  // CSIDL_FLAG_CREATE
        {28, "C:\\users\\tester\\AppData\\Local"},
        {32, "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCache"},
        {33, "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCookies"},
        {34, "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\History"},
        {8, "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Recent"},
        {5, "C:\\users\\tester\\Documents"},
        {16, "C:\\users\\tester\\Desktop"},
        {0, "C:\\users\\tester\\Desktop"},
        {46, "C:\\users\\Public\\Documents"},  // HKLM, trailing backslash dropped
        // Known to the shell without a value:
        {40, "C:\\users\\tester"},
        {38, "C:\\Program Files"},
        {43, "C:\\Program Files\\Common Files"},
        {35, "C:\\ProgramData"},
        {36, "C:\\windows"},
        {37, "C:\\windows\\system32"},
        // No value, virtual or unknown: the caller's fallback decides.
        {6, ""},
        {10, ""},
        {255, ""},
        {-1, ""},
        {999, ""},
    };
    for (const auto& [csidl, expected] : cases)
        EXPECT_EQ(facts().ShellFolder(csidl), expected) << csidl;
}

// Names match without regard to case (userprofile, myvar, lang). In MyVar, %USERNAME% is expanded,
// while %UNKNOWN% and the lone % stay as written. Loop refers to itself through %LOOP%, so the
// lookup has to stop expanding and still return something.
TEST_F(SystemFactsTest, TheEnvironmentIsThePrefixsThenTheRegistrysThenTheHosts) {
    prefix.AddUserReg(
        "[Environment]\n\"MyVar\"=str(2):\"%USERNAME%-%UNKNOWN%-%\"\n"
        "\"Plain\"=\"%USERNAME%\"\n\"Loop\"=str(2):\"a%LOOP%b\"\n");
    const std::pair<const char*, const char*> cases[] = {
        {"USERPROFILE", "C:\\users\\tester"},
        {"userprofile", "C:\\users\\tester"},
        {"APPDATA", "C:\\users\\tester\\AppData\\Roaming"},
        {"LOCALAPPDATA", "C:\\users\\tester\\AppData\\Local"},
        {"ALLUSERSPROFILE", "C:\\ProgramData"},
        {"ProgramData", "C:\\ProgramData"},
        {"PROGRAMFILES", "C:\\Program Files"},
        {"SystemRoot", "C:\\windows"},
        {"windir", "C:\\windows"},
        {"SYSTEMDRIVE", "C:"},
        {"TEMP", "C:\\users\\tester\\Temp"},
        {"USERNAME", "tester"},
        {"HOMEDRIVE", "C:"},
        {"HOMEPATH", "\\users\\tester"},
        {"ComSpec", "C:\\windows\\system32\\cmd.exe"},  // Session Manager, expanded
        {"myvar", "tester-%UNKNOWN%-%"},
        {"Plain", "%USERNAME%"},  // REG_SZ stays as written
        {"LANG", "de_DE.UTF-8"},  // the host's
        {"lang", "de_DE.UTF-8"},
    };
    for (const auto& [name, expected] : cases) {
        auto value = facts().Environment(name);
        // ASSERT stops the case before the empty result would be dereferenced.
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(*value, expected) << name;
    }
    // An unknown name or an empty name gives no value at all, rather than an empty string.
    EXPECT_FALSE(facts().Environment("NO_SUCH_VARIABLE"));
    EXPECT_FALSE(facts().Environment(""));
    EXPECT_TRUE(facts().Environment("Loop"));  // ends, whatever it says
}

// userReg is appended to kUserHeader, so an empty string means a user registry with no Environment
// key.
struct RegistryCase {
    const char* name;
    const char* userReg;  // body of user.reg
    bool profileTemp;     // C:\users\tester\Temp exists
    const char* expected;
};

// The order is: TEMP from the user's environment, expanded and given a trailing backslash; then
// TMP when TEMP is empty; then the profile's Temp folder if it exists on the host; then
// windows\temp.
TEST(SystemFactsTemp, TempIsTheUsersEnvironmentElseTheProfileElseWindows) {
    const RegistryCase cases[] = {
        {"TEMP expanded", "[Environment]\n\"TEMP\"=str(2):\"%USERPROFILE%\\\\T2\"\n", true,
         "C:\\users\\tester\\T2\\"},
        {"TMP when TEMP is empty", "[Environment]\n\"TEMP\"=\"\"\n\"TMP\"=\"D:\\\\tmp\\\\\"\n",
         true, "D:\\tmp\\"},
        {"profile", "", true, "C:\\users\\tester\\Temp\\"},
        {"windows", "", false, "C:\\windows\\temp\\"},
    };
    for (const RegistryCase& c : cases) {
        TestPrefix prefix;
        WriteHostFile(prefix.UserRegPath(), kUserHeader + c.userReg);
        // Removing the host copy of the profile's Temp folder forces the last fallback,
        // windows\temp.
        if (!c.profileTemp) std::filesystem::remove_all(prefix.Host("C:\\users\\tester\\Temp"));
        EXPECT_EQ(prefix.platform().system().TempPath(), c.expected) << c.name;
    }
}

TEST(SystemFactsAppData, WithoutShellFolderValuesTheProfileLayoutDecides) {
    TestPrefix prefix;
    // A header-only user.reg removes every shell folder value. ShellFolder(26) then gives nothing,
    // while APPDATA and LOCALAPPDATA switch to the "Application Data" and "Local
    // Settings\Application Data" names.
    WriteHostFile(prefix.UserRegPath(), kUserHeader);
    SystemFacts& facts = prefix.platform().system();
    EXPECT_EQ(facts.ShellFolder(26), "");
    EXPECT_EQ(*facts.Environment("APPDATA"), "C:\\users\\tester\\Application Data");
    EXPECT_EQ(*facts.Environment("LOCALAPPDATA"),
              "C:\\users\\tester\\Local Settings\\Application Data");
}

// shell32 takes its build from the Windows version in most rows, while 4.10.2222 gives 4.72.3110.
// WININET with empty IE text gets a default chosen by the Windows version, for example 8.0 for
// 5.1. When IE text is given, it is parsed as is, for example 7.0.5730.13.
TEST(LibraryVersions, FollowTheWindowsVersion) {
    using V = FileVersionNumber;
    const struct {
        WindowsVersion windows;
        const char* ie;
        V shell;
        V internet;
    } cases[] = {
        {{1, 4, 0, 950}, "", V{4, 0, 950, 0}, V{4, 70, 0, 0}},
        {{1, 4, 10, 2222}, "", V{4, 72, 3110, 0}, V{4, 72, 0, 0}},
        {{1, 4, 90, 3000}, "", V{5, 0, 3000, 0}, V{5, 0, 0, 0}},
        {{2, 4, 0, 1381}, "", V{4, 0, 1381, 0}, V{4, 70, 0, 0}},
        {{2, 5, 0, 2195}, "", V{5, 0, 2195, 0}, V{5, 0, 0, 0}},
        {{2, 5, 1, 2600}, "", V{6, 0, 2600, 0}, V{8, 0, 0, 0}},
        {{2, 5, 1, 2600}, "7.0.5730.13", V{6, 0, 2600, 0}, V{7, 0, 5730, 13}},
        {{2, 5, 2, 3790}, "", V{6, 0, 3790, 0}, V{8, 0, 0, 0}},
        {{2, 6, 1, 7601}, "11.0.9600.19", V{6, 1, 7601, 0}, V{11, 0, 9600, 19}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportedLibraryVersion("shell32.dll", c.windows, c.ie), c.shell);
        EXPECT_EQ(ReportedLibraryVersion("WININET.DLL", c.windows, c.ie), c.internet);
    }
    // A full path with a mixed-case name still matches shell32.dll, so directory and case are
    // ignored. A library outside the table gives no value.
    EXPECT_EQ(ReportedLibraryVersion("C:\\windows\\system32\\Shell32.dll", {2, 6, 2, 9200}, ""),
              (V{6, 2, 9200, 0}));
    EXPECT_FALSE(ReportedLibraryVersion("kernel32.dll", {2, 5, 1, 2600}, ""));
    EXPECT_FALSE(ParseVersionText("abc"));
    // Missing parts become zero, so "8" is read as 8.0.0.0. Text with no number gives no value.
    EXPECT_EQ(ParseVersionText("8"), (V{8, 0, 0, 0}));
}

// The default prefix states no Internet Explorer version, so wininet.dll falls back to 8.0.0.0.
// Once the registry holds one, svcVersion wins over Version: the answer is 11.0.9600.1, not
// 9.11.9600.1.
TEST_F(SystemFactsTest, InternetExplorerStatesItsOwnVersion) {
    EXPECT_EQ(facts().FileVersion("wininet.dll"), (FileVersionNumber{8, 0, 0, 0}));
    EXPECT_EQ(facts().FileVersion("shell32.dll"), (FileVersionNumber{6, 0, 2600, 0}));
    EXPECT_FALSE(facts().FileVersion("user32.dll"));
    TestPrefix withIe;
    withIe.AddSystemReg(
        "[Software\\\\Microsoft\\\\Internet Explorer]\n\"Version\"=\"9.11.9600.1\"\n"
        "\"svcVersion\"=\"11.0.9600.1\"\n");
    EXPECT_EQ(withIe.platform().system().FileVersion("wininet.dll"),
              (FileVersionNumber{11, 0, 9600, 1}));
}

// For a category, LC_ALL comes first, then the category's own variable, then LANG. An empty value
// is skipped, and no variables at all give "".
TEST(HostLocale, TheVariablesOfACategoryTakeTurns) {
    const HostEnvironment env = {
        {"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_NUMERIC", ""}};
    EXPECT_EQ(LocaleName(env, "LC_MESSAGES"), "de_DE");
    EXPECT_EQ(LocaleName(env, "LC_NUMERIC"), "fr_FR.UTF-8");  // empty counts as unset
    HostEnvironment all = env;
    all["LC_ALL"] = "nl_NL";
    EXPECT_EQ(LocaleName(all, "LC_MESSAGES"), "nl_NL");
    EXPECT_EQ(LocaleName({}, "LC_MESSAGES"), "");
}

// Only the language and territory count, so the encoding and the @euro modifier are ignored. An
// unknown territory (de_XX) gets the language's identifier. C, POSIX, C.UTF-8, an empty name and
// an unknown language (eo) all get en_US's identifier.
TEST(HostLocale, LanguagesHaveWindowsLocaleIdentifiers) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"de_DE.UTF-8", 0x0407}, {"de_AT.UTF-8", 0x0C07}, {"de", 0x0407},         {"de_XX", 0x0407},
        {"en_US.UTF-8", 0x0409}, {"en_GB", 0x0809},       {"fr_FR@euro", 0x040C}, {"nl_NL", 0x0413},
        {"cs_CZ", 0x0405},       {"it_IT", 0x0410},       {"es_ES", 0x0C0A},      {"ca_ES", 0x0403},
        {"C", 0x0409},           {"POSIX", 0x0409},       {"C.UTF-8", 0x0409},    {"", 0x0409},
        {"eo", 0x0409},
    };
    for (const auto& [locale, lcid] : cases) EXPECT_EQ(LcidOfLocale(locale), lcid) << locale;
}

// fr_FR groups thousands with U+00A0, a no-break space. C, the empty name and an unknown locale
// fall back to the de_DE pair, not to en_US's.
TEST(HostLocale, NumbersAreSeparatedByTheLanguagesConventions) {
    const struct {
        const char* locale;
        const char* thousands;
        const char* decimal;
    } cases[] = {
        {"de_DE.UTF-8", ".", ","}, {"nl_NL", ".", ","},
        {"it_IT", ".", ","},       {"es_ES", ".", ","},
        {"en_US", ",", "."},       {"en_GB.UTF-8", ",", "."},
        {"fr_FR", "\u00A0", ","},  {"de_CH", "'", "."},
        {"C", ".", ","},           {"", ".", ","},
        {"xx_YY", ".", ","},
    };
    for (const auto& c : cases) {
        NumberSeparators separators = SeparatorsOfLocale(c.locale);
        EXPECT_EQ(separators.thousands, c.thousands) << c.locale;
        EXPECT_EQ(separators.decimal, c.decimal) << c.locale;
    }
}

TEST_F(SystemFactsTest, LocaleFactsFollowTheHostEnvironment) {
    // The host environment of the default prefix has LANG=de_DE.UTF-8, so these match the de_DE
    // rows above.
    EXPECT_EQ(facts().UserLcid(), 0x0407u);
    EXPECT_EQ(facts().ThousandsSeparator(), ".");
    EXPECT_EQ(facts().DecimalSeparator(), ",");
}

}  // namespace
}  // namespace kw::platform
