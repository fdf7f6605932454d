#pragma once
// Cutting a text into its parts, as the program's Split() did.

#include <string_view>
#include <vector>

namespace kw {

/// The parts of `text` between the separators: "" is one empty part, "a||" with "||" two.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

}  // namespace kw
