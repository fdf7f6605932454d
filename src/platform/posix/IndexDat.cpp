/*
 * Reads and edits a URL cache index.dat held in memory. Parse checks size, signature, header and
 * allocation bitmap. ReadEntries then walks the hash-table chain to each record, sorts URL entries
 * into entries_ and refused_, and passes every range it reached to CheckRecords, which sets
 * damage_ when ranges overlap or a record uses free blocks. Remove, which refuses a damaged index,
 * changes bytes_ through SetU32, SetU64 and direct writes each followed by Touch, and these log
 * every changed range in changes_. TakeChanges hands that log back for writing, with the header
 * part last.
 */
#include "platform/posix/IndexDat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>
#include <string_view>

namespace kw::platform {
namespace {

constexpr std::string_view kSignatures[] = {"Client UrlCache MMF Ver 5.2",
                                            "WINE URLCache Ver 0.2012001"};
constexpr std::string_view kWineSignaturePrefix = "WINE URLCache Ver ";

// Records and hash tables lie from 0x4000 on; each bitmap bit, from 0x250 up to there, stands for
// one 128-byte block counted from 0x4000.
constexpr std::uint32_t kEntryStart = 0x4000;
constexpr std::uint32_t kBlock = 128;
constexpr std::uint32_t kMinBlocks = 0x80;
constexpr std::size_t kBitmap = 0x250;
constexpr std::size_t kBitmapSize = kEntryStart - kBitmap;

// Header fields.
constexpr std::size_t kFileSize = 28;
constexpr std::size_t kFirstHashTable = 32;
constexpr std::size_t kCapacity = 36;
constexpr std::size_t kBlocksInUse = 40;
constexpr std::size_t kCacheUsage = 56;
constexpr std::size_t kExemptUsage = 64;
constexpr std::size_t kSubfolderCount = 72;
constexpr std::size_t kSubfolders = 76;  // 12 bytes each: file count, 8-character name
constexpr std::uint32_t kMaxSubfolders = 32;

// Hash tables and their slots.
constexpr std::uint32_t kHashSignature = 0x48534148;  // "HASH"
// A hash table holds the next table's offset at 8 and, from 16, 448 slots of 8 bytes: a key whose
// low 6 bits are the slot state, then the record's file offset.
constexpr std::size_t kHashNext = 8;
constexpr std::size_t kHashSlots = 16;
constexpr std::uint32_t kSlotCount = 448;
constexpr std::uint32_t kHashTableBlocks = 0x20;
constexpr std::uint32_t kSlotDeleted = 1;
constexpr std::uint32_t kSlotFree = 3;
constexpr std::uint32_t kStateBits = 0x3F;

// URL records.
constexpr std::uint32_t kUrlSignature = 0x204C5255;       // "URL "
constexpr std::uint32_t kRedirectSignature = 0x52444552;  // "REDR"
constexpr std::uint32_t kLeakSignature = 0x4B41454C;      // "LEAK"
// Record fields are offsets from the record's start; the strings a record names must lie past its
// 0x68-byte fixed part.
constexpr std::size_t kRecordBlocks = 4;
constexpr std::size_t kRecordFileSize = 32;
constexpr std::size_t kRecordUrl = 52;
constexpr std::size_t kRecordSubfolder = 56;
constexpr std::size_t kRecordLocalName = 60;
constexpr std::size_t kRecordType = 64;
constexpr std::size_t kRecordWriteDate = 92;
constexpr std::size_t kRecordWriteTime = 94;
constexpr std::size_t kRecordFixedPart = 0x68;
constexpr std::uint32_t kStickyEntry = 0x4;

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint64_t U64(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
    return value;
}

bool KnownSignature(const std::vector<std::uint8_t>& b, std::string& why) {
    // Parse calls this only after its size check, so 28 bytes exist; a Wine signature of another
    // version gets its own message.
    const std::string_view text(reinterpret_cast<const char*>(b.data()), 28);
    for (std::string_view signature : kSignatures)
        if (text.substr(0, signature.size()) == signature) return true;
    why = text.substr(0, kWineSignaturePrefix.size()) == kWineSignaturePrefix
              ? "an index of another Wine version"
              : "no URL cache index";
    return false;
}

// A NUL-terminated string of a record at `offset` within it; nothing when it runs off the record.
std::optional<std::string> RecordString(const std::vector<std::uint8_t>& b, std::uint32_t record,
                                        std::uint32_t length, std::uint32_t offset) {
    // Example: a record of 256 bytes with its string at 0x70 yields the bytes from record+0x70 up
    // to the first zero; with no zero before record+256 nothing is returned, so no read leaves the
    // record.
    if (offset < kRecordFixedPart || offset >= length) return std::nullopt;
    const auto* begin = b.data() + record + offset;
    const auto* end = b.data() + record + length;
    const auto* nul = std::find(begin, end, std::uint8_t{0});
    if (nul == end) return std::nullopt;
    return std::string(begin, nul);
}

// A component made of dots and blanks alone (or nothing) is "." or ".." to Windows, which drops
// trailing dots and blanks.
bool IsDotComponent(std::string_view component) {
    return component.find_first_not_of(". ") == std::string_view::npos;
}

// Why a subfolder name of the header is no plain folder name, "" when it is one.
std::string WhyNotPlainFolder(std::string_view subfolder) {
    if (subfolder.find_first_of("\\/:") == std::string_view::npos && !IsDotComponent(subfolder))
        return "";
    return "its subfolder \"" + std::string(subfolder) + "\" is no plain folder name";
}

// Why a local file name would leave its folder, "" when it is a relative path of plain names.
std::string WhyNotInside(std::string_view localName) {
    if (localName.find(':') != std::string_view::npos)
        return "its file name \"" + std::string(localName) + "\" names a drive or a stream";
    // Splits at either separator; an empty component counts as a dot component, so "a/../b",
    // "/etc" (empty first part) and "a//b" are refused while "a\\b" passes.
    for (std::size_t start = 0;;) {
        const std::size_t end = localName.find_first_of("\\/", start);
        if (IsDotComponent(localName.substr(start, end - start)))
            return "its file name \"" + std::string(localName) + "\" leaves its folder";
        if (end == std::string_view::npos) return "";
        start = end + 1;
    }
}

bool IsRecordSignature(std::uint32_t signature) {
    return signature == kUrlSignature || signature == kRedirectSignature ||
           signature == kLeakSignature;
}

}  // namespace

// Little-endian; nothing is checked here, so callers keep at+4 within bytes_.
std::uint32_t IndexDat::U32(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes_[at]) |
           static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
}

