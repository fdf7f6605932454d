#include "cleaners/FileText.h"

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace kw {
namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string InFileEncoding(std::string_view text, std::string_view fileBytes) {
    if (IsAscii(text) || fileBytes.starts_with("\xEF\xBB\xBF") || IsWellFormedUtf8(fileBytes))
        return std::string(text);
    return Utf8ToCp1252(text);
}

std::string AsciiLowerCase(std::string_view bytes) {
    std::string lower(bytes);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace kw
