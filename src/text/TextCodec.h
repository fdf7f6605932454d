#pragma once
// The program's own 8-bit files (INI, logs, language and plug-in files) are Windows-1252 text
// unless they start with a UTF-8 byte-order mark; inside, everything is UTF-8.

#include <string>
#include <string_view>

namespace kw {

std::string Cp1252ToUtf8(std::string_view bytes);
/// Characters without a Windows-1252 form become "?".
std::string Utf8ToCp1252(std::string_view utf8);
/// Decodes a whole file of the program's own: UTF-8 after a BOM (dropped), else Windows-1252.
std::string DecodeEightBitFile(std::string_view bytes);

/// Upper-cases ASCII and the Latin-1 letters (ä -> Ä), as the filters compare names.
std::string UpperCase(std::string_view utf8);
/// Case-insensitive equality in the sense of UpperCase.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace kw
