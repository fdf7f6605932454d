// The index.dat reader and its deletion: what Wine's checks want, what a broken file gives.
#include "platform/posix/IndexDat.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "support/IndexDatFixture.h"
#include "support/TempDir.h"

namespace kw::platform {
namespace {

using test::BuildIndexDat;
using test::CookieEntry;
using test::HistoryEntry;
using test::IndexDatFixture;
using test::PageEntry;

// Reads a little-endian 32-bit value. The top byte is widened to uint32 before the shift by 24, so
// a byte of 0x80 or more does not shift into the sign bit of an int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Writes v little-endian: byte i gets v >> 8*i, truncated, so 0x4000 becomes 00 40 00 00.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> 8 * i);
}

// Wine's own test of an index it opens: it deletes the whole container when this fails.
bool WineKeeps(const std::vector<std::uint8_t>& b) {
    // The file must be at least 0x8000 bytes, the field at 28 must equal the real size, and the
    // size must equal 0x4000 plus capacity blocks of 128 bytes. The bitmap runs from 0x250 to
    // 0x4000. Only its first capacity/8 bytes may have bits set, and their count must equal the
    // field at 40. For example, a capacity of 128 counts the 16 bytes at 0x250..0x25F, and every
    // byte from 0x260 up must be zero.
    const std::uint32_t capacity = U32(b, 36);
    if (b.size() < 0x8000 || U32(b, 28) != b.size() || 0x4000 + capacity * 128 != b.size())
        return false;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 0x4000 - 0x250; ++i) {
        if (i < capacity / 8)
            bits += static_cast<std::uint32_t>(std::popcount(b[0x250 + i]));
        else if (b[0x250 + i])
            return false;
    }
    return bits == U32(b, 40);
}

IndexDatFixture Cache() {
    IndexDatFixture f;
    f.subfolders = {"6MA1TNN4", "2EWOP3RJ"};
    f.entries = {PageEntry("http://www.example.com/page.html", "page[1].html", 1),
                 PageEntry("http://www.example.com/logo.png", "logo[1].png", 0),
                 HistoryEntry("Visited: tester@http://www.example.com/")};
    return f;
}

// Takes the bytes by value, so a test can pass its buffer and still compare against it afterwards.
std::optional<IndexDat> Parse(std::vector<std::uint8_t> bytes, std::string& why) {
    return IndexDat::Parse(std::move(bytes), why);
}

TEST(IndexDat, ReadsTheEntriesOfBothSignatures) {
    for (const char* signature : {"Client UrlCache MMF Ver 5.2", "WINE URLCache Ver 0.2012001"}) {
        SCOPED_TRACE(signature);
        IndexDatFixture f = Cache();
        f.signature = signature;
        std::string why;
        const auto index = Parse(BuildIndexDat(f), why);
        ASSERT_TRUE(index) << why;
        // Entries() promises no order, so the page is found by its URL.
        ASSERT_EQ(index->Entries().size(), 3u);
        IndexDatEntry page;
        for (const IndexDatEntry& e : index->Entries())
            if (e.url == f.entries[0].url) page = e;
        EXPECT_EQ(page.url, "http://www.example.com/page.html");
        EXPECT_EQ(page.localName, "page[1].html");
        EXPECT_EQ(index->SubfolderName(page.subfolder), "2EWOP3RJ");
        EXPECT_EQ(page.type, 1u);
        // Both kNoSubfolder and index 2, one past the two subfolders, give an empty name rather
        // than failing.
        EXPECT_EQ(index->SubfolderName(IndexDat::kNoSubfolder), "");
        EXPECT_EQ(index->SubfolderName(2), "");
    }
}

