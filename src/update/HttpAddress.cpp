/*
 * Takes the host and port out of an http address, and checks that a text has no blanks or control
 * characters before it goes into a request line.
 */
#include "update/HttpAddress.h"

#include "text/AsciiCase.h"
#include "text/LeadingNumber.h"

namespace kw {

std::optional<HttpAddress> SplitHttpAddress(std::string_view url) {
    const std::string lower = AsciiLowerCase(url) + "/";
    const std::size_t scheme = lower.find("://");
    if (scheme == std::string::npos || lower.substr(0, scheme) != "http") return std::nullopt;
    const std::size_t start = scheme + 3;
    HttpAddress address;
    address.host = lower.substr(start, lower.find('/', start) - start);
    if (const std::size_t colon = address.host.find(':'); colon != std::string::npos) {
        const long port = LeadingNumber(std::string_view(address.host).substr(colon + 1));
        if (port <= 0 || port > 65535) return std::nullopt;
        address.port = static_cast<int>(port);
        address.host.resize(colon);
    }
    if (address.host.empty()) return std::nullopt;
    return address;
}

bool IsPlainRequestTarget(std::string_view url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    // An empty text is refused, as it would leave the request line without a target.
    return !url.empty();
}

}  // namespace kw
