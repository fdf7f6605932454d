/*
 * Lowers only A to Z, so UTF-8 bytes stay untouched and the length stays the same.
 */
#include "text/AsciiCase.h"

namespace kw {

std::string AsciiLowerCase(std::string_view bytes) {
    std::string lower(bytes);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace kw
