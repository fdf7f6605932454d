#pragma once
// Opera's tagged binary files (cookies4.dat, vlink4.dat, download.dat): a header, then a stream
// of records, each a tag and, unless the tag's top bit marks a flag, a length and a payload.
// Read from untrusted bytes: a damaged file ends the walk with a reason, never worse.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

/// A cookie of cookies4.dat is one record with this tag in the file's top-level stream.
inline constexpr std::uint32_t kOperaCookieRecordTag = 0x03;

struct TaggedRecordCount {
    double records = 0;      ///< the records with the tag asked for, up to the damage if any
    std::string problem;     ///< "" for a sound file; else what ended the walk
    std::size_t offset = 0;  ///< the byte at which the problem was found
};

/// Counts the records of the top-level stream that carry `tag`. The header (version 1 of the
/// format, its tag and length sizes of 1 to 4 bytes, big-endian) is checked first; a record
/// that runs past the end of the file stops the count there.
TaggedRecordCount CountTaggedRecords(std::string_view bytes, std::uint32_t tag);

}  // namespace kw
