#pragma once
// The parts of an "http://host:port/path" address that the download client needs.

#include <optional>
#include <string>
#include <string_view>

namespace kw {

struct HttpAddress {
    std::string host;  ///< lower-cased
    int port = 80;
};

/// The host and port of an address whose scheme is "http" (in any case): the host runs from
/// after "://" to the next "/", a ":" in it starts the port. Nothing for another scheme, an
/// address without "://", an empty host or a port outside 1 to 65535.
std::optional<HttpAddress> SplitHttpAddress(std::string_view url);

/// Whether a text can stand in a request line as it is: no blanks and no control characters,
/// so that neither an address nor a server's redirect can add lines to a request.
bool IsPlainRequestTarget(std::string_view url);

}  // namespace kw
