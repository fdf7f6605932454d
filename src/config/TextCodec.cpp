/*
 * Converts between Windows-1252 bytes and UTF-8, and compares UTF-8 text without regard to case.
 * Decoding maps each byte to one code point, taking 0x80-0x9F from kHigh, and encodes it with
 * AppendUtf8. Encoding reads code points with NextCodePoint and searches kHigh for those outside
 * Latin-1. UpperCase and EqualsIgnoreCase share NextCodePoint and UpperCodePoint, so only ASCII
 * and Latin-1 letters change case.
 */
#include "config/TextCodec.h"

#include <array>
#include <cstdint>

namespace kw {
namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes cp as one to four bytes chosen by its range; for example, 0xE9 is below 0x800 and gives
// 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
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

// Decodes one code point at s[i], advancing i; a broken sequence yields its first byte as
// Latin-1 so that nothing is lost.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    // Lead bytes 0xF0-0xF7 take three continuation bytes, other bytes from 0xE0 take two, and
    // 0xC2-0xDF take one; bytes 0x80-0xC1 come back alone.
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    if (c >= 0x80 && extra == 0) {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text returns its lead byte alone; for ASCII, the added
    // 1 makes the test impossible for any valid index.
    if (i + static_cast<std::size_t>(extra) >= s.size() + (extra ? 0 : 1)) {
        ++i;
        return c;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for one continuation byte, 0x0F for two,
    // and 0x07 for three.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

char32_t UpperCodePoint(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 32;
    // Latin-1 small letters 0xE0-0xFE move 32 down to their capitals, except 0xF7, the division
    // sign; the capital of 0xFF lies outside Latin-1, at 0x178.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 32;
    if (cp == 0xFF) return 0x178;
    return cp;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) cp = kHigh[b - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] != 0 && kHigh[k] == cp) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

std::string DecodeEightBitFile(std::string_view bytes) {
    // A UTF-8 byte order mark means the text is already UTF-8, so only the mark is cut off.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    return Cp1252ToUtf8(bytes);
}

std::string UpperCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            ++i;
            continue;
        }
        AppendUtf8(out, UpperCodePoint(NextCodePoint(utf8, i)));
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        bool ascii = true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            // Differing bytes match only when they are equal after setting bit 0x20 and are
            // letters; this keeps "@" and "`" apart.
            if (x != y && (x | 0x20) != (y | 0x20)) return false;
            if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z')) return false;
        }
        if (ascii) return true;
    }
    return UpperCase(a) == UpperCase(b);
}

}  // namespace kw