void IndexDat::SetU32(std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    Touch(at, 4);
}

void IndexDat::SetU64(std::size_t at, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    Touch(at, 8);
}

void IndexDat::Touch(std::size_t at, std::size_t length) {
    changes_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length)});
}

std::optional<IndexDat> IndexDat::Parse(std::vector<std::uint8_t> bytes, std::string& why) {
    // The smallest file is the header plus 0x80 blocks, 0x4000 + 0x80*128 = 32768 bytes; the upper
    // bound keeps every offset within uint32.
    const std::size_t minimum = kEntryStart + kMinBlocks * kBlock;
    if (bytes.size() < minimum || bytes.size() > 0xFFFFFFFFu) {
        why = "no URL cache index (size " + std::to_string(bytes.size()) + ")";
        return std::nullopt;
    }
    if (!KnownSignature(bytes, why)) return std::nullopt;
    IndexDat index(std::move(bytes));
    const std::uint32_t size = static_cast<std::uint32_t>(index.bytes_.size());
    const std::uint32_t capacity = index.U32(kCapacity);
    // Dividing the room left before multiplying keeps capacity*128 from overflowing; the file must
    // then be exactly header plus capacity blocks, as 32768 bytes with capacity 128.
    if (index.U32(kFileSize) != size || capacity > (size - kEntryStart) / kBlock ||
        kEntryStart + capacity * kBlock != size) {
        why = "inconsistent index: its size does not match its header";
        return std::nullopt;
    }
    // Wine counts whole bitmap bytes of the capacity and wants every later byte clear.
    std::uint32_t used = 0;
    // With capacity 130, bytes 0 to 15 (blocks 0 to 127) are counted, and byte 16, though it holds
    // blocks 128 and 129, must be zero like all later bytes; a set bit there makes used ~0u to
    // force a mismatch.
    for (std::size_t i = 0; i < kBitmapSize; ++i) {
        const std::uint8_t bits = index.bytes_[kBitmap + i];
        if (i < capacity / 8)
            used += static_cast<std::uint32_t>(std::popcount(bits));
        else if (bits != 0)
            used = ~0u;
    }
    if (used != index.U32(kBlocksInUse)) {
        why = "inconsistent index: its allocation bitmap does not match its block counter";
        return std::nullopt;
    }
    // At most 32 subfolders of 12 bytes from 76 end before the bitmap at 0x250, and the index 0xFE
    // can never name one.
    if (index.U32(kSubfolderCount) > kMaxSubfolders) {
        why = "inconsistent index: too many subfolders";
        return std::nullopt;
    }
    // Damage found while reading does not fail Parse; it only shows in Damage() and stops Remove.
    index.ReadEntries();
    why.clear();
    return index;
}

