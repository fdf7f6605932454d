/*
 * Tests GetLng, GetLanguageMessage and SetLng2Controls over the fixture's prefix. GetLng looks for
 * the named file in the program folder, then in its lng subfolder, makes it the session's language
 * and returns the control texts. Numbers the file lacks keep the built-in German texts, and a
 * missing file or a German name leaves the built-in table loaded. Warnings go to
 * prefix.ui().messages and skipped lines go to the error log.
 */
#include "languages/LanguageLoad.h"

#include <gtest/gtest.h>

#include "languages/LanguageFixture.h"
#include "session/Language.h"
#include "session/Session.h"

namespace kw::test {
namespace {

using LanguageLoadTest = LanguageFixture;

// The language takes the file's base name. The returned control texts hold only "loeschen", so a
// control appears only when the file supplies its text. A successful load shows no message box.
TEST_F(LanguageLoadTest, LoadsAWindows1252FileOfTheProgramFolder) {
    // Windows-1252: \366 is ö, \374 is ü, \337 is ß
    WriteProgramFile("Test.lng", "; test\r\n2=\"L\366schen!\"\r\n155=\"Gr\374\337e\"\r\n");
    const ControlTexts texts = GetLng(ctx(), "Test");
    EXPECT_EQ(ctx().language.Name(), "Test");
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "Grüße");
    EXPECT_EQ(texts, (ControlTexts{{{"loeschen"}, "Löschen!"}}));
    EXPECT_TRUE(prefix.ui().messages.empty());
}

// A file that opens with the UTF-8 mark yields the same text as the Windows-1252 file above.
TEST_F(LanguageLoadTest, LoadsAUtf8FileWithByteOrderMark) {
    WriteProgramFile("Test.lng", "\357\273\277155=\"Grüße\"\r\n");
    GetLng(ctx(), "Test");
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "Grüße");
}

TEST_F(LanguageLoadTest, AFileInTheSubfolderLngAloneIsFound) {
    WriteProgramFile("lng\\Test.lng", "155=\"from lng\"\r\n");
    GetLng(ctx(), "Test");
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "from lng");
}

// With the name in both places, the program folder's file wins.
TEST_F(LanguageLoadTest, TheProgramFolderComesBeforeTheSubfolder) {
    WriteProgramFile("Test.lng", "155=\"beside the program\"\r\n");
    WriteProgramFile("lng\\Test.lng", "155=\"from lng\"\r\n");
    GetLng(ctx(), "Test");
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "beside the program");
}

// Loading Test first proves that the failed load of English drops the earlier file and does not
// keep it: message 155 falls back to German. Exactly one message box names the missing language,
// and the returned texts are the German ones.
TEST_F(LanguageLoadTest, AMissingFileSaysSoAndLeavesGerman) {
    WriteProgramFile("Test.lng", "155=\"test\"\r\n");
    GetLng(ctx(), "Test");
    const ControlTexts texts = GetLng(ctx(), "English");
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_EQ(prefix.ui().messages[0].text, "Sprachdatei: 'English' nicht gefunden !");
    EXPECT_EQ(prefix.ui().messages[0].title, "Kehrwisch");
    EXPECT_TRUE(ctx().language.IsBuiltIn());
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "Keine Löschaktionen ausgewählt");
    EXPECT_EQ(texts.at({"loeschen"}), "Löschen");
}

// Files named German.lng and Deutsch.lng exist yet are never read, for an empty name, "German",
// "Deutsch" and the lower-case "deutsch" alike, and no box appears.
TEST_F(LanguageLoadTest, NamesOfGermanTakeTheBuiltInTableWithoutLookingForAFile) {
    WriteProgramFile("German.lng", "2=\"not this\"\r\n");
    WriteProgramFile("Deutsch.lng", "2=\"not this\"\r\n");
    for (const char* name : {"", "German", "Deutsch", "deutsch"}) {
        GetLng(ctx(), name);
        EXPECT_TRUE(ctx().language.IsBuiltIn()) << name;
        EXPECT_EQ(GetLanguageMessage(ctx(), 2), "Löschen") << name;
    }
    EXPECT_TRUE(prefix.ui().messages.empty());
}

