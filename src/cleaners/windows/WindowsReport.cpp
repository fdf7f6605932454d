/*
 * Captions and report lines of the Windows boxes. WindowsCaption prefers the language's control
 * text and falls back to the message named by the matching action-table entry.
 * AnnounceWindowsAction opens a preview group and starts the report line, and ReportWindowsEntries
 * closes it with the count and shows the same count in the preview.
 */
#include "cleaners/windows/WindowsActions.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"
#include "session/Session.h"

namespace kw {

std::string WindowsCaption(Session& ctx, WindowsAction action) {
    const std::string caption = ctx.language.ControlText({ArrayName(BoxArray::Windows), action});
    if (!caption.empty()) return caption;
    // Before a language gave the boxes their captions it is the text of their message.
    for (const ActionSpec& spec : ActionTable())
        if (spec.array == BoxArray::Windows && spec.index == action)
            return ctx.language.Message(spec.captionMessage);
    // Empty when neither the language nor the action table has an entry for this Windows box.
    return "";
}

void AnnounceWindowsAction(Session& ctx, std::string_view caption) {
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
}

void ReportWindowsEntries(Session& ctx, WindowsAction action, std::string_view caption,
                          double count) {
    ReportActionResult(ctx, {.pictureArray = PictureArrayName(BoxArray::Windows),
                             .index = action,
                             .caption = caption,
                             .count = count});
    ShowPreviewCount(ctx, count);
}

}  // namespace kw
