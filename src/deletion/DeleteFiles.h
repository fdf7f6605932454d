#pragma once
// The file deletion engine: empties folders by filter, age and subfolder rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace kw {

struct Session;

/// `DeleteFiles`: deletes (in preview: lists) the files of `folder` that pass the filter and the
/// age limits; returns their number. Never follows a symbolic link, never deletes sockets,
/// FIFOs or devices, refuses protected system folders without an include filter.
double DeleteFiles(Session& ctx, std::string_view folder, std::int16_t fileAgeDays,
                   std::string_view filter, bool withSubfolders, bool deleteEmptySubfolders,
                   bool deleteStartFolder, std::string_view excludedFolders,
                   std::int32_t folderAgeDays);

/// `FilterMatches`: whether a file name is taken by a filter list ("|"-separated; a ">"
/// anywhere makes it an exclusion list).
bool FilterMatches(std::string_view fileName, std::string_view filterList);

/// `NotInFolderList`: false when the path equals an element of the "|"-separated list
/// (case-insensitive, whole text).
bool NotInFolderList(std::string_view path, std::string_view folderList);

/// `IsSystemFolder`: the Windows, system and a few special folders, and the Windows drive's root.
bool IsSystemFolder(Session& ctx, std::string_view folder);

/// `GetFileDate`: last-write time as a local date-time, or the zero date 30.12.1899 00:00.
platform::LocalDateTime GetFileDate(Session& ctx, std::string_view path);

}  // namespace kw
