#pragma once
// The entry points of the subsystems that are not cleaners on the seam (own folders, plug-ins,
// the update check) where the start-up, the options and the dropped-item run need them. An entry
// stays empty until its subsystem exists; run control then skips it without a word or takes the
// answer that changes nothing.

#include <cstdint>
#include <string_view>

namespace kw {

struct Context;

struct Dispatch {
    /// Gives own(1..4) their folders and creates own(5...) (`SetOwnCheckBoxes`).
    void (*createOwnFolderBoxes)(Context&) = nullptr;
    /// Whether the update server offers a newer version (1) at the level 1 or 2.
    int (*checkForUpdate)(Context&, int level) = nullptr;
    /// Starts the downloaded update at exit.
    void (*startUpdate)(Context&) = nullptr;
};

/// No subsystem wired.
inline const Dispatch kNoDispatch{};

}  // namespace kw
