/*
 * Empties the recycle bin for box win(1). It queries the item and byte counts first. A preview
 * records the count and stops. A real run empties the bin, then either reports the items and bytes
 * and adds the bytes to the run's total, or shows a message box with the error code.
 */
#include "cleaners/ActionFrame.h"
#include "cleaners/windows/WindowsActions.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/SpecialFolders.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "session/UserNumbers.h"

namespace kw {
namespace {

// The message carries the error code, the Windows version name and the queried size and count.
void ShowEmptyingFailure(Session& ctx, platform::WinError error, double items, double bytes) {
    const std::string text =
        "Es trat ein Fehler beim Löschen des Papierkorbs auf.Error: " + std::to_string(error) +
        "\nWin-Version: " + GetWindowsVersionName(ctx) +
        "\nFileSize: " + FormatByteSize(ctx, bytes) +
        "\nFileCount: " + FormatPlainNumber(ctx, items);
    ctx.services.ui.ShowMessage(text, " Kehrwisch", MessageKind::Exclamation);
}

}  // namespace

void ClearRecycleBin(Session& ctx) {
    // Where the bin is unsupported the action leaves no trace at all, not even an announce line.
    if (!IsRecycleBinSupported(ctx)) return;
    const std::string caption = BoxCaption(ctx, kWindowsBoxes, kRecycleBin);
    AnnounceAction(ctx, caption);
    // What this very run moves into the bin is not to be emptied again.
    if (ctx.run.method == DeletionMethod::RecycleBin) return;

    const platform::RecycleBinInfo info = ctx.services.recycleBin.Query();
    // Counts are turned to double to match the reporting calls.
    const auto items = static_cast<double>(info.items);
    const auto bytes = static_cast<double>(info.bytes);
    if (ctx.run.preview) {
        if (items > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
        ShowPreviewCount(ctx, items);
        return;
    }

    platform::WinError error = platform::kErrorSuccess;
    // Vista fails to empty an empty bin.
    if (items > 0 || GetWindowsVersionName(ctx) != "Vista") error = ctx.services.recycleBin.Empty();
    if (error != platform::kErrorSuccess) {
        ShowEmptyingFailure(ctx, error, items, bytes);
    } else {
        ReportActionResult(ctx, {.pictureArray = kWindowsBoxes.pictureName,
                                 .index = kRecycleBin,
                                 .caption = caption,
                                 .count = items,
                                 .kind = CountKind::Files,
                                 .sizeBefore = bytes});
        // The bytes added are the ones queried before emptying, not a measurement taken
        // afterwards.
        ctx.run.bytesTotal += bytes;
    }
}

}  // namespace kw
