// The HTTP address of the update client (its own setting or a server's redirect): a host and
// port it accepts are plain, and the address written from them splits into the same again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "update/HttpAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const std::optional<kw::HttpAddress> address = kw::SplitHttpAddress(url);
    if (!address) return 0;
    KW_FUZZ_CHECK(!address->host.empty());
    KW_FUZZ_CHECK(address->host.find_first_of("/:") == std::string::npos);
    KW_FUZZ_CHECK(address->host.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos);
    KW_FUZZ_CHECK(address->port >= 1 && address->port <= 65535);
    const std::optional<kw::HttpAddress> again = kw::SplitHttpAddress(
        "http://" + address->host + ":" + std::to_string(address->port) + "/x");
    KW_FUZZ_CHECK(again && again->host == address->host && again->port == address->port);
    return 0;
}
