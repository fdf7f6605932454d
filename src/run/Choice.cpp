#include "run/Choice.h"

#include <functional>

#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "run/CategoryList.h"
#include "run/Context.h"
#include "run/OptionMenus.h"
#include "text/MessageText.h"

namespace kw {
namespace {

constexpr int kMsgRecycleWithMethod2 = 168;
constexpr int kMsgSystemTempOn = 148;
constexpr int kMsgSystemTempOff = 147;
constexpr int kMsgSelectAll = 126;
constexpr int kMsgSelectNone = 127;
constexpr int kMsgClearAllOn = 150;
constexpr int kMsgClearAllOff = 151;
constexpr int kMsgChooseProfileFirst = 332;
constexpr int kMsgOk = 169;
constexpr int kMsgDontShowAgain = 370;
constexpr int kMsgHideOptionsOn = 350;
constexpr int kMsgHideOptionsOff = 351;

/// The boxes that select all, select none and "Alles löschen" work on, ie(6) left out.
void ForEachAvailableBox(ClearingModel& model, const std::function<void(BoxArray, int)>& visit) {
    auto range = [&](BoxArray array, int first, int last) {
        for (int i = first; i <= last && i <= model.Count(array); ++i) visit(array, i);
    };
    range(BoxArray::IE, 1, 5);
    range(BoxArray::Opera, 1, 5);
    range(BoxArray::Multimedia, 1, 5);
    range(BoxArray::Netscape, 1, 6);
    range(BoxArray::Office, 1, 6);
    if (model.lastUsedOk) range(BoxArray::Office, 7, 7);
    if (model.recycleOk) range(BoxArray::Windows, 1, 1);
    range(BoxArray::Windows, 2, model.Count(BoxArray::Windows));
    for (int n = 1; n <= 4; ++n)
        if (model.OwnFolderSet(n)) range(BoxArray::Own, n, n);
    range(BoxArray::Own, 5, model.Count(BoxArray::Own));
    range(BoxArray::Progs, 1, model.Count(BoxArray::Progs));
    range(BoxArray::PlugIns, 1, model.Count(BoxArray::PlugIns));
}

void SayInReport(Context& ctx, int message) {
    ctx.report.SetText(ExpandMessage(ctx.language.Message(message)));
}

}  // namespace

void SetTick(Context& ctx, BoxArray array, int index, bool ticked) {
    ActionBox* box = ctx.actions.Box(array, index);
    if (!box || box->ticked == ticked) return;
    box->ticked = ticked;
    OnActionBoxClick(ctx, array, index);
}

void OnActionBoxClick(Context& ctx, BoxArray array, int index) {
    ClearingModel& model = ctx.actions;
    if (array == BoxArray::Windows && ctx.run.method == 2 && model.Ticked(BoxArray::Windows, 1)) {
        model.Box(BoxArray::Windows, 1)->ticked = false;
        ctx.services.ui.ShowMessage(ExpandMessage(ctx.language.Message(kMsgRecycleWithMethod2)),
                                    " Kehrwisch", MessageKind::Information);
    }
    if (!model.listReady) return;
    if (array == BoxArray::Windows && index == 3) {
        if (model.Ticked(BoxArray::Windows, 3))
            ctx.report.SetText(ExpandMessage(ctx.language.Message(kMsgSystemTempOn)) +
                               GetSystemTempFolder(ctx));
        else
            SayInReport(ctx, kMsgSystemTempOff);
    }
    FillListbox(ctx, false);
    if (array == BoxArray::IE && index == 6) ToggleIndexDat(ctx);
}

void SetAllCheckBoxes(Context& ctx, bool ticked) {
    ClearingModel& model = ctx.actions;
    const bool wasReady = model.listReady;
    model.listReady = false;
    ForEachAvailableBox(model, [&](BoxArray array, int index) {
        SetTick(ctx, array, index, ticked);
        // The index.dat box follows right after the IE boxes, with its option.
        if (array == BoxArray::IE && index == 5 && model.indexDatPossible &&
            ctx.menu.indexDat != ticked)
            ToggleIndexDat(ctx);
    });
    model.listReady = wasReady;
}

void EnableAllCheckBoxes(Context& ctx, bool enabled) {
    ClearingModel& model = ctx.actions;
    ForEachAvailableBox(
        model, [&](BoxArray array, int index) { model.Box(array, index)->enabled = enabled; });
    if (ActionBox* indexDat = model.Box(BoxArray::IE, 6); indexDat && model.indexDatPossible)
        indexDat->enabled = enabled;
}

void SelectAll(Context& ctx) {
    SetAllCheckBoxes(ctx, true);
    ClearStatePictures(ctx);
    FillListbox(ctx, false);
    SayInReport(ctx, kMsgSelectAll);
}

void SelectNone(Context& ctx) {
    SetAllCheckBoxes(ctx, false);
    ClearStatePictures(ctx);
    SetClearAll(ctx, false);
    FillListbox(ctx, false);
    SayInReport(ctx, kMsgSelectNone);
}

void SetClearAll(Context& ctx, bool ticked) {
    if (ctx.actions.clearAll == ticked) return;
    ctx.actions.clearAll = ticked;
    OnClearAllClick(ctx);
}

void OnClearAllClick(Context& ctx) {
    const bool ticked = ctx.actions.clearAll;
    const Dispatch& dispatch = *ctx.dispatch;
    if (ticked && GetConfig(ctx, kSection, "Netscape").empty() && dispatch.anyNetscapeProfile &&
        dispatch.anyNetscapeProfile(ctx) && GetConfig(ctx, kSection, "NNMessage") != "0") {
        const std::string text = ExpandMessage(ctx.language.Message(kMsgChooseProfileFirst));
        const std::string ok = ctx.language.Message(kMsgOk);
        const std::string optOutCaption = ctx.language.Message(kMsgDontShowAgain);
        bool optOut = false;
        ctx.services.ui.AskWithOptOut({text, " Kehrwisch", ok, "", optOutCaption}, optOut);
        if (optOut) SetConfig(ctx, kSection, "NNMessage", "0");
        SetClearAll(ctx, false);
        return;
    }
    EnableAllCheckBoxes(ctx, !ticked);
    SayInReport(ctx, ticked ? kMsgClearAllOn : kMsgClearAllOff);
    ClearStatePictures(ctx);
}

void ClearStatePictures(Context& ctx) { ctx.report.ClearMarks(); }

void SetDisableClearOptions(Context& ctx, bool on, bool message) {
    ctx.menu.disableOptions = on;
    if (message) SayInReport(ctx, on ? kMsgHideOptionsOn : kMsgHideOptionsOff);
}

}  // namespace kw
