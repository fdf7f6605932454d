#pragma once
// The plug-in boxes of the main window: the activated plug-ins without a group in the category
// "gewählte PlugIns", those with a group in one category per group.

#include <string>

#include "session/ActionTable.h"

namespace kw {

struct Context;

/// The array of the plug-ins' boxes, and the category of the ungrouped ones; the categories of
/// the groups follow it.
BoxArray PlugInArray(const Context& ctx);
int PlugInCategory(const Context& ctx);

/// `SetPlugInsCheckBoxes`: rebuilds the ungrouped plug-in boxes and the grouped list from the
/// setting `PlugIns` (the stored one, or with `fromMemory` the value "Aktivieren" left). Box 1
/// always exists: the first ungrouped plug-in (marker "aktiv"), or a hidden placeholder.
void SetPlugInsCheckBoxes(Context& ctx, bool fromMemory);

/// `SetGroupPlugInsCheckBoxes`: the boxes of the grouped plug-ins, after the ungrouped ones, and
/// the names of their categories (10, 11, ...).
void SetGroupPlugInsCheckBoxes(Context& ctx);

/// "Aktivieren" of the list window: keeps the new setting in memory (the options saver stores
/// it), rebuilds the plug-in boxes and the category list, and shows the first group when the
/// plug-in category was shown and has no box left.
void ApplyPlugInChoice(Context& ctx, const std::string& setting);

}  // namespace kw
