/*
 * Keeps the own-folder boxes of the clearing model in step with the stored own-folder settings:
 * the fixed boxes 1 to kFixedOwnFolderCount either show a stored folder or are cleared, while the
 * further boxes are rebuilt from the "NextOwn" list. Each change (add, set, change, remove) asks
 * for a folder and its confirmation, fills the box through ShowFolder, hands the box's tooltip to
 * a Store call, then refreshes the filter marks, the category list and the report line. The
 * tooltip is the box's folder: an empty tooltip means no folder. Removing further folders rebuilds
 * all boxes, so their ticks are saved first and put back by position.
 */
#include "run/OwnFolders.h"

#include "config/ConfigKeys.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "ownfolders/OwnCaption.h"
#include "ownfolders/OwnFolderBoxes.h"
#include "ownfolders/OwnFolderSettings.h"
#include "platform/ProgramStarter.h"
#include "run/CategoryList.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {

BoxArray OwnFolderArray(const Context& ctx) { return ArrayOf(ctx, kOwnFolderBoxes); }
namespace {

// Shortens the path to a caption through SetOwnLen, which measures each text it tries with the
// UI's text width.
std::string Caption(Context& ctx, std::string_view path) {
    return SetOwnLen(path,
                     [&ctx](std::string_view text) { return ctx.services.ui.TextWidth(text); });
}

/// The box shows and runs `path`.
void ShowFolder(Context& ctx, ActionBox& box, std::string_view path) {
    // The caption is a literal path, so no message number stands behind it.
    box.captionMessage = 0;
    // The tooltip holds the path as OwnFolderPath gives it; the caption and every Store call below
    // are taken from this value, not from the raw choice.
    box.tooltip = OwnFolderPath(path);
    box.caption = Caption(ctx, box.tooltip);
    box.SetAvailable(true);
    // While "clear all" is on, the box shows its folder but stays disabled.
    box.enabled = !ctx.actions.clearAll;
}

/// Own box 1 to 4 without a folder: disabled, unticked, captioned "Eigener Ordner n".
void ClearFolder(Context& ctx, ActionBox& box) {
    // The caption message comes back from the action table, or 0 when no action is bound to this
    // box.
    const ActionSpec* action = ctx.actionTable.FindActionOfBox(OwnFolderArray(ctx), box.index);
    box.captionMessage = action ? action->captionMessage : 0;
    // Example: box 3 gets the trimmed own-folder message, a space and "3".
    box.caption =
        std::string(Trim(ctx.language.Message(msg::kOwnFolder))) + " " + std::to_string(box.index);
    // An empty tooltip is what AddOwnFolder, ChangeOwnFolder and OpenOwnFolder take as a box
    // without folder.
    box.tooltip.clear();
    box.ticked = false;
    box.SetAvailable(false);
}

// "$Number$" in the prompt becomes n; callers treat an empty result as no choice made.
std::string AskFolder(Context& ctx, std::string_view start, int n) {
    return Get_Folder(ctx, start,
                      ExpandMessage(ctx.language.Message(msg::kOwnFolderPrompt),
                                    {{"$Number$", std::to_string(n)}}));
}

// Only an explicit Yes confirms; any other answer counts as a refusal.
bool Confirmed(Context& ctx, std::string_view path, int n) {
    const std::string number = std::to_string(n);
    return ctx.services.ui.AskYesNo(ExpandMessage(ctx.language.Message(msg::kOwnFolderConfirm),
                                                  {{"$Path$", path}, {"$Number$", number}}),
                                    ctx.language.Message(msg::kSecurityQuestion) + " ") ==
           Answer::Yes;
}

// Nothing is selected while the options are disabled; otherwise each list position whose category
// is the own-folder category is selected in turn.
void SelectOwnCategory(Context& ctx) {
    if (ctx.menu.disableOptions) return;
    const auto& list = ctx.actions.categoryList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].category == ctx.actionTable.CategoryOf(OwnFolderArray(ctx)))
            SelectCategoryPosition(ctx, static_cast<int>(i));
}

