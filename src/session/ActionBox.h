#pragma once
// One check box of a clearing action, as the window shows it and a run reads it.

#include <string>

namespace kw {

struct ActionBox {
    int index = 0;           ///< index in its array, from 1
    int category = 0;        ///< the panel it sits in (grouped plug-ins: 10, 11, ...)
    int captionMessage = 0;  ///< the caption follows this message; 0: `caption` is set directly
    std::string caption;
    std::string tooltip;  ///< for own folders: the full path the action empties
    bool ticked = false;
    bool enabled = true;
    bool visible = true;
    /// The action can run here; its owner decides. Runs, select all, the category colours and
    /// the double-click on a category take only available boxes.
    bool available = true;
    /// "Alles löschen" takes the box when it is available.
    bool inClearAll = true;
    /// Shown in blue: an own folder with filters.
    bool highlighted = false;

    /// Makes the action available or not; the window enables its box with it.
    void SetAvailable(bool on) {
        available = on;
        enabled = on;
    }
};

}  // namespace kw
