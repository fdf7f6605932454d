/*
 * Pins the built-in German table: chosen texts exactly as written, including leading and trailing
 * blanks; 436 entries numbered 1 to 436 with empty text outside that range; no double quote in any
 * text; and for every control target a German text and a number no other target uses.
 */
#include <gtest/gtest.h>

#include <set>

#include "session/ControlTargets.h"
#include "session/Language.h"

namespace kw {
namespace {

struct Quoted {
    int number;
    const char* text;
};

class GermanQuotedTest : public testing::TestWithParam<Quoted> {};

// Exact equality catches any trimming, for example the two trailing blanks of message 7.
TEST_P(GermanQuotedTest, StandsExactlyAsShown) {
    EXPECT_EQ(GermanMessage(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GermanQuotedTest,
    testing::Values(Quoted{2, "Löschen"}, Quoted{3, " Alles löschen "}, Quoted{7, "Windows  "},
                    Quoted{75, "&Datei "},
                    Quoted{146, "Option 'Anzahl Überschreibvorgänge = $Count$' aktiviert"},
                    Quoted{155, "Keine Löschaktionen ausgewählt"}, Quoted{158, "Einträge/Dateien"},
                    Quoted{160, "Gelöschte Anzahl:             "},
                    Quoted{161, "Gelöschte Datenmenge:    "},
                    Quoted{223, "Sprachdatei für 'Deutsch' aktiviert"},
                    Quoted{334, "Sie haben einen ungültigen Parameter angegeben!"},
                    Quoted{356,
                           "Das Plugin '$Plugin$' $Enter$ konnte nicht ausgeführt werden, "
                           "da $Enter$ der Task '$Task$' noch aktiv ist !"},
                    Quoted{366, "Abbrechen"}));

TEST(GermanTableTest, HoldsTheNumbersOneTo436AndNothingElse) {
    const std::vector<LanguageEntry> entries = GermanEntries();
    ASSERT_EQ(entries.size(), 436u);
    EXPECT_EQ(entries.front().number, 1);
    EXPECT_EQ(entries.back().number, 436);
    // Numbers outside the table give an empty string rather than an error.
    for (int outside : {-1, 0, 437}) EXPECT_EQ(GermanMessage(outside), "") << outside;
}

// A language file loses every double quote of its texts, so a table text with one (message 168
// once had stray ones) could never be matched by a language file.
TEST(GermanTableTest, NoTextHoldsADoubleQuote) {
    for (const LanguageEntry& entry : GermanEntries())
        EXPECT_EQ(entry.text.find('"'), std::string::npos) << entry.number;
}

// A set insert returns false in second on a repeat, so a duplicate number or a duplicate key fails
// here.
TEST(GermanTableTest, EveryControlHasAGermanTextAndOneNumber) {
    std::set<int> numbers;
    std::set<ControlKey> keys;
    for (const ControlTarget& target : ControlTargets()) {
        EXPECT_NE(GermanMessage(target.number), "") << target.number;
        EXPECT_TRUE(numbers.insert(target.number).second) << target.number;
        EXPECT_TRUE(keys.insert(target.key).second) << target.key.control;
    }
}

}  // namespace
}  // namespace kw
