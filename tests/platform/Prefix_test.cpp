/*
 * Tests how the prefix folder is chosen, created and opened. ChoosePrefix picks a path from a
 * HostEnvironment map, and EnsureDefaultPrefix creates a prefix only in a missing or empty folder.
 * PosixPlatform::Open then opens that prefix, and its system, file and registry views are checked
 * against a fake home whose XDG variables point into a temp folder. Folders that are not prefixes
 * are refused, with the path named in the error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/posix/PosixPlatform.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadHostFile;
using test::TempDir;
using test::WriteHostFile;

// The order is KEHRWISCH_PREFIX, then WINEPREFIX, then XDG_DATA_HOME when it is absolute, then
// HOME/.local/share. An empty variable counts as unset, a trailing slash is dropped, and only the
// two fallbacks set isDefault.
TEST(ChoosePrefix, TheProgramsVariableThenWinesThenTheDefault) {
    const struct {
        HostEnvironment env;
        std::string path;
        bool isDefault;
    } cases[] = {
        {{{"KEHRWISCH_PREFIX", "/k/"}, {"WINEPREFIX", "/w"}, {"HOME", "/h"}}, "/k", false},
        {{{"KEHRWISCH_PREFIX", ""}, {"WINEPREFIX", "/w"}, {"HOME", "/h"}}, "/w", false},
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/h"}}, "/data/kehrwisch/prefix", true},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/kehrwisch/prefix", true},
        {{{"HOME", "/h"}}, "/h/.local/share/kehrwisch/prefix", true},
    };
    for (const auto& c : cases) {
        PrefixChoice choice = ChoosePrefix(c.env);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.isDefault, c.isDefault) << c.path;
    }
    char cwd[4096];
    ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
    // A relative WINEPREFIX is taken against the current folder.
    EXPECT_EQ(ChoosePrefix({{"WINEPREFIX", "pfx"}}).path, std::string(cwd) + "/pfx");
}

TEST(CurrentHostEnvironment, MirrorsTheProcessEnvironment) {
    ::setenv("KW_PREFIX_TEST_VARIABLE", "a=b", 1);
    EXPECT_EQ(CurrentHostEnvironment().at("KW_PREFIX_TEST_VARIABLE"), "a=b");
    ::unsetenv("KW_PREFIX_TEST_VARIABLE");
}

// A Linux user's home in a temp folder, with the XDG variables pointing into it.
class DefaultPrefixTest : public testing::Test {
  protected:
    TempDir temp;
    // The home folder name includes a non-ASCII letter, so the paths below are not limited to
    // ASCII.
    const std::string home = temp / "Jörg";
    const std::string prefix = home + "/.local/share/kehrwisch/prefix";
    HostEnvironment env = {
        {"HOME", home},
        {"USER", "joerg"},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"TMPDIR", temp / "tmp"},
        {"LANG", "en_US.UTF-8"},
    };

    // EXPECT rather than ASSERT lets this helper return null on failure, and the callers then
    // ASSERT on that result.
    std::unique_ptr<PosixPlatform> Create() {
        std::string error;
        EXPECT_TRUE(EnsureDefaultPrefix(prefix, env, error)) << error;
        auto platform = PosixPlatform::Open(prefix, env, error);
        EXPECT_TRUE(platform) << error;
        return platform;
    }
    // Writes an absolute host path as it appears on drive Z:, with every slash turned into a
    // backslash.
    static std::string Z(const std::string& hostPath) {
        std::string path = "Z:" + hostPath;
        for (char& c : path)
            if (c == '/') c = '\\';
        return path;
    }
};

TEST_F(DefaultPrefixTest, DescribesTheLinuxHostThroughDriveZ) {
    // In user-dirs.dirs, $HOME is expanded, and the quoted desktop path keeps its blank.
    WriteHostFile(home + "/.config/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"/srv/desk top\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    auto platform = Create();
    ASSERT_TRUE(platform);
    SystemFacts& facts = platform->system();
    // Each folder id is paired with the path this test expects. Some point at host folders on Z:,
    // and the rest lie inside the prefix on C:, under the USER name from the environment.
    const std::pair<int, std::string> folders[] = {
        {5, Z(home + "/Dokumente")},
        {16, "Z:\\srv\\desk top"},
        {26, Z(home + "/.config")},
        {28, Z(home + "/.cache")},
        {8, Z(home + "/.local/share/RecentDocuments")},
        {7, Z(home + "/.config/autostart")},
        {32, "C:\\users\\joerg\\Local Settings\\Temporary Internet Files"},
        {33, "C:\\users\\joerg\\Cookies"},
        {34, "C:\\users\\joerg\\Local Settings\\History"},
        {40, "C:\\users\\joerg"},
        {35, "C:\\ProgramData"},
        {46, "C:\\users\\Public\\Documents"},
    };
    for (const auto& [csidl, expected] : folders)
        EXPECT_EQ(facts.ShellFolder(csidl), expected) << csidl;
    // The temp path comes from TMPDIR and ends with a backslash.
    EXPECT_EQ(facts.TempPath(), Z(temp / "tmp") + "\\");
    WindowsVersion version = facts.Version();
    EXPECT_EQ(version.platformId, 2u);
    EXPECT_EQ(version.major, 5u);
    EXPECT_EQ(version.minor, 1u);
    EXPECT_EQ(facts.WindowsDirectory(), "C:\\windows");
    EXPECT_EQ(platform->files().ToHostPath(facts.ShellFolder(26)), home + "/.config");
    // This folder must map to its own subfolder and not collapse to the home folder.
    EXPECT_NE(platform->files().ToHostPath(facts.ShellFolder(8)), home);

    // The registry's copies for the fallback of the core.
    RegData data;
    ASSERT_EQ(platform->registry().QueryValue(
                  RegRoot::CurrentUser,
                  "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                  "Personal", data),
              kErrorSuccess);
    EXPECT_EQ(data.AsString(), Z(home + "/Dokumente"));
    ASSERT_EQ(platform->registry().QueryValue(
                  RegRoot::LocalMachine,
                  "System\\CurrentControlSet\\Control\\Session Manager\\Environment", "TEMP", data),
              kErrorSuccess);
    EXPECT_EQ(data.AsString(), "%SystemRoot%\\temp");

    for (const char* folder : {"drive_c/windows/system32", "drive_c/windows/temp",
                               "drive_c/Program Files", "drive_c/users/joerg/Cookies"})
        EXPECT_TRUE(fs::is_directory(prefix + "/" + folder)) << folder;
    EXPECT_EQ(fs::read_symlink(prefix + "/dosdevices/c:"), "../drive_c");
    EXPECT_EQ(fs::read_symlink(prefix + "/dosdevices/z:"), "/");
    // The documents folder is only named in the facts and is never created on the host.
    EXPECT_FALSE(fs::exists(home + "/Dokumente"));  // nothing made outside the prefix
}

// Without user-dirs.dirs, the standard folders fall back to subfolders of HOME, and without TMPDIR
// the temp path is /tmp.
TEST_F(DefaultPrefixTest, WithoutUserDirsTheHomeFoldersServe) {
    env.erase("XDG_CONFIG_HOME");
    env.erase("TMPDIR");
    auto platform = Create();
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->system().ShellFolder(5), Z(home + "/Documents"));
    EXPECT_EQ(platform->system().ShellFolder(16), Z(home + "/Desktop"));
    EXPECT_EQ(platform->system().ShellFolder(26), Z(home + "/.config"));
    EXPECT_EQ(platform->system().TempPath(), "Z:\\tmp\\");
}

TEST_F(DefaultPrefixTest, AnExistingPrefixIsNeverChanged) {
    // A system.reg marks the folder as an existing prefix, so EnsureDefaultPrefix must succeed
    // without writing anything.
    WriteHostFile(prefix + "/system.reg", "mine");
    std::string error;
    EXPECT_TRUE(EnsureDefaultPrefix(prefix, env, error));
    EXPECT_EQ(ReadHostFile(prefix + "/system.reg"), "mine");
    EXPECT_FALSE(fs::exists(prefix + "/drive_c"));
}

TEST_F(DefaultPrefixTest, AFolderThatIsNoPrefixIsRefused) {
    // A folder holding other files is neither made into a prefix nor opened as one. A missing path
    // also fails to open, with its name in the error text.
    WriteHostFile(prefix + "/notes.txt", "x");
    std::string error;
    EXPECT_FALSE(EnsureDefaultPrefix(prefix, env, error));
    EXPECT_NE(error.find(prefix), std::string::npos) << error;
    EXPECT_FALSE(PosixPlatform::Open(prefix, env, error));
    EXPECT_FALSE(PosixPlatform::Open(temp / "missing", env, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(DefaultPrefixTest, AnEmptyFolderBecomesThePrefixAndNothingIsLeftBeside) {
    fs::create_directories(prefix);
    ASSERT_TRUE(Create());
    std::vector<std::string> beside;
    // After creation, the parent folder must hold nothing but the prefix itself.
    for (const auto& entry : fs::directory_iterator(fs::path(prefix).parent_path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"prefix"});
}

}  // namespace
}  // namespace kw::platform
