/*
 * Tests ParseLanguageFile, which turns a language file's bytes into entries of number and text, in
 * file order, plus error strings for the lines it skips. Each line is a decimal number, '=' and a
 * text that may be quoted; comment and blank lines are passed over. The text is converted to UTF-8
 * from Windows-1252 unless a byte-order mark announces UTF-8. Each error names the file and the
 * line, and the remaining lines are still read.
 */
#include "languages/LanguageFile.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// The expected entries show the rules. The line splits at its first '=', so "a=b" stays text, and
// spaces around the key are allowed. Outer quotes go but spaces inside them stay, quote marks
// inside vanish ("say ""hi""" gives say hi), and an empty text is kept. A repeated number becomes
// a second entry, and the last line needs no line end.
TEST(LanguageFileTest, ReadsEntriesInFileOrderAndSkipsCommentsAndBlankLines) {
    const LanguageFileContents contents = ParseLanguageFile(
        "; comment\r\n"
        "3=\" Delete all \"\r\n"
        "\r\n"
        "   \r\n"
        "2=Delete\r\n"
        "5=\"a=b\"\r\n"
        " 7 =\"say \"\"hi\"\"\"\r\n"
        "9=\r\n"
        "2=Again",
        "x.lng");
    EXPECT_TRUE(contents.errors.empty());
    ASSERT_EQ(contents.entries.size(), 6u);
    const std::vector<std::pair<int, std::string>> expected = {
        {3, " Delete all "}, {2, "Delete"}, {5, "a=b"}, {7, "say hi"}, {9, ""}, {2, "Again"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(contents.entries[i].number, expected[i].first) << i;
        EXPECT_EQ(contents.entries[i].text, expected[i].second) << i;
    }
}

// A bare line feed ends a line as well, so the second entry is read apart from the first.
TEST(LanguageFileTest, LinesEndedByLineFeedAloneWorkToo) {
    const LanguageFileContents contents = ParseLanguageFile("1=\"a\"\n2=\"b\"\n", "x.lng");
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1].text, "b");
}

// With the mark, the mark is dropped and the rest is taken as UTF-8; without it, every byte is
// converted on its own.
TEST(LanguageFileTest, TextIsWindows1252UnlessAByteOrderMarkSaysUtf8) {
    // Windows-1252: \374 is ü, \337 is ß, \200 is €
    EXPECT_EQ(ParseLanguageFile("1=\"Gr\374\337e \200\"", "x.lng").entries.at(0).text, "Grüße €");
    // \357\273\277 is the UTF-8 byte-order mark
    EXPECT_EQ(ParseLanguageFile("\357\273\2771=\"Grüße\"", "x.lng").entries.at(0).text, "Grüße");
    // without the mark the same bytes are two Windows-1252 characters each
    EXPECT_EQ(ParseLanguageFile("1=\"ü\"", "x.lng").entries.at(0).text, "Ã¼");
}

// Line numbers count from 1 and include every line, good or bad, so the two bad lines are 2 and 3.
// Both good lines still become entries.
TEST(LanguageFileTest, ABadLineIsSkippedAndReportedWithFileAndLine) {
    const LanguageFileContents contents = ParseLanguageFile(
        "1=\"one\"\r\nno equals sign\r\nabc=\"x\"\r\n2=\"two\"\r\n", "C:\\K\\Broken.lng");
    EXPECT_EQ(contents.errors,
              (std::vector<std::string>{
                  "C:\\K\\Broken.lng:2: Zeile ohne '=' übersprungen",
                  "C:\\K\\Broken.lng:3: 'abc' ist keine Meldungsnummer, Zeile übersprungen"}));
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1].text, "two");
}

class LanguageKeyTest : public testing::TestWithParam<const char*> {};

TEST_P(LanguageKeyTest, KeyThatIsNoMessageNumberIsRejected) {
    const LanguageFileContents contents =
        ParseLanguageFile(std::string(GetParam()) + "=\"x\"", "x.lng");
    EXPECT_TRUE(contents.entries.empty());
    EXPECT_EQ(contents.errors.size(), 1u);
}

// Rejected keys: empty, letters, a sign in front, trailing letters, an inner space, and a number
// beyond the range of a 32-bit int. Each gives no entry and exactly one error.
INSTANTIATE_TEST_SUITE_P(Keys, LanguageKeyTest,
                         testing::Values("", "abc", "-5", "+5", "12a", "1 2", "99999999999"));

// Leading zeros are read as decimal, so 007 is 7 and not an octal number.
TEST(LanguageFileTest, LeadingZerosNameTheSameNumber) {
    EXPECT_EQ(ParseLanguageFile("007=\"x\"", "x.lng").entries.at(0).number, 7);
}

// Because 37 is odd, i * 37 % 256 runs through all 256 byte values, each 16 times in 4096 bytes.
// The test asks only that errors appear and that each one starts with the file name.
TEST(LanguageFileTest, GarbageIsReportedLineByLine) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37) % 256);
    const LanguageFileContents contents = ParseLanguageFile(garbage, "x.lng");
    ASSERT_FALSE(contents.errors.empty());
    for (const std::string& error : contents.errors) EXPECT_TRUE(error.starts_with("x.lng:"));
}

}  // namespace
}  // namespace kw
