#pragma once
// What the start-up decides once and the exit step reads again.

#include <optional>
#include <string>
#include <string_view>

#include "run/CodeChoice.h"

namespace kw {

/// The program's version as the caption, the logs and the update check show it.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 6;
inline constexpr int kVersionRevision = 1;
inline constexpr const char* kVersionSuffix = " Beta 6";
inline constexpr const char* kBuildNumber = "1048";

/// The running version as the About and update windows show it: "1.6.1 Beta 6  (Build: 1048)",
/// or "1.6.1 Final  (Build: 1048)" without a suffix.
inline std::string RunningVersionText(std::string_view suffix) {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision) + std::string(suffix.empty() ? " Final" : suffix) +
           "  (Build: " + kBuildNumber + ")";
}

struct StartState {
    bool shiftHeld = false;          ///< SHIFT was held while the program started
    std::string optionsFingerprint;  ///< the stored options as `ReadOptions` saw them
    std::optional<bool> dragAnswer;  ///< `DragMsg`: the answer to the dropped-items question
    bool updatePending = false;      ///< `Update`: start `updateFile` at exit
    std::string updateFile;          ///< `UpdateFile`
    std::string updateParameter;     ///< `UpdateParameter`
    bool newerVersionFound = false;  ///< the update check found one: show the update window
    std::string caption;             ///< the main window's caption
    CodeChoice codes;                ///< the chosen-action tables of an unattended run
};

}  // namespace kw
