// The plug-in boxes: ungrouped ones in "gewählte PlugIns", grouped ones in a category per group,
// built from the setting "PlugIns", rebuilt by "Aktivieren" and stored by the options saver.
#include "run/PlugInBoxes.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "RunFixture.h"
#include "config/ConfigStore.h"
#include "plugins/PlugInCleaner.h"
#include "run/ClearingRun.h"
#include "run/Options.h"
#include "text/TextCodec.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes a plug-in file with three ungrouped sections (Zip, winamp, Paint & Co) and three grouped
// ones: Beta and Alef in Alpha, Gamma in Zeta. The error log is switched on for the
// missing-plug-in message.
class PlugInBoxesTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        ctx().logs.errorLog = true;
        prefix.WriteFile("C:\\Kehrwisch\\KehrwischPlugIns.ini",
                         "[Versionsinfo]\r\nBuild=3\r\n"
                         "[Zip]\r\nInfo=Packer\r\nInfo_en=Packer (en)\r\n"
                         "[winamp]\r\nInfo=Spieler\r\n"
                         "[Paint & Co]\r\nInfo=Malen\r\n"
                         "[Gamma]\r\nGroup=Zeta\r\nInfo=G\r\n"
                         "[Beta]\r\nGroup=Alpha\r\nInfo=B\r\n"
                         "[Alef]\r\nGroup=Alpha\r\nInfo=A\r\n");
    }
    // The order matters: setting, ungrouped boxes, grouped boxes, then the category list built
    // from them.
    void Build(const std::string& setting) {
        SetConfig(ctx(), kSection, "PlugIns", setting);
        SetPlugInsCheckBoxes(ctx(), false);
        SetGroupPlugInsCheckBoxes(ctx());
        FillListbox(ctx(), true);
    }
    // Each box becomes "category caption" with marks: x ticked, - unavailable, hidden, !all left
    // out of "Alles löschen".
    std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const ActionBox& box : ctx().actions.Boxes(plugIns))
            boxes.push_back(std::to_string(box.category) + " " + box.caption +
                            (box.ticked ? " x" : "") + (box.available ? "" : " -") +
                            (box.visible ? "" : " hidden") + (box.inClearAll ? "" : " !all"));
        return boxes;
    }
    // Only categories from 8 on are listed, which holds the plug-in categories.
    std::vector<std::string> Categories() {
        std::vector<std::string> list;
        for (const CategoryEntry& entry : ctx().actions.categoryList)
            if (entry.category >= 8)
                list.push_back(std::to_string(entry.category) + " " + entry.text);
        return list;
    }
};

// The setting's order is not kept. Ungrouped boxes come first in category 9, sorted by name, and
// the caption doubles "&". Each group gets the next category in name order: Alpha 10, Zeta 11.
// "Nix" is not in the file, so it gets no box and is logged. Box 2 (Zip) takes its tooltip from
// Info.
TEST_F(PlugInBoxesTest, UngroupedFirstThenEachGroupInACategoryOfItsOwn) {
    Build("Gamma|1||Paint & Co|0||Zip|1||Beta|0||Alef|1||Nix|1");
    EXPECT_THAT(Boxes(),
                ElementsAre("9 Paint && Co", "9 Zip x", "10 Alef x", "10 Beta", "11 Gamma x"));
    EXPECT_TRUE(ctx().actions.plugInsActive);
    EXPECT_THAT(Categories(),
                ElementsAre("8 Weitere Programme", "9 gewählte PlugIns", "10 Alpha", "11 Zeta"));
    EXPECT_EQ(ctx().actions.Box(plugIns, 2)->tooltip, "Packer");
    EXPECT_THAT(Cp1252ToUtf8(prefix.ErrorLog()), HasSubstr("Plugin 'Nix' nicht gefunden"));

    // The options saver stores every box, sorted, with single ampersands; the missing one is gone.
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "PlugIns"),
              "Alef|1||Beta|0||Gamma|1||Paint & Co|0||Zip|1");
}

// Without an ungrouped plug-in, category 9 keeps only an unavailable, hidden placeholder and is
// not listed. plugInsActive is false, and the grouped boxes are left out of "Alles löschen".
// Saving keeps both grouped entries.
TEST_F(PlugInBoxesTest, WithOnlyGroupedPlugInsTheirOwnCategoryGoesAndAllesLoeschenSkipsThem) {
    Build("Beta|1||Gamma|1");
    EXPECT_THAT(Boxes(),
                ElementsAre("9 PluginsXXXXXX - hidden", "10 Beta x !all", "11 Gamma x !all"));
    EXPECT_FALSE(ctx().actions.plugInsActive);
    EXPECT_THAT(Categories(), ElementsAre("8 Weitere Programme", "10 Alpha", "11 Zeta"));
    std::string settings;
    EXPECT_EQ(Save_Options(ctx(), settings), 0);
    EXPECT_EQ(GetConfig(ctx(), kSection, "PlugIns"), "Beta|1||Gamma|1");

    // One ungrouped plug-in brings the category back, and the grouped ones into "Alles löschen".
    ApplyPlugInChoice(ctx(), "Beta|1||Gamma|1||Zip|0");
    EXPECT_THAT(Boxes(), ElementsAre("9 Zip", "10 Beta x", "11 Gamma x"));
    EXPECT_THAT(Categories(),
                ElementsAre("8 Weitere Programme", "9 gewählte PlugIns", "10 Alpha", "11 Zeta"));
}

// An empty setting gives only the placeholder. Without the plug-in file the result is the same
// even though Zip is named, and plugInFileMissing is set.
TEST_F(PlugInBoxesTest, NothingActivatedOrNoPlugInFile) {
    Build("");
    EXPECT_THAT(Boxes(), ElementsAre("9 PluginsXXXXXX - hidden"));
    EXPECT_FALSE(ctx().actions.plugInFileMissing);
    fs::remove(prefix.Host("C:\\Kehrwisch\\KehrwischPlugIns.ini"));
    Build("Zip|1");
    EXPECT_THAT(Boxes(), ElementsAre("9 PluginsXXXXXX - hidden"));
    EXPECT_TRUE(ctx().actions.plugInFileMissing);
}

// OwnPlugins.ini gives Zip a folder with the filter *.tmp and a SHUTDOWN line. The PlugInCleaner
// takes the last cleaner slot, and its callback sets shutDown. The preview sets shutDown but keeps
// the file. The real run deletes it and reports Zip but not the unticked winamp.
TEST_F(PlugInBoxesTest, ARunRunsTheTickedPlugInsAndSwitchesShutDownOn) {
    prefix.WriteFile("C:\\users\\tester\\Temp\\a.tmp");
    prefix.WriteFile("C:\\Kehrwisch\\OwnPlugins.ini",
                     "[Zip]\r\nFILE=C:\\users\\tester\\Temp|*.tmp\r\nSHUTDOWN\r\n");
    PlugInCleaner plugIns([this] { ctx().menu.shutDown = true; });
    ctx().cleaners.back() = &plugIns;
    Build("Zip|1||winamp|0");
    ctx().run.preview = true;
    RunPreview(ctx());
    EXPECT_TRUE(ctx().menu.shutDown);
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
    ctx().menu.shutDown = false;
    ctx().run.preview = false;
    RunClearing(ctx());
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
    EXPECT_THAT(ctx().report.Text(), HasSubstr("Zip"));
    EXPECT_THAT(ctx().report.Text(), ::testing::Not(HasSubstr("winamp")));
}

}  // namespace
}  // namespace kw::test