// Unlike the box caption, the report uses the untrimmed message, then the number and the path.
void SayFolderSet(Context& ctx, int n, std::string_view path) {
    ctx.report.SetText(ctx.language.Message(msg::kOwnFolder) + " " + std::to_string(n) + ": " +
                       std::string(path));
}

}  // namespace

// Existing fixed boxes are kept and refilled, while further boxes are dropped and made again, so
// their count follows the stored list.
void SetOwnCheckBoxes(Context& ctx) {
    ClearingModel& model = ctx.actions;
    for (int n = 1; n <= kFixedOwnFolderCount; ++n) {
        ActionBox* box = model.Box(OwnFolderArray(ctx), n);
        if (!box) continue;
        if (const std::string path = RegValueGetOwn(ctx, n); !path.empty())
            ShowFolder(ctx, *box, path);
        else
            ClearFolder(ctx, *box);
    }
    model.RemoveBoxesFrom(OwnFolderArray(ctx), kFixedOwnFolderCount + 1);
    // Character i of "NextOwnOptions" ticks the i-th further folder: '1' ticks, anything else or a
    // missing character leaves it unticked. E.g. "10" with three further folders ticks only the
    // first.
    const std::string ticks = GetConfig(ctx, kSection, "NextOwnOptions");
    std::size_t i = 0;
    for (const std::string& path : RegValueGetNextOwnList(ctx)) {
        ActionBox& box =
            model.AddBox(OwnFolderArray(ctx), ctx.actionTable.CategoryOf(OwnFolderArray(ctx)));
        ShowFolder(ctx, box, path);
        box.ticked = i < ticks.size() && ticks[i] == '1';
        ++i;
    }
    ViewFilter(ctx);
}

// The asterisk flag covers all own folders; each box is highlighted when its own filter setting is
// not empty.
void ViewFilter(Context& ctx) {
    ctx.actions.asterisks.ownFilter = AnyOwnFilter(ctx);
    for (ActionBox& box : ctx.actions.Boxes(OwnFolderArray(ctx)))
        box.highlighted = !RegValueGetOwnFilter(ctx, box.index).empty();
}

// A fixed box without folder takes the path through SetOwnFolder, which asks and confirms on its
// own; a further box is added only when every fixed box has a folder.
void AddOwnFolder(Context& ctx, std::string_view path) {
    SelectOwnCategory(ctx);
    ClearingModel& model = ctx.actions;
    for (int n = 1; n <= kFixedOwnFolderCount; ++n) {
        if (model.Box(OwnFolderArray(ctx), n)->tooltip.empty()) {
            SetOwnFolder(ctx, n, path);
            return;
        }
    }
    // The new box's number follows the last existing box.
    const int n = model.Count(OwnFolderArray(ctx)) + 1;
    const std::string chosen = path.empty() ? AskFolder(ctx, "", n) : std::string(path);
    if (chosen.empty() || !Confirmed(ctx, chosen, n)) return;
    ActionBox& box =
        model.AddBox(OwnFolderArray(ctx), ctx.actionTable.CategoryOf(OwnFolderArray(ctx)));
    ShowFolder(ctx, box, chosen);
    box.ticked = true;
    StoreFurtherOwnFolder(ctx, box.tooltip);
    ViewFilter(ctx);
    FillListbox(ctx, false);
    SayFolderSet(ctx, n, chosen);
}

