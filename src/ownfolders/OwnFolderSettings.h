#pragma once
// The settings of the own folders as whole operations: the paths ("Own1" ... "Own4", "NextOwn"),
// their filter lists ("OwnFilter"), switches ("OwnSubFolder") and the ticks of the further ones
// ("NextOwnOptions"), each changed so that every element stays with its folder.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

struct Session;

/// Own folders 1 to 4 have fixed boxes; further folders are numbered from 5 on.
inline constexpr int kFixedOwnFolderCount = 4;

struct OwnFolder {
    int number = 0;
    std::string path;
};

/// The own folders that have a path: 1 to 4, then the further ones.
std::vector<OwnFolder> ReadOwnFolders(Session& ctx);
/// 4 plus the number of further own folders: the number of own check boxes.
int OwnFolderCount(Session& ctx);

/// The stored form of a chosen folder: its first character upper-cased ("c:\x" -> "C:\x").
std::string OwnFolderPath(std::string_view path);

/// Own folder n (1 to 4) gets `path`: "Own" & n and its switches.
void StoreOwnFolder(Session& ctx, int n, std::string_view path);
/// A further own folder: appended to "NextOwn" with an empty filter list and both switches on.
void StoreFurtherOwnFolder(Session& ctx, std::string_view path);
/// "Ordner ändern": another path for the existing own folder n, all else stays.
void StoreChangedOwnFolder(Session& ctx, int n, std::string_view path);
/// Removes the own folders `removed` (each by its number before the removal): folders 1 to 4
/// lose path and filters and keep their place; further folders leave every list, so the later
/// ones move up with their filters, switches and ticks.
void StoreOwnFolderRemoval(Session& ctx, const std::set<int>& removed);

/// The value of "OwnSubFolder".
std::string OwnSubFolderValue(Session& ctx);
void StoreOwnSubFolder(Session& ctx, std::string_view value);

/// Whether "OwnFilter" holds anything besides "|" (the main window's blue asterisk).
bool AnyOwnFilter(Session& ctx);

}  // namespace kw
