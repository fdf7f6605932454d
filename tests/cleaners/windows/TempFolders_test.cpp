// The temp folders of the user (win(2)) and of the machine (win(3)).
#include <gtest/gtest.h>

#include "WindowsFixture.h"

namespace kw::test {
namespace {

// Registry key under LocalMachine that holds the machine-wide TEMP and TMP values. MachineTempTest
// rewrites both values here, which is enough to take action 3 away.
constexpr std::string_view kSessionEnvironment =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";

// Fixture with a user temp tree and one file in the machine's temp folder. Every file has a
// different size, so the byte totals show exactly which files were counted.
class TempFolderTest : public WindowsCleanerTest {
  protected:
    /// The Windows boxes after the cleaner decided what can run here.
    std::vector<ActionBox> DecidedBoxes() {
        // Eleven boxes numbered 1 to 11 go to DecideAvailability, which fills in their flags in
        // place. Element 2 is therefore the box of action 3, the system temp folder.
        std::vector<ActionBox> boxes(11);
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i].index = static_cast<int>(i) + 1;
        WindowsCleaner().DecideAvailability(ctx(), boxes);
        return boxes;
    }

    // The sizes are 100, 200, 300, 10 and 50 bytes under the user's Temp folder and 120 in the
    // machine's. Every total expected below is a sum of these.
    void SetUp() override {
        prefix.WriteFile("C:\\users\\tester\\Temp\\a.tmp", std::string(100, 'a'));
        prefix.WriteFile("C:\\users\\tester\\Temp\\sub\\b.tmp", std::string(200, 'b'));
        prefix.WriteFile("C:\\users\\tester\\Temp\\sub\\deeper\\c.tmp", std::string(300, 'c'));
        // Only the Low folder right in the temp folder is the one of low-integrity programs.
        prefix.WriteFile("C:\\users\\tester\\Temp\\sub\\Low\\x.dat", std::string(10, 'x'));
        // Whether this file survives depends on noDeleteLowTemp. The sub\Low folder above is
        // emptied in both cases.
        prefix.WriteFile("C:\\users\\tester\\Temp\\Low\\keep.dat", std::string(50, 'k'));
        prefix.WriteFile("C:\\windows\\temp\\update.tmp", std::string(120, 'u'));
    }
};

// One run of action 2. keepLow goes into noDeleteLowTemp, counted and freed are the texts expected
// in the result line, and bytes is the expected bytesTotal.
struct LowCase {
    const char* name;
    bool keepLow;
    const char* counted;
    const char* freed;
    double bytes;
};

class UserTempTest : public TempFolderTest, public testing::WithParamInterface<LowCase> {};

TEST_P(UserTempTest, EmptiesTheTreeAndKeepsTheFolder) {
    const LowCase& c = GetParam();
    ctx().cleaning.noDeleteLowTemp = c.keepLow;

    EXPECT_EQ(Run(2), ResultLine("User-Temp-Verzeichnis", Counted(c.counted, c.freed)));
    EXPECT_EQ(ctx().run.bytesTotal, c.bytes);
    // Action 2 must be marked done under "win_pic" in the report.
    EXPECT_TRUE(ctx().report.IsMarkedDone("win_pic", 2));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp"));
    // The subfolder goes away as a whole, including the Low folder inside it.
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\sub"));
    EXPECT_FALSE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
    EXPECT_EQ(prefix.Exists("C:\\users\\tester\\Temp\\Low\\keep.dat"), c.keepLow);
    // The machine's temp folder is another action.
    EXPECT_TRUE(prefix.Exists("C:\\windows\\temp\\update.tmp"));
}

// Kept gives 100 + 200 + 300 + 10 = 610 bytes in 4 files. Emptied adds keep.dat for 660 bytes in 5
// files. The lambda turns each case's name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(LowFolder, UserTempTest,
                         testing::Values(LowCase{"Kept", true, "4 Dateien", "610 Byte", 610},
                                         LowCase{"Emptied", false, "5 Dateien", "660 Byte", 660}),
                         [](const auto& info) { return std::string(info.param.name); });

// A preview has to list the same 4 files that the Kept run deletes.
TEST_F(TempFolderTest, PreviewListsWhatTheRunDeletesAndChangesNothing) {
    ctx().cleaning.noDeleteLowTemp = true;
    const std::vector<std::string> lines = Preview(2);

    ASSERT_FALSE(lines.empty());
    // The group heading comes first and the entry count last.
    EXPECT_EQ(lines.front(), "[User-Temp-Verzeichnis]");
    EXPECT_EQ(lines.back(), "4 Einträge/Dateien");
    EXPECT_EQ(ctx().run.itemTotal, 4);
    // The preview writes nothing into the report box, and both files below are still there
    // afterwards.
    EXPECT_EQ(ctx().report.Text(), "");
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\sub\\deeper\\c.tmp"));
}

TEST_F(TempFolderTest, SystemTempEmptiesTheMachineFolderOnly) {
    // Each call decides afresh on a new set of boxes, with the registry as the prefix set it up.
    EXPECT_TRUE(DecidedBoxes()[2].available);
    EXPECT_TRUE(DecidedBoxes()[2].visible);
    // Only update.tmp, 120 bytes, is counted. The folder itself stays, and the user's files are
    // left alone.
    EXPECT_EQ(Run(3), ResultLine("System-Temp-Verzeichnis", Counted("1 Datei", "120 Byte")));
    EXPECT_TRUE(prefix.Exists("C:\\windows\\temp"));
    EXPECT_FALSE(prefix.Exists("C:\\windows\\temp\\update.tmp"));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
}

// A null temp deletes both values. Any other temp writes it into both.
struct MachineTempCase {
    const char* name;
    const char* temp;  ///< nullptr: TEMP and TMP are missing
};

class MachineTempTest : public TempFolderTest,
                        public testing::WithParamInterface<MachineTempCase> {};

TEST_P(MachineTempTest, NoActionWhenNotAnotherFolder) {
    platform::Registry& registry = ctx().services.registry;
    // Both values are treated the same way, so neither of them can name a folder other than the
    // user's.
    for (const char* name : {"TEMP", "TMP"}) {
        if (GetParam().temp)
            ASSERT_EQ(registry.SetValue(platform::RegRoot::LocalMachine, kSessionEnvironment, name,
                                        platform::RegData::FromString(GetParam().temp)),
                      platform::kErrorSuccess);
        else
            ASSERT_EQ(
                registry.DeleteValue(platform::RegRoot::LocalMachine, kSessionEnvironment, name),
                platform::kErrorSuccess);
    }

    // An unavailable action is also disabled and hidden. Running or previewing it then yields no
    // report text, no preview lines and no deletion.
    const ActionBox systemTemp = DecidedBoxes()[2];
    EXPECT_FALSE(systemTemp.available);
    EXPECT_FALSE(systemTemp.enabled);
    EXPECT_FALSE(systemTemp.visible);
    EXPECT_EQ(Run(3), "");
    EXPECT_EQ(Preview(3), std::vector<std::string>{});
    EXPECT_TRUE(prefix.Exists("C:\\windows\\temp\\update.tmp"));
    EXPECT_TRUE(prefix.Exists("C:\\users\\tester\\Temp\\a.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MachineTempTest,
    testing::Values(MachineTempCase{"Unknown", nullptr},
                    // compared as text with the user's folder, which ends with a backslash
                    MachineTempCase{"SameAsUsers", "C:\\users\\tester\\Temp\\"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kw::test
