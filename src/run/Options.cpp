/*
 * Stores the chosen boxes and option flags in the config section, and builds a fingerprint string
 * from the same values. PutOptions runs a fixed sequence of keys through an OptionWriter. The
 * writer writes each value unless it is read-only, and appends the value to the fingerprint.
 * Save_Options writes, while OptionsFingerprint only collects. ReadOptions builds a fingerprint
 * from the stored values, using the same key order.
 */
#include "run/Options.h"

#include <algorithm>
#include <vector>

#include "cleaners/windows/WindowsBoxes.h"
#include "config/ConfigStore.h"
#include "config/SpecialFolders.h"
#include "plugins/PlugInChoice.h"
#include "plugins/PlugInFiles.h"
#include "run/Cleaners.h"
#include "run/CommandLine.h"
#include "run/Context.h"
#include "run/OwnFolders.h"
#include "run/PlugInBoxes.h"

namespace kw {
namespace {

// Separates plug-in entries; a single "|" already separates the name from the flag within one
// entry.
constexpr std::string_view kEntrySeparator = "||";

const char* Flag(bool on) { return on ? "1" : "0"; }

// Wraps the codes in slashes, so "IECO/IEV" is stored as "/IECO/IEV/". When nothing is chosen, the
// value stored is empty.
std::string StoredOptions(Context& ctx) {
    const std::string params = GetParams(ctx, false);
    return params.empty() ? "" : "/" + params + "/";
}

// One flag per own folder box from box 5 up to the last. Boxes 5, 6 and 7 ticked, unticked and
// ticked give "101"; fewer than five boxes give "".
std::string NextOwnOptions(Context& ctx) {
    std::string flags;
    for (int i = 5; i <= ctx.actions.Count(OwnFolderArray(ctx)); ++i)
        flags += Flag(ctx.actions.Ticked(OwnFolderArray(ctx), i));
    return flags;
}

/// The setting "PlugIns" from the plug-in boxes, grouped ones included.
std::string StoredPlugIns(Context& ctx) {
    const ClearingModel& model = ctx.actions;
    if (model.plugInGroups.empty() && !model.plugInsActive) return "";
    std::string entries;
    // Without active plug-ins, box 1 is left out and the entries start at box 2. Each entry is
    // name|flag, and the joined entries are sorted before they are returned.
    for (int i = model.plugInsActive ? 1 : 2; i <= model.Count(PlugInArray(ctx)); ++i) {
        const ActionBox& box = *model.Box(PlugInArray(ctx), i);
        if (!entries.empty()) entries += kEntrySeparator;
        entries += PlugInOfCaption(box.caption) + "|" + Flag(box.ticked);
    }
    return SortPlugInEntries(entries);
}

/// Writes (unless read-only) and appends one value, remembering a failed write.
class OptionWriter {
  public:
    OptionWriter(Context& ctx, bool readOnly, std::string& fingerprint)
        : ctx_(ctx), readOnly_(readOnly), fingerprint_(fingerprint) {}

    // Appends the value even when read-only or when the write failed, so the fingerprint follows
    // the model rather than the config.
    void Put(std::string_view key, const std::string& value) {
        Write(key, value);
        fingerprint_ += value;
    }
    void Write(std::string_view key, const std::string& value) {
        if (readOnly_) return;
        // Keeps the last error that is not zero; a later successful write does not reset it.
        if (long error = SetConfig(ctx_, kSection, key, value); error != 0) result_ = error;
    }
    long Result() const { return result_; }

  private:
    Context& ctx_;
    bool readOnly_;
    // Held by reference, so the caller's string grows with every Put.
    std::string& fingerprint_;
    long result_ = 0;
};

/// Puts every option through `out`: written (unless read-only) and appended to the fingerprint.
void PutOptions(Context& ctx, OptionWriter& out, std::string& settings) {
    const Dispatch& dispatch = *ctx.dispatch;
    out.Put("Options", StoredOptions(ctx));
    // Until their subsystems build the boxes, the boxes do not hold these choices: keep the
    // stored ones instead of wiping them.
    out.Put("NextOwnOptions", dispatch.createOwnFolderBoxes
                                  ? NextOwnOptions(ctx)
                                  : GetConfig(ctx, kSection, "NextOwnOptions"));
    out.Put("PlugIns", StoredPlugIns(ctx));
    out.Put("IEOffline", Flag(ctx.cleaning.ieOffline));
    // On Win9x, noIEAutoCompletePW is neither written nor appended. Instead, the offline flag goes
    // straight into settings a second time, bypassing the writer.
    if (GetWindowsVersionName(ctx) != "Win9x") {
        out.Put("noIEAutoCompletePW", Flag(ctx.cleaning.noIEAutoCompletePW));
    } else {
        settings += Flag(ctx.cleaning.ieOffline);
    }
    // Stored as "1" only when box 3 is both available and ticked; a box that is ticked but
    // unavailable stores "0".
    out.Put("ClearSystemTemp", Flag(ctx.actions.Available(ArrayOf(ctx, kWindowsBoxes), 3) &&
                                    ctx.actions.Ticked(ArrayOf(ctx, kWindowsBoxes), 3)));
    out.Put("LogFile", Flag(ctx.logs.runLog));
    out.Put("ErrorLogFile", Flag(ctx.logs.errorLog));
    out.Put("LogFileNew", Flag(ctx.logs.overwrite));
    out.Put("IndexDat", Flag(ctx.menu.indexDat));
    out.Put("DisableOptions", Flag(ctx.menu.disableOptions));
    out.Put("NoDeleteLowTemp", Flag(ctx.cleaning.noDeleteLowTemp));
    // Written but left out of the fingerprint, so a moved splitter alone never counts as a change.
    out.Write("ListHeight", std::to_string(ctx.placement.listHeight));
}

}  // namespace

long Save_Options(Context& ctx, std::string& settings) {
    // settings also serves as input: when it equals kOnlyRead, nothing is written. It is then
    // cleared and filled as the fingerprint.
    const bool readOnly = settings == kOnlyRead;
    settings.clear();
    OptionWriter out(ctx, readOnly, settings);
    PutOptions(ctx, out, settings);
    // Returns 0 when every write succeeded, otherwise the last error.
    return out.Result();
}

std::string OptionsFingerprint(Context& ctx) {
    std::string settings;
    // With a read-only writer, nothing reaches the config; only the fingerprint is built.
    OptionWriter out(ctx, true, settings);
    PutOptions(ctx, out, settings);
    return settings;
}

long ReadOptions(Context& ctx, std::string& fingerprint) {
    for (const char* key : {"Options", "NextOwnOptions", "PlugIns", "IEOffline",
                            "noIEAutoCompletePW", "ClearSystemTemp", "LogFile", "ErrorLogFile",
                            "LogFileNew", "IndexDat", "DisableOptions", "NoDeleteLowTemp"}) {
        const std::string value = GetConfig(ctx, kSection, key);
        // PlugIns is sorted the same way StoredPlugIns sorts its output, so entries stored in
        // another order still give the same fingerprint. ListHeight is not read, matching its
        // absence from the written fingerprint.
        fingerprint += std::string_view(key) == "PlugIns" ? SortPlugInEntries(value) : value;
    }
    // Always returns 0, whatever the values read.
    return 0;
}

}  // namespace kw
