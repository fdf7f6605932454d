#pragma once
// The settings of section "Kehrwisch", in the registry or in the INI file.

#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

struct Session;

/// `GetConfig`: the value of a setting as text (a registry DWORD as its decimal text); "" when
/// it is missing, when the INI file is missing and `noCreate` is set, and after an error.
std::string GetConfig(Session& ctx, std::string_view section, std::string_view key,
                      bool noCreate = false);
/// `SetConfig`: 0 or the error number of a failed write. A text goes to the registry as REG_SZ
/// (an empty text deletes the value), an integer as REG_DWORD. A failed write is told here, in
/// the error log, so a caller that has nothing to add may leave the result unread.
long SetConfig(Session& ctx, std::string_view section, std::string_view key,
               std::string_view value);
long SetConfig(Session& ctx, std::string_view section, std::string_view key, std::int32_t value);

/// A setting read as a number: the integer value of its text (0 when it is none).
long GetConfigNumber(Session& ctx, std::string_view key);
/// The integer value of a stored text, as a setting is read as a number: leading blanks, a sign
/// and the digits that follow ("01" and " 1x" are 1, "" and "x" are 0).
long NumberOfText(std::string_view text);
/// A flag is on only when it reads as 1.
bool GetConfigFlag(Session& ctx, std::string_view key);

/// Where the INI file of the store is (computed anew each time; may create AppData\Kehrwisch).
std::string ConfigIniPath(Session& ctx);

inline constexpr std::string_view kSection = "Kehrwisch";

}  // namespace kw
