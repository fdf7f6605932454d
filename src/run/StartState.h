#pragma once
// What the start-up decides once and the exit step reads again.

#include <optional>
#include <string>

#include "run/CodeChoice.h"
#include "session/ProgramVersion.h"

namespace kw {

struct StartState {
    bool shiftHeld = false;          ///< SHIFT was held while the program started
    std::string optionsFingerprint;  ///< the stored options as `ReadOptions` saw them
    std::optional<bool> dragAnswer;  ///< `DragMsg`: the answer to the dropped-items question
    bool newerVersionFound = false;  ///< the update check found one: show the update window
    std::string caption;             ///< the main window's caption
    CodeChoice codes;                ///< the chosen-action tables of an unattended run
};

}  // namespace kw
