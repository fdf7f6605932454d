#pragma once
// Replacing every occurrence of a text in another.

#include <string>
#include <string_view>

namespace kw {

/// `text` with every occurrence of `from` (not empty) replaced by `to`, from left to right.
std::string Replaced(std::string_view text, std::string_view from, std::string_view to);

}  // namespace kw
