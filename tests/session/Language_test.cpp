/*
 * Checks that Language starts on the built-in German table and that Load lays a named language's
 * numbered texts over it. Load returns texts only for the controls tied to the loaded numbers.
 * UseBuiltIn switches back to German and returns the text of every control.
 */
#include "session/Language.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// As the tests below use them, these keys stand for the controls tied to numbers 2, 1 and 21.
const ControlKey kDeleteButton{"loeschen"};
const ControlKey kCloseButton{"schlieszen"};
const ControlKey kIeCookies{"ie", 1};

TEST(LanguageTest, StartsWithTheBuiltInGermanTable) {
    const Language language;
    EXPECT_TRUE(language.IsBuiltIn());
    EXPECT_EQ(language.Name(), "Deutsch");
    EXPECT_EQ(language.Message(155), "Keine Löschaktionen ausgewählt");
    EXPECT_EQ(language.ControlText(kDeleteButton), "Löschen");
    EXPECT_EQ(language.ControlText({"indexdat", 0, ControlProperty::ToolTip}), GermanMessage(264));
}

// Numbers missing from the loaded language fall back to German, while a number given with empty
// text (72) stays empty.
TEST(LanguageTest, NumbersTheLanguageLacksShowTheirGermanText) {
    Language language;
    language.Load("English", {{155, "No clearing actions selected"}, {72, ""}});
    EXPECT_FALSE(language.IsBuiltIn());
    EXPECT_EQ(language.Message(155), "No clearing actions selected");
    EXPECT_EQ(language.Message(158), "Einträge/Dateien");
    EXPECT_EQ(language.Message(72), "");
}

// 155 is a message number tied to no control, so it is not in the returned map.
TEST(LanguageTest, LoadGivesTheTextsOfTheNamedControlsOnly) {
    Language language;
    const ControlTexts texts =
        language.Load("English", {{2, "Delete"}, {21, "Cookies!"}, {155, "None"}});
    EXPECT_EQ(texts, (ControlTexts{{kDeleteButton, "Delete"}, {kIeCookies, "Cookies!"}}));
    // the model fetches captions by number as well
    EXPECT_EQ(language.Message(21), "Cookies!");
}

// Control texts build up across loads: a control the second load does not mention keeps the text
// of the first load.
TEST(LanguageTest, ControlsTheNewLanguageDoesNotNameKeepTheTextOfTheLanguageBefore) {
    Language language;
    language.Load("First", {{1, "Quit"}, {2, "Delete"}});
    language.Load("Second", {{2, "Erase"}});
    EXPECT_EQ(language.ControlText(kCloseButton), "Quit");
    EXPECT_EQ(language.ControlText(kDeleteButton), "Erase");
    EXPECT_EQ(language.ControlText({"no such control"}), "");
}

// For a repeated number the later text wins, both in the message and in the returned control map.
TEST(LanguageTest, TheLaterLineOfANumberWins) {
    Language language;
    const ControlTexts texts = language.Load("English", {{2, "first"}, {2, "second"}});
    EXPECT_EQ(language.Message(2), "second");
    EXPECT_EQ(texts.at(kDeleteButton), "second");
}

// By default the range is 0 to kGermanMessageCount. Loading number 500 extends it up to 500, and
// UseBuiltIn shrinks it back again.
TEST(LanguageTest, TheMessageTableReachesTheLargestNumberKnown) {
    Language language;
    EXPECT_TRUE(language.HasNumber(0));
    EXPECT_TRUE(language.HasNumber(kGermanMessageCount));
    EXPECT_FALSE(language.HasNumber(kGermanMessageCount + 1));
    EXPECT_FALSE(language.HasNumber(-1));
    language.Load("Extended", {{500, "extra"}});
    EXPECT_TRUE(language.HasNumber(500));
    EXPECT_FALSE(language.HasNumber(501));
    language.UseBuiltIn();
    EXPECT_FALSE(language.HasNumber(500));
    EXPECT_EQ(language.Message(500), "");
}

// UseBuiltIn returns a text for every control, so the close button gets "Beenden" back even though
// nothing else reset it.
TEST(LanguageTest, BackToGermanRestoresEveryControl) {
    Language language;
    language.Load("English", {{1, "Exit"}, {2, "Delete"}});
    const ControlTexts texts = language.UseBuiltIn();
    EXPECT_TRUE(language.IsBuiltIn());
    EXPECT_EQ(texts.at(kCloseButton), "Beenden");
    EXPECT_EQ(language.ControlText(kDeleteButton), "Löschen");
}

}  // namespace
}  // namespace kw
