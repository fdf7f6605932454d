#pragma once
// The actions of the Windows cleaner and the reporting steps they share. Each action reports
// itself: preview heading and announce line, its work, result line and preview count.

#include <string>
#include <string_view>

namespace kw {

struct Session;

/// The indexes of the boxes win(1..11).
enum WindowsAction {
    kRecycleBin = 1,
    kUserTemp,
    kSystemTemp,
    kRunHistory,
    kRecentDocuments,
    kOpenSaveHistory,
    kFileSearches,
    kComputerSearches,
    kNetworkDrives,
    kRegeditLastKey,
    kClipboard,
};

void ClearRecycleBin(Session& ctx);
/// Empties the user's (kUserTemp) or the machine-wide (kSystemTemp) temp folder.
void ClearTempFolder(Session& ctx, WindowsAction action);
/// `DeleteRecent`.
void DeleteRecent(Session& ctx);
/// The actions kRunHistory, kOpenSaveHistory, kFileSearches, kComputerSearches and
/// kNetworkDrives: the registry lists they name.
void ClearRegistryLists(Session& ctx, WindowsAction action);
void ClearRegeditLastKey(Session& ctx);
void ClearClipboard(Session& ctx);

/// The caption of box win(`action`) as the window shows it.
std::string WindowsCaption(Session& ctx, WindowsAction action);
/// Opens the action's group in the preview and announces it in the report box.
void AnnounceWindowsAction(Session& ctx, std::string_view caption);
/// The result line (no size column) and the preview count of an action that counts entries.
void ReportWindowsEntries(Session& ctx, WindowsAction action, std::string_view caption,
                          double count);

}  // namespace kw
