/*
 * Measures folders by walking directory listings: bytes, file counts and whether a folder has
 * anything in it. Every walk starts with OpenListing, which refuses an empty path or a bare
 * backslash, and ForEachEntry skips "." and "..". As a result, a refused or unreadable folder adds
 * nothing. Totals are kept as doubles, and the recursion reaches child folders through paths built
 * with BuildPath.
 */
#include "deletion/FolderSize.h"

#include <memory>
#include <string>

#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

std::unique_ptr<platform::DirectoryListing> OpenListing(Session& ctx, std::string_view folder,
                                                        platform::FindDetail detail) {
    // An empty path or "\" never gets listed. The error code is dropped, so a failed listing
    // counts as an empty folder.
    if (folder.empty() || folder == "\\") return nullptr;
    platform::WinError error = platform::kErrorSuccess;
    return ctx.services.files.List(folder, detail, error);
}

// Calls visit(entry) for every entry but "." and ".."; an unreadable folder has none.
template <typename Visit>
void ForEachEntry(Session& ctx, std::string_view folder, platform::FindDetail detail, Visit visit) {
    auto listing = OpenListing(ctx, folder, detail);
    if (!listing) return;
    platform::FindData entry;
    while (listing->Next(entry))
        if (!entry.IsDotEntry()) visit(entry);
}

}  // namespace

double GetFolderSize(Session& ctx, std::string_view folder, bool withSubfolders) {
    double total = 0;
    // A subfolder is measured only when withSubfolders is set, and its total comes from the same
    // function with the flag still true.
    ForEachEntry(ctx, folder, platform::FindDetail::Sizes, [&](const platform::FindData& entry) {
        if (!entry.IsDirectory())
            total += static_cast<double>(entry.size);
        else if (withSubfolders)
            total += GetFolderSize(ctx, BuildPath(folder, entry.name), true);
    });
    return total;
}

bool FolderHasEntries(Session& ctx, std::string_view folder) {
    // Returns at the first real entry instead of walking the whole folder.
    auto listing = OpenListing(ctx, folder, platform::FindDetail::Names);
    if (!listing) return false;
    platform::FindData entry;
    while (listing->Next(entry))
        if (!entry.IsDotEntry()) return true;
    return false;
}

double CountFiles(Session& ctx, std::string_view folder, std::string_view skipName) {
    double count = 0;
    ForEachEntry(ctx, folder, platform::FindDetail::Names, [&](const platform::FindData& entry) {
        if (!entry.IsDirectory() && !EqualsIgnoreCase(entry.name, skipName)) ++count;
    });
    return count;
}

// Adds to the caller's counter instead of returning a count, so several calls can build one total;
// the caller sets the starting value.
void CountFilesRecursive(Session& ctx, std::string_view folder, std::string_view skipName,
                         double& counter) {
    ForEachEntry(ctx, folder, platform::FindDetail::Names, [&](const platform::FindData& entry) {
        // Every subfolder is descended into, with no flag to stop it.
        if (entry.IsDirectory())
            CountFilesRecursive(ctx, BuildPath(folder, entry.name), skipName, counter);
        else if (entry.name != skipName)
            ++counter;
    });
}

}  // namespace kw
