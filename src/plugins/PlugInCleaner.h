#pragma once
// The plug-ins as a cleaner on the seam: each box of the plug-in array runs the plug-in its
// caption names.

#include <functional>

#include "cleaners/Cleaner.h"
#include "plugins/PlugInCategory.h"

namespace kw {

class PlugInCleaner : public Cleaner {
  public:
    /// `switchShutDownOn` is what a SHUTDOWN line does: the run control's option "nach Löschen
    /// Herunterfahren".
    explicit PlugInCleaner(std::function<void()> switchShutDownOn)
        : switchShutDownOn_(std::move(switchShutDownOn)) {}

    const BoxArrayDeclaration& Boxes() const override { return kPlugInBoxes; }
    /// The boxes are made available as they are made, from the plug-ins found in the files.
    void DecideAvailability(Session&, std::span<ActionBox>) override {}
    /// `Clear_PlugIn` for each chosen box, in index order.
    void Run(Session& session, const Selection& selection) override;

  private:
    std::function<void()> switchShutDownOn_;
};

}  // namespace kw
