#include "cleaners/WindowsActions.h"
#include "config/SpecialFolders.h"
#include "deletion/ActionReport.h"
#include "deletion/FileHelpers.h"
#include "run/ActionTable.h"
#include "run/Context.h"

namespace kw {
namespace {

constexpr int kUserTempCaption = 215;    // "User-Temp-Verzeichnis"
constexpr int kSystemTempCaption = 216;  // "System-Temp-Verzeichnis"

}  // namespace

void ClearTempFolder(Context& ctx, WindowsAction action) {
    const bool user = action == kUserTemp;
    const std::string userTemp = GetTempDir(ctx);
    const std::string folder = user ? userTemp : GetSystemTempFolder(ctx);
    // The machine-wide folder is an action of its own only when it is known and another one.
    if (!user && (folder.empty() || folder == userTemp)) return;
    const std::string caption = ctx.language.Message(user ? kUserTempCaption : kSystemTempCaption);
    AnnounceWindowsAction(ctx, caption);
    // Programs started with low integrity keep their temp files in "Low".
    const std::string excluded = user && ctx.menu.noDeleteLowTemp ? BuildPath(folder, "Low") : "";
    const FolderOutcome outcome = EmptyFolderTree(ctx, folder, "", excluded);
    ReportActionResult(ctx, PictureArrayName(BoxArray::Windows), action, caption, outcome.count,
                       CountKind::Files, outcome.sizeBefore, outcome.sizeAfter);
    ShowPreviewCount(ctx, outcome.count);
}

}  // namespace kw
