// The update server's version reply, bytes from the network: a reply taken as valid names its
// final version, and each record read writes back into fields that read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "update/VersionReply.h"

namespace {

void CheckRoundTrip(const kw::VersionRecord& record) {
    KW_FUZZ_CHECK(record.suffix.find('.') == std::string::npos);
    KW_FUZZ_CHECK(record.suffix.find('\n') == std::string::npos);
    const kw::VersionRecord again = kw::ParseVersionFields(
        std::to_string(record.major) + "." + std::to_string(record.minor) + "." +
        std::to_string(record.revision) + "." + record.suffix + "." + std::to_string(record.build));
    KW_FUZZ_CHECK(again.major == record.major && again.minor == record.minor);
    KW_FUZZ_CHECK(again.revision == record.revision && again.build == record.build);
    KW_FUZZ_CHECK(again.suffix == record.suffix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kw::VersionReply reply = kw::ParseVersionReply(text);
    if (kw::IsValidVersionReply(text)) KW_FUZZ_CHECK(reply.final.has_value());
    KW_FUZZ_CHECK(reply.plugInBuild.size() <= 4);
    for (const auto& record : {reply.final, reply.beta})
        if (record) CheckRoundTrip(*record);
    CheckRoundTrip(kw::ParseVersionFields(text.substr(0, text.find('\n'))));
    return 0;
}
