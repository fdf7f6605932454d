#pragma once
// What the action codes of the command line chose for an unattended run.

#include <set>
#include <utility>

#include "session/ActionTable.h"

namespace kw {

/// The chosen-action tables of an unattended run.
struct CodeChoice {
    std::set<std::pair<BoxArray, int>> chosen;  ///< own box 5 stands for NOWN
    bool anyCode = false;
    bool plugIns = false;  ///< "/PLI"
    bool all = false;      ///< "/ALL"
    bool hidden = false;   ///< "/HIDDEN": the saved choice and the ticked plug-ins

    bool Chosen(BoxArray array, int index) const { return chosen.count({array, index}) > 0; }
    /// An unattended run is made.
    bool RunRequested() const { return anyCode || plugIns || all || hidden; }
};

}  // namespace kw
