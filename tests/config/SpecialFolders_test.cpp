#include "config/SpecialFolders.h"

#include <array>
#include <optional>

#include "ConfigFixture.h"

namespace kw::test {
namespace {

using SpecialFoldersTest = ConfigTest;

TEST_F(SpecialFoldersTest, NamesGiveTheFoldersOfThePrefix) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Cookies", "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCookies"},
        {"Cache", "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCache"},
        {"History", "C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\History"},
        {"AppData", "C:\\users\\tester\\AppData\\Roaming"},
        {"LocalAppData", "C:\\users\\tester\\AppData\\Local"},
        {"Personal", "C:\\users\\tester\\Documents"},
        {"MyDocuments", "C:\\users\\tester\\Documents"},
        {"Desktop", "C:\\users\\tester\\Desktop"},
        {"ProgramFilesDir", "C:\\Program Files"},
        {"AllUsersAppData", "C:\\ProgramData"},
        {"AllUsersDocuments", "C:\\users\\Public\\Documents"},
        // A name outside the table is a value of "Shell Folders", never the desktop.
        {"Recent", "C:\\users\\tester\\AppData\\Roaming\\Microsoft\\Windows\\Recent"},
    };
    // None of these names may leave an entry in the error log.
    for (const Case& c : cases) EXPECT_EQ(GetSpecialFolder(ctx(), c.name), c.expected) << c.name;
    EXPECT_EQ(prefix.ErrorLog(), "");
}

TEST_F(SpecialFoldersTest, UnknownFoldersAreEmptyAndLogged) {
    // Without a Shell Folders value in the hive, Local Settings is as unknown as a made-up name.
    // Both give an empty string and one log line each.
    EXPECT_EQ(GetSpecialFolder(ctx(), "Local Settings"), "");
    EXPECT_EQ(GetSpecialFolder(ctx(), "Nowhere"), "");
    const std::string log = prefix.ErrorLog();
    EXPECT_NE(log.find(" - Info: IE-Local Settings-Pfad konnte nicht ermittelt werden"),
              std::string::npos);
    EXPECT_NE(log.find(" - Info: IE-Nowhere-Pfad konnte nicht ermittelt werden"),
              std::string::npos);
}

TEST(SpecialFoldersRegistryTest, LocalSettingsComesFromTheRegistryOnly) {
    TestPrefix prefix;
    // This test builds its own prefix so the hive holds the Shell Folders value before any session
    // exists. The blanks around the stored path are trimmed.
    prefix.AddUserReg(
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders]\n"
        "\"Local Settings\"=\"  C:\\\\users\\\\tester\\\\Local Settings  \"\n");
    EXPECT_EQ(GetSpecialFolder(prefix.session(), "Local Settings"),
              "C:\\users\\tester\\Local Settings");
}

TEST_F(SpecialFoldersTest, EnvironmentNamesAreUpperCased) {
    const std::string temp = ctx().services.system.Environment("TEMP").value_or("");
    ASSERT_FALSE(temp.empty());
    // The variable name is upper-cased before the lookup. GetSpecialFolder returns only the
    // variable's value and drops any text after it. An unset variable gives an empty string and
    // adds no log entry.
    EXPECT_EQ(GetSpecialFolder(ctx(), "$environ:temp$\\x"), temp);
    EXPECT_EQ(GetSpecialFolder(ctx(), "$ENVIRON:KW_NOT_SET_ANYWHERE$"), "");
    EXPECT_EQ(GetSpecialFolder(ctx(), "AllUsersProfileDir"),
              ctx().services.system.Environment("ALLUSERSPROFILE").value_or(""));
    EXPECT_EQ(prefix.ErrorLog(), "");
}

