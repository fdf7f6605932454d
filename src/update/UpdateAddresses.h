#pragma once
// Where the update check asks and downloads: the update server of the setting "UpdateServer"
// (scheme, host and port, "http://127.0.0.1:8080" for example) with the fixed paths appended,
// and the maker's home page.

#include <string>
#include <string_view>

namespace kw {

struct Session;
struct UpdateWindowModel;

inline constexpr std::string_view kUpdateServerKey = "UpdateServer";
inline constexpr std::string_view kDefaultUpdateServer = "http://update.kehrwisch.example";
inline constexpr std::string_view kHomePage = "https://kehrwisch.example/";
/// The plug-in setup's name; a download of it does not end the program.
inline constexpr std::string_view kPlugInSetupName = "Setup_KehrwischPlugins";
inline constexpr std::string_view kPlugInFileName = "KehrwischPlugIns.ini";

/// The setting "UpdateServer" without a trailing "/", or the built-in server.
std::string UpdateServer(Session& ctx);

/// The version query: "/checkversion.php?prog=kw&build=" & the running build.
std::string VersionQueryAddress(Session& ctx);

/// The setup of "Update" button `index` (0 final, 1 beta, 2 plug-in file) on the server. The
/// suffix keeps letters, digits, ".", "-" and "_" only (blanks go, since a setup name never holds
/// one; the rest so that the file's name cannot lead out of the temp folder).
std::string DownloadAddress(Session& ctx, const UpdateWindowModel& model, int index);

/// The change log, "&lang=en" appended when the language is not German.
std::string ChangelogAddress(Session& ctx);
/// The home page, "?lang=en" appended when the language is not German.
std::string HomepageAddress(const Session& ctx);

/// The shipped plug-in file in the data folder.
std::string PlugInFilePath(const Session& ctx);

}  // namespace kw
