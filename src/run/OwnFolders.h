#pragma once
// The own folders in the main window: their boxes, setting, changing, removing and opening
// folders. The settings change through the own-folder subsystem; here the boxes follow.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "session/ActionTable.h"

namespace kw {

struct Context;

/// The array of the own folders' boxes.
BoxArray OwnFolderArray(const Context& ctx);

/// `SetOwnCheckBoxes`: own(1..4) get their stored folders; own(5...) are made anew from
/// "NextOwn", ticked as "NextOwnOptions" says; then `ViewFilter`.
void SetOwnCheckBoxes(Context& ctx);

/// `ViewFilter`: the blue asterisk when any own folder has filters, blue boxes for those that
/// have.
void ViewFilter(Context& ctx);

/// `AddOwnFolder`: fills the first own folder 1 to 4 without a path, else adds a further one;
/// an empty `path` asks for the folder. Asks for confirmation.
void AddOwnFolder(Context& ctx, std::string_view path);

/// `SetOwnFolder`: asks for own folder n's folder (starting at its present one, or taking
/// `path` when it has none), confirms and stores it.
void SetOwnFolder(Context& ctx, int n, std::string_view path);

/// "Ordner ändern": another folder for own folder n; false when nothing changed.
bool ChangeOwnFolder(Context& ctx, int n);

/// `DeleteOwn` of the list window: removes the own folders `removed` (numbers before the
/// removal) with their filters, switches and ticks.
void RemoveOwnFolders(Context& ctx, const std::set<int>& removed);

/// "Ordner öffnen": the folder of own box n in the desktop's file manager.
void OpenOwnFolder(Context& ctx, int n);

/// Folders dropped on the own-folder frame: each folder through `AddOwnFolder`, files ignored.
void AddDroppedOwnFolders(Context& ctx, const std::vector<std::string>& paths);

}  // namespace kw
