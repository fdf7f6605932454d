/*
 * Tests the reader and writer of Wine's text registry hives and the ordered EntryList that holds a
 * key's entries. Parse puts the fixed two header lines in front of each test body, so body lines
 * are numbered from 3 in error messages. KeyAt then looks keys up by path. The reader is tested on
 * the forms of value lines, on merging and sorting keys given in any order, on time stamps, on
 * options, and on damaged lines, which are skipped and counted. A file with a wrong first line is
 * refused. SerializeHive is tested on its choice of string, dword or hex form and on being a fixed
 * point after one save.
 */
#include "platform/posix/WineHive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace kw::platform {
namespace {

// The time ParseHive is given as now: the Bare key in TimesFollowWinesRules, whose key line has no
// stamp, gets exactly this value.
constexpr std::uint64_t kNow = 133500000000000000ULL;
constexpr const char* kHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n";

// Encodes each UTF-16 unit low byte first, so u"ab" gives 61 00 62 00, then 00 00 when terminate
// is true.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text, bool terminate = true) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Strings read from a hive keep their terminating zero unit, so the expected bytes of a string
    // value include it.
    if (terminate) bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

struct Parsed {
    bool ok = false;
    std::string error;
    Hive hive;
};

// The header is preset so that the parse runs over a hive that is not fresh.
Parsed Parse(const std::string& body) {
    Parsed parsed;
    parsed.hive.header = ";; preset";
    // The name t.reg is the prefix of every error and unreadable-line message the tests compare.
    parsed.ok = ParseHive(std::string(kHeader) + body, "t.reg", kNow, parsed.hive, parsed.error);
    return parsed;
}

// Each step looks up the next name under the current key; once a step finds nothing, nullptr
// passes through the rest of the path instead of being dereferenced.
const HiveKey* KeyAt(const Hive& hive, std::initializer_list<std::u16string_view> path) {
    const HiveKey* key = &hive.root;
    for (std::u16string_view name : path) {
        key = key ? key->Subkey(name) : nullptr;
    }
    return key;
}

// Only the sign of CompareNames counts. The pair "Zebra" and "_x" shows the folding goes to lower
// case: 'z' (0x7A) is above '_' (0x5F), so the result is 1, while upper-case folding would put 'Z'
// (0x5A) below '_'. Folding covers Latin-1, Greek, Cyrillic and Latin Extended letters, such as
// U+0178 with U+00FF. An empty name sorts first.
TEST(WineHiveNames, CompareAsWineDoesWithLowerCaseFolding) {
    struct Case {
        std::u16string_view a, b;
        int sign;
    } cases[] = {
        {u"abc", u"ABC", 0},       {u"a", u"B", -1},          {u"ab", u"abc", -1},
        {u"_x", u"a", -1},         {u"Zebra", u"_x", 1},      {u"\u00e4rger", u"\u00c4RGER", 0},
        {u"\u00c4", u"z", 1},      {u"\u03a9", u"\u03c9", 0}, {u"\u0416", u"\u0436", 0},
        {u"\u0178", u"\u00ff", 0}, {u"\u0141", u"\u0142", 0}, {u"", u"a", -1},
    };
    for (const Case& c : cases) {
        int result = CompareNames(c.a, c.b);
        int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
        // The names are narrowed unit by unit for the message, which is readable only for ASCII
        // names.
        EXPECT_EQ(sign, c.sign) << std::string(c.a.begin(), c.a.end()) << " vs "
                                << std::string(c.b.begin(), c.b.end());
    }
}

TEST(WineHiveEntryList, InsertAndEraseAnywhereKeepOrder) {
    // Random operations against a plain vector: moving the gap must neither reorder nor empty
    // an entry (a vector moved onto itself comes out empty).
    std::mt19937 random(7);
    EntryList<std::vector<int>> list;
    std::vector<std::vector<int>> model;
    for (int step = 0; step < 20000; ++step) {
        // Erasing is chosen on a third of the steps, and never on an empty list.
        bool erase = !model.empty() && random() % 3 == 0;  // the list grows
        // Erase positions range over the existing entries; insert positions include size(), so
        // appending is one of the choices.
        std::size_t at = model.empty() ? 0 : random() % (model.size() + (erase ? 0 : 1));
        if (random() % 4 == 0) at = 0;  // the enumeration pattern
        if (erase) {
            list.Erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // A two-element entry makes an entry that was moved onto itself, and so emptied,
            // differ from the model.
            const std::vector<int> entry = {step, step};
            list.Insert(at, entry);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
        // Sizes are compared after every step; the contents are compared once at the end.
        ASSERT_EQ(list.size(), model.size());
    }
    for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[i], model[i]);
}

// An entry that counts how often entries are moved: the cost of a list's changes, told without
// a clock.
struct CountedEntry {
    // A count over all CountedEntry objects, reset at the start of each case in
    // PassesInOrderMoveEachEntryAFewTimesOnly.
    static inline long moves = 0;
    // The unique_ptr makes the type move-only, so EntryList can only move entries; a moved-from
    // entry holds a null value.
    std::unique_ptr<int> value;
    CountedEntry() = default;
    explicit CountedEntry(int v) : value(std::make_unique<int>(v)) {}
    // Both move construction and move assignment add to moves.
    CountedEntry(CountedEntry&& other) noexcept : value(std::move(other.value)) { ++moves; }
    CountedEntry& operator=(CountedEntry&& other) noexcept {
        value = std::move(other.value);
        ++moves;
        return *this;
    }
};

TEST(WineHiveEntryList, PassesInOrderMoveEachEntryAFewTimesOnly) {
    // A pattern deletion erases the matching entries of a key in order while the others stay in
    // front of them; reading a hive appends. Shifting the tail on every erase made a pass over
    // 60,000 values quadratic.
    struct Case {
        const char* pass;
        int keepEvery;  // of each keepEvery entries the first stays; 1: every entry stays
    };
    // keepEvery 0 erases every entry; the check at the erase loop keeps the modulo from running
    // with 0.
    const Case cases[] = {{"erase every other", 2},
                          {"erase all but every tenth", 10},
                          {"erase all", 0},
                          {"only append", 1}};
    constexpr int kCount = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        EntryList<CountedEntry> list;
        CountedEntry::moves = 0;
        // Every entry is appended at size(), the order in which reading a hive fills a key.
        for (int v = 0; v < kCount; ++v) list.Insert(list.size(), CountedEntry(v));
        // at is the index of the next entry not yet visited: a kept entry moves it on, while an
        // erase leaves it, because the following entry takes that place.
        std::size_t at = 0;
        for (int v = 0; v < kCount; ++v) {
            if (c.keepEvery != 0 && v % c.keepEvery == 0)
                ++at;
            else
                list.Erase(at);
        }
        // The bound is 8 moves per entry for the appends and the pass together, 160,000 in all.
        // Shifting the tail on each erase at the front would need about 20000 * 19999 / 2, near
        // 200 million, for "erase all".
        EXPECT_LT(CountedEntry::moves, 8L * kCount);
        // Rounds up: keepEvery 10 keeps (20000 + 9) / 10 = 2000 entries, keepEvery 2 keeps 10000,
        // and keepEvery 1 keeps all 20000.
        const std::size_t kept = c.keepEvery == 0 ? 0 : (kCount + c.keepEvery - 1) / c.keepEvery;
        ASSERT_EQ(list.size(), kept);
        // Entry i of the kept ones was appended as value i * keepEvery, so this also checks their
        // order.
        for (std::size_t i = 0; i < kept; ++i)
            ASSERT_EQ(*list[i].value, static_cast<int>(i) * c.keepEvery);
    }
}

