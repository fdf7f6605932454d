#pragma once
// The message numbers whose text a language gives a control of the main window (captions of
// buttons, check boxes, panels and menu entries, tooltips of the blue asterisks).

#include <span>

#include "session/Language.h"

namespace kw {

struct ControlTarget {
    int number;
    ControlKey key;
};

/// Every control target, in the order of the window's controls.
std::span<const ControlTarget> ControlTargets();
/// The control a number's text goes to, or nullptr when no control takes it.
const ControlTarget* FindControlTarget(int number);

}  // namespace kw
