#pragma once
// How the program's lists compare their texts.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

/// Whether `text` begins with `prefix`, ignoring case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

/// Whether a list already holds a text: one of its items begins with it, ignoring case (the
/// prefix search of a list box).
bool ListHolds(const std::vector<std::string>& items, std::string_view text);

}  // namespace kw