// One value line of a hive file, with the registry type and the bytes it must read as.
struct ValueCase {
    const char* line;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
};

class WineHiveValueForms : public testing::TestWithParam<ValueCase> {};

TEST_P(WineHiveValueForms, ReadAsWineReadsThem) {
    const ValueCase& c = GetParam();
    // The line is put under a key line [K], so a case needs no key line of its own.
    Parsed parsed = Parse(std::string("[K]\n") + c.line + "\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const HiveKey* key = KeyAt(parsed.hive, {u"K"});
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 1u);
    EXPECT_EQ(key->values[0].type, c.type);
    EXPECT_EQ(key->values[0].data, c.data);
}

// Plain and str: strings read as type 1, and str(n) sets the type, keeping embedded \0 units.
// dword reads up to eight hex digits in any case, stored little-endian. hex allows an empty list
// and spaces around commas, continues after a trailing backslash even with CRLF, and takes types
// above 255. In strings, \x41 and octal \101 both give 'A'. \x00e9 takes four digits before a
// literal 't', and a \q or \x with no digit stands for its letter. UTF-8 becomes UTF-16, including
// a surrogate pair. @ is the default value's name.
INSTANTIATE_TEST_SUITE_P(
    Forms, WineHiveValueForms,
    testing::Values(ValueCase{"\"v\"=\"ab\"", 1, Utf16Bytes(u"ab")},
                    ValueCase{"\"v\"=str:\"ab\"", 1, Utf16Bytes(u"ab")},
                    ValueCase{"\"v\"=str(2):\"%a%\"", 2, Utf16Bytes(u"%a%")},
                    ValueCase{"\"v\"=str(7):\"a\\0b\\0\"", 7,
                              Utf16Bytes(std::u16string(u"a\0b\0", 4))},
                    ValueCase{"\"v\" = \"spaced\"", 1, Utf16Bytes(u"spaced")},
                    ValueCase{"  \"v\"=dword:1", 4, {1, 0, 0, 0}},
                    ValueCase{"\"v\"=dword:DEADbeef", 4, {0xef, 0xbe, 0xad, 0xde}},
                    ValueCase{"\"v\"=hex:", 3, {}},
                    ValueCase{"\"v\"=hex:1,02 , ff", 3, {1, 2, 0xff}},
                    ValueCase{"\"v\"=hex(b):01,02,\\\n    03", 11, {1, 2, 3}},
                    ValueCase{"\"v\"=hex(100):00", 0x100, {0}},
                    ValueCase{"\"v\"=hex:01,\\\r\n  02\r", 3, {1, 2}},
                    ValueCase{"\"v\"=\"\\x41\\101\\q\\x\"", 1, Utf16Bytes(u"AAqx")},
                    ValueCase{"\"v\"=\"\\x00e9t\\xe9\"", 1, Utf16Bytes(u"\u00e9t\u00e9")},
                    ValueCase{"\"v\"=\"\xc3\xbc\xe2\x82\xac\"", 1, Utf16Bytes(u"\u00fc\u20ac")},
                    ValueCase{"\"v\"=\"\xf0\x9f\x98\x80\"", 1, Utf16Bytes(u"\U0001F600")},
                    ValueCase{"\"v\"=\"\\\"q\\\" \\\\\"", 1, Utf16Bytes(u"\"q\" \\")},
                    ValueCase{"@=\"default\"", 1, Utf16Bytes(u"default")}));

