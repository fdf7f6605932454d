#pragma once
// The failure codes of the download client and their texts.

#include <cstdint>
#include <string_view>

namespace kw {

/// Codes of `DownloadFailed`.
enum DownloadFailure : std::int32_t {
    kFailClosedEarly = 0,  ///< the connection ended before the whole reply had arrived
    kFailAborted = 1,      ///< `Disconnect`
    kFailNoWindow = 2,     ///< (no hidden window is needed here: never raised)
    kFailSend = 3,         ///< the request could not be sent
    kFailReply = 4,        ///< no 200 or 206 reply (also a header too long, too many redirects)
    kFailConnect = 5,      ///< no connection to the host
    kFailFile = 6,         ///< the file could not be created or written
    kFailNotHttp = 11,     ///< an address that is not http
};

/// `FailureToString`: the English text of a failure code; "Unknown Error!" for any other.
std::string_view FailureToString(std::int32_t why);

/// The update window's copy of the table, which shortens code 6 to "Unable to create the file.".
std::string_view UpdateFailureText(std::int32_t why);

}  // namespace kw
