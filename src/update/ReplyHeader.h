#pragma once
// The header of an HTTP reply, as far as the download client reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

struct ReplyHeader {
    /// The status code; 999 when the status line cannot be read.
    std::int32_t status = 0;
    /// The last "Content-Length" line's number (its text read like Val()).
    std::optional<std::int64_t> contentLength;
    /// The last "Location" line's address, blanks trimmed; "" when there is none.
    std::string location;
};

/// Parses a header that ends with its empty line. Lines end with CR LF; a line without ":" is
/// passed over, as are names the client does not use.
ReplyHeader ParseReplyHeader(std::string_view header);

}  // namespace kw
