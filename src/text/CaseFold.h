#pragma once
// Windows compares file names without regard to case; hosts compare bytes. This folds UTF-8
// names to one case so that the two can be matched.

#include <string>
#include <string_view>

namespace kw {

/// Upper-cases ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters; other characters and
/// broken UTF-8 bytes stay as they are. The result has the same length in bytes.
std::string FoldCase(std::string_view utf8);

/// Equality of two names in the sense of FoldCase.
bool EqualsFolded(std::string_view a, std::string_view b);

}  // namespace kw
