#pragma once
// The file deletion engine: empties folders by filter, age and subfolder rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace kw {

struct Session;

/// What `DeleteFiles` empties; fields left out take nothing away (every file, this folder only).
struct DeleteRequest {
    std::string_view folder = "";
    std::int16_t fileAgeDays = 0;  ///< only files at least this many days old; 0: every age
    std::string_view filter = "";  ///< filter list (`FilterMatches`); "": every file
    bool withSubfolders = false;
    bool deleteEmptySubfolders = false;     ///< removes the subfolders it emptied
    bool deleteStartFolder = false;         ///< removes `folder` too when it ends up empty
    std::string_view excludedFolders = "";  ///< "|"-separated folders left as they are
    std::int32_t folderAgeDays = 0;         ///< only in folders at least this many days old
};

/// What a real run's `DeleteFiles` measures on its way, so that no walk of its own is needed.
struct DeletionTally {
    bool measureBefore = true;  ///< adds the bytes found to `bytesBefore` (a first pass)
    /// The bytes `GetFolderSize(folder, withSubfolders)` would have found before the call.
    double bytesBefore = 0;
    double bytesFreed = 0;  ///< of the files deleted
    /// Something was left, refused or logged that another pass would meet again; without it a
    /// second pass has nothing to do or say.
    bool leftSomething = false;
};

/// `DeleteFiles`: deletes (in preview: lists) the files of the folder that pass the filter and
/// the age limits; returns their number. Never follows a symbolic link, never deletes sockets,
/// FIFOs or devices, refuses protected system folders without an include filter. With a
/// `tally` it measures the bytes too.
double DeleteFiles(Session& ctx, const DeleteRequest& request, DeletionTally* tally = nullptr);

/// What `DeleteFiles` without filter and age limits, with its subfolders, would take from the
/// folder, counted without listing each file (for the previews of caches): the same guard of
/// protected folders, links as names of their own, sockets, FIFOs and devices left out.
double CountDeletableFiles(Session& ctx, std::string_view folder);

/// `FilterMatches`: whether a file name is taken by a filter list ("|"-separated; a ">"
/// anywhere makes it an exclusion list).
bool FilterMatches(std::string_view fileName, std::string_view filterList);

/// `NotInFolderList`: false when the path equals an element of the "|"-separated list
/// (case-insensitive, whole text).
bool NotInFolderList(std::string_view path, std::string_view folderList);

/// The protected-folder guard of every road that empties a folder (cleaners, plug-in lines, own
/// folders, dropped folders): false, with the error-log line (and in a preview the preview
/// line), when `folder` is protected (ProtectedFolders) and `filter` takes every name or is an
/// exclusion list. Decided on the folder the path leads to, never on its spelling. The log line
/// names `procedure`.
[[nodiscard]] bool PassesSystemFolderGuard(Session& ctx, std::string_view folder,
                                           std::string_view filter,
                                           std::string_view procedure = "DeleteFiles");

/// `GetFileDate`: last-write time as a local date-time, or the zero date 30.12.1899 00:00.
platform::LocalDateTime GetFileDate(Session& ctx, std::string_view path);
/// Calendar days from the date of `GetFileDate` to today.
std::int64_t AgeInDays(Session& ctx, std::string_view path);

}  // namespace kw
