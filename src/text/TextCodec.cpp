/*
 * Converts between Windows-1252 bytes and UTF-8 through a table of the 32 bytes 0x80-0x9F; every
 * other byte equals its code point. Decoding turns each byte into one code point and encodes it
 * with AppendUtf8. Encoding reads code points with NextCodePoint and searches the table for those
 * outside the direct ranges. The case helpers pass straight on to CaseFold.
 */
#include "text/TextCodec.h"

#include <array>
#include <cstdint>

#include "text/CaseFold.h"
#include "text/Utf8.h"

namespace kw {
namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        // An unassigned byte keeps its own value as a C1 code point, so no byte is lost when
        // decoding.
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
        // These code points are written as single bytes. A code point in 0x80-0x9F goes through
        // the table instead, so one decoded from an unassigned byte comes back as "?".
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
    // Only the three BOM bytes are checked; the rest is passed on as UTF-8 without validation.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    return Cp1252ToUtf8(bytes);
}

std::string UpperCase(std::string_view utf8) { return FoldCase(utf8); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return EqualsFolded(a, b); }

}  // namespace kw
