/*
 * Tests how a language gets chosen: a locale's primary-language number is mapped to a name, a
 * stored "Language" setting overrides the locale, and the menu is built from the .lng files of the
 * program folder or, if it has none, of its lng subfolder. The loaded language is the ticked
 * entry, and choosing an entry loads it, stores its name and reports the confirmation text. The
 * fixture's prefix supplies the session, and files are written under its program folder.
 */
#include "languages/LanguageChoice.h"

#include <gtest/gtest.h>

#include "config/ConfigStore.h"
#include "languages/LanguageFixture.h"
#include "languages/LanguageLoad.h"
#include "session/Session.h"

namespace kw::test {
namespace {

// One parameter case: a locale id as text and the language name expected for it, where an empty
// name means no language.
struct Locale {
    const char* id;
    const char* language;
};

class LocaleLanguageTest : public testing::TestWithParam<Locale> {};

TEST_P(LocaleLanguageTest, PrimaryLanguageNumberChoosesTheLanguage) {
    EXPECT_EQ(LanguageForLocale(GetParam().id), GetParam().language);
}

// "1" and "" map to nothing, and "07" also maps to nothing although "7" gives German, so the id is
// matched as written text and not as a parsed number.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLanguageTest,
                         testing::Values(Locale{"7", "German"}, Locale{"9", "English"},
                                         Locale{"12", "French"}, Locale{"19", "Dutch"},
                                         Locale{"5", "Czech"}, Locale{"16", "Italiano"},
                                         Locale{"10", "Spanish"}, Locale{"3", "Catalan"},
                                         Locale{"1", ""}, Locale{"", ""}, Locale{"07", ""}));

using LanguageChoiceTest = LanguageFixture;

// Captions keep the menu's order, so the expected vectors check the sorting as well.
std::vector<std::string> Captions(const std::vector<LanguageMenuEntry>& menu) {
    std::vector<std::string> captions;
    for (const LanguageMenuEntry& entry : menu) captions.push_back(entry.caption);
    return captions;
}

// Only ticked captions are gathered, so comparing against a one-element vector also proves that no
// other entry is ticked.
std::vector<std::string> Ticked(const std::vector<LanguageMenuEntry>& menu) {
    std::vector<std::string> ticked;
    for (const LanguageMenuEntry& entry : menu)
        if (entry.ticked) ticked.push_back(entry.caption);
    return ticked;
}

TEST_F(LanguageChoiceTest, TheSettingWinsOverTheLocale) {
    EXPECT_EQ(StartLanguageName(ctx()), "German");  // the prefix's user speaks German
    SetConfig(ctx(), kSection, "Language", "Dutch");
    EXPECT_EQ(StartLanguageName(ctx()), "Dutch");
}

TEST_F(LanguageChoiceTest, MenuListsTheLanguageFilesSortedByCharacterCodes) {
    WriteProgramFile("English.lng", "");
    WriteProgramFile("czech.LNG", "");
    WriteProgramFile("Dutch.lng", "");
    WriteProgramFile("readme.txt", "");
    WriteProgramFile("German.lng", "");
    prefix.MakeFolder("C:\\Kehrwisch\\Old.lng");
    const std::vector<LanguageMenuEntry> menu = LanguageMenu(ctx());
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Deutsch", "Dutch", "English", "czech"}));
    EXPECT_EQ(Ticked(menu), std::vector<std::string>{"Deutsch"});
}

// The two folders are not merged: once English.lng sits in the program folder, French in lng
// vanishes from the menu.
TEST_F(LanguageChoiceTest, TheSubfolderLngCountsOnlyWhenTheProgramFolderHasNoFile) {
    WriteProgramFile("lng\\French.lng", "");
    EXPECT_EQ(Captions(LanguageMenu(ctx())), (std::vector<std::string>{"Deutsch", "French"}));
    WriteProgramFile("English.lng", "");
    EXPECT_EQ(Captions(LanguageMenu(ctx())), (std::vector<std::string>{"Deutsch", "English"}));
}

// An English file holding a single line is enough to load it and move the tick away from
// "Deutsch".
TEST_F(LanguageChoiceTest, TheLoadedLanguageIsTicked) {
    WriteProgramFile("English.lng", "155=\"None\"\r\n");
    WriteProgramFile("Dutch.lng", "");
    GetLng(ctx(), "English");
    EXPECT_EQ(Ticked(LanguageMenu(ctx())), std::vector<std::string>{"English"});
    // a chosen language whose file is gone leaves German loaded, and German ticked
    GetLng(ctx(), "French");
    EXPECT_EQ(Ticked(LanguageMenu(ctx())), std::vector<std::string>{"Deutsch"});
}

// The file is found in lng and message 2 becomes the text of the control "loeschen". The setting
// stores the name as chosen, so choosing the built-in stores "Deutsch" rather than "German" and
// reports in German.
TEST_F(LanguageChoiceTest, ChoosingAnEntryLoadsStoresAndConfirmsIt) {
    WriteProgramFile("lng\\English.lng",
                     "2=\"Delete\"\r\n223=\"Language file for 'English' activated\"\r\n");
    const ControlTexts texts = ChooseLanguage(ctx(), "English");
    EXPECT_EQ(texts.at({"loeschen"}), "Delete");
    EXPECT_EQ(ctx().report.Text(), "Language file for 'English' activated");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Language"), "English");

    ChooseLanguage(ctx(), "Deutsch");
    EXPECT_EQ(ctx().report.Text(), "Sprachdatei für 'Deutsch' aktiviert");
    EXPECT_EQ(GetConfig(ctx(), kSection, "Language"), "Deutsch");
}

}  // namespace
}  // namespace kw::test
