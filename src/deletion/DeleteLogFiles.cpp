#include "deletion/DeleteLogFiles.h"

#include "deletion/DeletionMethods.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/RunLog.h"
#include "session/Session.h"
#include "session/UserNumbers.h"
#include "text/MessageText.h"

namespace kw {

bool DeleteLogFiles(Session& ctx) {
    const std::string runLogSize =
        FormatByteSize(ctx, LogFileSize(ctx, kRunLogFileName).value_or(0));
    const std::string errorLogSize =
        FormatByteSize(ctx, LogFileSize(ctx, kErrorLogFileName).value_or(0));
    const std::string question =
        ExpandMessage(ctx.language.Message(msg::kDeleteLogsQuestion),
                      {{"$Logsize$", runLogSize}, {"$Errorsize$", errorLogSize}});
    if (ctx.services.ui.AskYesNo(question, " Kehrwisch") != Answer::Yes) return false;

    // The user asked for exactly this deletion; an open preview must not turn it into a listing
    // that would then be reported as deleted.
    for (std::string_view name : {kRunLogFileName, kErrorLogFileName})
        if (LogFileSize(ctx, name)) KillFile(ctx, LogFilePath(ctx, name), InPreview::Delete);

    RenewLogMenuStates(ctx);
    const bool allGone = !ctx.logs.menu.openRunLogEnabled && !ctx.logs.menu.openErrorLogEnabled;
    if (allGone) ctx.report.SetText(ctx.language.Message(msg::kLogsDeleted));
    return allGone;
}

}  // namespace kw
