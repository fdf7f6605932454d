#include <map>

#include "cleaners/windows/WindowsActions.h"
#include "config/RegistryAccess.h"
#include "config/RegistryPathSpec.h"
#include "deletion/EngineHelpers.h"
#include "session/ActionReport.h"
#include "session/ErrorLog.h"
#include "session/Session.h"

namespace kw {
namespace {

/// A list of recently used items that Windows keeps in a key below HKEY_CURRENT_USER.
struct RegistryList {
    WindowsAction action;
    std::string_view spec;
    bool keepKey;
    /// Lists of one group (1, 2, ...) together hold one entry that only orders the others
    /// ("MRUList"); it is left out of the count. 0: every entry counts.
    int orderEntryGroup;
};

constexpr RegistryList kRegistryLists[] = {
    {kRunHistory,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU", true, 0},
    {kOpenSaveHistory,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\"
     "OpenSaveMRU",
     false, 0},
    {kFileSearches,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc Find Spec MRU",
     true, 1},
    {kFileSearches,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Internet Explorer\\Explorer Bars\\"
     "{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\FilesNamedMRU|*",
     true, 1},
    {kFileSearches, "HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5603|*", true,
     2},
    {kFileSearches, "HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5604|*", true,
     3},
    {kComputerSearches,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FindComputerMRU",
     false, 0},
    {kComputerSearches, "HKEY_CURRENT_USER|Software\\Microsoft\\Search Assistant\\ACMru\\5647|*",
     true, 1},
    {kNetworkDrives,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
     "Map Network Drive MRU",
     false, 0},
    {kNetworkDrives,
     "HKEY_CURRENT_USER|Software\\Microsoft\\Windows NT\\CurrentVersion\\Network\\"
     "Persistent Connections",
     false, 0},
    {kNetworkDrives, "HKEY_CURRENT_USER|Network\\Persistent", false, 0},
};

constexpr std::string_view kRegeditKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
constexpr std::string_view kLastKey = "LastKey";

}  // namespace

void ClearRegistryLists(Session& ctx, WindowsAction action) {
    const std::string caption = WindowsCaption(ctx, action);
    AnnounceWindowsAction(ctx, caption);
    std::map<int, double> groups;
    {
        platform::Registry::Batch batch(ctx.services.registry);
        for (const RegistryList& list : kRegistryLists)
            if (list.action == action)
                groups[list.orderEntryGroup] += DeletePlugInReg(ctx, list.spec, list.keepKey);
    }
    double count = 0;
    for (const auto& [group, deleted] : groups)
        count += group != 0 && deleted > 0 ? deleted - 1 : deleted;
    ReportWindowsEntries(ctx, action, caption, count);
}

void ClearRegeditLastKey(Session& ctx) {
    const std::string caption = WindowsCaption(ctx, kRegeditLastKey);
    AnnounceWindowsAction(ctx, caption);
    std::string lastKey;
    RegValueGet(ctx, RegRoot::CurrentUser, kRegeditKey, kLastKey, lastKey);
    double count = 0;
    if (!lastKey.empty()) {
        if (ctx.run.preview) {
            ctx.preview.Add("HKEY_CURRENT_USER\\" + std::string(kRegeditKey) + "\\" +
                            std::string(kLastKey) + ":" + lastKey);
            ShowPreviewCount(ctx, 1);
            return;
        }
        // Counted only when it is gone: a registry that Wine holds refuses the change.
        const WinError error = RegValueDelete(ctx, RegRoot::CurrentUser, kRegeditKey, kLastKey);
        if (error == platform::kErrorSuccess)
            count = 1;
        else
            WriteErrorLogFile(ctx, "Fehler bei Clear_Windows - LastKey nicht gelöscht: " +
                                       ErrorNumberText(error));
    }
    ReportWindowsEntries(ctx, kRegeditLastKey, caption, count);
}

}  // namespace kw
