/*
 * Joins Windows paths and tells files from folders using the Stat call of the session's file
 * system.
 */
#include "session/FileHelpers.h"

#include "session/Session.h"

namespace kw {

std::string BuildPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder also gets the backslash, so ("", "a.log") gives "\a.log", while "C:\Logs\"
    // with "a.log" gives "C:\Logs\a.log".
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
    return path;
}

bool FileExists(Session& ctx, std::string_view path) {
    auto info = ctx.services.files.Stat(path);
    return info && !info->IsDirectory();
}

bool FolderExists(Session& ctx, std::string_view path) {
    auto info = ctx.services.files.Stat(path);
    return info && info->IsDirectory();
}

}  // namespace kw