TEST(WineHiveReader, KeepsTheHeaderCommentAndArchitecture) {
    Hive hive;
    hive.header = "preset";
    std::string error;
    ASSERT_TRUE(
        ParseHive("WINE REGISTRY Version 2\r\n;; All keys relative to \\\\User\\\\S-1-5-4"
                  "\r\n\r\n#arch=win32\r\n",
                  "t.reg", kNow, hive, error));
    // The header keeps the second line as written, without its CRLF.
    EXPECT_EQ(hive.header, ";; All keys relative to \\\\User\\\\S-1-5-4");
    EXPECT_EQ(hive.arch, "win32");
    EXPECT_EQ(hive.archLine, 4);
}

TEST(WineHiveReader, SortsAndMergesWhateverOrderTheFileHas) {
    // [A\\x] makes A with child x before [a] comes, so [a] merges into A. [B] merges into b, and
    // its "Z" replaces b's value "z".
    Parsed parsed = Parse(
        "[b]\n\"z\"=\"1\"\n\"A\"=\"2\"\n"
        "[A\\\\x] 100\n"
        "[B]\n\"Z\"=\"3\"\n"
        "[a]\n\"v\"=\"4\"\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const HiveKey& root = parsed.hive.root;
    ASSERT_EQ(root.subkeys.size(), 2u);
    EXPECT_EQ(root.subkeys[0]->name, u"A");
    EXPECT_EQ(root.subkeys[1]->name, u"b");  // the first spelling stays
    const HiveKey& b = *root.subkeys[1];
    ASSERT_EQ(b.values.size(), 2u);
    // Values are sorted by CompareNames as well: "A" before "z".
    EXPECT_EQ(b.values[0].name, u"A");
    EXPECT_EQ(b.values[1].name, u"z");
    EXPECT_EQ(b.values[1].data, Utf16Bytes(u"3"));  // a repeated value replaces the first
    // The value v given under [a] went to the merged key A.
    EXPECT_EQ(root.subkeys[0]->values.size(), 1u);
}

TEST(WineHiveReader, TimesFollowWinesRules) {
    Parsed parsed = Parse(
        "[Stamped] 1700000000\n"
        "[Both] 1700000000\n#time=1d9e0000000abcd\n"
        "[Deep\\\\Child] 1600000000\n"
        "[Bare]\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // A key-line stamp is in seconds since 1970; it becomes 100-nanosecond units after
    // kFileTimeOf1970.
    const std::uint64_t stamped = 1700000000ULL * 10000000 + kFileTimeOf1970;
    EXPECT_EQ(KeyAt(parsed.hive, {u"Stamped"})->modified, stamped);
    // A #time line, given in hex, wins over the key-line stamp of the same key.
    EXPECT_EQ(KeyAt(parsed.hive, {u"Both"})->modified, 0x1d9e0000000abcdULL);
    // A parent known only from its child's path takes the child's time.
    EXPECT_EQ(KeyAt(parsed.hive, {u"Deep"})->modified, 1600000000ULL * 10000000 + kFileTimeOf1970);
    EXPECT_EQ(KeyAt(parsed.hive, {u"Bare"})->modified, kNow);
    // writeTime is set only where a #time line was read, and writeStamp is clear where the key
    // line had no stamp.
    EXPECT_FALSE(KeyAt(parsed.hive, {u"Stamped"})->writeTime);
    EXPECT_TRUE(KeyAt(parsed.hive, {u"Both"})->writeTime);
    EXPECT_FALSE(KeyAt(parsed.hive, {u"Bare"})->writeStamp);
}

TEST(WineHiveReader, KeyOptionsAndUnknownOnesAreIgnored) {
    Parsed parsed = Parse(
        "#future=1\n; comment\n"
        "[L]\n#class=\"cl\\\"s\"\n#link\n#volatile-someday\n"
        "\"SymbolicLinkValue\"=hex(6):5c,00\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const HiveKey* key = KeyAt(parsed.hive, {u"L"});
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->link);
    ASSERT_TRUE(key->className.has_value());
    EXPECT_EQ(*key->className, u"cl\"s");
}

TEST(WineHiveReader, RootBlockAndEmptyPathComponents) {
    // [] names the root. The key line reads [a\\\\b\\] in the file: an empty component between a
    // and b and a trailing one are dropped, so the key is a\b.
    Parsed parsed = Parse("[] 1\n\"r\"=\"root\"\n[a\\\\\\\\b\\\\] 2\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_NE(parsed.hive.root.Value(u"r"), nullptr);
    EXPECT_NE(KeyAt(parsed.hive, {u"a", u"b"}), nullptr);
}

struct BrokenCase {
    const char* text;  // after the two header lines (lines 1 and 2)
    const char* error;
};

class WineHiveBroken : public testing::TestWithParam<BrokenCase> {};

// As Wine, the reader skips what it cannot read and remembers the first such line.
TEST_P(WineHiveBroken, SkipsTheLineAndNamesIt) {
    // A damaged line does not fail the parse; ParseHive still returns true.
    Parsed parsed = Parse(GetParam().text);
    EXPECT_TRUE(parsed.ok);
    // Exactly one line is unreadable in each case, and firstUnreadable holds its file, line number
    // and reason.
    EXPECT_EQ(parsed.hive.unreadableLines, 1);
    EXPECT_EQ(parsed.hive.firstUnreadable, GetParam().error);
}

TEST(WineHiveReader, ReadsOnAfterAnUnreadableLine) {
    Parsed parsed = Parse(
        "[A] 1\n\"x\"=\"1\"\n\"broken=dword:zz\n\"y\"=\"2\"\n"
        "[Software\\\\Broken 1797109102\n\"lost\"=\"3\"\n[B] 1\n\"z\"=\"4\"\n");
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.hive.unreadableLines, 3);
    EXPECT_EQ(parsed.hive.firstUnreadable, "t.reg:5: unterminated string (no closing quote)");
    ASSERT_TRUE(KeyAt(parsed.hive, {u"A"}));
    EXPECT_TRUE(KeyAt(parsed.hive, {u"A"})->Value(u"x"));
    EXPECT_TRUE(KeyAt(parsed.hive, {u"A"})->Value(u"y"));
    EXPECT_FALSE(KeyAt(parsed.hive, {u"Software"}));
    ASSERT_TRUE(KeyAt(parsed.hive, {u"B"}));
    EXPECT_TRUE(KeyAt(parsed.hive, {u"B"})->Value(u"z"));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WineHiveBroken,
    testing::Values(
        BrokenCase{"\"v\"=\"x\"\n", "t.reg:3: value without a key line before it"},
        BrokenCase{"[K]\nnonsense\n", "t.reg:4: unrecognised line"},
        BrokenCase{"[K\n", "t.reg:3: malformed key line (no closing ])"},
        BrokenCase{"[K] 12x\n", "t.reg:3: malformed key line (text after the key's time stamp)"},
        BrokenCase{"[K]\n\"v\"=\"open\n", "t.reg:4: unterminated string (no closing quote)"},
        BrokenCase{"[K]\n\"v\"=\"ends\\", "t.reg:4: unreadable escape at the end of the line"},
        BrokenCase{"[K]\n\"v\"=\"x\" y\n", "t.reg:4: malformed value (text after the string)"},
        BrokenCase{"[K]\n\"v\"\n", "t.reg:4: malformed value name"},
        BrokenCase{"[K]\n\"v\"=qword:1\n", "t.reg:4: unknown value type"},
        BrokenCase{"[K]\n\"v\"=dword:123456789\n", "t.reg:4: malformed dword value"},
        BrokenCase{"[K]\n\"v\"=dword:\n", "t.reg:4: malformed dword value"},
        BrokenCase{"[K]\n\"v\"=hex(x):00\n", "t.reg:4: malformed value type"},
        BrokenCase{"[K]\n\"v\"=hex:100\n", "t.reg:4: malformed hex data"},
        BrokenCase{"[K]\n\"v\"=hex:01,,02\n", "t.reg:4: malformed hex data"},
        BrokenCase{"[K]\n\"v\"=hex:01,\\\n  02,\\\n",
                   "t.reg:5: hex data continues past the end of the file"},
        BrokenCase{"[K]\n\"v\"=\"\xff\"\n", "t.reg:4: invalid UTF-8 in a string"},
        BrokenCase{"[K]\n\"v\"=\"\xc3\"\n", "t.reg:4: invalid UTF-8 in a string"},
        BrokenCase{"[K]\n#time=zz\n", "t.reg:4: malformed #time option"},
        BrokenCase{"[K]\n#class=x\n", "t.reg:4: malformed #class option"},
        BrokenCase{"#arch=win16\n", "t.reg:3: unknown architecture"},
        BrokenCase{"#arch=win32\n#arch=win64\n", "t.reg:4: mismatched architecture"}));

TEST(WineHiveReader, RefusesAFileWithoutTheHeaderLine) {
    for (const char* text : {"", "WINE REGISTRY Version 1\n", "REGEDIT4\n[K]\n"}) {
        Hive hive;
        std::string error;
        // Unlike a damaged body line, a wrong first line makes ParseHive return false.
        EXPECT_FALSE(ParseHive(text, "x.reg", kNow, hive, error)) << text;
        EXPECT_EQ(error,
                  "x.reg:1: not a Wine registry file (the first line must be \"WINE REGISTRY "
                  "Version 2\")");
    }
}

// Data that cannot be written as a terminated UTF-16 string or as a four-byte dword is written as
// hex(type). A string of only a terminator is written as str(7):"". A key modified one second
// after 1970 is written with stamp 1 plus a #time line.
TEST(WineHiveWriter, WritesWhatIsNotAProperStringOrDwordAsHex) {
    Hive hive;
    hive.header = ";; h";
    bool created = false;
    HiveKey& key = hive.root.SubkeyOrNew(u"K", kFileTimeOf1970 + 10000000, created);
    key.values.Insert(0, HiveValue{u"a", 1, {0x41, 0x00, 0x42}});  // odd length
    key.values.Insert(1, HiveValue{u"b", 2, {0x41, 0x00}});        // no terminator
    key.values.Insert(2, HiveValue{u"c", 7, {0x00, 0x00}});        // empty list
    key.values.Insert(3, HiveValue{u"d", 4, {1, 2, 3, 4, 5}});     // five bytes
    key.values.Insert(4, HiveValue{u"e", 4, {0x78, 0x56, 0x34, 0x12}});
    key.values.Insert(5, HiveValue{u"f", 1,
                                   Utf16Bytes(u"\u00e9A1\u00e9\u0001"
                                              u"7\t")});
    // The first é is followed by the hex digit 'A', so it is written as \x00e9, and the second é
    // as \xe9. U+0001 before '7' is written as \001 so the 7 does not join the octal escape.
    EXPECT_EQ(SerializeHive(hive),
              "WINE REGISTRY Version 2\n;; h\n"
              "\n[K] 1\n#time=19db1ded5d71680\n"
              "\"a\"=hex(1):41,00,42\n"
              "\"b\"=hex(2):41,00\n"
              "\"c\"=str(7):\"\"\n"
              "\"d\"=hex(4):01,02,03,04,05\n"
              "\"e\"=dword:12345678\n"
              "\"f\"=\"\\x00e9A1\\xe9\\0017\\t\"\n");
}

// Saving what was read and reading it again gives the same file: nothing is lost save by save.
TEST(WineHiveWriter, ReadAndSaveIsAFixedPoint) {
    // The body has both a key-line stamp and a #time line, so both time forms must survive the
    // rounds.
    const std::string body = "\n[K] 1700000000\n#time=1d9f1f1f1f1f1f1\n\"v\"=\"x\"\n";
    // The second header line ends with one to three CRs before the LF.
    for (const char* header :
         {";; All keys relative to \\\\Machine\n", ";; All keys relative to \\\\Machine\r\n",
          ";; All keys relative to \\\\Machine\r\r\n",
          ";; All keys relative to \\\\Machine\r\r\r\n"}) {
        std::string text = std::string("WINE REGISTRY Version 2\n") + header + body;
        std::vector<std::string> saves;
        // Each round parses the previous save. The check is that saves stop changing after the
        // first, not that the first save equals the input.
        for (int round = 0; round < 3; ++round) {
            Hive hive;
            std::string error;
            ASSERT_TRUE(ParseHive(text, "t.reg", kNow, hive, error)) << error;
            text = SerializeHive(hive);
            saves.push_back(text);
        }
        EXPECT_EQ(saves[1], saves[0]) << header;
        EXPECT_EQ(saves[2], saves[0]) << header;
    }
}

}  // namespace
}  // namespace kw::platform