void IndexDat::ReadEntries() {
    const std::uint32_t size = static_cast<std::uint32_t>(bytes_.size());
    std::set<std::uint32_t> seen;
    std::vector<Range> tables, records;
    std::uint32_t table = U32(kFirstHashTable);
    // Every table takes 0x20 blocks, so a chain longer than this loops.
    for (std::uint32_t hops = U32(kCapacity) / kHashTableBlocks + 1; table != 0 && hops > 0;
         --hops) {
        const std::uint32_t tableLength = kHashSlots + kSlotCount * 8;
        // A chain that comes back to a table it passed loops: its slots were read.
        if (table % kBlock != 0 || table < kEntryStart ||
            std::uint64_t{table} + tableLength > size || U32(table) != kHashSignature ||
            std::any_of(tables.begin(), tables.end(),
                        [&](const Range& passed) { return passed.offset == table; }))
            break;
        tables.push_back({table, tableLength});
        for (std::uint32_t i = 0; i < kSlotCount; ++i) {
            const std::uint32_t slot = table + static_cast<std::uint32_t>(kHashSlots) + i * 8;
            const std::uint32_t key = U32(slot);
            const std::uint32_t state = key & kStateBits;
            // Slots Internet Explorer never initialised hold these two patterns.
            if (state == kSlotDeleted || state == kSlotFree || key == 0x0BADF00D ||
                key == 0xDEADBEEF)
                continue;
            // A record is taken once however many slots point at it, and must be block-aligned
            // with one whole block inside the file before its fields are read.
            const std::uint32_t record = U32(slot + 4);
            if (record % kBlock != 0 || record < kEntryStart ||
                std::uint64_t{record} + kBlock > size || !seen.insert(record).second)
                continue;
            const std::uint32_t blocks = U32(record + kRecordBlocks);
            if (!IsRecordSignature(U32(record)) || blocks == 0) continue;
            // Comparing against the room left avoids overflowing blocks*128; only the first such
            // finding is kept in damage_.
            if (blocks > (size - record) / kBlock) {
                if (damage_.empty())
                    damage_ = "the record at " + std::to_string(record) +
                              " runs past the end of the file";
                continue;
            }
            // Any record a slot points at (a redirection too) may not lie under an entry's.
            records.push_back({record, blocks * kBlock});
            // Redirection and leak records stop here: they count for overlaps but yield no entry.
            if (U32(record) != kUrlSignature) continue;
            const std::uint32_t length = blocks * kBlock;
            std::optional<std::string> url =
                RecordString(bytes_, record, length, U32(record + kRecordUrl));
            if (!url) continue;
            IndexDatEntry entry;
            entry.offset = record;
            entry.slot = slot;
            entry.url = std::move(*url);
            // A name offset of 0 means no file; a name running off the record also becomes "",
            // which WhyOutside lets through.
            if (const std::uint32_t name = U32(record + kRecordLocalName); name != 0)
                entry.localName = RecordString(bytes_, record, length, name).value_or("");
            entry.subfolder = bytes_[record + kRecordSubfolder];
            entry.type = U32(record + kRecordType);
            entry.writeDate = U16(bytes_, record + kRecordWriteDate);
            entry.writeTime = U16(bytes_, record + kRecordWriteTime);
            // A refused entry never reaches entries_, and Remove finds entries only there, so it
            // can never be freed through Remove.
            std::string why = WhyOutside(entry);
            if (why.empty())
                entries_.push_back(std::move(entry));
            else
                refused_.push_back({std::move(entry), std::move(why)});
        }
        table = U32(table + kHashNext);
    }
    CheckRecords(std::move(tables), std::move(records));
}

std::string IndexDat::WhyOutside(const IndexDatEntry& entry) const {
    if (entry.localName.empty()) return "";
    // Only subfolders the header has are checked; kNoSubfolder is never one of them, since Parse
    // allows at most 32.
    if (entry.subfolder != kNoSubfolder && entry.subfolder < U32(kSubfolderCount))
        if (std::string why = WhyNotPlainFolder(SubfolderName(entry.subfolder)); !why.empty())
            return why;
    return WhyNotInside(entry.localName);
}

bool IndexDat::BlockInUse(std::uint32_t block) const {
    // Bits go lowest first: block 10 is bit 2 of bitmap byte 1; blocks at or past the capacity
    // count as free.
    return block < U32(kCapacity) && (bytes_[kBitmap + block / 8] >> block % 8 & 1) != 0;
}

