#pragma once
// Reading a number the way the program's Val() did.

#include <cctype>
#include <cstdint>
#include <string_view>

namespace kw {

/// Leading blanks and tabs, a sign and the digits that follow; anything else ends the number, so
/// "12abc" is 12 and "abc" is 0. Digits beyond 32 bits are ignored, as the stored numbers
/// never have them.
inline long LeadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    long number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (number > 214748364) break;
        number = number * 10 + (text[i] - '0');
    }
    return negative ? -number : number;
}

}  // namespace kw
