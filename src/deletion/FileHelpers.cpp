/*
 * Joins paths and checks whether they exist through the session's file service; a failed stat
 * counts as absent.
 */
#include "deletion/FileHelpers.h"

#include "run/Context.h"

namespace kw {

std::string BuildPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // Both "C:\x\" and "C:\x" joined with "a" give "C:\x\a"; an empty folder gives "\a".
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
    return path;
}

bool FileExists(Context& ctx, std::string_view path) {
    auto info = ctx.services.files.Stat(path);
    return info && !info->IsDirectory();
}

bool FolderExists(Context& ctx, std::string_view path) {
    auto info = ctx.services.files.Stat(path);
    return info && info->IsDirectory();
}

}  // namespace kw
