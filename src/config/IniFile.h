#pragma once
// Reading and writing single values of INI files (plug-in files, other programs' settings, the
// configuration store). Section and key names are compared without regard to case; the path is
// a Windows path used as given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// `ReadIniValue`: the value of the first matching key in the first matching section, blanks
/// trimmed and one pair of enclosing quotes removed, at most 254 characters; "" when the file,
/// section or key is missing.
std::string ReadIniValue(Session& ctx, std::string_view path, std::string_view section,
                         std::string_view key);

/// `ReadIniValue` of a file's bytes already at hand.
std::string IniTextValue(std::string_view bytes, std::string_view section, std::string_view key);

/// The value of a "key=value" line as `ReadIniValue` gives it, when its key is `key` (any case);
/// nothing for a line of another key or without "=".
std::optional<std::string> IniLineValue(std::string_view line, std::string_view key);

/// `WriteIniValue`: writes or replaces the key in the section, creating file and section; a
/// failure has its error-log line.
void WriteIniValue(Session& ctx, std::string_view path, std::string_view section,
                   std::string_view key, std::string_view value);

/// `ReadIniSection`: the non-empty lines of the section in file order, trimmed, each as stored
/// (normally key=value), within 32,767 characters: a section read never takes more, whatever
/// the file holds.
std::vector<std::string> ReadIniSection(Session& ctx, std::string_view path,
                                        std::string_view section);

/// The names of the file's sections in file order, each once (the first spelling), as
/// `GetPrivateProfileSectionNames` gives them; none when the file is missing.
std::vector<std::string> ReadIniSectionNames(Session& ctx, std::string_view path);

/// `INISetValue`: replaces the key's line in the section or adds it at the section's end
/// (before the next section header), creating section and file. An empty section is
/// "DEFAULT"; an empty key writes nothing. Every other line is kept byte for byte and the file
/// is replaced atomically. 0, or the error number (also written to the error log).
[[nodiscard]] long INISetValue(Session& ctx, std::string_view path, std::string_view section,
                               std::string_view key, std::string_view value);

/// `INISetValue` that never replaces: adds the line at the section's end even when the key is
/// there already, as rewriting a section with one more entry does (Wininit.ini's [Rename]
/// holds one "NUL=" line per file).
[[nodiscard]] long INIAddValue(Session& ctx, std::string_view path, std::string_view section,
                               std::string_view key, std::string_view value);

}  // namespace kw
