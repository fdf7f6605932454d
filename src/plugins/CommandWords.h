#pragma once
// The parameters of a program to start, split into its arguments.

#include <string>
#include <string_view>
#include <vector>

namespace kw {

/// Splits a parameter text into words as a shell splits them, without any expansion ("$HOME",
/// "*" and "~" stay as written): blanks and tabs separate words; single and double quotes group
/// blanks into a word and are removed; quoted and unquoted parts next to each other form one
/// word; "" is an empty word. A backslash is an ordinary character, as in the Windows paths the
/// parameters hold. An unclosed quote runs to the end of the text.
std::vector<std::string> SplitCommandWords(std::string_view text);

}  // namespace kw
