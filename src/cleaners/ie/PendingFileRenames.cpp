/*
 * Converts PendingFileRenameOperations between its raw little-endian UTF-16 REG_MULTI_SZ bytes and
 * UTF-8 strings. It can append a deletion pair while keeping the existing pairs aligned.
 */
#include "cleaners/ie/PendingFileRenames.h"

namespace kw {

std::vector<std::string> PendingFileRenameStrings(const platform::RegData& data) {
    std::u16string units;
    // Bytes pair low then high into one UTF-16 unit; an odd trailing byte is dropped.
    for (std::size_t i = 0; i + 1 < data.bytes.size(); i += 2)
        units += static_cast<char16_t>(data.bytes[i] | data.bytes[i + 1] << 8);
    // The list's own closing NUL follows the last string's.
    if (units.ends_with(std::u16string_view(u"\0\0", 2))) units.pop_back();
    std::vector<std::string> strings;
    // After trimming, a lone NUL holds no strings; without this check the loop below would yield
    // one empty string.
    if (units == std::u16string_view(u"\0", 1)) return strings;  // the empty list
    std::size_t start = 0;
    for (std::size_t nul; (nul = units.find(u'\0', start)) != std::u16string::npos; start = nul + 1)
        strings.push_back(
            platform::Utf16ToUtf8(std::u16string_view(units).substr(start, nul - start)));
    // Text after the last NUL, from a value without its terminator, still counts as a string.
    if (start < units.size()) strings.push_back(platform::Utf16ToUtf8(units.substr(start)));
    return strings;
}

platform::RegData WithPendingDeletion(std::vector<std::string> strings,
                                      std::string_view windowsPath) {
    // A source without target (a damaged value) gets one, so that the pairs stay in step.
    if (strings.size() % 2 != 0) strings.emplace_back();
    strings.push_back("\\??\\" + std::string(windowsPath));
    strings.emplace_back();
    platform::RegData data;
    data.type = platform::RegType::MultiSz;
    auto put = [&data](char16_t unit) {
        data.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for (const std::string& text : strings) {
        for (char16_t unit : platform::Utf8ToUtf16(text)) put(unit);
        put(u'\0');
    }
    // This extra NUL ends the list, after the empty target's own terminator.
    put(u'\0');
    return data;
}

}  // namespace kw
