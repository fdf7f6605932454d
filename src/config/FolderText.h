#pragma once
// Cleaning folder texts that come from the system: blanks trimmed, cut at a NUL.

#include <string>
#include <string_view>

namespace kw {

std::string CleanFolderText(std::string_view text);

/// Position of `asciiNeedle` in `text`, ASCII letters compared without regard to case.
std::size_t FindIgnoreCase(std::string_view text, std::string_view asciiNeedle,
                           std::size_t from = 0);

}  // namespace kw
