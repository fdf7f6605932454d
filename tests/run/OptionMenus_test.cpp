/*
 * Tests the option menu actions. Each click must show its confirmation message in the report. Some
 * clicks store their setting at once, and the others must leave every listed key empty. The
 * parameterised table names the click, the message number and the single key expected, if any.
 * Separate tests cover the overwrite count, the offline-contents asterisk and panel, the
 * AutoComplete password tooltip, and SaveOnExit toggled back.
 */
#include "run/OptionMenus.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "config/ConfigStore.h"

namespace kw::test {
namespace {

// One table row; name also serves as the test name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct MenuCase {
    const char* name;
    void (*click)(Context&);
    int message;         ///< what the report box then shows
    const char* key;     ///< the setting stored at once, or nullptr when none is
    const char* stored;  ///< its value
};

class OptionMenuTest : public RunTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(OptionMenuTest, ConfirmsAndStoresWhatIsStoredAtOnce) {
    const MenuCase& c = GetParam();
    c.click(ctx());
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(c.message));
    // Every listed key is checked, so a click that stored an extra key, or none, fails here.
    for (const char* key : {"ClearMode", "ClearCount", "SaveOnExit", "AutoUpdate", "IEOffline",
                            "NoDeleteLowTemp", "IndexDat"}) {
        const bool storedHere = c.key && std::string_view(c.key) == key;
        EXPECT_EQ(GetConfig(ctx(), kSection, key), storedHere ? c.stored : "") << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionMenuTest,
    ::testing::Values(
        MenuCase{"Normal", [](Context& c) { ChooseClearMode(c, 1); }, 143, "ClearMode", "1"},
        MenuCase{"Secure", [](Context& c) { ChooseClearMode(c, 3); }, 145, "ClearMode", "3"},
        MenuCase{"SaveOnExit", ToggleSaveOnExit, 125, "SaveOnExit", "1"},
        MenuCase{"IEOffline", ToggleIEOffline, 135, nullptr, nullptr},
        MenuCase{"LowTemp", ToggleNoDeleteLowTemp, 394, nullptr, nullptr},
        MenuCase{"ShutDown", ToggleShutDown, 381, nullptr, nullptr},
        MenuCase{"IndexDat", ToggleIndexDat, 137, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Choice 2 gives eight passes, yet the stored ClearCount is the menu choice "2", not the pass
// count.
TEST_F(RunTest, OverwriteCountNamesItsPasses) {
    ChooseSecureCount(ctx(), 2);
    EXPECT_EQ(ctx().run.PassCount(), 8);
    EXPECT_EQ(ctx().report.Text(), "Option 'Anzahl Überschreibvorgänge = 8' aktiviert");
    EXPECT_EQ(GetConfig(ctx(), kSection, "ClearCount"), "2");
}

// From category position 3, turning offline contents on sets the asterisk and switches to category
// 1. Turning it off clears the asterisk and shows message 134.
TEST_F(RunTest, OfflineContentsShowTheAsteriskAndTheInternetExplorerPanel) {
    SelectCategoryPosition(ctx(), 3);
    ToggleIEOffline(ctx());
    EXPECT_TRUE(ctx().actions.asterisks.ieOffline);
    EXPECT_EQ(ctx().actions.shownCategory, 1);
    ToggleIEOffline(ctx());
    EXPECT_FALSE(ctx().actions.asterisks.ieOffline);
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(134));
}

// Switching off sets the tooltip of IE box 5, and the second toggle clears it again.
TEST_F(RunTest, AutoCompletePasswordsSwitchTheTooltip) {
    ToggleAutoCompletePW(ctx());
    EXPECT_EQ(ctx().actions.Box(ie, 5)->tooltip, "Löschen der AutoComplete-Passwörter deaktiviert");
    ToggleAutoCompletePW(ctx());
    EXPECT_EQ(ctx().actions.Box(ie, 5)->tooltip, "");
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(386));
}

// A single toggle stored "1" with message 125 in the table; toggling twice stores "0" and shows
// 124.
TEST_F(RunTest, SaveOnExitFlipsBack) {
    ToggleSaveOnExit(ctx());
    ToggleSaveOnExit(ctx());
    EXPECT_EQ(GetConfig(ctx(), kSection, "SaveOnExit"), "0");
    EXPECT_EQ(ctx().report.Text(), ctx().language.Message(124));
}

}  // namespace
}  // namespace kw::test
