/*
 * Reads and rewrites the own-folder settings. Folders 1 to 4 live in separate values, and further
 * folders live in one list numbered from 5. Beside them run a filter list, a switch string and a
 * ticks value, all by position. Each store keeps these aligned, so adding, changing or removing a
 * folder also appends, keeps or cuts the matching entries. The switch string is rewritten only
 * when it already holds a value.
 */
#include "ownfolders/OwnFolderSettings.h"

#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "ownfolders/OwnFlags.h"
#include "session/Session.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr std::string_view kSubFolderKey = "OwnSubFolder";
constexpr std::string_view kTicksKey = "NextOwnOptions";

}  // namespace

std::vector<OwnFolder> ReadOwnFolders(Session& ctx) {
    std::vector<OwnFolder> folders;
    for (int n = 1; n <= kFixedOwnFolderCount; ++n)
        if (std::string path = RegValueGetOwn(ctx, n); !path.empty())
            folders.push_back({n, std::move(path)});
    int n = kFixedOwnFolderCount;
    // Further paths are taken even when empty, so numbers match list positions: the second entry
    // is folder 6.
    for (std::string& path : RegValueGetNextOwnList(ctx)) folders.push_back({++n, std::move(path)});
    return folders;
}

int OwnFolderCount(Session& ctx) {
    // The four fixed folders count whether or not they have a path.
    return kFixedOwnFolderCount + static_cast<int>(RegValueGetNextOwnList(ctx).size());
}

std::string OwnFolderPath(std::string_view path) {
    if (path.empty()) return "";
    // Skips the continuation bytes (10xxxxxx) so that UpperCase gets the whole first character;
    // for "äb" the length is 2.
    std::size_t length = 1;
    while (length < path.size() && (static_cast<unsigned char>(path[length]) & 0xC0) == 0x80)
        ++length;
    return UpperCase(path.substr(0, length)) + std::string(path.substr(length));
}

void StoreOwnFolder(Session& ctx, int n, std::string_view path) {
    RegValueSetOwn(ctx, n, path);
    const std::string flags = OwnSubFolderValue(ctx);
    if (!flags.empty()) StoreOwnSubFolder(ctx, FlagsAfterSet(flags, n, OwnFolderCount(ctx)));
}

void StoreFurtherOwnFolder(Session& ctx, std::string_view path) {
    // Taken before the append: with two further folders the new one is 4 + 2 + 1 = 7.
    const int n = OwnFolderCount(ctx) + 1;
    std::vector<std::string> paths = RegValueGetNextOwnList(ctx);
    paths.emplace_back(path);
    RegValueSetNextOwnList(ctx, paths);
    const std::string filters = GetConfig(ctx, kSection, "OwnFilter");
    // Gives the new folder an empty filter slot, but only when a filter list exists.
    if (!filters.empty()) SetConfig(ctx, kSection, "OwnFilter", filters + "||");
    const std::string flags = OwnSubFolderValue(ctx);
    if (!flags.empty()) StoreOwnSubFolder(ctx, FlagsAfterAdd(flags, n));
}

void StoreChangedOwnFolder(Session& ctx, int n, std::string_view path) {
    if (n <= kFixedOwnFolderCount) {
        RegValueSetOwn(ctx, n, path);
        return;
    }
    std::vector<std::string> paths = RegValueGetNextOwnList(ctx);
    // Further folder 5 is list index 0; a number past the end changes nothing.
    const auto at = static_cast<std::size_t>(n - kFixedOwnFolderCount - 1);
    if (at >= paths.size()) return;
    paths[at] = path;
    RegValueSetNextOwnList(ctx, paths);
}

void StoreOwnFolderRemoval(Session& ctx, const std::set<int>& removed) {
    std::set<int> further;
    for (int n : removed)
        if (n <= kFixedOwnFolderCount)
            RegValueSetOwn(ctx, n, "");
        else
            further.insert(n);

    std::vector<std::string> filters;
    const std::vector<std::string> oldFilters = RegValueGetOwnFilterList(ctx);
    // Filter entries are indexed from folder 1. Removed further folders are dropped so later ones
    // move up, while removed fixed folders keep an empty slot.
    for (std::size_t i = 0; i < oldFilters.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (further.contains(n)) continue;
        filters.push_back(removed.contains(n) ? "" : oldFilters[i]);
    }
    RegValueSetOwnFilterList(ctx, filters);
    // With no further folder removed, numbering is unchanged, so switches, paths and ticks stay as
    // they are.
    if (further.empty()) return;

    const std::string flags = OwnSubFolderValue(ctx);
    if (!flags.empty()) StoreOwnSubFolder(ctx, FlagsAfterRemoval(flags, further));
    std::vector<std::string> paths;
    const std::vector<std::string> oldPaths = RegValueGetNextOwnList(ctx);
    // List index i is folder 5 + i.
    for (std::size_t i = 0; i < oldPaths.size(); ++i)
        if (!further.contains(kFixedOwnFolderCount + 1 + static_cast<int>(i)))
            paths.push_back(oldPaths[i]);
    RegValueSetNextOwnList(ctx, paths);
    // The ticks are cut at the same numbers, counted from folder 5.
    SetConfig(
        ctx, kSection, kTicksKey,
        WithoutPositions(GetConfig(ctx, kSection, kTicksKey), further, kFixedOwnFolderCount + 1));
}

std::string OwnSubFolderValue(Session& ctx) { return GetConfig(ctx, kSection, kSubFolderKey); }

void StoreOwnSubFolder(Session& ctx, std::string_view value) {
    SetConfig(ctx, kSection, kSubFolderKey, value);
}

bool AnyOwnFilter(Session& ctx) {
    // "||||" counts as no filter; any other character makes it true.
    return GetConfig(ctx, kSection, "OwnFilter").find_first_not_of('|') != std::string::npos;
}

}  // namespace kw
