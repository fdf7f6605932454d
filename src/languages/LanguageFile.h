#pragma once
// The language file format: 8-bit text (Windows-1252, or UTF-8 after a byte-order mark), one
// entry per line as message number, "=", text.

#include <string>
#include <string_view>
#include <vector>

#include "session/Language.h"

namespace kw {

struct LanguageFileContents {
    std::vector<LanguageEntry> entries;  ///< in file order
    std::vector<std::string> errors;     ///< one "file:line: message" per skipped line
};

/// Reads a language file. Lines starting with ";" and lines of blanks are skipped. Every other
/// line is a number (blanks around it allowed), "=" and the text: everything after the first
/// "=" with every double quote removed, so 3=" Alles löschen " keeps its blanks. A line without
/// "=" or whose key is not a message number is skipped and reported, named by `fileName` and
/// its line number.
LanguageFileContents ParseLanguageFile(std::string_view bytes, std::string_view fileName);

}  // namespace kw
