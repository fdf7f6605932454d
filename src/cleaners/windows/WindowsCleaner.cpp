/*
 * Runs the Windows cleaner's boxes. DecideAvailability sets, before a run, whether the recycle bin
 * and the machine-wide temp folder boxes can be used. Run passes each selected box's index to
 * Clear_Windows, which sends it to the matching action. The temp and registry-list indexes are
 * cast back to WindowsAction for the shared handlers.
 */
#include "cleaners/windows/WindowsCleaner.h"

#include <string>

#include "cleaners/windows/WindowsActions.h"
#include "config/SpecialFolders.h"
#include "session/Session.h"

namespace kw {

void WindowsCleaner::DecideAvailability(Session& session, std::span<ActionBox> boxes) {
    for (ActionBox& box : boxes) {
        if (box.index == kRecycleBin) box.SetAvailable(IsRecycleBinSupported(session));
        if (box.index == kSystemTemp) {
            const std::string systemTemp = GetSystemTempFolder(session);
            // The machine-wide temp box is available only when that folder is known and differs
            // from the user's temp folder. ClearTempFolder repeats the same test at run time. For
            // example, if both resolve to the same path, the box is unavailable.
            box.SetAvailable(!systemTemp.empty() && systemTemp != GetTempDir(session));
            // Unlike the recycle bin box, an unavailable system temp box is also hidden.
            box.visible = box.available;
        }
    }
}

// Boxes run in the order of the selection.
void WindowsCleaner::Run(Session& session, const Selection& selection) {
    for (const ActionBox* box : selection.boxes) Clear_Windows(session, box->index);
}

void Clear_Windows(Session& ctx, int index) {
    switch (index) {
        case kRecycleBin:
            return ClearRecycleBin(ctx);
        case kUserTemp:
        case kSystemTemp:
            return ClearTempFolder(ctx, static_cast<WindowsAction>(index));
        case kRecentDocuments:
            return DeleteRecent(ctx);
        case kRunHistory:
        case kOpenSaveHistory:
        case kFileSearches:
        case kComputerSearches:
        case kNetworkDrives:
            return ClearRegistryLists(ctx, static_cast<WindowsAction>(index));
        case kRegeditLastKey:
            return ClearRegeditLastKey(ctx);
        case kClipboard:
            return ClearClipboard(ctx);
        // An index with no action shows an information message box rather than failing silently.
        default:
            ctx.services.ui.ShowMessage(
                "Windows-Option (" + std::to_string(index) + ") in Clear_Windows nicht definiert !",
                " Kehrwisch", MessageKind::Information);
    }
}

}  // namespace kw
