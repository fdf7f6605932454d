#pragma once
// What the run control asks of every cleaner the composition root wired (`Context::cleaners`),
// apart from the runs themselves (ClearingRun.h).

#include <string_view>

#include "session/ActionTable.h"

namespace kw {

struct Context;
class Cleaner;

/// The id of the array a declaration registered; one without boxes when it was not registered.
BoxArray ArrayOf(const Context& ctx, const BoxArrayDeclaration& declaration);

/// The wired cleaner whose array has this name (the name of its controls, `BoxArrayDeclaration::
/// name`), or nullptr: the window reaches a cleaner's menu windows by it.
const Cleaner* CleanerNamed(const Context& ctx, std::string_view arrayName);

/// The wired cleaner of an array, or nullptr.
const Cleaner* CleanerOf(const Context& ctx, BoxArray array);

/// Registers the array of every wired cleaner in the action table, in the order of the list
/// (start-up, before the boxes are made).
void RegisterCleaners(Context& ctx);

/// Each cleaner marks which of its boxes can run on this system (start-up, once the boxes
/// exist).
void DecideAvailability(Context& ctx);

/// Each cleaner moves the settings of an older version into their present form (start-up, before
/// the store is chosen).
void MigrateCleanerSettings(Context& ctx);

/// Each cleaner prepares what it needs at start-up, once the settings and switches are read.
void PrepareCleaners(Context& ctx);

/// Whether every cleaner lets "Alles löschen" be ticked; the first that does not has told the
/// user why.
bool CleanersAllowClearAll(Context& ctx);

}  // namespace kw
