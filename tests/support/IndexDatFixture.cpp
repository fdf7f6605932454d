/*
 * Builds an index.dat image in memory and writes it into a test prefix. BuildIndexDat first sizes
 * the file from its records. It then fills the header, the allocation bitmap and a table of free
 * hash slots, and lays one record per entry end to end after the table, putting each into its
 * bucket.
 */
#include "support/IndexDatFixture.h"

#include <sys/stat.h>

#include <ctime>
#include <stdexcept>

#include "support/TestPrefix.h"

namespace kw::test {
namespace {

constexpr std::uint32_t kEntryStart = 0x4000;
constexpr std::uint32_t kBlock = 128;
constexpr std::uint32_t kHashBlocks = 0x20;

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> 8 * i);
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put64(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
    for (std::size_t i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> 8 * i);
}
void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
}
std::uint32_t Align4(std::size_t n) { return static_cast<std::uint32_t>((n + 3) / 4 * 4); }

// For each byte, xors the byte in and then multiplies by a fixed constant, wrapping at 32 bits;
// the low 6 bits pick a bucket and the rest form the slot key.
std::uint32_t Fnv(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Gives the number of 128-byte blocks a record needs. A 20-character URL and a 12-character name
// give 0x68 + Align4(21) + Align4(13) = 104 + 24 + 16 = 144 bytes, so 2 blocks.
std::uint32_t RecordBlocks(const IndexDatFixtureEntry& e) {
    const std::size_t bytes = 0x68 + Align4(e.url.size() + 1) +
                              (e.localName.empty() ? 0 : Align4(e.localName.size() + 1));
    return static_cast<std::uint32_t>((bytes + kBlock - 1) / kBlock);
}

}  // namespace

std::vector<std::uint8_t> BuildIndexDat(const IndexDatFixture& fixture) {
    std::uint32_t used = kHashBlocks;
    for (const IndexDatFixtureEntry& e : fixture.entries) used += RecordBlocks(e);
    // Rounds the used blocks up to a multiple of 128. The 32 table blocks plus a 2-block record
    // give 34 used blocks, a capacity of 128 and a file of 0x4000 + 128 * 128 = 0x8000 bytes.
    const std::uint32_t capacity = (used + 0x7F) / 0x80 * 0x80;
    const std::uint32_t size = kEntryStart + capacity * kBlock;
    std::vector<std::uint8_t> b(size, 0);

    PutText(b, 0, fixture.signature);
    Put32(b, 28, size);
    Put32(b, 32, kEntryStart);
    Put32(b, 36, capacity);
    Put32(b, 40, used);
    Put64(b, 48, 0x07ff5400);
    Put32(b, 72, static_cast<std::uint32_t>(fixture.subfolders.size()));
    for (std::size_t i = 0; i < fixture.subfolders.size(); ++i)
        PutText(b, 76 + 12 * i + 4, fixture.subfolders[i].substr(0, 8));
    // Sets one bit per used block, lowest bit first; because records follow the table with no
    // gaps, exactly the first `used` blocks are marked.
    for (std::uint32_t block = 0; block < used; ++block)
        b[0x250 + block / 8] |= static_cast<std::uint8_t>(1u << block % 8);

    PutText(b, kEntryStart, "HASH");
    Put32(b, kEntryStart + 4, kHashBlocks);
    // Writes 448 slots of 8 bytes, which the loop below reads as 64 buckets of 7; a first byte of
    // 3 marks a slot as free.
    for (std::uint32_t i = 0; i < 448; ++i) {
        Put32(b, kEntryStart + 16 + i * 8, 3);
        Put32(b, kEntryStart + 16 + i * 8 + 4, 3);
    }

    std::uint64_t usage = 0;
    std::uint32_t record = kEntryStart + kHashBlocks * kBlock;
    for (const IndexDatFixtureEntry& e : fixture.entries) {
        const std::uint32_t blocks = RecordBlocks(e);
        PutText(b, record, "URL ");
        Put32(b, record + 4, blocks);
        Put64(b, record + 8, 0x01D9000000000000ull);
        Put64(b, record + 16, 0x01D9000000000000ull);
        Put64(b, record + 32, e.size);
        Put32(b, record + 52, 0x68);
        b[record + 56] = e.subfolder;
        Put16(b, record + 58, 0x1010);
        PutText(b, record + 0x68, e.url);
        if (!e.localName.empty()) {
            const std::uint32_t name = 0x68 + Align4(e.url.size() + 1);
            Put32(b, record + 60, name);
            PutText(b, record + name, e.localName);
        }
        Put32(b, record + 64, e.type);
        Put32(b, record + 84, 1);
        Put16(b, record + 92, e.writeDate);
        Put16(b, record + 94, e.writeTime);
        // An entry whose subfolder is 0xFE, or any index past the list, adds to no folder's file
        // count.
        if (e.subfolder < fixture.subfolders.size()) {
            const std::size_t files = 76 + 12 * e.subfolder;
            Put32(b, files, b[files] + 1u);
        }
        usage += e.size;

        const std::uint32_t hash = Fnv(e.url);
        bool placed = false;
        // Tries the 7 slots of bucket hash & 63 in turn. The key keeps the hash's upper bits with
        // slotState in the low 6, and the second word holds the record's offset in the file.
        for (std::uint32_t i = 0; i < 7 && !placed; ++i) {
            const std::size_t slot = kEntryStart + 16 + ((hash & 63) * 7 + i) * 8;
            if (b[slot] != 3) continue;
            Put32(b, slot, (hash & ~63u) | e.slotState);
            Put32(b, slot + 4, record);
            placed = true;
        }
        if (!placed) throw std::runtime_error("fixture hash bucket full: " + e.url);
        record += blocks * kBlock;
    }
    Put64(b, 56, usage);
    return b;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void FatDateTime(std::int64_t unixSeconds, std::uint16_t& date, std::uint16_t& time) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm f{};
    gmtime_r(&t, &f);
    // Packs the date as years since 1980, month and day, and the time with seconds halved. For
    // example, 946684800 gives date 20 << 9 | 1 << 5 | 1 = 10273 and time 0.
    date = static_cast<std::uint16_t>((f.tm_year - 80) << 9 | (f.tm_mon + 1) << 5 | f.tm_mday);
    time = static_cast<std::uint16_t>(f.tm_hour << 11 | f.tm_min << 5 | f.tm_sec / 2);
}

IndexDatFixtureEntry CookieEntry(const std::string& url, const std::string& file) {
    return {url, file, 0xFE, 0x00100000, 64};
}

IndexDatFixtureEntry HistoryEntry(const std::string& url) { return {url, "", 0xFE, 0x00200000}; }

IndexDatFixtureEntry PageEntry(const std::string& url, const std::string& file,
                               std::uint8_t subfolder) {
    return {url, file, subfolder, 0x1, 100};
}

void WriteIndexDat(TestPrefix& prefix, const std::string& folder, const IndexDatFixture& fixture) {
    prefix.WriteFile(folder + "\\index.dat", AsText(BuildIndexDat(fixture)));
}

IndexDatFixtureEntry WriteEntryFile(TestPrefix& prefix, IndexDatFixtureEntry entry,
                                    const std::string& path) {
    prefix.WriteFile(path, "cookie data");
    struct stat st;
    // Takes the date from the host file's own modification time, so it matches the file as it lies
    // on disk rather than the test's clock.
    stat(prefix.Host(path).c_str(), &st);
    FatDateTime(st.st_mtime, entry.writeDate, entry.writeTime);
    return entry;
}

}  // namespace kw::test
