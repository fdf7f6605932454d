#include "cleaners/ActionFrame.h"
#include "cleaners/Steps.h"
#include "cleaners/windows/WindowsActions.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "config/SpecialFolders.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/FileHelpers.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {}  // namespace

void ClearTempFolder(Session& ctx, WindowsAction action) {
    const bool user = action == kUserTemp;
    const std::string userTemp = GetTempDir(ctx);
    const std::string folder = user ? userTemp : GetSystemTempFolder(ctx);
    // The machine-wide folder is an action of its own only when it is known and another one.
    if (!user && (folder.empty() || folder == userTemp)) return;
    const std::string caption = ctx.language.Message(user ? msg::kUserTemp : msg::kSystemTemp);
    AnnounceAction(ctx, caption);
    // Programs started with low integrity keep their temp files in "Low".
    const std::string excluded =
        user && ctx.cleaning.noDeleteLowTemp ? BuildPath(folder, "Low") : "";
    const Step steps[] = {FilesStep{.folder = folder, .excludedFolders = excluded}};
    const StepsOutcome outcome = RunSteps(ctx, steps);
    ReportOutcome(ctx, kWindowsBoxes, action, caption, outcome, CountKind::Files);
}

}  // namespace kw
