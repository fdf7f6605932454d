/*
 * Checks the two copy directions between the registry key Software\Kehrwisch and the INI file.
 * ExportConfigToIni writes every registry setting into the INI file and forces UseIni=0 there,
 * while lines already in the file survive. Without a registry key it creates the file silently,
 * and without a usable file it leaves the registry as it was. ExportConfigToRegistry copies only
 * the [Kehrwisch] section, deletes values that are empty and keeps UseIni at 0. Neither direction
 * changes the store's current mode.
 */
#include "config/ConfigExport.h"

#include <filesystem>

#include "ConfigFixture.h"
#include "config/ConfigStore.h"
#include "config/IniFile.h"
#include "config/RegistryAccess.h"

namespace kw::test {
namespace {

class ConfigExportTest : public ConfigTest {
  protected:
    // Returns "<missing>" when the value cannot be read, so an absent value stays distinguishable
    // from an empty one.
    std::string RegistrySetting(const char* name) {
        std::string value;
        if (RegValueGet(ctx(), RegRoot::CurrentUser, "Software\\Kehrwisch", name, value) !=
            platform::kErrorSuccess)
            return "<missing>";
        return value;
    }
};

// With iniMode off, these SetConfig calls go to the registry.
TEST_F(ConfigExportTest, ToIniCopiesEveryRegistrySettingButTheStoreChoice) {
    SetConfig(ctx(), kSection, "Options", "/IECO/TMP");
    SetConfig(ctx(), kSection, "ClearMode", std::int32_t{2});
    SetConfig(ctx(), kSection, "UseIni", "1");
    // Own1 exists only in the INI file, so reading it back shows that existing lines are kept.
    WriteHostFile(IniHostPath(), "[Kehrwisch]\r\nOwn1=C:\\keep\r\n");

    ExportConfigToIni(ctx());

    EXPECT_FALSE(ctx().store.iniMode);
    // The Own1 line read back here was written through IniHostPath, so this path and that one name
    // the same file.
    const std::string ini = ctx().programFolder + "\\Kehrwisch.ini";
    EXPECT_EQ(ReadIniValue(ctx(), ini, "Kehrwisch", "Options"), "/IECO/TMP");
    EXPECT_EQ(ReadIniValue(ctx(), ini, "Kehrwisch", "ClearMode"), "2");
    // The registry said UseIni=1, but the INI copy is always written as 0.
    EXPECT_EQ(ReadIniValue(ctx(), ini, "Kehrwisch", "UseIni"), "0");
    EXPECT_EQ(ReadIniValue(ctx(), ini, "Kehrwisch", "Own1"), "C:\\keep");
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(354));
}

TEST_F(ConfigExportTest, ToIniCreatesTheFileAndStopsSilentlyWithoutRegistryKey) {
    ExportConfigToIni(ctx());
    EXPECT_EQ(IniContents(), "[Kehrwisch]\r\nUseIni=0\r\n");
    EXPECT_EQ(ctx().report.Text(), "");
    EXPECT_TRUE(prefix.ui().messages.empty());
}

TEST_F(ConfigExportTest, ToIniWithoutAnIniFileLeavesTheRegistryAlone) {
    SetConfig(ctx(), kSection, "ClearMode", std::int32_t{2});
    // A directory takes the file's place, so the INI file cannot be created.
    std::filesystem::create_directories(IniHostPath());  // the file cannot be made
    // A byte-for-byte snapshot of the user hive, to show the export writes nothing into the
    // registry.
    const std::string hiveBefore = ReadHostFile(prefix.UserRegPath());

    ExportConfigToIni(ctx());

    EXPECT_FALSE(ctx().store.iniMode);
    EXPECT_EQ(ReadHostFile(prefix.UserRegPath()), hiveBefore);
    EXPECT_EQ(ctx().report.Text(), "");
    EXPECT_EQ(prefix.ui().messages.size(), 1u);  // the error box of GetConfig
}

TEST_F(ConfigExportTest, ToRegistryCopiesTheSectionNeverUseIniAndEmptyValuesDelete) {
    SetConfig(ctx(), kSection, "Language", "English");
    SetConfig(ctx(), kSection, "UseIni", "0");
    // The file has a quoted value, an empty value, a line without '=' and a foreign section. Each
    // of them is checked separately below.
    UseIniFile(
        "[Kehrwisch]\r\nUseIni=1\r\nOptions = \"/ALL\"\r\nLanguage=\r\nno equals sign\r\n"
        "[Other]\r\nForeign=1\r\n");

    ExportConfigToRegistry(ctx());

    EXPECT_TRUE(ctx().store.iniMode);
    EXPECT_EQ(RegistrySetting("Options"), "/ALL");
    // The empty Language= in the file deleted the registry value instead of storing "".
    EXPECT_EQ(RegistrySetting("Language"), "<missing>");
    EXPECT_EQ(RegistrySetting("UseIni"), "0");
    // Keys from [Other] are not copied.
    EXPECT_EQ(RegistrySetting("Foreign"), "<missing>");
    EXPECT_EQ(RegistrySetting("no equals sign"), "<missing>");
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(375));
}

}  // namespace
}  // namespace kw::test
