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

/// `DeleteFiles`: deletes (in preview: lists) the files of the folder that pass the filter and
/// the age limits; returns their number. Never follows a symbolic link, never deletes sockets,
/// FIFOs or devices, refuses protected system folders without an include filter.
double DeleteFiles(Session& ctx, const DeleteRequest& request);

/// `FilterMatches`: whether a file name is taken by a filter list ("|"-separated; a ">"
/// anywhere makes it an exclusion list).
bool FilterMatches(std::string_view fileName, std::string_view filterList);

/// `NotInFolderList`: false when the path equals an element of the "|"-separated list
/// (case-insensitive, whole text).
bool NotInFolderList(std::string_view path, std::string_view folderList);

/// Refuses a protected folder (`IsSystemFolder`) that `filter` would empty: without an include
/// filter ("*.*" and "*" count as none) or with an exclusion filter. Writes the error-log line
/// (and in a preview the entry) then; true when the folder may be worked on.
bool PassesSystemFolderGuard(Session& ctx, std::string_view folder, std::string_view filter);

/// `IsSystemFolder`: the Windows, system and a few special folders, and the Windows drive's root.
bool IsSystemFolder(Session& ctx, std::string_view folder);

/// `GetFileDate`: last-write time as a local date-time, or the zero date 30.12.1899 00:00.
platform::LocalDateTime GetFileDate(Session& ctx, std::string_view path);
/// Calendar days from the date of `GetFileDate` to today.
std::int64_t AgeInDays(Session& ctx, std::string_view path);

}  // namespace kw
