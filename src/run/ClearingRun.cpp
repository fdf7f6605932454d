#include "run/ClearingRun.h"

#include "run/Choice.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "session/ErrorLog.h"
#include "session/RunLog.h"
#include "session/UserNumbers.h"

namespace kw {
namespace {

constexpr int kMsgNothingChosen = 155;
constexpr int kMsgItems = 158;
constexpr int kMsgItem = 159;
constexpr int kMsgDeletedCount = 160;
constexpr int kMsgDeletedSize = 161;

template <typename Fn, typename... Args>
void Call(Fn fn, Context& ctx, Args&&... args) {
    if (fn) fn(ctx, std::forward<Args>(args)...);
}

std::string MethodLine(const Context& ctx, bool withCount) {
    std::string line = "Info: Löschmethode = " + std::to_string(ctx.run.method);
    if (withCount && ctx.run.method == 3) line += "(" + std::to_string(ctx.run.passesIndex) + ")";
    return line;
}

NetscapeFlags AllNetscapeFlags() {
    NetscapeFlags flags;
    flags.chosen.fill(true);
    return flags;
}

/// Runs the cleaner of box `index` of an array that has one cleaner per box.
void RunBox(Context& ctx, BoxArray array, int index) {
    const Dispatch& d = *ctx.dispatch;
    switch (array) {
        case BoxArray::Windows:
            return Call(d.windows, ctx, index);
        case BoxArray::Own:
            return Call(d.ownFolder, ctx, index);
        case BoxArray::Office:
            return Call(d.office, ctx, index);
        case BoxArray::Multimedia:
            return Call(d.multimedia, ctx, index);
        case BoxArray::Progs:
            return Call(d.progs, ctx, index);
        case BoxArray::PlugIns:
            return Call(d.plugIn, ctx, index);
        default:
            return;
    }
}

void RunInternetExplorer(Context& ctx, int index) {
    const Dispatch& d = *ctx.dispatch;
    switch (index) {
        case 1:
            return Call(d.ieCookies, ctx);
        case 2:
            return Call(d.ieCache, ctx);
        case 3:
            return Call(d.ieHistory, ctx);
        case 4:
            return Call(d.ieTypedUrls, ctx);
        case 5:
            return Call(d.ieAutoComplete, ctx);
        default:
            return;
    }
}

/// Runs the boxes `first` to the last of an array for which `take` holds.
template <typename Take>
void RunBoxes(Context& ctx, BoxArray array, int first, int last, Take take) {
    for (int i = first; i <= last && i <= ctx.actions.Count(array); ++i)
        if (take(i)) RunBox(ctx, array, i);
}

void RunEverything(Context& ctx) {
    const ClearingModel& m = ctx.actions;
    const Dispatch& d = *ctx.dispatch;
    auto every = [](int) { return true; };
    for (int i = 1; i <= 5; ++i) RunInternetExplorer(ctx, i);
    if (m.indexDatPossible) Call(d.indexDat, ctx);
    OperaFlags opera;
    opera.fill(true);
    Call(d.opera, ctx, opera);
    Call(d.netscape, ctx, AllNetscapeFlags());
    RunBoxes(ctx, BoxArray::Windows, 1, m.Count(BoxArray::Windows), every);
    RunBoxes(ctx, BoxArray::Own, 1, m.Count(BoxArray::Own), every);
    RunBoxes(ctx, BoxArray::Office, 1, 6, every);
    RunBoxes(ctx, BoxArray::Multimedia, 1, 5, every);
    RunBoxes(ctx, BoxArray::Progs, 1, m.Count(BoxArray::Progs), every);
    if (m.plugInsActive) RunBoxes(ctx, BoxArray::PlugIns, 1, m.Count(BoxArray::PlugIns), every);
}

bool Enabled(const ClearingModel& m, BoxArray array, int index) {
    const ActionBox* box = m.Box(array, index);
    return box && box->enabled;
}

/// An action counts as done when its box is ticked; the index.dat box is no action of its own.
bool AnyActionTicked(const ClearingModel& m) {
    for (int array = 0; array < kBoxArrayCount; ++array)
        for (const ActionBox& box : m.Boxes(static_cast<BoxArray>(array)))
            if (box.ticked && !(array == static_cast<int>(BoxArray::IE) && box.index == 6))
                return true;
    return false;
}

void RunTicked(Context& ctx) {
    const ClearingModel& m = ctx.actions;
    const Dispatch& d = *ctx.dispatch;
    auto ticked = [&m](BoxArray array) {
        return [&m, array](int i) { return m.Ticked(array, i); };
    };
    for (int i = 1; i <= 5; ++i)
        if (m.Ticked(BoxArray::IE, i)) RunInternetExplorer(ctx, i);
    if (m.Ticked(BoxArray::IE, 6) && m.indexDatPossible) Call(d.indexDat, ctx);
    ctx.services.ui.ProcessPendingEvents();

    OperaFlags opera{};
    for (int i = 1; i <= 5; ++i) opera[i - 1] = m.Ticked(BoxArray::Opera, i);
    Call(d.opera, ctx, opera);
    NetscapeFlags netscape;
    for (int i = 1; i <= 6; ++i) netscape.chosen[i - 1] = m.Ticked(BoxArray::Netscape, i);
    Call(d.netscape, ctx, netscape);

    RunBoxes(ctx, BoxArray::Windows, 1, m.Count(BoxArray::Windows), [&](int i) {
        if (i == 1) return m.Ticked(BoxArray::Windows, 1) && m.recycleOk;
        if (i == 3) return m.Ticked(BoxArray::Windows, 3) && m.systemTempDiffers;
        return m.Ticked(BoxArray::Windows, i);
    });
    RunBoxes(ctx, BoxArray::Own, 1, m.Count(BoxArray::Own), ticked(BoxArray::Own));
    RunBoxes(ctx, BoxArray::Office, 1, 7, [&](int i) {
        return m.Ticked(BoxArray::Office, i) && (i != 7 || Enabled(m, BoxArray::Office, 7));
    });
    RunBoxes(ctx, BoxArray::Multimedia, 1, 5, ticked(BoxArray::Multimedia));
    RunBoxes(ctx, BoxArray::Progs, 1, m.Count(BoxArray::Progs), ticked(BoxArray::Progs));
    RunBoxes(ctx, BoxArray::PlugIns, 1, m.Count(BoxArray::PlugIns), ticked(BoxArray::PlugIns));
}

void RunChosenCodes(Context& ctx, const CodeChoice& codes) {
    const ClearingModel& m = ctx.actions;
    const Dispatch& d = *ctx.dispatch;
    auto named = [&codes](BoxArray array) {
        return [&codes, array](int i) { return codes.Chosen(array, i); };
    };
    for (int i = 1; i <= 4; ++i)
        if (codes.Chosen(BoxArray::IE, i)) RunInternetExplorer(ctx, i);
    if (codes.Chosen(BoxArray::IE, 5) && Enabled(m, BoxArray::IE, 5)) RunInternetExplorer(ctx, 5);
    Call(d.indexDat, ctx);
    OperaFlags opera{};
    for (int i = 1; i <= 5; ++i) opera[i - 1] = codes.Chosen(BoxArray::Opera, i);
    Call(d.opera, ctx, opera);
    NetscapeFlags netscape;
    for (int i = 1; i <= 6; ++i) netscape.chosen[i - 1] = codes.Chosen(BoxArray::Netscape, i);
    Call(d.netscape, ctx, netscape);

    RunBoxes(ctx, BoxArray::Windows, 1, m.Count(BoxArray::Windows), [&](int i) {
        return codes.Chosen(BoxArray::Windows, i) && (i != 1 || Enabled(m, BoxArray::Windows, 1));
    });
    RunBoxes(ctx, BoxArray::Own, 1, 4,
             [&](int i) { return codes.Chosen(BoxArray::Own, i) && m.OwnFolderSet(i); });
    if (codes.Chosen(BoxArray::Own, 5))
        RunBoxes(ctx, BoxArray::Own, 5, m.Count(BoxArray::Own),
                 [&](int i) { return m.Ticked(BoxArray::Own, i); });
    RunBoxes(ctx, BoxArray::Office, 1, 7, named(BoxArray::Office));
    RunBoxes(ctx, BoxArray::Multimedia, 1, 5, named(BoxArray::Multimedia));
    RunBoxes(ctx, BoxArray::Progs, 1, m.Count(BoxArray::Progs), named(BoxArray::Progs));
    if (codes.plugIns)
        RunBoxes(ctx, BoxArray::PlugIns, 1, m.Count(BoxArray::PlugIns),
                 [&](int i) { return m.Ticked(BoxArray::PlugIns, i); });
}

void RunAllUnattended(Context& ctx) {
    const ClearingModel& m = ctx.actions;
    const Dispatch& d = *ctx.dispatch;
    auto every = [](int) { return true; };
    for (int i = 1; i <= 4; ++i) RunInternetExplorer(ctx, i);
    if (Enabled(m, BoxArray::IE, 5)) RunInternetExplorer(ctx, 5);
    Call(d.indexDat, ctx);
    OperaFlags opera;
    opera.fill(true);
    Call(d.opera, ctx, opera);
    Call(d.netscape, ctx, AllNetscapeFlags());
    RunBoxes(ctx, BoxArray::Windows, 1, m.Count(BoxArray::Windows), [&](int i) {
        if (i == 1) return Enabled(m, BoxArray::Windows, 1);
        if (i == 3) return m.systemTempDiffers;
        return true;
    });
    RunBoxes(ctx, BoxArray::Own, 1, m.Count(BoxArray::Own), every);
    RunBoxes(ctx, BoxArray::Office, 1, 7, every);
    RunBoxes(ctx, BoxArray::Multimedia, 1, 5, every);
    RunBoxes(ctx, BoxArray::Progs, 1, m.Count(BoxArray::Progs), every);
    RunBoxes(ctx, BoxArray::PlugIns, 1, m.Count(BoxArray::PlugIns),
             [&](int i) { return Enabled(m, BoxArray::PlugIns, i); });
}

std::string VersionText() {
    return "Kehrwisch " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
           "." + std::to_string(kVersionRevision) + kVersionSuffix + "  (Build: " + kBuildNumber +
           ")";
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
    ClearStatePictures(ctx);
    ctx.run.unattended = false;
    ctx.report.SetText("");
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, MethodLine(ctx, true));
    WriteErrorLogFile(ctx, "Version: " + VersionText());
    WriteErrorLogFile(ctx, "Optionen: " + GetParams(ctx, false));

