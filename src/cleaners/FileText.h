#pragma once
// Texts of plug-in lines searched in other programs' files, which are handled as bytes.

#include <string>
#include <string_view>

namespace kw {

/// The bytes `text` (UTF-8) has in a file with these contents: its UTF-8 form in a file that is
/// UTF-8 (with a byte-order mark, or well-formed throughout), else its Windows-1252 form.
std::string InFileEncoding(std::string_view text, std::string_view fileBytes);

/// ASCII letters in lower case, every other byte as it is: positions stay the same.
std::string AsciiLowerCase(std::string_view bytes);

}  // namespace kw
