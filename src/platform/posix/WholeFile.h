#pragma once
// Whole-file reading and writing on host paths, for the program's own files and the text files
// it edits. A symbolic link at the path is followed (a user's linked prefs.js stays a link and
// its target is edited); only regular files are read or written.

#include <optional>
#include <string>
#include <string_view>

#include "platform/WinError.h"

namespace kw::platform {

std::optional<std::string> ReadWholeFile(const std::string& hostPath, WinError& error);

/// Replaces the file through a temporary file in the same folder that is flushed and renamed over
/// it, so that a crash leaves the old or the new contents. The new file keeps the old one's mode
/// and owner. A read-only file (no write bits) is refused as Windows refuses writing it.
[[nodiscard]] WinError ReplaceFileAtomically(const std::string& hostPath,
                                             std::string_view contents);

/// Appends, creating the file when it is missing.
[[nodiscard]] WinError AppendToFile(const std::string& hostPath, std::string_view contents);

}  // namespace kw::platform