TEST_F(SpecialFoldersTest, PathVariablesOneKindPerCall) {
    const std::string temp = ctx().services.system.Environment("TEMP").value_or("");
    struct Case {
        const char* text;
        std::string expected;
        bool error;
    };
    // Only one kind of variable is replaced per call. For $WINDIR$ only the first occurrence is
    // replaced, yet both $LOCALAPPDATADIR$ spellings are replaced. Which kind wins does not follow
    // position, since $MYDOCUMENTS$ is replaced although $APPDATADIR$ comes first. Only an unset
    // environment variable sets the flag, and in that case the text comes back unchanged.
    const Case cases[] = {
        {"$windir$\\Temp", "C:\\windows\\Temp", false},
        {"$WinDir$\\a;$WINDIR$\\b", "C:\\windows\\a;$WINDIR$\\b", false},
        {"$SYSTEMDIR$\\x.dll", "C:\\windows\\system32\\x.dll", false},
        {"$USERTEMPDIR$\\x", "C:\\users\\tester\\Temp\\x", false},
        {"$WINDIR$;$APPDATADIR$", "C:\\windows;$APPDATADIR$", false},
        {"$APPDATADIR$\\a;$MYDOCUMENTS$\\b", "$APPDATADIR$\\a;C:\\users\\tester\\Documents\\b",
         false},
        {"%appdata%\\Mozilla", "C:\\users\\tester\\AppData\\Roaming\\Mozilla", false},
        {"$LocalAppDataDir$\\a|$LOCALAPPDATADIR$\\b",
         "C:\\users\\tester\\AppData\\Local\\a|C:\\users\\tester\\AppData\\Local\\b", false},
        {"$PROGRAMFILESDIR$\\App", "C:\\Program Files\\App", false},
        {"$ALLUSERSAPPDATADIR$", "C:\\ProgramData", false},
        {"$ALLUSERSDOCUMENTS$", "C:\\users\\Public\\Documents", false},
        {"$ENVIRON:temp$\\x", temp + "\\x", false},
        {"$ENVIRON:KW_NOT_SET_ANYWHERE$\\x", "$ENVIRON:KW_NOT_SET_ANYWHERE$\\x", true},
        {"C:\\no variables", "C:\\no variables", false},
    };
    for (const Case& c : cases) {
        // The flag starts at the opposite of the expected value, so the check proves that the call
        // writes it in both directions.
        bool error = !c.error;
        EXPECT_EQ(ReplacePathVariables(ctx(), c.text, error), c.expected) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(SpecialFoldersTest, DirectoriesAndTheSystemTempFolder) {
    EXPECT_EQ(GetWindowsDir(ctx()), "C:\\windows");
    EXPECT_EQ(GetSystemDir(ctx()), "C:\\windows\\system32");
    // GetTempDir ends in a backslash, unlike the other three directories here.
    EXPECT_EQ(GetTempDir(ctx()), "C:\\users\\tester\\Temp\\");
    EXPECT_EQ(GetSystemTempFolder(ctx()), "C:\\windows\\temp");
}

// System facts with the version, the library versions and the locale set by the test.
class SetFacts : public platform::SystemFacts {
  public:
    // real_ is held by reference, so the wrapped facts must outlive this object. Version,
    // FileVersion, UserLcid and WindowsDirectory answer from the public fields below, which the
    // tests change between calls. Every other call is passed on to real_.
    explicit SetFacts(platform::SystemFacts& real) : real_(real) {}
    platform::WindowsVersion version;
    std::optional<std::array<std::uint16_t, 4>> libraryVersion;
    std::uint32_t lcid = 0x0407;
    std::string windowsDirectory = "C:\\windows";

    platform::WindowsVersion Version() override { return version; }
    std::string WindowsDirectory() override { return windowsDirectory; }
    std::string SystemDirectory() override { return real_.SystemDirectory(); }
    std::string TempPath() override { return real_.TempPath(); }
    std::string ShellFolder(int csidl) override { return real_.ShellFolder(csidl); }
    std::optional<std::array<std::uint16_t, 4>> FileVersion(std::string_view) override {
        return libraryVersion;
    }
    std::uint32_t UserLcid() override { return lcid; }
    std::string ThousandsSeparator() override { return real_.ThousandsSeparator(); }
    std::string DecimalSeparator() override { return real_.DecimalSeparator(); }
    std::optional<std::string> Environment(std::string_view name) override {
        return real_.Environment(name);
    }
    std::string HomeFolder() override { return real_.HomeFolder(); }

  private:
    platform::SystemFacts& real_;
};

class SystemFactsTest : public ConfigTest {
  protected:
    void SetUp() override {
        // The base setup runs first. Then a second session is built whose system facts are the
        // wrapper instead of the prefix's own.
        ConfigTest::SetUp();
        facts = std::make_unique<SetFacts>(prefix.platform().system());
        own = prefix.SessionWith({.system = facts.get()});
    }
    // facts is declared before own, so own is destroyed first and the session never outlives the
    // facts it was given.
    std::unique_ptr<SetFacts> facts;
    std::unique_ptr<Session> own;
};

TEST_F(SystemFactsTest, WindowsFamilyNames) {
    struct Case {
        std::uint32_t platformId, major, minor;
        const char* name;
    };
    // Platform id 1 gives Win9x, platform id 2 maps by version, and 0 gives Failed. Versions 5.2
    // and 10.0 have no name and give an empty string, while both 6.x versions shown give Vista.
    const Case cases[] = {{1, 4, 10, "Win9x"},  {2, 3, 51, "WinNT3.51"}, {2, 4, 0, "WinNT4.0"},
                          {2, 5, 0, "Win2000"}, {2, 5, 1, "XP"},         {2, 5, 2, ""},
                          {2, 6, 0, "Vista"},   {2, 6, 3, "Vista"},      {2, 10, 0, ""},
                          {0, 3, 1, "Failed"}};
    for (const Case& c : cases) {
        facts->version = {c.platformId, c.major, c.minor, 0};
        EXPECT_EQ(GetWindowsVersionName(*own), c.name)
            << c.platformId << " " << c.major << "." << c.minor;
    }
}

TEST_F(SystemFactsTest, ShellVersionDecidesTheRecycleBin) {
    struct Case {
        std::optional<std::array<std::uint16_t, 4>> version;
        const char* text;
        bool supported;
    };
    using V = std::array<std::uint16_t, 4>;
    // The text is the major and minor numbers joined by a dot without padding, so 4.0 prints as
    // 4.0 and 4.70 as 4.70. The recycle bin counts as supported from 4.71 up, and also when no
    // version information is found.
    const Case cases[] = {
        {V{10, 0, 19041, 1}, "10.0", true}, {V{6, 1, 7601, 0}, "6.1", true},
        {V{4, 71, 0, 0}, "4.71", true},     {V{4, 70, 0, 0}, "4.70", false},
        {V{4, 0, 950, 0}, "4.0", false},    {std::nullopt, "keine VersionsInfo", true},
    };
    for (const Case& c : cases) {
        facts->libraryVersion = c.version;
        EXPECT_EQ(GetShellVersion(*own), c.text);
        EXPECT_EQ(IsRecycleBinSupported(*own), c.supported) << c.text;
    }
}

TEST_F(SystemFactsTest, FileVersionsAndLanguage) {
    facts->libraryVersion = std::array<std::uint16_t, 4>{7, 0, 6000, 16386};
    // Only the first three parts of the version are shown.
    EXPECT_EQ(GetFileVersionText(*own, "wininet.dll"), "7.0.6000");
    facts->libraryVersion.reset();
    EXPECT_EQ(GetFileVersionText(*own, "wininet.dll"), "Keine Information");
    // The language id is the low part of the locale id, written in decimal: 0x0407 gives 7, 0x0809
    // gives 9 and 0x040C gives 12.
    for (auto [lcid, id] : {std::pair{0x0407u, "7"}, {0x0809u, "9"}, {0x040Cu, "12"}}) {
        facts->lcid = lcid;
        EXPECT_EQ(GetUserLanguageId(*own), id);
    }
}

TEST_F(SystemFactsTest, AnEmptyWindowsDirectoryIsAnError) {
    facts->windowsDirectory = "  ";
    bool error = false;
    // A Windows directory made only of blanks gives an empty result and sets the flag. A trailing
    // backslash on the directory is not doubled when the rest of the path is joined to it.
    EXPECT_EQ(ReplacePathVariables(*own, "$WINDIR$\\x", error), "");
    EXPECT_TRUE(error);
    facts->windowsDirectory = "D:\\WIN\\";
    EXPECT_EQ(ReplaceWindir(*own, "$WINDIR$\\x", error, "Windows"), "D:\\WIN\\x");
    EXPECT_FALSE(error);
}

TEST_F(SpecialFoldersTest, FolderChooser) {
    prefix.ui().folders = {"C:\\chosen"};
    // The queued folder is the chooser's answer to this call. With an empty start folder, the
    // result is empty.
    EXPECT_EQ(Get_Folder(ctx(), "C:\\start", "Ordner"), "C:\\chosen");
    EXPECT_EQ(Get_Folder(ctx(), "", "Ordner"), "");
}

}  // namespace
}  // namespace kw::test
