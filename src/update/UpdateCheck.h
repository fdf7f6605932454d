#pragma once
// The update check: asks the update server which versions and plug-in file are current and
// fills the update window's model with what it finds.

#include "platform/Network.h"

namespace kw {

struct Session;
struct UpdateState;
struct UpdateWindowModel;

/// Loading the update window: the running version, the shipped plug-in file's build, then
/// `check_update` with Status 0.
void LoadUpdateWindow(Session& ctx, platform::Network* network, UpdateWindowModel& model);

/// `check_update`: runs the version query over `network` (none: no reply) and fills the model.
/// Status 1 reports a newer final version, 2 a newer final or beta version; the result is whether
/// one exists (always false for any other Status). Beeps when it is true.
bool check_update(Session& ctx, platform::Network* network, UpdateWindowModel& model, int Status);

/// The check at start-up with the level `AutoUpdate` - 1, when the update server answers at
/// all (however fast). Fills `update.window`. 1 when the update window is to be shown over
/// the main window; without a display nobody could see it, so the newer version goes to
/// standard error and the error log instead, and the answer is 0 (the run takes place).
int CheckForUpdateAtStart(Session& ctx, UpdateState& update, int level);

}  // namespace kw