// A relative path climbing out of the program folder is handled like a missing file: one box, and
// the built-in table stays.
TEST_F(LanguageLoadTest, ANameNeverReachesOutsideTheProgramFolder) {
    prefix.WriteFile("C:\\Outside.lng", "2=\"outside\"\r\n");
    GetLng(ctx(), "..\\Outside");
    EXPECT_TRUE(ctx().language.IsBuiltIn());
    EXPECT_EQ(prefix.ui().messages.size(), 1u);
}

// Each bad line is logged with the caller's name, the full path and the line number, and the good
// lines still load. Message 158, absent from the file, keeps its German text.
TEST_F(LanguageLoadTest, BadLinesAreLoggedWithFileAndLineAndTheRestIsUsed) {
    WriteProgramFile("Broken.lng", "2=\"Erase\"\r\nrubbish\r\nx1=\"y\"\r\n155=\"None\"\r\n");
    GetLng(ctx(), "Broken");
    EXPECT_EQ(GetLanguageMessage(ctx(), 2), "Erase");
    EXPECT_EQ(GetLanguageMessage(ctx(), 155), "None");
    EXPECT_EQ(GetLanguageMessage(ctx(), 158), "Einträge/Dateien");
    const std::string log = prefix.ErrorLog();
    EXPECT_NE(log.find(" - Fehler bei GetLng - C:\\Kehrwisch\\Broken.lng:2: Zeile ohne '=' "
                       "\374bersprungen\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Broken.lng:3: 'x1' ist keine Meldungsnummer"), std::string::npos);
    EXPECT_TRUE(prefix.ui().messages.empty());
}

// Of 25 bad lines, the first 10 are logged one by one, and an eleventh line counts the other 15
// (25 - 10). That makes 11 line feeds in the log, and no entry loads.
TEST_F(LanguageLoadTest, AFileOfGarbageLogsTenLinesAndACount) {
    std::string garbage;
    for (int i = 0; i < 25; ++i) garbage += "garbage\r\n";
    WriteProgramFile("Garbage.lng", garbage);
    GetLng(ctx(), "Garbage");
    const std::string log = prefix.ErrorLog();
    std::size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 11u);
    EXPECT_NE(log.find("Garbage.lng: 15 weitere Zeilen \374bersprungen"), std::string::npos);
    EXPECT_EQ(GetLanguageMessage(ctx(), 2), "Löschen");
}

// A number past the end of the German table returns an empty text and shows a box naming the
// number.
TEST_F(LanguageLoadTest, ANumberOutsideTheTableShowsAWarningAndGivesNothing) {
    const int outside = kGermanMessageCount + 1;
    EXPECT_EQ(GetLanguageMessage(ctx(), outside), "");
    ASSERT_EQ(prefix.ui().messages.size(), 1u);
    EXPECT_EQ(prefix.ui().messages[0].title, " Fehler in Kehrwisch");
    EXPECT_NE(prefix.ui().messages[0].text.find("Text: " + std::to_string(outside) +
                                                " in Sprachdatei nicht gefunden !"),
              std::string::npos);
}

// Numbers 72 and 499 have no text, yet give "" without any box, unlike a number past the table's
// end, while 500 comes from the file.
TEST_F(LanguageLoadTest, AnEmptyNumberInsideTheTableGivesNothingQuietly) {
    WriteProgramFile("Extended.lng", "500=\"extra\"\r\n");
    GetLng(ctx(), "Extended");
    EXPECT_EQ(GetLanguageMessage(ctx(), 72), "");
    EXPECT_EQ(GetLanguageMessage(ctx(), 499), "");
    EXPECT_EQ(GetLanguageMessage(ctx(), 500), "extra");
    EXPECT_TRUE(prefix.ui().messages.empty());
}

// The same texts come back without loading again: message 1 for "schlieszen" and message 264 for
// the tooltip of the "indexdat" control with index 0.
TEST_F(LanguageLoadTest, SetLng2ControlsGivesTheControlsOfTheLoadedLanguageAgain) {
    WriteProgramFile("Test.lng", "1=\"Exit\"\r\n264=\"emptied at start\"\r\n");
    GetLng(ctx(), "Test");
    EXPECT_EQ(SetLng2Controls(ctx()),
              (ControlTexts{{{"schlieszen"}, "Exit"},
                            {{"indexdat", 0, ControlProperty::ToolTip}, "emptied at start"}}));
}

}  // namespace
}  // namespace kw::test
