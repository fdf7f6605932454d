#pragma once
// Special folders, path variables and facts about the system.

#include <string>
#include <string_view>

namespace kw {

struct Session;

/// `GetSpecialFolder`: "Cookies", "Cache", "History", "AppData", "LocalAppData", ... or a text
/// holding "$ENVIRON:name$". "" when it cannot be found (logged as Info).
std::string GetSpecialFolder(Session& ctx, std::string_view name);
/// The same lookup without the log line, for checks that run once per folder visited (a
/// prefix without "Local Settings" would otherwise get one line per folder).
std::string LookUpSpecialFolder(Session& ctx, std::string_view name);
/// A folder of the host named by an environment variable ("HOME", "XDG_CONFIG_HOME"), as a
/// Windows path; when the variable is unset or not absolute, `homeDefault` below the home
/// folder ("" for none). "" when it cannot be found.
std::string GetHostFolder(Session& ctx, std::string_view variable, std::string_view homeDefault);
/// `ReplacePathVariables`: replaces one kind of path variable; `error` is set when a variable
/// was found whose value is empty.
std::string ReplacePathVariables(Session& ctx, std::string_view text, bool& error);
/// `ReplaceWindir`: kind "Windows", "System" or "UserTemp".
std::string ReplaceWindir(Session& ctx, std::string_view text, bool& error, std::string_view kind);

std::string GetWindowsDir(Session& ctx);
std::string GetSystemDir(Session& ctx);
/// With its trailing backslash.
std::string GetTempDir(Session& ctx);
/// The machine-wide temp folder, or "".
std::string GetSystemTempFolder(Session& ctx);
/// "Win9x", "WinNT3.51", "WinNT4.0", "Win2000", "XP", "Vista", "" or "Failed".
std::string GetWindowsVersionName(Session& ctx);
/// "6.0" style, or "keine VersionsInfo".
std::string GetShellVersion(Session& ctx);
bool IsRecycleBinSupported(Session& ctx);
/// "6.0.2900" style, or "Keine Information".
std::string GetFileVersionText(Session& ctx, std::string_view library);
/// The primary language number of the user's locale as decimal text ("7" German).
std::string GetUserLanguageId(Session& ctx);
/// `Get_Folder`: the folder chooser; "" when cancelled.
std::string Get_Folder(Session& ctx, std::string_view startFolder, std::string_view title);

}  // namespace kw
