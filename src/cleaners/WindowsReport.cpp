/*
 * Gives the Windows actions their captions and reports each action's start and its counted entries
 * to both the run report and the preview.
 */
#include "cleaners/WindowsActions.h"
#include "deletion/ActionReport.h"
#include "run/ActionTable.h"
#include "run/Context.h"

namespace kw {

std::string WindowsCaption(Context& ctx, WindowsAction action) {
    // A missing box, or one with an empty caption, falls back to the language text.
    const ActionBox* box = ctx.actions.Box(BoxArray::Windows, action);
    if (box && !box->caption.empty()) return box->caption;
    // Before the window's boxes exist the caption is the one the language gives them.
    for (const ActionSpec& spec : ActionTable())
        if (spec.array == BoxArray::Windows && spec.index == action)
            return ctx.language.Message(spec.captionMessage);
    // Neither a captioned box nor a table row for this action: the caption is empty.
    return "";
}

void AnnounceWindowsAction(Context& ctx, std::string_view caption) {
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
}

void ReportWindowsEntries(Context& ctx, WindowsAction action, std::string_view caption,
                          double count) {
    ReportActionResult(ctx, PictureArrayName(BoxArray::Windows), action, caption, count,
                       CountKind::Entries, -1, 0);
    ShowPreviewCount(ctx, count);
}

}  // namespace kw
