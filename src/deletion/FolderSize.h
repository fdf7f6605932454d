#pragma once
// Measuring folders: bytes, file counts, emptiness.

#include <string_view>

namespace kw {

struct Session;

/// `GetFolderSize`: bytes of the files in the folder (with the flag: the whole tree); links are
/// measured as links and never followed.
double GetFolderSize(Session& ctx, std::string_view folder, bool withSubfolders);
/// `FolderHasEntries`: any entry other than "." and "..".
bool FolderHasEntries(Session& ctx, std::string_view folder);
/// `CountFiles`: files directly in the folder, leaving out `skipName` (case-insensitive).
double CountFiles(Session& ctx, std::string_view folder, std::string_view skipName);
/// `CountFilesRecursive`: adds the files of the whole tree to `counter`, leaving out files named
/// exactly `skipName` (case-sensitive).
void CountFilesRecursive(Session& ctx, std::string_view folder, std::string_view skipName,
                         double& counter);

}  // namespace kw
