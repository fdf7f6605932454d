#pragma once
// The plug-in commands that delete files and folders: FILE and SEARCHDIR. Both take the prepared
// line, key included, and hand back the bytes they freed.

#include <cstdint>
#include <string_view>

namespace kw {

struct Session;

/// `DeletePlugInFile`: "FILE=folder|filter|subfolder option|excluded folders" empties the
/// folder by the filter (elements separated by ":"); "FILE=path of a file" deletes that file
/// alone. Adds the freed bytes to the run's total and hands them back in `freed`. Returns the
/// number of files deleted (in a preview: listed).
double DeletePlugInFile(Session& ctx, std::string_view line, double& freed, std::string_view name,
                        std::int16_t fileAgeDays, std::int32_t folderAgeDays);

/// `IsValidFilter`: a "|"-separated filter list is valid unless it mixes include and exclusion
/// (">") elements.
bool IsValidFilter(std::string_view filter);

/// `DeletePlugInSearchDir`: "SEARCHDIR=start folder|folder name or pattern|subfolder option"
/// empties every folder below the start folder whose name matches (any case), without searching
/// inside the folders it emptied. Adds the bytes freed to `freed`.
double DeletePlugInSearchDir(Session& ctx, std::string_view line, double& freed);

}  // namespace kw
