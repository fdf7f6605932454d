/*
 * Encodes code points into UTF-8 and UTF-16 and reads them back from UTF-8, one at a time.
 * NextCodePoint always returns something: a byte that does not start a complete, shortest-form
 * sequence up to U+10FFFF comes back as its own value, with i advanced by one. A loop over it
 * therefore always ends, and every byte yields a code point. IsWellFormedUtf8 checks only lead
 * bytes, lengths and continuation bytes.
 */
#include "text/Utf8.h"

namespace kw {

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogate values are encoded in three bytes like any other value, and NextCodePoint reads
    // them back.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto lead = static_cast<unsigned char>(s[i]);
    // C0, C1 and F5-FF can never start a sequence, and 80-BF are continuation bytes; all of these
    // get extra == 0.
    int extra = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    // All extra bytes must lie inside s, so a three-byte lead at s.size()-2 is returned alone.
    if (lead < 0x80 || extra == 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return lead;
    }
    // 0x3F >> extra keeps the lead's payload bits: 5 for two bytes, 4 for three, 3 for four.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as E0 80 80, which gives 0 (below 0x800), and values past
    // U+10FFFF from F4 90 upward.
    if (cp < kMinimum[extra] || cp > 0x10FFFF) {
        ++i;
        return lead;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // For U+1F600, the offset 0xF600 gives the pair D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
}

bool IsWellFormedUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The length comes from the lead's high bits (0xxxxxxx, 110xxxxx, 1110xxxx, 11110xxx). A
        // stray continuation byte or an F8-FF lead gives 0 and fails.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace kw
