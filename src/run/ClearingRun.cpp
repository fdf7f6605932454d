#include "run/ClearingRun.h"

#include <functional>

#include "cleaners/ie/IEBoxes.h"
#include "config/RegistryAccess.h"
#include "plugins/PlugInCategory.h"
#include "run/Choice.h"
#include "run/Cleaners.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/RunLog.h"
#include "session/RunStop.h"
#include "session/SharedFolderNotes.h"
#include "session/UserNumbers.h"

namespace kw {
namespace {

std::string MethodLine(const Context& ctx, bool withCount) {
    std::string line = "Info: Löschmethode = " + std::to_string(static_cast<int>(ctx.run.method));
    if (withCount && ctx.run.method == DeletionMethod::Secure)
        line += "(" + std::to_string(ctx.run.passesIndex) + ")";
    return line;
}

/// Whether a run takes a box of an array.
using Selector = std::function<bool(BoxArray, const ActionBox&)>;

// One selector per kind of run; each takes available boxes only.

/// "Löschen": the ticked boxes.
bool TakeTicked(BoxArray, const ActionBox& box) { return box.available && box.ticked; }

/// "Löschen" with "Alles löschen": every box that belongs to it, ticked or not.
bool TakeClearAll(BoxArray, const ActionBox& box) { return box.available && box.inClearAll; }

/// "/ALL": every box.
bool TakeEverything(BoxArray, const ActionBox& box) { return box.available; }

/// Action codes: the boxes they name; a code that stands for a group (NOWN, PLI) takes the
/// group's ticked boxes. A box without a code (the index.dat registration, whose tick is its
/// option) runs when it is ticked.
Selector TakeNamed(const ActionTable& table, const CodeChoice& codes) {
    return [&codes, &table](BoxArray array, const ActionBox& box) {
        const ActionSpec* action = table.FindActionOfBox(array, box.index);
        if (!box.available || !action) return false;
        if (action->code.empty()) return box.ticked;
        return codes.Chosen(array, action->index) && (!action->group || box.ticked);
    };
}

/// The one loop of every run: the cleaners in the fixed order of their arrays, each with the
/// boxes the selector takes; a cleaner without such a box is left out.
void RunCleaners(Context& ctx, const Selector& takes) {
    for (const BoxArray array : ctx.actionTable.Arrays()) {
        Selection selection;
        for (const ActionBox& box : ctx.actions.Boxes(array))
            if (takes(array, box)) selection.boxes.push_back(&box);
        if (selection.boxes.empty() || RunStopped(ctx)) continue;
        for (Cleaner* cleaner : ctx.cleaners)
            if (&cleaner->Boxes() == &ctx.actionTable.Declaration(array))
                cleaner->Run(ctx, selection);
        // The window repaints between the cleaners.
        ctx.services.ui.ProcessPendingEvents();
    }
}

/// An action counts as done when its box is ticked; the index.dat box is no action of its own.
bool AnyActionTicked(const Context& ctx) {
    for (const BoxArray array : ctx.actionTable.Arrays())
        for (const ActionBox& box : ctx.actions.Boxes(array))
            if (box.ticked && !(array == ArrayOf(ctx, kIEBoxes) && box.index == 6)) return true;
    return false;
}

std::string VersionText() {
    return "Kehrwisch " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
           "." + std::to_string(kVersionRevision) + kVersionSuffix + "  (Build: " + kBuildNumber +
           ")";
}

/// A stopped run says so before its summary.
void ReportStop(Context& ctx) {
    if (ctx.run.stopped) ctx.report.Append("\r\n" + RunStopText(ctx));
}

}  // namespace

void WriteRunStartLine(Context& ctx) {
    WriteErrorLogFile(ctx, "---------- Beginn des Löschvorgangs ----------------------------------",
                      ctx.logs.overwrite && ctx.logs.errorLog);
}

void WriteRunEndLine(Context& ctx) {
    WriteErrorLogFile(ctx,
                      std::string(10, '-') + " Ende des Löschvorgangs " + std::string(35, '-'));
}

bool RunClearing(Context& ctx) {
    ctx.run.itemTotal = 0;
    ctx.run.bytesTotal = 0;
    ctx.run.progress = {};
    ResetRunStop(ctx);
    ctx.run.told.clear();
    ClearStatePictures(ctx);
    ctx.run.unattended = false;
    ctx.report.SetText("");
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, MethodLine(ctx, true));
    WriteErrorLogFile(ctx, "Version: " + VersionText());
    WriteErrorLogFile(ctx, "Optionen: " + GetParams(ctx, false));

    const bool anyDone = ctx.actions.clearAll || AnyActionTicked(ctx);
    RunCleaners(ctx, ctx.actions.clearAll ? Selector(TakeClearAll) : Selector(TakeTicked));

    TellSharedEntriesKept(ctx);
    ReportStop(ctx);
    if (!anyDone)
        ctx.report.SetText(ctx.language.Message(msg::kNothingChosen));
    else if (!ctx.run.preview)
        ctx.report.Append(RunSummary(ctx));
    ReportUnreadableHives(ctx);
    WriteRunEndLine(ctx);
    WriteLogFile(ctx);
    RenewLogMenuStates(ctx);
    if (!ctx.menu.shutDown || ctx.run.preview || ctx.run.stopped) return false;
    ShutDown(ctx);
    return true;
}

std::string RunPreview(Context& ctx) {
    ctx.run.preview = true;
    ctx.preview.Clear();
    RunClearing(ctx);
    return FormatPlainNumber(ctx, ctx.run.itemTotal) + " " + ctx.language.Message(msg::kItems);
}

void RunUnattended(Context& ctx, std::string_view parameterText) {
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, "Param: " + std::string(parameterText));
    WriteErrorLogFile(ctx, MethodLine(ctx, false));
    ctx.run.unattended = true;
    ctx.run.told.clear();
    ctx.services.ui.ShowBackgroundRun(true);
    RunCleaners(ctx, ctx.start.codes.all ? Selector(TakeEverything)
                                         : TakeNamed(ctx.actionTable, ctx.start.codes));
    TellSharedEntriesKept(ctx);
    ReportUnreadableHives(ctx);
    ReportStop(ctx);
    ctx.report.Append(RunSummary(ctx));
    WriteLogFile(ctx);
    WriteRunEndLine(ctx);
    ctx.services.ui.ShowBackgroundRun(false);
    if (ctx.menu.shutDown && !ctx.run.stopped) ShutDown(ctx);
}

std::string RunSummary(Context& ctx) {
    const double bytes = ctx.run.bytesTotal;
    const std::string sizeText =
        bytes > 1023 ? FormatByteSize(ctx, bytes) + "   (" + FormatThousands(ctx, bytes) + " Byte)"
                     : "(" + FormatPlainNumber(ctx, bytes) + " Byte)";
    const double items = ctx.run.itemTotal;
    std::string itemText;
    if (items == 0)
        itemText = "0  " + ctx.language.Message(msg::kItems);
    else if (items == 1)
        itemText = "1  " + ctx.language.Message(msg::kItem);
    else
        itemText = FormatThousands(ctx, items) + "  " + ctx.language.Message(msg::kItems);
    return "\r\n" + std::string(72, '-') + "\r\n" + ctx.language.Message(msg::kDeletedCount) +
           "\t" + itemText + "\r\n" + ctx.language.Message(msg::kDeletedSize) + "\t" + sizeText;
}

void ShutDown(Context& ctx) {
    if (!ctx.power || !ctx.power->PowerOff())
        WriteErrorLogFile(ctx, "Fehler bei ShutDown - das System ließ sich nicht herunterfahren");
}

}  // namespace kw
