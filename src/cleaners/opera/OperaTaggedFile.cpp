/*
 * Counts the records with one tag in a file of Opera's tagged format: a 12-byte header, then
 * records of tag, length and payload, all read big-endian. CountTaggedRecords checks the header,
 * then walks the records through ByteReader, which refuses any read or skip past the end. On
 * damage it returns the records counted so far, with a problem text and an offset.
 */
#include "cleaners/opera/OperaTaggedFile.h"

namespace kw {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::uint32_t kMajorVersion = 1;

/// A reader that never reads past the end.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Offset() const { return at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    bool Read(std::size_t width, std::uint32_t& value) {
        // Comparing against the remaining size avoids overflow in at_ + width. at_ never exceeds
        // the size, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < width) return false;
        value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += width;
        return true;
    }
    bool Skip(std::uint32_t length) {
        if (bytes_.size() - at_ < length) return false;
        at_ += length;
        return true;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

TaggedRecordCount Damaged(TaggedRecordCount count, std::string problem, std::size_t offset) {
    count.problem = std::move(problem);
    count.offset = offset;
    return count;
}

}  // namespace

TaggedRecordCount CountTaggedRecords(std::string_view bytes, std::uint32_t tag) {
    TaggedRecordCount count;
    ByteReader reader(bytes);
    // The application's version (the second word) differs between Opera's releases.
    std::uint32_t fileVersion = 0, tagSize = 0, lengthSize = 0;
    if (!reader.Read(4, fileVersion) || !reader.Skip(4) || !reader.Read(2, tagSize) ||
        !reader.Read(2, lengthSize))
        return Damaged(count, "Kopf unvollständig", bytes.size());
    // The bits above the low 12 hold the major version: 0x00001001 shifts to 1 and passes, and
    // 0x00002000 shifts to 2 and fails.
    if (fileVersion >> 12 != kMajorVersion)
        return Damaged(count, "unbekannte Formatversion " + std::to_string(fileVersion), 0);
    if (tagSize < 1 || tagSize > 4 || lengthSize < 1 || lengthSize > 4)
        return Damaged(count, "ungültige Feldbreiten im Kopf", 8);

    // The top bit of a tag marks a flag: 0x80 for a 1-byte tag, and 0x80000000 for a 4-byte tag.
    const std::uint32_t flagBit = 1u << (8 * tagSize - 1);
    while (!reader.AtEnd()) {
        const std::size_t start = reader.Offset();
        std::uint32_t recordTag = 0;
        if (!reader.Read(tagSize, recordTag))
            return Damaged(count, "Kennung über das Dateiende hinaus", start);
        if (recordTag & flagBit) continue;  // a flag has neither length nor payload
        std::uint32_t length = 0;
        if (!reader.Read(lengthSize, length) || !reader.Skip(length))
            return Damaged(count, "Datensatz über das Dateiende hinaus", start);
        if (recordTag == tag) ++count.records;
    }
    return count;
}

}  // namespace kw
