/*
 * Ends a preview run into the preview list and keeps the window's choices in the configuration,
 * the expansion under "PreviewExpand" and the size under "PR_Window".
 */
#include "run/PreviewSession.h"

#include "config/ConfigStore.h"
#include "run/ClearingRun.h"
#include "run/Context.h"
#include "session/MessageIds.h"

namespace kw {
namespace {

constexpr std::string_view kSizeKey = "PR_Window";

}  // namespace

PreviewTexts GetPreviewTexts(const Context& ctx) {
    const Language& l = ctx.language;
    return {" Kehrwisch - " + l.ControlText({"Preview"}), l.Message(msg::kClose),
            l.Message(msg::kExpandAll), l.Message(msg::kCollapseAll)};
}

bool RunPreviewToList(Context& ctx) {
    const std::string total = RunPreview(ctx);
    ctx.preview.SetHeading(total);
    // The run's total becomes the heading, followed by one empty entry.
    ctx.preview.Add("");
    return GetConfig(ctx, kSection, "PreviewExpand") == "1";
}

void ClosePreview(Context& ctx, bool expanded) {
    ctx.run.preview = false;
    SetConfig(ctx, kSection, "PreviewExpand", expanded ? "1" : "0");
}

ListWindowSize ReadPreviewWindowSize(Context& ctx) { return ReadListWindowSize(ctx, kSizeKey); }

void StorePreviewWindowSize(Context& ctx, const ListWindowSize& size) {
    StoreListWindowSize(ctx, kSizeKey, size);
}

}  // namespace kw
