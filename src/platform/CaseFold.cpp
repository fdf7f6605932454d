/*
 * Upper-cases UTF-8 text without a locale: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
 * small letters become capitals. Everything else, malformed bytes included, is copied unchanged.
 * EqualsFolded compares two strings by their folded forms after an exact-match shortcut.
 */
#include "platform/CaseFold.h"

#include <cstdint>

namespace kw::platform {
namespace {

char32_t UpperCodePoint(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // U+0080..U+00DF, ß included, stay as they are.
    if (cp < 0xE0) return cp;
    // Latin-1 small letters sit 0x20 above their capitals, except the division sign U+00F7.
    if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp < 0x180) {
        // Latin Extended-A pairs capital and small letters, the capital first, except in the
        // runs U+0139..U+0148 and U+0179..U+017E where the capital is odd.
        bool oddCapitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        // Dotless i, kra, ŉ and long s fall outside the pairing and stay.
        if (cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
        if (oddCapitals) return cp % 2 == 0 ? cp - 1 : cp;
        // For example, U+0101 ā becomes U+0100 Ā, and in the odd runs U+013A ĺ becomes U+0139 Ĺ.
        return cp % 2 == 1 ? cp - 1 : cp;
    }
    if (cp == 0x3C2) return 0x3A3;  // final sigma
    if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 0x20;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    // Cyrillic ѐ..џ sit 0x50 above Ѐ..Џ.
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    return cp;
}

// Length of the well-formed UTF-8 sequence at s[i] (2 to 4), or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
    auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || i + length > s.size()) return 0;
    // Keeps the lead's payload bits. For 0xC3 0xA4: 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x24 =
    // 0xE4 (ä).
    cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return length;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Two bytes below U+0800, else three; for example, U+0178 gives 0xC5 0xB8.
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t length = SequenceLength(utf8, i, cp);
        char32_t upper = length == 0 ? cp : UpperCodePoint(cp);
        // An unreadable lead byte is copied alone and decoding resumes at the next byte.
        if (length == 0 || upper == cp) {
            std::size_t n = length == 0 ? 1 : length;
            out.append(utf8.substr(i, n));
            i += n;
            continue;
        }
        AppendUtf8(out, upper);  // every folded letter lies below U+0800
        i += length;
    }
    return out;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a == b) return true;
    return FoldCase(a) == FoldCase(b);
}

}  // namespace kw::platform