void IndexDat::CheckRecords(std::vector<Range> tables, std::vector<Range> records) {
    // Once sorted by start, ranges overlap exactly when one starts before its predecessor ends: a
    // table at 0x4000 spans 3600 bytes to 0x4E10, so a record at 0x4E00 overlaps it.
    const auto end = [](const Range& r) { return std::uint64_t{r.offset} + r.length; };
    std::vector<Range> all = std::move(tables);
    all.insert(all.end(), records.begin(), records.end());
    std::sort(all.begin(), all.end(),
              [](const Range& a, const Range& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < all.size() && damage_.empty(); ++i) {
        if (all[i].offset >= end(all[i - 1])) continue;
        damage_ = "the records at " + std::to_string(all[i - 1].offset) + " and " +
                  std::to_string(all[i].offset) + " overlap";
        return;
    }
    // Only accepted entries are checked against the bitmap, as only they can be removed; the first
    // finding stops all checks.
    for (const IndexDatEntry& entry : entries_) {
        if (!damage_.empty()) return;
        const std::uint32_t first = (entry.offset - kEntryStart) / kBlock;
        const std::uint32_t blocks = U32(entry.offset + kRecordBlocks);
        for (std::uint32_t block = first; block < first + blocks; ++block) {
            if (BlockInUse(block)) continue;
            damage_ = "the record at " + std::to_string(entry.offset) +
                      " takes blocks the allocation bitmap has free";
            return;
        }
    }
}

std::string IndexDat::SubfolderName(std::uint8_t index) const {
    if (index >= U32(kSubfolderCount)) return "";
    // Each subfolder entry is a 4-byte file count and an 8-byte name that ends at its first zero
    // or after 8 bytes.
    const auto* name = bytes_.data() + kSubfolders + index * 12u + 4;
    return std::string(name, std::find(name, name + 8, std::uint8_t{0}));
}

bool IndexDat::Remove(const IndexDatEntry& entry) {
    // Entries match by record and slot, so any copy from Entries() finds its entry and one already
    // removed does not.
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const IndexDatEntry& e) {
        return e.offset == entry.offset && e.slot == entry.slot;
    });
    if (found == entries_.end() || !damage_.empty()) return false;
    const std::uint32_t record = entry.offset;
    const std::uint32_t blocks = U32(record + kRecordBlocks);

    // The whole key is overwritten, so its state bits read deleted and ReadEntries would skip the
    // slot; the record offset beside it is left.
    SetU32(entry.slot, kSlotDeleted);

    // Every block of the record is in use and belongs to it alone: the records were checked.
    const std::uint32_t first = (record - kEntryStart) / kBlock;
    for (std::uint32_t block = first; block < first + blocks; ++block) {
        std::uint8_t& bits = bytes_[kBitmap + block / 8];
        bits = static_cast<std::uint8_t>(bits & ~(1u << block % 8));
        Touch(kBitmap + block / 8, 1);
    }
    // Parse matched this counter to the bitmap and every block cleared above was set, so the two
    // still agree.
    SetU32(kBlocksInUse, U32(kBlocksInUse) - blocks);

    // Entries without an existing subfolder have no file counter; a counter at 0 is left at 0.
    if (entry.subfolder < U32(kSubfolderCount)) {
        const std::size_t files = kSubfolders + entry.subfolder * 12u;
        if (U32(files) > 0) SetU32(files, U32(files) - 1);
    }
    // The stored file size comes off the sticky or the normal usage counter, chosen by the type's
    // 0x4 bit, and is clamped at 0: 1000 less 4096 leaves 0.
    const std::uint64_t fileSize = U64(bytes_, record + kRecordFileSize);
    const std::size_t usage = entry.type & kStickyEntry ? kExemptUsage : kCacheUsage;
    const std::uint64_t before = U64(bytes_, usage);
    SetU64(usage, before > fileSize ? before - fileSize : 0);

    // The record is zeroed only after its block count and file size were read from it.
    std::fill_n(bytes_.begin() + record, blocks * kBlock, std::uint8_t{0});
    Touch(record, blocks * kBlock);
    entries_.erase(found);
    return true;
}

std::vector<IndexDat::Range> IndexDat::TakeChanges() {
    std::vector<Range> changes = std::move(changes_);
    changes_.clear();
    std::sort(changes.begin(), changes.end(),
              [](const Range& a, const Range& b) { return a.offset > b.offset; });
    std::vector<Range> body;
    std::uint32_t headerStart = kEntryStart, headerEnd = 0;
    for (const Range& change : changes) {
        // Header changes collapse into one range from the lowest to the highest touched byte, so
        // untouched bytes between them are rewritten with their current values.
        if (change.offset < kEntryStart) {
            headerStart = std::min(headerStart, change.offset);
            headerEnd = std::max(headerEnd, change.offset + change.length);
        } else if (!body.empty() && change.offset + change.length >= body.back().offset) {
            const std::uint32_t end =
                std::max(body.back().offset + body.back().length, change.offset + change.length);
            body.back() = {change.offset, end - change.offset};
        } else {
            body.push_back(change);
        }
    }
    // Counters and bitmap must agree at every moment Wine could look: one write, the last.
    if (headerEnd > headerStart) body.push_back({headerStart, headerEnd - headerStart});
    return body;
}

}  // namespace kw::platform
