// The shipped English language file: well formed, complete, and true to the placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "languages/LanguageFile.h"
#include "languages/LanguageFixture.h"
#include "languages/LanguageLoad.h"
#include "session/ControlTargets.h"
#include "session/Session.h"

namespace kw::test {
namespace {

// The path is built from this source file's own path as compiled, two folders up and then into
// data, so the test reads the file kept beside the sources rather than a copy in the build folder.
std::string EnglishFileBytes() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / "English.lng";
    return ReadHostFile(path.string());
}

// A parse error fails the test and shows the first error; the streamed message is evaluated only
// when the expectation fails, so front() is never reached on an empty list. A number given twice
// fails too, because emplace keeps the first text and returns false for the second.
std::map<int, std::string> EnglishTexts() {
    const LanguageFileContents contents = ParseLanguageFile(EnglishFileBytes(), "English.lng");
    EXPECT_TRUE(contents.errors.empty()) << contents.errors.front();
    std::map<int, std::string> texts;
    for (const LanguageEntry& entry : contents.entries) {
        EXPECT_TRUE(texts.emplace(entry.number, entry.text).second) << "twice: " << entry.number;
    }
    return texts;
}

// "$Count$", "$Path$" ... but not "$Enter$", whose place differs between languages.
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t start = text.find('$'); start != std::string::npos;) {
        const std::size_t end = text.find('$', start + 1);
        if (end == std::string::npos) break;
        const std::string token = text.substr(start, end - start + 1);
        if (token != "$Enter$") found.insert(token);
        start = text.find('$', end + 1);
    }
    return found;
}

// The file must not open with the UTF-8 byte-order mark, must hold no byte pair shaped like a
// UTF-8 character, and must end every line with CR LF, so the parser reads it as Windows-1252 with
// the same lines on every host.
TEST(EnglishFileTest, IsEightBitTextWithCrLfLines) {
    const std::string bytes = EnglishFileBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // At the last byte, next is 0, which lies outside the continuation range 0x80 to 0xBF, so
        // a final lead byte alone is not flagged.
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        EXPECT_FALSE(byte >= 0xC2 && byte <= 0xF4 && next >= 0x80 && next <= 0xBF)
            << "UTF-8 sequence at " << i;
        if (byte != '\n') continue;
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF alone at " << i;
    }
}

// The check runs both ways: each number whose German text is non-empty needs a non-empty English
// text, and each English number needs a German text. Numbers with empty German text are holes and
// need no translation.
TEST(EnglishFileTest, TranslatesEveryGermanTextAndNoOtherNumber) {
    const std::map<int, std::string> english = EnglishTexts();
    for (int number = 1; number <= kGermanMessageCount; ++number) {
        if (GermanMessage(number).empty()) continue;
        auto it = english.find(number);
        ASSERT_NE(it, english.end()) << "missing " << number;
        EXPECT_FALSE(it->second.empty()) << number;
    }
    for (const auto& [number, text] : english)
        EXPECT_FALSE(GermanMessage(number).empty()) << "unknown number " << number;
}

// Multisets are compared, so the order of placeholders may change between languages but not their
// names or how often each occurs.
TEST(EnglishFileTest, KeepsThePlaceholdersOfEachGermanText) {
    for (const auto& [number, text] : EnglishTexts())
        EXPECT_EQ(Placeholders(text), Placeholders(GermanMessage(number))) << number;
}

using EnglishLoadTest = LanguageFixture;

// Message 223 is the confirmation worded by the English file. There must be one control text per
// control target, and the error log must stay empty, so no line of the shipped file was skipped.
TEST_F(EnglishLoadTest, LoadsFromTheProgramFolderAndNamesEveryControl) {
    WriteProgramFile("English.lng", EnglishFileBytes());
    const ControlTexts texts = GetLng(ctx(), "English");
    EXPECT_EQ(GetLanguageMessage(ctx(), 223), "Language file for 'English' activated");
    EXPECT_EQ(texts.size(), ControlTargets().size());
    EXPECT_EQ(prefix.ErrorLog(), "");
}

}  // namespace
}  // namespace kw::test
