/*
 * Handlers for user changes to the action boxes and "Alles löschen", working on the shared model
 * in ctx.actions. SetTick and SetClearAll change a value and call the matching click handler only
 * on a real change. The handlers then update the report box, the category list colours and the
 * index.dat option. Bulk changes clear listReady first so each box's handler skips its per-box
 * work, and the caller refills the list once afterwards.
 */
#include "run/Choice.h"

#include <functional>

#include "cleaners/ie/IEBoxes.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/SpecialFolders.h"
#include "run/CategoryList.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "run/OptionMenus.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"

namespace kw {
namespace {

/// The index.dat box is no action of its own: it mirrors its option.
bool IsIndexDatBox(const Context& ctx, BoxArray array, int index) {
    return array == ArrayOf(ctx, kIEBoxes) && index == 6;
}

/// The boxes that select all, select none and "Alles löschen" work on: the available ones, in
/// the order of the arrays.
void ForEachAvailableBox(Context& ctx, const std::function<void(BoxArray, int)>& visit) {
    for (const BoxArray array : ctx.actionTable.Arrays())
        for (int i = 1; i <= ctx.actions.Count(array); ++i)
            if (ctx.actions.Available(array, i)) visit(array, i);
}

void SayInReport(Context& ctx, int message) {
    ctx.report.SetText(ExpandMessage(ctx.language.Message(message)));
}

}  // namespace

void SetTick(Context& ctx, BoxArray array, int index, bool ticked) {
    ActionBox* box = ctx.actions.Box(array, index);
    // Returns on a missing box or an unchanged tick, so ticking an already ticked box runs no
    // handler.
    if (!box || box->ticked == ticked) return;
    box->ticked = ticked;
    OnActionBoxClick(ctx, array, index);
}

void OnActionBoxClick(Context& ctx, BoxArray array, int index) {
    ClearingModel& model = ctx.actions;
    // Runs before the listReady check, so even a bulk change cannot leave Windows box 1 ticked
    // while the deletion method is the recycle bin.
    if (array == ArrayOf(ctx, kWindowsBoxes) && ctx.run.method == DeletionMethod::RecycleBin &&
        model.Ticked(ArrayOf(ctx, kWindowsBoxes), 1)) {
        model.Box(ArrayOf(ctx, kWindowsBoxes), 1)->ticked = false;
        ctx.services.ui.ShowMessage(ExpandMessage(ctx.language.Message(msg::kRecycleWithMethod2)),
                                    " Kehrwisch", MessageKind::Information);
    }
    // While listReady is false only the check above runs; the report, the list colours and the
    // index.dat option are left to the caller.
    if (!model.listReady) return;
    if (array == ArrayOf(ctx, kWindowsBoxes) && index == 3) {
        if (model.Ticked(ArrayOf(ctx, kWindowsBoxes), 3))
            ctx.report.SetText(ExpandMessage(ctx.language.Message(msg::kSystemTempOn)) +
                               GetSystemTempFolder(ctx));
        else
            SayInReport(ctx, msg::kSystemTempOff);
    }
    FillListbox(ctx, false);
    if (IsIndexDatBox(ctx, array, index)) ToggleIndexDat(ctx);
}

void SetAllCheckBoxes(Context& ctx, bool ticked) {
    ClearingModel& model = ctx.actions;
    const bool wasReady = model.listReady;
    // Keeps each SetTick below from refilling the list per box; the old value, not true, is
    // restored afterwards, so a call made while the list is unready leaves it unready.
    model.listReady = false;
    ForEachAvailableBox(ctx, [&](BoxArray array, int index) {
        // With listReady false the click handler returns before ToggleIndexDat, so the index.dat
        // box is set through its option directly, and only when the option differs from the wanted
        // state.
        if (!IsIndexDatBox(ctx, array, index))
            SetTick(ctx, array, index, ticked);
        else if (ctx.menu.indexDat != ticked)
            ToggleIndexDat(ctx);
    });
    model.listReady = wasReady;
}

void EnableAllCheckBoxes(Context& ctx, bool enabled) {
    ClearingModel& model = ctx.actions;
    ForEachAvailableBox(
        ctx, [&](BoxArray array, int index) { model.Box(array, index)->enabled = enabled; });
}

void SelectAll(Context& ctx) {
    SetAllCheckBoxes(ctx, true);
    ClearStatePictures(ctx);
    FillListbox(ctx, false);
    SayInReport(ctx, msg::kAllSelected);
}

void SelectNone(Context& ctx) {
    SetAllCheckBoxes(ctx, false);
    ClearStatePictures(ctx);
    // Select none also drops "Alles löschen", whose handler then enables the boxes again.
    SetClearAll(ctx, false);
    FillListbox(ctx, false);
    SayInReport(ctx, msg::kNoneSelected);
}

void SetClearAll(Context& ctx, bool ticked) {
    if (ctx.actions.clearAll == ticked) return;
    ctx.actions.clearAll = ticked;
    OnClearAllClick(ctx);
}

void OnClearAllClick(Context& ctx) {
    const bool ticked = ctx.actions.clearAll;
    // A refusal resets the tick through SetClearAll, whose handler then runs with false: the boxes
    // are enabled again and the report says it is off.
    if (ticked && !CleanersAllowClearAll(ctx)) {
        SetClearAll(ctx, false);
        return;
    }
    EnableAllCheckBoxes(ctx, !ticked);
    SayInReport(ctx, ticked ? msg::kClearAllOn : msg::kClearAllOff);
    ClearStatePictures(ctx);
}

void ClearStatePictures(Context& ctx) { ctx.report.ClearMarks(); }

void SetDisableClearOptions(Context& ctx, bool on, bool message) {
    ctx.menu.disableOptions = on;
    if (message) SayInReport(ctx, on ? msg::kHideOptionsOn : msg::kHideOptionsOff);
}

}  // namespace kw
