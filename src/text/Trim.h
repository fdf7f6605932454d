#pragma once
// Taking the blanks off both ends of a text: one function, with the blanks of its source.

#include <string_view>

namespace kw {

/// Blanks as the program trims its own texts and settings: spaces only.
inline constexpr std::string_view kSpaces = " ";
/// Blanks around the keys and values of a language file.
inline constexpr std::string_view kSpacesAndTabs = " \t";
/// Blanks around the lines of other programs' text files, whose line ends may be CR LF.
inline constexpr std::string_view kLineBlanks = " \t\r";

/// The text without the characters of `blanks` at either end.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kSpaces) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace kw
