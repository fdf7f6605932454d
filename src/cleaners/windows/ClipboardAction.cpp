#include "cleaners/ActionFrame.h"
#include "cleaners/windows/WindowsActions.h"
#include "cleaners/windows/WindowsBoxes.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {
namespace {}  // namespace

void ClearClipboard(Session& ctx) {
    const std::string caption = BoxCaption(ctx, kWindowsBoxes, kClipboard);
    AnnounceAction(ctx, caption);
    const int formats = ctx.services.ui.CountClipboardFormats();
    if (ctx.run.preview) {
        if (formats > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
        ShowPreviewCount(ctx, formats);
        return;
    }
    // A clipboard that another program holds stays as it is; the announce line then stands.
    if (!ctx.services.ui.EmptyClipboard()) {
        WriteErrorLogFile(ctx, "Fehler bei Clear_Windows - Zwischenablage nicht geleert");
        return;
    }
    // The formats of one content are no entries to count: a dash stands for "emptied".
    ReportActionResult(ctx, {.pictureArray = kWindowsBoxes.pictureName,
                             .index = kClipboard,
                             .caption = caption,
                             .kind = formats > 0 ? CountKind::Dash : CountKind::Entries});
}

}  // namespace kw
