#pragma once
// The actions of the Windows cleaner. Each action reports itself (cleaners/ActionFrame.h):
// preview heading and announce line, its work, result line and preview count.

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

}  // namespace kw
