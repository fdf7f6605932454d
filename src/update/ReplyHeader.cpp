/*
 * Reads an HTTP reply header into a ReplyHeader: the code from the status line, then each later CR
 * LF line split at its first colon. The name is lowercased, so any spelling of "Content-Length" or
 * "Location" matches, and a later line of the same name overwrites an earlier one.
 */
#include "update/ReplyHeader.h"

#include "text/AsciiCase.h"
#include "text/LeadingNumber.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::int32_t kUnreadableStatus = 999;

/// The number between the first and the second blank of the status line (the rest of the line
/// when there is no second blank).
std::int32_t StatusCode(std::string_view line) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return kUnreadableStatus;
    const std::size_t second = line.find(' ', first + 1);
    const std::size_t end = second == std::string_view::npos ? line.size() : second;
    // A blank with nothing after it, as in "HTTP/1.1 " with a trailing blank, leaves end - first
    // at 1 and is unreadable; "HTTP/1.1 200 OK" gives first 8 and end 12, and reads "200".
    if (end - first < 2) return kUnreadableStatus;
    return static_cast<std::int32_t>(LeadingNumber(line.substr(first + 1, end - first - 1)));
}

}  // namespace

ReplyHeader ParseReplyHeader(std::string_view header) {
    ReplyHeader reply;
    std::size_t lineEnd = header.find("\r\n");
    reply.status = StatusCode(header.substr(0, lineEnd));
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = header.find("\r\n", start);
        const std::string_view line = header.substr(start, lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = AsciiLowerCase(line.substr(0, colon));
        const std::string_view value = line.substr(colon + 1);
        if (name == "content-length")
            reply.contentLength = LeadingNumber(value);
        else if (name == "location")
            reply.location = std::string(Trim(value));
    }
    return reply;
}

}  // namespace kw
