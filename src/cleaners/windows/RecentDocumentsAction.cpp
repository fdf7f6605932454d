/*
 * Clears the shell's Recent folder for the "recent documents" box, leaving the taskbar jump lists
 * and Desktop.ini in place. In a real run it also empties the RecentDocs registry list and the
 * desktop's XBEL list of recent files. It skips those two lists, and logs instead, when the folder
 * counts as a system folder. The result line comes from the outcome of the folder step.
 */
#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/windows/RecentFilesList.h"
#include "cleaners/windows/WindowsActions.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/RegistryPathSpec.h"
#include "deletion/ProtectedFolders.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/FileHelpers.h"
#include "session/Session.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr int kCsidlRecent = 8;
// The shell's own list of recent documents, which it forgets together with the Recent folder.
constexpr std::string_view kRecentDocsSpec =
    "HKEY_CURRENT_USER|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs";

// `SHAddToRecentDocs` without a document.
void ForgetRecentDocuments(Session& ctx) {
    // Removes the RecentDocs key under the current user.
    DeletePlugInReg(ctx, kRecentDocsSpec, false);
    const std::string desktopList = ctx.services.system.RecentFilesList();
    // An empty path means no desktop list is known, and nothing is done.
    if (!desktopList.empty()) EmptyRecentFilesList(ctx, desktopList);
}

}  // namespace

void DeleteRecent(Session& ctx) {
    const std::string shellFolder = ctx.services.system.ShellFolder(kCsidlRecent);
    // The shell folder text is cut at its first NUL and trimmed, so trailing zero bytes or blanks
    // never end up in the paths below.
    const std::string folder(Trim(std::string_view(shellFolder).substr(0, shellFolder.find('\0'))));
    const std::string caption = BoxCaption(ctx, kWindowsBoxes, kRecentDocuments);
    AnnounceAction(ctx, caption);
    // The jump lists of the taskbar stay, and so does the folder's look (Desktop.ini).
    const std::string jumpLists =
        BuildPath(folder, "AutomaticDestinations") + "|" + BuildPath(folder, "CustomDestinations");
    const Step steps[] = {
        FilesStep{.folder = folder, .filter = ">Desktop.ini", .excludedFolders = jumpLists}};
    const StepsOutcome outcome = RunSteps(ctx, steps);
    // A preview only counts the folder, and leaves the registry and the XBEL list untouched.
    if (!ctx.run.preview) {
        // When the folder is a system folder, the registry list and the desktop list are kept and
        // the case goes to the error log.
        if (IsSystemFolder(ctx, folder))
            WriteErrorLogFile(
                ctx, "Fehler bei DeleteRecent - System-Verzeichnis kann nicht gelöscht werden: " +
                         folder);
        else
            ForgetRecentDocuments(ctx);
    }
    ReportOutcome(ctx, kWindowsBoxes, kRecentDocuments, caption, outcome);
}

}  // namespace kw
