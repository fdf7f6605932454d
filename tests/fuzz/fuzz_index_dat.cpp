// The URL cache's index.dat, a file other programs write: read as it is and with its header
// mended so that Wine's checks pass (the records behind it are what matters). No entry's file
// lies outside its folder, and read, remove some entries, write the changed ranges, read again
// gives the same entries less the removed ones, in a file Wine still keeps.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FuzzCheck.h"
#include "platform/posix/IndexDat.h"

namespace {

using kw::platform::IndexDat;
using kw::platform::IndexDatEntry;

constexpr std::size_t kEntryStart = 0x4000, kBitmap = 0x250, kMinimum = 0x4000 + 0x80 * 128;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> 8 * i);
}

// Size, capacity, bitmap and block counter made to agree, as Wine wants them.
std::vector<std::uint8_t> Mended(std::vector<std::uint8_t> b) {
    b.resize(std::max(kMinimum, (b.size() + 127) / 128 * 128));
    const std::uint32_t capacity = static_cast<std::uint32_t>((b.size() - kEntryStart) / 128);
    Put32(b, 28, static_cast<std::uint32_t>(b.size()));
    Put32(b, 36, capacity);
    std::uint32_t used = 0;
    for (std::size_t i = 0; i < kEntryStart - kBitmap; ++i) {
        if (i >= capacity / 8) b[kBitmap + i] = 0;
        used += static_cast<std::uint32_t>(std::popcount(b[kBitmap + i]));
    }
    Put32(b, 40, used);
    return b;
}

// A name with a "..", "." or empty component, a ':' or a drive.
bool LeavesFolder(std::string_view name) {
    if (name.find(':') != std::string_view::npos) return true;
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        if (name.substr(start, end - start).find_first_not_of(". ") == std::string_view::npos)
            return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

auto Key(const IndexDatEntry& e) { return std::tie(e.offset, e.slot, e.url, e.localName); }
bool ByOffset(const IndexDatEntry& a, const IndexDatEntry& b) { return Key(a) < Key(b); }
bool Same(const IndexDatEntry& a, const IndexDatEntry& b) { return Key(a) == Key(b); }

void Check(std::vector<std::uint8_t> bytes, std::uint8_t choice) {
    std::string why;
    std::optional<IndexDat> index = IndexDat::Parse(bytes, why);
    if (!index) return;
    for (const IndexDatEntry& e : index->Entries()) {
        if (e.localName.empty()) continue;
        KW_FUZZ_CHECK(!LeavesFolder(e.localName));
        if (e.subfolder != IndexDat::kNoSubfolder) {
            const std::string folder = index->SubfolderName(e.subfolder);
            KW_FUZZ_CHECK(folder.empty() || (folder.find_first_of("\\/") == std::string::npos &&
                                             !LeavesFolder(folder)));
        }
    }

    std::vector<IndexDatEntry> kept, removed;
    for (const IndexDatEntry& e : index->Entries())
        ((e.offset / 128 + choice) % 3 == 0 ? removed : kept).push_back(e);
    for (const IndexDatEntry& e : removed)
        KW_FUZZ_CHECK(index->Remove(e) == index->Damage().empty());
    if (!index->Damage().empty()) {
        KW_FUZZ_CHECK(index->Bytes() == bytes && index->TakeChanges().empty());
        return;
    }
    // The file on disk after the writes: the old bytes with the changed ranges over them.
    std::vector<std::uint8_t> written = bytes;
    for (const IndexDat::Range& range : index->TakeChanges()) {
        KW_FUZZ_CHECK(std::size_t{range.offset} + range.length <= written.size());
        std::copy_n(index->Bytes().begin() + range.offset, range.length,
                    written.begin() + range.offset);
    }
    KW_FUZZ_CHECK(written == index->Bytes());
    const std::optional<IndexDat> reread = IndexDat::Parse(written, why);
    KW_FUZZ_CHECK(reread.has_value());
    KW_FUZZ_CHECK(reread->Damage().empty());
    std::vector<IndexDatEntry> left = reread->Entries();
    std::sort(left.begin(), left.end(), ByOffset);
    std::sort(kept.begin(), kept.end(), ByOffset);
    KW_FUZZ_CHECK(std::equal(left.begin(), left.end(), kept.begin(), kept.end(), Same));
    KW_FUZZ_CHECK(reread->Refused().size() == index->Refused().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint8_t choice = size ? data[size - 1] : 0;
    Check(bytes, choice);
    if (size >= 28) Check(Mended(std::move(bytes)), choice);
    return 0;
}
