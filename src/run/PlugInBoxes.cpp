/*
 * Builds the plug-in boxes from the "PlugIns" choice in two steps: SetPlugInsCheckBoxes makes the
 * ungrouped boxes in the plug-in category and keeps the grouped plug-ins aside, then
 * SetGroupPlugInsCheckBoxes appends their boxes, one category per group after the plug-in
 * category. The second step reads groupedPlugIns and plugInsActive, so it needs the first to have
 * run. ApplyPlugInChoice runs both and refreshes the category list.
 */
#include "run/PlugInBoxes.h"

#include "config/ConfigStore.h"
#include "plugins/PlugInCategory.h"
#include "plugins/PlugInChoice.h"
#include "plugins/PlugInFiles.h"
#include "run/CategoryList.h"
#include "run/Cleaners.h"
#include "run/Context.h"

namespace kw {

BoxArray PlugInArray(const Context& ctx) { return ArrayOf(ctx, kPlugInBoxes); }

int PlugInCategory(const Context& ctx) { return ctx.actionTable.CategoryOf(PlugInArray(ctx)); }
namespace {

// A caption no section is expected to bear: box 1 without a plug-in.
constexpr std::string_view kPlaceholderCaption = "PluginsXXXXXX";

// The box is enabled only while "clear all" is off.
void ShowPlugIn(ActionBox& box, const ChosenPlugIn& plugIn, bool clearAll) {
    box.caption = CaptionOfPlugIn(plugIn.name);
    box.tooltip = plugIn.description;
    box.ticked = plugIn.ticked;
    box.SetAvailable(true);
    box.enabled = !clearAll;
    box.visible = true;
}

}  // namespace

void SetPlugInsCheckBoxes(Context& ctx, bool fromMemory) {
    ClearingModel& model = ctx.actions;
    // With `fromMemory` the choice kept by ApplyPlugInChoice is used as it is.
    if (!fromMemory) model.plugInChoice = GetConfig(ctx, kSection, "PlugIns");
    model.RemoveBoxesFrom(PlugInArray(ctx), 1);
    model.groupedPlugIns.clear();
    model.plugInsActive = false;
    model.plugInFileMissing = false;
    // Box 1 is remade as a hidden placeholder so that it always exists; the first ungrouped
    // plug-in overwrites it.
    ActionBox& first = model.AddBox(PlugInArray(ctx), PlugInCategory(ctx));
    first.caption = kPlaceholderCaption;
    first.SetAvailable(false);
    first.visible = false;

    const PlugInChoice choice = ReadPlugInChoice(ctx, model.plugInChoice);
    model.plugInFileMissing = choice.noPlugInFile;
    for (const ChosenPlugIn& plugIn : choice.ungrouped) {
        // plugInsActive is false only before the first plug-in, so the first fills box 1 and each
        // later one gets a new box.
        ActionBox& box = model.plugInsActive ? model.AddBox(PlugInArray(ctx), PlugInCategory(ctx))
                                             : *model.Box(PlugInArray(ctx), 1);
        ShowPlugIn(box, plugIn, model.clearAll);
        model.plugInsActive = true;
    }
    model.groupedPlugIns = choice.grouped;
}

void SetGroupPlugInsCheckBoxes(Context& ctx) {
    ClearingModel& model = ctx.actions;
    // Counts past the boxes up to the plug-in category, which are the ungrouped ones; the first
    // box in a later category and every box after it are removed.
    int firstGrouped = 1;
    while (const ActionBox* box = model.Box(PlugInArray(ctx), firstGrouped))
        if (box->category > PlugInCategory(ctx))
            break;
        else
            ++firstGrouped;
    model.RemoveBoxesFrom(PlugInArray(ctx), firstGrouped);
    model.plugInGroups.clear();
    for (const ChosenPlugIn& plugIn : model.groupedPlugIns) {
        // A category is added only when the group differs from the one before, so groups A, A, B
        // give the categories plus 1, plus 1, plus 2, and a group that comes back after another
        // gets a new category.
        if (model.plugInGroups.empty() || model.plugInGroups.back() != plugIn.group)
            model.plugInGroups.push_back(plugIn.group);
        const int category = PlugInCategory(ctx) + static_cast<int>(model.plugInGroups.size());
        ActionBox& box = model.AddBox(PlugInArray(ctx), category);
        ShowPlugIn(box, plugIn, model.clearAll);
        // "Alles löschen" runs plug-ins only while an ungrouped one carries the marker.
        box.inClearAll = model.plugInsActive;
    }
}

void ApplyPlugInChoice(Context& ctx, const std::string& setting) {
    ClearingModel& model = ctx.actions;
    model.plugInChoice = setting;
    SetPlugInsCheckBoxes(ctx, true);
    SetGroupPlugInsCheckBoxes(ctx);
    FillListbox(ctx, true);
    // When a plug-in category was shown but no ungrouped plug-in is active and groups exist, the
    // view moves to the first group's category.
    if (model.shownCategory >= PlugInCategory(ctx) && !model.plugInsActive &&
        !model.plugInGroups.empty())
        model.shownCategory = PlugInCategory(ctx) + 1;
}

}  // namespace kw