TEST(IndexDat, RefusesWhatWineWouldThrowAway) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&);
    };
    // Each spoil breaks one rule WineKeeps checks. The size field claims one block more than the
    // file has. The capacity gains 8 blocks, so it no longer matches the size. The block counter
    // disagrees with the bitmap. A bit is set in the first bitmap byte past capacity/8. The
    // truncation leaves less than 0x8000 bytes. The signature is changed.
    const Case cases[] = {
        {"size field", [](auto& b) { Put32(b, 28, static_cast<std::uint32_t>(b.size()) + 128); }},
        {"capacity", [](auto& b) { Put32(b, 36, U32(b, 36) + 8); }},
        {"block counter", [](auto& b) { Put32(b, 40, U32(b, 40) + 1); }},
        {"bit beyond capacity", [](auto& b) { b[0x250 + U32(b, 36) / 8] = 1; }},
        {"truncated", [](auto& b) { b.resize(0x6000); }},
        {"other Wine version",
         [](auto& b) {
             // Only the signature's characters are copied over the start of the file; the rest of
             // the header is left as built.
             const std::string old = "WINE URLCache Ver 0.2005001";
             std::copy(old.begin(), old.end(), b.begin());
         }},
        {"other program", [](auto& b) { b[0] = 'X'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly built file, so spoils never add up.
        std::vector<std::uint8_t> bytes = BuildIndexDat(Cache());
        c.spoil(bytes);
        std::string why;
        // Parse must refuse the file with no result and also explain why in why.
        EXPECT_FALSE(Parse(bytes, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(IndexDat, RemovingAnEntryKeepsTheFileAsWineWantsIt) {
    IndexDatFixture f = Cache();
    std::vector<std::uint8_t> bytes = BuildIndexDat(f);
    const std::uint32_t usedBefore = U32(bytes, 40);
    std::string why;
    auto index = Parse(bytes, why);
    ASSERT_TRUE(index);
    IndexDatEntry page;
    for (const IndexDatEntry& e : index->Entries())
        if (e.url == f.entries[0].url) page = e;
    // The record's block count at offset+4 is read before Remove, both to check the used-block
    // counter and to know how many bytes must be zeroed.
    const std::uint32_t blocks = U32(bytes, page.offset + 4);
    index->Remove(page);

    const std::vector<std::uint8_t>& after = index->Bytes();
    EXPECT_TRUE(WineKeeps(after));
    EXPECT_EQ(U32(after, 40), usedBefore - blocks);
    EXPECT_EQ(U32(after, page.slot), 1u);  // deleted, as Wine marks it
    EXPECT_EQ(U32(after, 56), 100u);       // cache usage without the page's 100 bytes
    EXPECT_EQ(U32(after, 76 + 12), 0u);    // its subfolder's file count
    // Every byte of the record's blocks must be zero, not just its header, so no part of the URL
    // or name can be read back.
    for (std::uint32_t i = 0; i < blocks * 128; ++i)
        ASSERT_EQ(after[page.offset + i], 0) << "record byte " << i << " left readable";
    const std::string text = test::AsText(after);
    EXPECT_EQ(text.find("page.html"), std::string::npos);
    // The logo entry's text must survive, so Remove clears only the removed record.
    EXPECT_NE(text.find("logo.png"), std::string::npos);

    // Parsing the result again checks that the removal left a file the reader itself still
    // accepts, with exactly the two other entries.
    auto reread = Parse(after, why);
    ASSERT_TRUE(reread) << why;
    ASSERT_EQ(reread->Entries().size(), 2u);
    for (const IndexDatEntry& e : reread->Entries()) EXPECT_NE(e.url, f.entries[0].url);
}

TEST(IndexDat, TheHeaderIsWrittenLastAndInOnePiece) {
    std::string why;
    auto index = Parse(BuildIndexDat(Cache()), why);
    ASSERT_TRUE(index);
    const std::vector<IndexDatEntry> entries = index->Entries();
    // Entries are copied first, because Remove changes the index while the loop runs.
    for (const IndexDatEntry& e : entries) index->Remove(e);
    const std::vector<IndexDat::Range> changes = index->TakeChanges();
    ASSERT_GE(changes.size(), 2u);
    // Every range but the last lies in the record area at 0x4000 or beyond, in strictly falling
    // offsets.
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        EXPECT_GE(changes[i].offset, 0x4000u);
        EXPECT_GT(changes[i].offset, changes[i + 1].offset);
    }
    // The last range is a single write that starts in the header and reaches at least the start of
    // the bitmap at 0x250.
    EXPECT_LT(changes.back().offset, 0x4000u);
    EXPECT_GE(changes.back().offset + changes.back().length, 0x250u);
    // TakeChanges hands the ranges over and clears them, so a second call returns nothing.
    EXPECT_TRUE(index->TakeChanges().empty());
    EXPECT_TRUE(WineKeeps(index->Bytes()));
    EXPECT_TRUE(index->Entries().empty());
}

TEST(IndexDat, DamagedSlotsAndRecordsAreSkippedNotFollowed) {
    IndexDatFixture f;
    f.entries = {CookieEntry("Cookie:tester@good.example/", "good.txt"),
                 CookieEntry("Cookie:tester@bad.example/", "bad.txt")};
    const std::vector<std::uint8_t> good = BuildIndexDat(f);
    std::string why;
    // The unspoilt file is parsed once to learn the slot and record offset of the bad cookie that
    // each case then corrupts.
    auto reference = Parse(good, why);
    ASSERT_TRUE(reference);
    IndexDatEntry bad;
    for (const IndexDatEntry& e : reference->Entries())
        if (e.url.find("bad") != std::string::npos) bad = e;

    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        std::size_t entries;
    };
    // Spoils write the slot's second word (the record offset) or the record's own fields: blocks
    // at +4, URL offset at +52, file name offset at +60. Parse must still succeed. A bad slot or
    // record drops only that entry. A bad file name offset keeps both entries. A hash chain
    // pointing back at the table's start ends without looping. A missing or out-of-range hash
    // table offset at 32 gives no entries.
    const Case cases[] = {
        {"slot points past the end", [&](auto& b) { Put32(b, bad.slot + 4, 0x7FFFFF80); }, 1},
        {"slot points into a record", [&](auto& b) { Put32(b, bad.slot + 4, bad.offset + 4); }, 1},
        {"slot points at the header", [&](auto& b) { Put32(b, bad.slot + 4, 0x80); }, 1},
        {"record without signature", [&](auto& b) { b[bad.offset] = 'X'; }, 1},
        {"record of no blocks", [&](auto& b) { Put32(b, bad.offset + 4, 0); }, 1},
        {"record longer than the file", [&](auto& b) { Put32(b, bad.offset + 4, 0x10000); }, 1},
        {"URL without its NUL",
         [&](auto& b) {
             // Fills from the URL at +0x68 to the end of the record's second block, so the URL has
             // no terminating NUL inside the record.
             std::fill(b.begin() + bad.offset + 0x68, b.begin() + bad.offset + 2 * 128, 'A');
         },
         1},
        {"URL offset outside", [&](auto& b) { Put32(b, bad.offset + 52, 0x10000); }, 1},
        {"file name outside", [&](auto& b) { Put32(b, bad.offset + 60, 0x10000); }, 2},
        {"uninitialised slot", [&](auto& b) { Put32(b, bad.slot, 0x0BADF00D); }, 1},
        {"hash chain loops", [&](auto& b) { Put32(b, 0x4000 + 8, 0x4000); }, 2},
        {"hash table off the end",
         [&](auto& b) { Put32(b, 32, static_cast<std::uint32_t>(b.size()) - 128); }, 0},
        {"no hash table", [&](auto& b) { Put32(b, 32, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        auto index = Parse(bytes, why);
        ASSERT_TRUE(index) << why;
        EXPECT_EQ(index->Entries().size(), c.entries);
    }
}

// Cookies as a long-used profile has them: many small records one after the other.
IndexDatFixture ManyCookies() {
    IndexDatFixture f;
    for (int i = 0; i < 27; ++i)
        f.entries.push_back(CookieEntry("Cookie:tester@site" + std::to_string(i) + ".example/",
                                        "tester@site" + std::to_string(i) + "[1].txt"));
    return f;
}

// The record at the lowest offset, the one after all others, and the end of the last one.
struct RecordSpan {
    IndexDatEntry first, last;
    std::uint32_t end = 0;
};
RecordSpan SpanOf(const std::vector<std::uint8_t>& bytes) {
    std::string why;
    const auto index = IndexDat::Parse(bytes, why);
    RecordSpan span;
    // first starts at the highest possible offset so any entry replaces it, and >= lets later
    // entries with equal or higher offsets replace last.
    span.first.offset = ~0u;
    for (const IndexDatEntry& e : index->Entries()) {
        if (e.offset < span.first.offset) span.first = e;
        if (e.offset >= span.last.offset) span.last = e;
    }
    // The end of the last record is its offset plus its block count times 128; a record at 0x5000
    // with 2 blocks ends at 0x5100.
    span.end = span.last.offset + U32(bytes, span.last.offset + 4) * 128;
    return span;
}

TEST(IndexDat, ARecordOverOthersOrFreeBlocksMakesTheIndexDamaged) {
    const std::vector<std::uint8_t> sound = BuildIndexDat(ManyCookies());
    const RecordSpan span = SpanOf(sound);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* why;
    };
    // The first record grown to cover up to span.end overlaps the other 26. A block count of
    // 0x10000 runs past the file. Two extra blocks on the last record claim blocks the bitmap has
    // free.
    const Case cases[] = {
        // What fuzzing found: one block count grown over 26 neighbours, a kept cookie among them.
        {"grown over its neighbours",
         [&](auto& b) { Put32(b, span.first.offset + 4, (span.end - span.first.offset) / 128); },
         "overlap"},
        {"runs past the end of the file", [&](auto& b) { Put32(b, span.last.offset + 4, 0x10000); },
         "past the end"},
        {"takes blocks the bitmap has free",
         [&](auto& b) { Put32(b, span.last.offset + 4, U32(b, span.last.offset + 4) + 2); },
         "bitmap has free"},
    };
    std::string why;
    // The sound file must report no damage, so any text Damage returns below comes from the spoil.
    ASSERT_EQ(Parse(sound, why)->Damage(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = sound;
        c.spoil(bytes);
        auto index = Parse(bytes, why);
        ASSERT_TRUE(index) << why;  // read as before: the keep list still sees its cookies
        EXPECT_NE(index->Damage().find(c.why), std::string::npos) << index->Damage();
        const std::vector<IndexDatEntry> entries = index->Entries();
        // A damaged index refuses every removal, and the checks that follow show it writes
        // nothing, records no change and drops no entry.
        for (const IndexDatEntry& e : entries) EXPECT_FALSE(index->Remove(e));
        EXPECT_EQ(index->Bytes(), bytes);
        EXPECT_TRUE(index->TakeChanges().empty());
        EXPECT_EQ(index->Entries().size(), entries.size());
    }
}

TEST(IndexDat, AnEntryWhoseFileWouldLeaveItsFolderIsRefused) {
    struct Case {
        std::string subfolder, localName;
        bool refused;
    };
    // Accepted names stay inside their folder, a nested relative path included. Refused names
    // contain a parent step (also with a trailing space, or as "..."), a drive, a leading or
    // doubled backslash, a colon stream or a forward slash. The subfolder name is checked the same
    // way and must also be a single part.
    const Case cases[] = {
        {"", "tester@site[1].txt", false},
        {"6MA1TNN4", "page[1].html", false},
        {"", "deeper\\page.html", false},
        {"", "..\\..\\..\\..\\..\\Documents\\victim.txt", true},
        {"", "a\\..\\..\\b.txt", true},
        {"", ".. \\b.txt", true},
        {"", "...", true},
        {"", "C:\\Windows\\win.ini", true},
        {"", "\\Windows\\win.ini", true},
        {"", "a\\\\b.txt", true},
        {"", "name.txt:stream", true},
        {"", "../b.txt", true},
        {"..\\..\\..", "victim.txt", true},
        {"C:", "victim.txt", true},
        {"A\\B", "victim.txt", true},
        {"..", "victim.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subfolder + " | " + c.localName);
        IndexDatFixture f;
        if (!c.subfolder.empty()) f.subfolders = {c.subfolder};
        f.entries = {
            PageEntry("http://www.example.com/", c.localName, c.subfolder.empty() ? 0xFE : 0),
            HistoryEntry("Visited: tester@http://www.example.com/")};
        std::string why;
        const auto index = Parse(BuildIndexDat(f), why);
        ASSERT_TRUE(index) << why;
        // A refused page is left out of Entries but kept in Refused with its URL and a reason,
        // while the history entry is always read.
        EXPECT_EQ(index->Entries().size(), c.refused ? 1u : 2u);
        ASSERT_EQ(index->Refused().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(index->Refused()[0].entry.url, "http://www.example.com/");
            EXPECT_FALSE(index->Refused()[0].why.empty());
        }
    }
}

// Files Wine's wininet wrote (the fuzz seeds), and the two findings made from its cookie index.
std::vector<std::uint8_t> Seed(const std::string& name) {
    // Reads a seed file from the source tree's fuzz corpus and turns its text into bytes.
    const std::string text =
        test::ReadHostFile(std::string(KW_SOURCE_DIR) + "/tests/fuzz/corpus/index_dat/" + name);
    return {text.begin(), text.end()};
}

TEST(IndexDat, WinesOwnFilesAndTheFuzzFindings) {
    std::string why;
    const auto cookies = Parse(Seed("wine-cookies.dat"), why);
    ASSERT_TRUE(cookies) << why;
    EXPECT_EQ(cookies->Entries().size(), 2u);
    EXPECT_EQ(cookies->Damage(), "");
    for (const char* name : {"wine-history.dat", "wine-content.dat"}) {
        const auto index = Parse(Seed(name), why);
        ASSERT_TRUE(index) << name << ": " << why;
        EXPECT_EQ(index->Entries().size(), 1u) << name;
    }

    // The first fuzz finding parses, but is marked damaged and refuses to remove its first entry.
    auto grown = Parse(Seed("finding-record-over-neighbour.dat"), why);
    ASSERT_TRUE(grown) << why;
    EXPECT_NE(grown->Damage(), "");
    EXPECT_FALSE(grown->Remove(grown->Entries().front()));

    const auto escaping = Parse(Seed("finding-name-leaves-folder.dat"), why);
    ASSERT_TRUE(escaping) << why;
    EXPECT_EQ(escaping->Entries().size(), 1u);
    ASSERT_EQ(escaping->Refused().size(), 1u);
    // The second finding keeps one entry and refuses the one whose name climbs two folders up.
    EXPECT_EQ(escaping->Refused()[0].entry.localName, "..\\..\\v.txt");
}

}  // namespace
}  // namespace kw::platform
