#pragma once
// What the run control asks of every cleaner the composition root wired (`Context::cleaners`),
// apart from the runs themselves (ClearingRun.h).

namespace kw {

struct Context;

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
