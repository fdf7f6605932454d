#pragma once
// The run control's state: the session that every layer below works with, plus what only the
// run control and the window use (the clearing model, the menu switches, the start state, the
// window placement, the power control, the cleaners, the update check's state and the other
// subsystems' entry points). One Context lives for the whole process; the window observes parts
// of it, an unattended run uses it without any window.

#include <vector>

#include "cleaners/Cleaner.h"
#include "platform/DesktopEntries.h"
#include "platform/PowerControl.h"
#include "run/ClearingModel.h"
#include "run/Dispatch.h"
#include "run/MenuSwitches.h"
#include "run/ProgramLaunch.h"
#include "run/StartState.h"
#include "session/ActionTable.h"
#include "session/Session.h"
#include "update/UpdateState.h"

namespace kw {

struct Context : Session {
    explicit Context(Services s) : Session(s) {}

    ActionTable actionTable;  ///< the cleaners' arrays, registered at start-up
    ClearingModel actions;    ///< the check boxes of the clearing actions and their categories
    MenuSwitches menu;
    WindowPlacement placement;
    StartState start;
    platform::PowerControl* power = nullptr;  ///< switches the computer off; none in tests
    /// Wired by the composition root (the wiring function); their categories follow this order.
    std::vector<Cleaner*> cleaners;
    UpdateState update;                       ///< its services wired by the composition root
    const Dispatch* dispatch = &kNoDispatch;  ///< the other subsystems' entry points
    ProgramLaunch launch;                     ///< what a shortcut starts
    platform::DesktopEntries* desktopEntries = nullptr;  ///< none: shortcuts are plain files
};

}  // namespace kw
