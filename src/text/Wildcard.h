#pragma once

#include <string_view>

namespace kw {

/// Pattern matching as the program's filters use it, character by character and case-sensitive
/// (callers upper-case both sides where case must not count): "*" any run of characters,
/// "?" one character, "#" one digit, "[abc]" / "[a-z]" one listed character, "[!abc]" one
/// character not listed; every other character matches itself. Works on UTF-8 code points.
bool WildcardMatch(std::string_view text, std::string_view pattern);

}  // namespace kw
