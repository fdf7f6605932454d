/*
 * Carries out the option menu entries. Each one changes the run, cleaning or menu state held in
 * the Context, and Say replaces the report box text with one confirmation. ClearMode, ClearCount,
 * AutoUpdate and SaveOnExit are stored at once. The Internet Explorer toggles then bring that
 * category forward, unless the options are hidden.
 */
#include "run/OptionMenus.h"

#include <string>

#include "cleaners/ie/IEBoxes.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "run/CategoryList.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/Context.h"
#include "run/Options.h"
#include "session/MessageIds.h"
#include "text/MessageText.h"

namespace kw {
namespace {

// Replaces the report box text rather than adding to it, so each confirmation takes the place of
// the one before.
void Say(Context& ctx, int message) {
    ctx.report.SetText(ExpandMessage(ctx.language.Message(message)));
}

// A stored flag is the text "1" or "0".
void StoreFlag(Context& ctx, const char* key, bool on) {
    SetConfig(ctx, kSection, key, on ? "1" : "0");
}

/// Shows the Internet Explorer panel, unless the whole choice is hidden.
void SelectInternetExplorer(Context& ctx) {
    if (ctx.menu.disableOptions) return;
    const auto& list = ctx.actions.categoryList;
    // Every list position whose category is 1 is selected.
    for (std::size_t position = 0; position < list.size(); ++position)
        if (list[position].category == 1) SelectCategoryPosition(ctx, static_cast<int>(position));
}

}  // namespace

void ChooseClearMode(Context& ctx, int n) {
    // An entry outside 1 to 3 changes nothing and stores nothing.
    if (n < 1 || n > 3) return;
    // The entry number becomes the DeletionMethod of that value; entry 3 gives the method whose
    // value is 3.
    ctx.run.method = static_cast<DeletionMethod>(n);
    // Only the recycle bin method unticks Windows box 1; the other methods leave that box as it
    // is.
    if (ctx.run.method == DeletionMethod::RecycleBin)
        SetTick(ctx, ArrayOf(ctx, kWindowsBoxes), 1, false);
    // The confirmations are consecutive messages: entry n shows kFirstClearMode + n - 1, so entry
    // 2 shows kFirstClearMode + 1.
    Say(ctx, msg::kFirstClearMode + n - 1);
    SetConfig(ctx, kSection, "ClearMode", n);
}

void ChooseSecureCount(Context& ctx, int n) {
    if (n < 1 || n > 3) return;
    // Keeps the entry index rather than the number of passes; PassCount derives from it the count
    // that fills $Count$ in the message.
    ctx.run.passesIndex = n;
    ctx.report.SetText(ExpandMessage(ctx.language.Message(msg::kSecureCount),
                                     {{"$Count$", std::to_string(ctx.run.PassCount())}}));
    SetConfig(ctx, kSection, "ClearCount", n);
}

// Only the menu choice is kept and stored; no update check runs here.
void ChooseAutoUpdate(Context& ctx, int n) {
    if (n < 1 || n > 3) return;
    ctx.menu.autoUpdate = n;
    SetConfig(ctx, kSection, "AutoUpdate", n);
}

void ToggleIEOffline(Context& ctx) {
    ctx.cleaning.ieOffline = !ctx.cleaning.ieOffline;
    // The asterisk beside the Internet Explorer boxes follows the offline flag.
    ctx.actions.asterisks.ieOffline = ctx.cleaning.ieOffline;
    Say(ctx, ctx.cleaning.ieOffline ? msg::kIEOfflineOn : msg::kIEOfflineOff);
    SelectInternetExplorer(ctx);
}

void ToggleAutoCompletePW(Context& ctx) {
    ctx.cleaning.noIEAutoCompletePW = !ctx.cleaning.noIEAutoCompletePW;
    // IE box 5 carries the tooltip. If that box is missing, only the tooltip is skipped, while the
    // flag and the message still change.
    ActionBox* autoComplete = ctx.actions.Box(ArrayOf(ctx, kIEBoxes), 5);
    if (ctx.cleaning.noIEAutoCompletePW) {
        if (autoComplete) autoComplete->tooltip = ctx.language.Message(msg::kAutoCompletePWKept);
        Say(ctx, msg::kAutoCompletePWKept);
    } else {
        if (autoComplete) autoComplete->tooltip.clear();
        Say(ctx, msg::kAutoCompletePWDeleted);
    }
    SelectInternetExplorer(ctx);
}

// Changes only the cleaning flag; the value reaches the config through Save_Options.
void ToggleNoDeleteLowTemp(Context& ctx) {
    ctx.cleaning.noDeleteLowTemp = !ctx.cleaning.noDeleteLowTemp;
    Say(ctx, ctx.cleaning.noDeleteLowTemp ? msg::kLowTempOn : msg::kLowTempOff);
}

void ToggleIndexDat(Context& ctx) {
    ActionBox* box = ctx.actions.Box(ArrayOf(ctx, kIEBoxes), 6);
    // Switching off always succeeds. Switching on needs ie(6) to be available; otherwise the box
    // is unticked, the flag stays off, and a message box appears instead of a report line.
    if (ctx.menu.indexDat) {
        ctx.menu.indexDat = false;
        if (box) box->ticked = false;
        Say(ctx, msg::kIndexDatOff);
    } else if (ctx.actions.Available(ArrayOf(ctx, kIEBoxes), 6)) {
        ctx.menu.indexDat = true;
        if (box) box->ticked = true;
        Say(ctx, msg::kIndexDatOn);
    } else {
        if (box) box->ticked = false;
        ctx.services.ui.ShowMessage(ExpandMessage(ctx.language.Message(msg::kNeedAdminRights)),
                                    "Kehrwisch", MessageKind::Information);
    }
}

void ToggleSaveOnExit(Context& ctx) {
    // Stored at once, unlike the Internet Explorer toggles, which wait for Save_Options.
    ctx.menu.saveOnExit = !ctx.menu.saveOnExit;
    StoreFlag(ctx, "SaveOnExit", ctx.menu.saveOnExit);
    Say(ctx, ctx.menu.saveOnExit ? msg::kSaveOnExitOn : msg::kSaveOnExitOff);
}

void ToggleShutDown(Context& ctx) {
    // Only the menu flag changes; nothing is written to the config.
    ctx.menu.shutDown = !ctx.menu.shutDown;
    Say(ctx, ctx.menu.shutDown ? msg::kShutDownOn : msg::kShutDownOff);
}

void SaveSettings(Context& ctx) {
    // The fingerprint is renewed only when Save_Options returns 0. If any write fails, the old
    // fingerprint stays, while the confirmation is shown either way.
    std::string settings;
    // What was just saved is no change to ask about at exit.
    if (Save_Options(ctx, settings) == 0) ctx.start.optionsFingerprint = settings;
    Say(ctx, msg::kSettingsSaved);
}

// Updates the model first, then writes both values narrowed to 32-bit integers.
void SaveWindowPosition(Context& ctx, long top, long left) {
    ctx.placement.top = top;
    ctx.placement.left = left;
    SetConfig(ctx, kSection, "Top", static_cast<std::int32_t>(top));
    SetConfig(ctx, kSection, "Left", static_cast<std::int32_t>(left));
    Say(ctx, msg::kPositionSaved);
}

}  // namespace kw
