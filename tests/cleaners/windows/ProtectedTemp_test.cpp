// The user's temp folder set to a protected folder, spelt in every way that leads there: the
// temp action must leave it whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowsFixture.h"
#include "support/FolderSpellings.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr int kUserTemp = 2;
constexpr std::size_t kLinkSpelling = 6;  // after the OtherSpellings

// The protected folders inside the test prefix (the host's root is only asked, never emptied,
// in the deletion tests); "" is the user's home.
const char* const kProtected[] = {
    "C:\\windows",
    "C:\\windows\\system32",
    "C:\\Program Files",
    "C:\\users\\tester\\AppData\\Roaming",
    "C:\\users\\tester\\Documents",
    "C:\\users\\tester\\Desktop",
    "C:\\ProgramData",
    "C:",
    "C:\\users\\tester",
    "",
};

class ProtectedTempTest : public WindowsCleanerTest,
                          public testing::WithParamInterface<std::tuple<const char*, std::size_t>> {
  protected:
    std::string windowsFolder, hostFolder;

    void SetUp() override {
        const std::string folder = std::get<0>(GetParam());
        hostFolder = folder.empty() ? prefix.hostEnvironment()["HOME"] : prefix.Host(folder);
        windowsFolder = folder.empty() ? ctx().services.files.ToWindowsPath(hostFolder) : folder;
        ctx().logs.errorLog = true;
    }

    std::string Spelt() {
        const std::size_t index = std::get<1>(GetParam());
        if (index != kLinkSpelling) return OtherSpellings(windowsFolder, hostFolder)[index].path;
        prefix.MakeFolder("C:\\links");
        fs::create_directory_symlink(hostFolder, prefix.Host("C:\\links\\protected"));
        return "C:\\links\\protected";
    }

    void SetUserTemp(const std::string& path) {
        for (const char* name : {"TEMP", "TMP"})
            ASSERT_EQ(
                ctx().services.registry.SetValue(platform::RegRoot::CurrentUser, "Environment",
                                                 name, platform::RegData::FromString(path)),
                0);
    }
};

TEST_P(ProtectedTempTest, TheFolderStaysWhole) {
    WriteHostFile(hostFolder + "/seed.kw", "precious");
    WriteHostFile(hostFolder + "/kw-sub/seed.kw", "precious");
    const std::string spelt = Spelt();
    SetUserTemp(spelt);

    Run(kUserTemp);

    EXPECT_TRUE(HostExists(hostFolder + "/seed.kw")) << spelt;
    EXPECT_TRUE(HostExists(hostFolder + "/kw-sub/seed.kw")) << spelt;
    EXPECT_THAT(
        Cp1252ToUtf8(prefix.ErrorLog()),
        HasSubstr("Fehler bei DeleteFiles - System-Verzeichnis ohne Filter nicht erlaubt: " +
                  spelt));
}

INSTANTIATE_TEST_SUITE_P(Spellings, ProtectedTempTest,
                         testing::Combine(testing::ValuesIn(kProtected),
                                          testing::Range<std::size_t>(0, kLinkSpelling + 1)));

// Emptying a folder that holds a protected one (here the desktop, kept in the temp folder) takes
// what lies beside it, never the protected folder, even when it is empty.
TEST_F(WindowsCleanerTest, AnEmptyProtectedFolderInTheTreeStays) {
    const std::string desktop = "C:\\users\\tester\\Temp\\Desktop";
    prefix.MakeFolder(desktop);
    prefix.WriteFile("C:\\users\\tester\\Temp\\a.tmp");
    for (const char* key : {"Shell Folders", "User Shell Folders"})
        ASSERT_EQ(ctx().services.registry.SetValue(
                      platform::RegRoot::CurrentUser,
                      std::string("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + key,
                      "Desktop", platform::RegData::FromString(desktop)),
                  0);

    Run(kUserTemp);

    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
    EXPECT_TRUE(prefix.Exists(desktop));
}

}  // namespace
}  // namespace kw::test