// Only fixed numbers can be set; a further number returns without asking.
void SetOwnFolder(Context& ctx, int n, std::string_view path) {
    ActionBox* box = ctx.actions.Box(OwnFolderArray(ctx), n);
    if (!box || n > kFixedOwnFolderCount) return;
    std::string chosen;
    // A box that already has a folder always asks, starting at that folder, and `path` is ignored.
    if (!box->tooltip.empty())
        chosen = AskFolder(ctx, box->tooltip, n);
    else
        chosen = path.empty() ? AskFolder(ctx, "", n) : std::string(path);
    if (chosen.empty() || !Confirmed(ctx, chosen, n)) return;
    ShowFolder(ctx, *box, chosen);
    StoreOwnFolder(ctx, n, box->tooltip);
    box->ticked = true;
    ViewFilter(ctx);
    SelectOwnCategory(ctx);
    FillListbox(ctx, false);
    SayFolderSet(ctx, n, chosen);
}

// False for a box without folder, an empty or refused choice, or the same folder differing only in
// case.
bool ChangeOwnFolder(Context& ctx, int n) {
    ActionBox* box = ctx.actions.Box(OwnFolderArray(ctx), n);
    if (!box || box->tooltip.empty()) return false;
    std::string_view start = box->tooltip;
    // A trailing backslash is dropped for the dialog's start, but not from a path of 3 characters
    // or fewer such as "C:\".
    if (start.size() > 3 && start.ends_with('\\')) start.remove_suffix(1);
    const std::string chosen = AskFolder(ctx, start, n);
    if (chosen.empty() || EqualsIgnoreCase(chosen, box->tooltip)) return false;
    if (!Confirmed(ctx, chosen, n)) return false;
    ShowFolder(ctx, *box, chosen);
    StoreChangedOwnFolder(ctx, n, box->tooltip);
    return true;
}

// The ticks of the surviving further boxes are collected in order before anything changes, because
// SetOwnCheckBoxes would set them again from the stored "NextOwnOptions".
void RemoveOwnFolders(Context& ctx, const std::set<int>& removed) {
    ClearingModel& model = ctx.actions;
    bool furtherRemoved = false;
    // The remaining further folders keep the ticks they have now, stored or not.
    std::vector<bool> keptTicks;
    for (const ActionBox& box : model.Boxes(OwnFolderArray(ctx))) {
        if (box.index <= kFixedOwnFolderCount) continue;
        if (removed.contains(box.index))
            furtherRemoved = true;
        else
            keptTicks.push_back(box.ticked);
    }
    // Fixed boxes are only cleared in place; their numbers never shift.
    for (int n : removed)
        if (n <= kFixedOwnFolderCount)
            if (ActionBox* box = model.Box(OwnFolderArray(ctx), n)) ClearFolder(ctx, *box);
    StoreOwnFolderRemoval(ctx, removed);
    // The remaining further boxes are numbered anew from kFixedOwnFolderCount + 1, so the i-th
    // kept tick goes to box kFixedOwnFolderCount + 1 + i.
    if (furtherRemoved) {
        SetOwnCheckBoxes(ctx);
        for (std::size_t i = 0; i < keptTicks.size(); ++i)
            if (ActionBox* box =
                    model.Box(OwnFolderArray(ctx), kFixedOwnFolderCount + 1 + static_cast<int>(i)))
                box->ticked = keptTicks[i];
    } else {
        ViewFilter(ctx);
    }
    SelectOwnCategory(ctx);
    FillListbox(ctx, false);
}

// A box without folder does nothing; a missing program starter or a failed start only writes to
// the error log.
void OpenOwnFolder(Context& ctx, int n) {
    const ActionBox* box = ctx.actions.Box(OwnFolderArray(ctx), n);
    if (!box || box->tooltip.empty()) return;
    if (!ctx.programs || !ctx.programs->Start(box->tooltip, {}))
        WriteErrorLogFile(ctx, "Fehler bei Ordner öffnen: " + box->tooltip);
}

// Paths that Stat cannot read and paths that are not directories are skipped; each folder goes
// through AddOwnFolder, so each is asked about on its own.
void AddDroppedOwnFolders(Context& ctx, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const auto info = ctx.services.files.Stat(path);
        if (info && info->IsDirectory()) AddOwnFolder(ctx, path);
    }
}

}  // namespace kw
