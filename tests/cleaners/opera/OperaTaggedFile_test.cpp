/*
 * Tests CountTaggedRecords on cookie files built by the fixture: the count of cookie records, and
 * the problem text and byte offset reported when the bytes are damaged. Truncated and random
 * inputs are also run, to check the count and offset stay within what the bytes allow.
 * CountTextLines and CountOccurrences, the text counters used for the other profile files, are
 * tested last.
 */
#include "cleaners/opera/OperaTaggedFile.h"

#include <gtest/gtest.h>

#include <random>

#include "cleaners/opera/OperaCounters.h"
#include "cleaners/opera/OperaFixture.h"

namespace kw::test {
namespace {

// Only records carrying the cookie record tag are counted; domain and path records and flags are
// not.
TaggedRecordCount Cookies(const std::string& bytes) {
    return CountTaggedRecords(bytes, kOperaCookieRecordTag);
}

TEST(OperaTaggedFile, CountsTheCookieRecordsOfEveryDomainAndPath) {
    // Cookies nested at different depths, two under one domain and one under a path, are all
    // counted, so the result is 3.
    const TaggedRecordCount count = Cookies(ThreeOperaCookies());
    EXPECT_EQ(count.records, 3);
    EXPECT_EQ(count.problem, "");
    // Only the header: no cookie, and nothing wrong.
    EXPECT_EQ(Cookies(TaggedBytes().Bytes()).records, 0);
    EXPECT_EQ(Cookies(TaggedBytes().Bytes()).problem, "");
}

TEST(OperaTaggedFile, TheHeaderSetsTheSizesOfTagsAndLengths) {
    // A 2-byte tag whose top bit marks the flag 0x8084, and 4-byte lengths.
    const std::string bytes = TaggedBytes(2, 4)
                                  .Record(0x0001, TaggedBytes::Field(0x1E, "de"))
                                  .Record(0x0003, "abc")
                                  .Flag(0x8084)
                                  .Record(0x0003, std::string(300, 'x'))
                                  .Bytes();
    // The 300-byte payload needs more than one length byte, so this result depends on all 4 length
    // bytes being read. The flag must also be skipped without any length, or the last record would
    // be misread.
    EXPECT_EQ(Cookies(bytes).records, 2);
    EXPECT_EQ(Cookies(bytes).problem, "");
}

// records is the count reached before the damage. offset is the byte position where reading
// stopped.
struct DamagedCase {
    const char* what;
    std::string bytes;
    double records;
    std::string problem;
    std::size_t offset;
};

TEST(OperaTaggedFile, ADamagedFileCountsTheCookiesBeforeTheDamageAndSaysWhere) {
    const std::string sound = ThreeOperaCookies();
    // The header is 12 bytes, plus tag 1, length 2 and "abc" 3, for 18 in all.
    const std::string oneCookie = TaggedBytes().Record(0x03, "abc").Bytes();  // 12 + 6 bytes
    const DamagedCase cases[] = {
        {"empty file", "", 0, "Kopf unvollständig", 0},
        {"half a header", sound.substr(0, 7), 0, "Kopf unvollständig", 7},
        {"another format version", TaggedBytes(1, 2, 0x2000).Bytes(), 0,
         "unbekannte Formatversion 8192", 0},
        {"tags of five bytes", TaggedBytes(5, 2).Bytes(), 0, "ungültige Feldbreiten im Kopf", 8},
        {"lengths of no bytes", TaggedBytes(1, 0).Bytes(), 0, "ungültige Feldbreiten im Kopf", 8},
        {"a record cut short", oneCookie + oneCookie.substr(12, 5), 1,
         "Datensatz über das Dateiende hinaus", 18},
        {"a length cut short", oneCookie + std::string("\x03\x00", 2), 1,
         "Datensatz über das Dateiende hinaus", 18},
        {"a tag cut short", TaggedBytes(2, 2).Record(3, "").Bytes() + std::string(1, '\0'), 1,
         "Kennung über das Dateiende hinaus", 16},
    };
    for (const DamagedCase& c : cases) {
        const TaggedRecordCount count = Cookies(c.bytes);
        EXPECT_EQ(count.records, c.records) << c.what;
        EXPECT_EQ(count.problem, c.problem) << c.what;
        EXPECT_EQ(count.offset, c.offset) << c.what;
    }
}

TEST(OperaTaggedFile, AnyDamageIsReadSafely) {
    // Every truncation of a sound file, and random bytes behind a sound header, under the
    // sanitizers of the CI build: the count never grows past what the bytes can hold.
    const std::string sound = ThreeOperaCookies();
    double previous = 0;
    // Longer prefixes of the same file never count fewer records, and the offset never passes the
    // bytes given.
    for (std::size_t length = 0; length <= sound.size(); ++length) {
        const TaggedRecordCount count = Cookies(sound.substr(0, length));
        EXPECT_GE(count.records, previous) << length;
        EXPECT_LE(count.offset, length);
        previous = count.records;
    }
    EXPECT_EQ(previous, 3);
    // The fixed seed makes the 2000 rounds repeat exactly on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = TaggedBytes().Bytes();
        const int size = static_cast<int>(random() % 64);
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xFF);
        const TaggedRecordCount count = Cookies(bytes);
        EXPECT_LE(count.offset, bytes.size());
        // With 1-byte tags and 2-byte lengths, every record takes at least 3 bytes, so size/3
        // bounds the count.
        EXPECT_LE(count.records, static_cast<double>(size) / 3);
    }
}

TEST(OperaTextCounts, LinesAndOccurrences) {
    // Empty text counts as one line, a final line feed adds none, CRLF counts once, and "\n\n" is
    // two lines.
    const std::pair<const char*, double> lines[] = {{"", 1},     {"a", 1},          {"a\n", 1},
                                                    {"a\nb", 2}, {"a\r\nb\r\n", 2}, {"\n\n", 2}};
    for (const auto& [text, count] : lines) EXPECT_EQ(CountTextLines(text), count) << text;

    const std::string item = "<typed_history_item content=";
    EXPECT_EQ(CountOccurrences("", item), 0);
    EXPECT_EQ(CountOccurrences(item + "\"a\"/>" + item + "\"b\"/>", item), 2);
    // The search text must match as a whole, so a different attribute order is not counted.
    EXPECT_EQ(CountOccurrences("<typed_history_item type=\"text\" content=\"a\"/>", item), 0);
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
}

}  // namespace
}  // namespace kw::test
