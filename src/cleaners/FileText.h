#pragma once
// Texts of plug-in lines searched in other programs' files, which are handled as bytes, and the
// failures of reading and rewriting those files.

#include <string>
#include <string_view>

#include "platform/WinError.h"

namespace kw {

struct Session;

/// The bytes `text` (UTF-8) has in a file with these contents: its UTF-8 form in a file that is
/// UTF-8 (with a byte-order mark, or well-formed throughout), else its Windows-1252 form.
std::string InFileEncoding(std::string_view text, std::string_view fileBytes);

/// A file of another program that could not be read or rewritten, told once per run with its
/// path and the reason: the error-log line "Fehler bei <procedure> - <failure> <path>: <reason>"
/// and the error box, which an unattended run without a window writes to standard error.
void TellFileFailure(Session& ctx, std::string_view procedure, std::string_view failure,
                     std::string_view path, platform::WinError error);

}  // namespace kw
