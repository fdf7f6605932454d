#pragma once
// The list of cleaning categories beside the panels: its entries, their colours, selecting an
// entry and the double-click that ticks or unticks a whole category.

#include "run/ClearingModel.h"

namespace kw {

struct Context;

/// `FillListbox`: on the first load builds the entries (a category per array, then one per
/// plug-in group, without "gewählte PlugIns" when only grouped plug-ins exist); otherwise
/// renews their texts. Renews all colours either way and keeps the selection.
void FillListbox(Context& ctx, bool firstLoad);

/// `GetCategoryColor`: red when every counted box of the category is ticked, blue when some
/// are, the window-text colour when none is (or the category counts no box).
ListColour GetCategoryColor(Context& ctx, int category);

/// The category shown at a list position, or 0 when there is no such position.
int CategoryAtPosition(const ClearingModel& model, int position);

/// A click on a list entry: shows that category's panel.
void SelectCategoryPosition(Context& ctx, int position);

/// `ToggleCategory`: the double-click on a list entry ticks or unticks its whole category and
/// says so in the report box.
void ToggleCategory(Context& ctx, int position);

}  // namespace kw
