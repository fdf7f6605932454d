// The update client's reply header, bytes from the network: what it reads stays inside one line
// of them, and a header written from what it read reads the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "update/ReplyHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kw::ReplyHeader reply = kw::ParseReplyHeader(text);
    KW_FUZZ_CHECK(reply.location.find("\r\n") == std::string::npos);
    KW_FUZZ_CHECK(text.find(reply.location) != std::string_view::npos);
    if (reply.location.find_first_of("\r\n") != std::string::npos) return 0;

    std::string again = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\n";
    if (reply.contentLength)
        again += "Content-Length: " + std::to_string(*reply.contentLength) + "\r\n";
    if (!reply.location.empty()) again += "Location: " + reply.location + "\r\n";
    const kw::ReplyHeader reread = kw::ParseReplyHeader(again + "\r\n");
    KW_FUZZ_CHECK(reread.status == reply.status);
    KW_FUZZ_CHECK(reread.contentLength == reply.contentLength);
    KW_FUZZ_CHECK(reread.location == reply.location);
    return 0;
}
