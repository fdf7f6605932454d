#pragma once
// The index.dat file of one URL cache container, as Internet Explorer 5 to 9 ("Client UrlCache
// MMF Ver 5.2") and Wine's wininet ("WINE URLCache Ver 0.2012001") write it: a header with an
// allocation bitmap of 128-byte blocks, a chain of hash tables whose slots point at the records,
// and one "URL " record per entry. Only files Wine would keep are read: Wine deletes a whole
// container whose index is inconsistent, so a change must keep bitmap, counters and slots in step.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw::platform {

struct IndexDatEntry {
    std::uint32_t offset = 0;    ///< of the record in the file
    std::uint32_t slot = 0;      ///< file offset of the hash slot that points at it
    std::string url;             ///< the source name
    std::string localName;       ///< file name without folder; "" when the entry has no file
    std::uint8_t subfolder = 0;  ///< index into the container's subfolders; 0xFE: none
    std::uint32_t type = 0;      ///< CacheEntryType
    std::uint16_t writeDate = 0, writeTime = 0;  ///< FAT date and time of the file it wrote
};

class IndexDat {
  public:
    static constexpr std::uint8_t kNoSubfolder = 0xFE;

    /// The index held in `bytes` (a whole file), or nothing with `why` set when it is no index
    /// of these two kinds or one that Wine would find inconsistent.
    static std::optional<IndexDat> Parse(std::vector<std::uint8_t> bytes, std::string& why);

    /// The entries reached through the hash tables, each record once, without the refused ones.
    const std::vector<IndexDatEntry>& Entries() const { return entries_; }

    /// An entry kept out of `Entries()` because its file would lie outside its cache folder (a
    /// ".." or "." component, a drive, a ':', an absolute name, a separator in the subfolder's
    /// name), and why.
    struct RefusedEntry {
        IndexDatEntry entry;
        std::string why;
    };
    const std::vector<RefusedEntry>& Refused() const { return refused_; }

    /// Why the file must not be changed, "" when it may: a record that runs past the end of the
    /// file, overlaps another record or a hash table, or claims blocks the bitmap has free. Freeing
    /// such a record would free (and overwrite) what belongs to other entries.
    const std::string& Damage() const { return damage_; }
    /// The name of subfolder `index`; "" for kNoSubfolder or an index the header does not have.
    std::string SubfolderName(std::uint8_t index) const;

    /// Frees an entry of `Entries()` as Wine's DeleteUrlCacheEntry does (slot marked deleted,
    /// blocks free in the bitmap, the counters of blocks, files and bytes lowered) and, unlike
    /// Wine, overwrites the freed record with zeros so that its address does not stay readable.
    /// False, and nothing changed, for a damaged index or an entry it does not hold.
    bool Remove(const IndexDatEntry& entry);

    struct Range {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    /// The ranges changed since the last call, from the end of the file towards its header, the
    /// header's changes (counters and bitmap) in one range at the end. Written in this order, a
    /// crash between two writes leaves at worst blocks marked used that no slot points at:
    /// counters and bitmap still agree, and Wine keeps the file.
    std::vector<Range> TakeChanges();
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    explicit IndexDat(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void ReadEntries();
    /// Sets `damage_` when an entry's record overlaps another record or a hash table (`tables`,
    /// `records`: every range a slot or the chain points at) or uses blocks marked free.
    void CheckRecords(std::vector<Range> tables, std::vector<Range> records);
    bool BlockInUse(std::uint32_t block) const;
    /// Why the entry's file would lie outside its cache folder, "" when it would not.
    std::string WhyOutside(const IndexDatEntry& entry) const;
    std::uint32_t U32(std::size_t at) const;
    void SetU32(std::size_t at, std::uint32_t value);
    void SetU64(std::size_t at, std::uint64_t value);
    void Touch(std::size_t at, std::size_t length);

    std::vector<std::uint8_t> bytes_;
    std::vector<IndexDatEntry> entries_;
    std::vector<RefusedEntry> refused_;
    std::string damage_;
    std::vector<Range> changes_;
};

}  // namespace kw::platform
