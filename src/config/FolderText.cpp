/*
 * Text helpers for folder names from the system. CleanFolderText trims, cuts at the first NUL and
 * trims again, so the blanks before the NUL go too. FindIgnoreCase searches from `from`, folding
 * only the letters A to Z.
 */
#include "config/FolderText.h"

#include "config/IniLines.h"
#include "text/Trim.h"

namespace kw {

std::string CleanFolderText(std::string_view text) {
    text = Trim(text);
    // When there is no NUL, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    return std::string(Trim(text));
}

std::size_t FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (needle.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && lower(text[i + k]) == lower(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace kw
