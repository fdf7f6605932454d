// The Wine registry file reader: any bytes are read or refused with "file:line: message", and
// what it reads it writes back so that reading and writing again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/posix/WineHive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kw::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Hive hive;
    std::string error;
    if (!ParseHive(text, "user.reg", kFileTimeOf1970, hive, error)) {
        KW_FUZZ_CHECK(error.starts_with("user.reg:"));
        return 0;
    }
    const std::string saved = SerializeHive(hive);
    Hive again;
    KW_FUZZ_CHECK(ParseHive(saved, "user.reg", kFileTimeOf1970, again, error));
    KW_FUZZ_CHECK(SerializeHive(again) == saved);
    return 0;
}
