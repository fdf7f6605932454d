/*
 * Clears the recently-used lists that Windows keeps below HKEY_CURRENT_USER and the last key
 * remembered by Regedit. ClearRegistryLists hands the whole row table to RunRowsAction with the
 * action to run; several rows share one action where a box covers more than one key.
 * ClearRegeditLastKey handles its single value directly. It takes the caption, announces it, reads
 * the value, then either adds one preview line or deletes the value, and reports the count.
 */
#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/windows/WindowsActions.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/RegistryAccess.h"
#include "session/ActionReport.h"
#include "session/Session.h"

namespace kw {
namespace {

// The search histories leave the value that only orders their entries out of the count (and so
// out of the preview's lines); the other lists count it as an entry.
constexpr const char* kOrderValue = "MRUList";

// The lists of recently used items that Windows keeps in keys below HKEY_CURRENT_USER.
const ActionRow kRegistryLists[] = {
    {kRunHistory,
     RegistryStep{
         "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU", true}},
    {kOpenSaveHistory,
     RegistryStep{
         "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
         "OpenSaveMRU",
         false}},
    {kFileSearches,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc "
                  "Find Spec MRU",
                  true, kOrderValue}},
    {kFileSearches,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Internet Explorer\\Explorer Bars\\"
                  "{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\FilesNamedMRU|*",
                  true, kOrderValue}},
    {kFileSearches,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5603|*", true,
                  kOrderValue}},
    {kFileSearches,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5604|*", true,
                  kOrderValue}},
    {kComputerSearches,
     RegistryStep{"HKEY_CURRENT_USER|"
                  "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FindComputerMRU",
                  false, kOrderValue}},
    {kComputerSearches,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5647|*", true,
                  kOrderValue}},
    {kNetworkDrives,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                  "Map Network Drive MRU",
                  false}},
    {kNetworkDrives,
     RegistryStep{"HKEY_CURRENT_USER|Software\\Microsoft\\Windows NT\\CurrentVersion\\Network\\"
                  "Persistent Connections",
                  false}},
    {kNetworkDrives, RegistryStep{"HKEY_CURRENT_USER|Network\\Persistent", false}},
};

// The Regedit applet key below HKEY_CURRENT_USER; kLastKey names its value that is read and
// deleted here.
constexpr std::string_view kRegeditKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
constexpr std::string_view kLastKey = "LastKey";

}  // namespace

// The action, the Windows box table and the row table go to RunRowsAction together. kFileSearches
// has four rows, and kComputerSearches and kNetworkDrives have two and three.
void ClearRegistryLists(Session& ctx, WindowsAction action) {
    RunRowsAction(ctx, kWindowsBoxes, action, kRegistryLists);
}

void ClearRegeditLastKey(Session& ctx) {
    const std::string caption = BoxCaption(ctx, kWindowsBoxes, kRegeditLastKey);
    AnnounceAction(ctx, caption);
    // An empty text covers both a missing value and an empty one. Either way count stays 0 and the
    // box is reported with zero entries.
    const std::string lastKey = RegValueText(ctx, RegRoot::CurrentUser, kRegeditKey, kLastKey);
    double count = 0;
    if (!lastKey.empty()) {
        // The preview line is the full path with the value after a colon. It counts one entry and
        // returns before ReportEntries, so a preview writes no report line.
        if (ctx.run.preview) {
            ctx.preview.Add("HKEY_CURRENT_USER\\" + std::string(kRegeditKey) + "\\" +
                            std::string(kLastKey) + ":" + lastKey);
            ShowPreviewCount(ctx, 1);
            return;
        }
        // Counted only when it is gone: a registry that Wine holds refuses the change.
        const WinError error = RegValueDelete(ctx, RegRoot::CurrentUser, kRegeditKey, kLastKey);
        // On a failed delete, count stays 0. The failure is told first, and the report below still
        // runs with no entries.
        if (error == platform::kErrorSuccess)
            count = 1;
        else
            ReportRegistryFailure(ctx, "Clear_Windows", "LastKey nicht gelöscht", error);
    }
    // Reached with 1 only after a successful delete, and with 0 for a missing value or a refused
    // delete.
    ReportEntries(ctx, kWindowsBoxes, kRegeditLastKey, caption, count);
}

}  // namespace kw