    const bool anyDone = ctx.actions.clearAll || AnyActionTicked(ctx.actions);
    if (ctx.actions.clearAll)
        RunEverything(ctx);
    else
        RunTicked(ctx);

    if (!anyDone)
        ctx.report.SetText(ctx.language.Message(kMsgNothingChosen));
    else if (!ctx.run.preview)
        ctx.report.Append(RunSummary(ctx));
    WriteRunEndLine(ctx);
    WriteLogFile(ctx);
    RenewLogMenuStates(ctx);
    if (!ctx.menu.shutDown || ctx.run.preview) return false;
    ShutDown(ctx);
    return true;
}

std::string RunPreview(Context& ctx) {
    ctx.run.preview = true;
    ctx.preview.Clear();
    RunClearing(ctx);
    return FormatPlainNumber(ctx, ctx.run.itemTotal) + " " + ctx.language.Message(kMsgItems);
}

void RunUnattended(Context& ctx, std::string_view parameterText) {
    WriteRunStartLine(ctx);
    WriteErrorLogFile(ctx, "Param: " + std::string(parameterText));
    WriteErrorLogFile(ctx, MethodLine(ctx, false));
    ctx.run.unattended = true;
    ctx.services.ui.ShowBackgroundRun(true);
    if (ctx.start.codes.all)
        RunAllUnattended(ctx);
    else
        RunChosenCodes(ctx, ctx.start.codes);
    ctx.report.Append(RunSummary(ctx));
    WriteLogFile(ctx);
    WriteRunEndLine(ctx);
    ctx.services.ui.ShowBackgroundRun(false);
    if (ctx.menu.shutDown) ShutDown(ctx);
}

std::string RunSummary(Context& ctx) {
    const double bytes = ctx.run.bytesTotal;
    const std::string sizeText =
        bytes > 1023 ? FormatByteSize(ctx, bytes) + "   (" + FormatThousands(ctx, bytes) + " Byte)"
                     : "(" + FormatPlainNumber(ctx, bytes) + " Byte)";
    const double items = ctx.run.itemTotal;
    std::string itemText;
    if (items == 0)
        itemText = "0  " + ctx.language.Message(kMsgItems);
    else if (items == 1)
        itemText = "1  " + ctx.language.Message(kMsgItem);
    else
        itemText = FormatThousands(ctx, items) + "  " + ctx.language.Message(kMsgItems);
    return "\r\n" + std::string(72, '-') + "\r\n" + ctx.language.Message(kMsgDeletedCount) + "\t" +
           itemText + "\r\n" + ctx.language.Message(kMsgDeletedSize) + "\t" + sizeText;
}

void ShutDown(Context& ctx) {
    if (!ctx.power || !ctx.power->PowerOff())
        WriteErrorLogFile(ctx, "Fehler bei ShutDown - das System ließ sich nicht herunterfahren");
}

}  // namespace kw
