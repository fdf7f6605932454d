#pragma once
// What the user does with the check boxes: single clicks, "Alles löschen", select all and
// none, hiding the whole choice. The window calls these after the user acted; the start-up and
// the command line use them too.

#include "session/ActionTable.h"

namespace kw {

struct Context;

/// Sets a box the way the window does: when the value changes, the box's click handler runs.
void SetTick(Context& ctx, BoxArray array, int index, bool ticked);
/// The click handler of an action box, after its tick changed.
void OnActionBoxClick(Context& ctx, BoxArray array, int index);

/// `SetAllCheckBoxes`: ticks or unticks every available box (a hidden win(3) too); ie(6)
/// takes the index.dat option with it.
void SetAllCheckBoxes(Context& ctx, bool ticked);
/// `EnableAllCheckBoxes`: enables or greys every available box.
void EnableAllCheckBoxes(Context& ctx, bool enabled);
/// "Alle auswählen" and "Auswahl aufheben".
void SelectAll(Context& ctx);
void SelectNone(Context& ctx);

/// Sets "Alles löschen" and runs its click handler when the value changes.
void SetClearAll(Context& ctx, bool ticked);
/// The click handler of "Alles löschen", after its tick changed.
void OnClearAllClick(Context& ctx);

/// `ClearStatePictures`: removes every done mark.
void ClearStatePictures(Context& ctx);

/// `SetDisableClearOptions`: hides (on) or shows the whole choice, confirming in the report
/// box when `message` is set.
void SetDisableClearOptions(Context& ctx, bool on, bool message);

}  // namespace kw
