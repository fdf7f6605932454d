#pragma once
// index.dat files for fixtures, written byte by byte after the published layout (header with
// allocation bitmap, one hash table, "URL " records), consistent as Wine wants them. Slot keys
// come from a hash of our own: our reader and Wine's checks do not look at them.

#include <cstdint>
#include <string>
#include <vector>

namespace kw::test {

class TestPrefix;

struct IndexDatFixtureEntry {
    std::string url;
    std::string localName;                       ///< "" for an entry without file
    std::uint8_t subfolder = 0xFE;               ///< index into `subfolders`, 0xFE for none
    std::uint32_t type = 0x1;                    ///< CacheEntryType
    std::uint64_t size = 0;                      ///< the size of its file
    std::uint16_t writeDate = 0, writeTime = 0;  ///< FAT date and time of its file
    std::uint32_t slotState = 0;                 ///< the low bits of its slot key (2: locked)
};

struct IndexDatFixture {
    std::string signature = "Client UrlCache MMF Ver 5.2";
    std::vector<std::string> subfolders;  ///< 8 characters each
    std::vector<IndexDatFixtureEntry> entries;
};

std::vector<std::uint8_t> BuildIndexDat(const IndexDatFixture& fixture);
std::string AsText(const std::vector<std::uint8_t>& bytes);

/// The FAT date and time (UTC) Windows writes for `unixSeconds`.
void FatDateTime(std::int64_t unixSeconds, std::uint16_t& date, std::uint16_t& time);

/// Entries of type COOKIE_CACHE_ENTRY and URLHISTORY_CACHE_ENTRY, and a page of the cache.
IndexDatFixtureEntry CookieEntry(const std::string& url, const std::string& file);
IndexDatFixtureEntry HistoryEntry(const std::string& url);
IndexDatFixtureEntry PageEntry(const std::string& url, const std::string& file,
                               std::uint8_t subfolder);

/// Writes `folder`\index.dat of the prefix (a Windows path on drive C:).
void WriteIndexDat(TestPrefix& prefix, const std::string& folder, const IndexDatFixture& fixture);
/// Writes the entry's file at `path` and gives the entry its write time, as wininet does.
IndexDatFixtureEntry WriteEntryFile(TestPrefix& prefix, IndexDatFixtureEntry entry,
                                    const std::string& path);

}  // namespace kw::test
