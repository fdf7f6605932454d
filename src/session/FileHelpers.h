#pragma once
// Small path and file helpers shared by the engine and the cleaners.

#include <string>
#include <string_view>

namespace kw {

struct Session;

/// `BuildPath`: folder & "\" & name, without doubling a trailing backslash.
std::string BuildPath(std::string_view folder, std::string_view name);

/// `FileExists`: a file (not a folder) exists at the path, whatever its attributes.
bool FileExists(Session& ctx, std::string_view path);

/// Whether a folder exists (hidden and system folders included).
bool FolderExists(Session& ctx, std::string_view path);

}  // namespace kw
