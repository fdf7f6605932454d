#include "text/CaseFold.h"

#include <cstdint>

#include "text/Utf8.h"

namespace kw {
namespace {

char32_t UpperCodePoint(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    if (cp < 0xE0) return cp;
    if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp < 0x180) {
        // Latin Extended-A pairs capital and small letters, the capital first, except in the
        // runs U+0139..U+0148 and U+0179..U+017E where the capital is odd.
        bool oddCapitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
        if (oddCapitals) return cp % 2 == 0 ? cp - 1 : cp;
        return cp % 2 == 1 ? cp - 1 : cp;
    }
    if (cp == 0x3C2) return 0x3A3;  // final sigma
    if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 0x20;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    return cp;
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
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        const char32_t upper = UpperCodePoint(cp);
        // A broken byte comes back as itself (i moved by one): keep the bytes as they were.
        if (upper == cp || i - start == 1) {
            out.append(utf8.substr(start, i - start));
            continue;
        }
        AppendUtf8(out, upper);
    }
    return out;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a == b) return true;
    return FoldCase(a) == FoldCase(b);
}

}  // namespace kw
