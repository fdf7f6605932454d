/*
 * Builds the frame shared by every cleaner action. The box caption is looked up, the action is
 * announced in the preview and in the report, the steps run, and then the result line and the
 * preview count close it. RunRowsAction filters a cleaner's table down to the steps of one box and
 * hands them to RunStepsAction, which fixes that order of calls.
 */
#include "cleaners/ActionFrame.h"

#include <utility>

#include "session/ActionReport.h"
#include "session/MessageIds.h"
#include "session/Session.h"

namespace kw {

std::string BoxCaption(Session& ctx, const BoxArrayDeclaration& array, int index) {
    const BoxRow* row = FindRow(array, index);
    // A box index with no row in the array yields an empty caption rather than failing.
    return row ? ctx.language.Message(row->captionMessage) : "";
}

void AnnounceAction(Session& ctx, std::string_view caption) {
    // The preview group is opened first, so entries added to the preview while the steps run
    // belong to this action.
    BeginPreviewGroup(ctx, caption);
    ReportActionStart(ctx, caption);
}

void ReportEntries(Session& ctx, const BoxArrayDeclaration& array, int index,
                   std::string_view caption, double count) {
    ReportActionResult(
        ctx,
        {.pictureArray = array.pictureName, .index = index, .caption = caption, .count = count});
    ShowPreviewCount(ctx, count);
}

void ReportOutcome(Session& ctx, const BoxArrayDeclaration& array, int index,
                   std::string_view caption, const StepsOutcome& outcome, CountKind kind) {
    ReportActionResult(ctx, {.pictureArray = array.pictureName,
                             .index = index,
                             .caption = caption,
                             .count = outcome.count,
                             .kind = kind,
                             .sizeBefore = outcome.sizeBefore,
                             .sizeAfter = outcome.sizeAfter});
    ShowPreviewCount(ctx, outcome.count);
}

void ReportFreedResult(Session& ctx, const ActionResult& result) {
    // Only a real run whose size dropped adds to the run's total: sizes 5000 before and 3000 after
    // add 2000, while a preview or a size that did not drop adds nothing.
    if (!ctx.run.preview && result.sizeBefore > result.sizeAfter)
        ctx.run.bytesTotal += result.sizeBefore - result.sizeAfter;
    ReportActionResult(ctx, result);
    ShowPreviewCount(ctx, result.count);
}

ActionRow EmptiedKeyRow(int action, std::string spec) {
    return {action, RegistryStep{.spec = std::move(spec), .keepKey = false}};
}

std::vector<Step> StepsOfAction(std::span<const ActionRow> rows, int action) {
    std::vector<Step> steps;
    for (const ActionRow& row : rows)
        if (row.action == action) steps.push_back(row.step);
    return steps;
}

double RunStepsAction(Session& ctx, const BoxArrayDeclaration& array, int index,
                      std::span<const Step> steps) {
    const std::string caption = BoxCaption(ctx, array, index);
    AnnounceAction(ctx, caption);
    const StepsOutcome outcome = RunSteps(ctx, steps);
    // Runs after the steps, so the "no details" line appears in the preview only when the steps
    // actually removed something.
    ListWithoutDetails(ctx, outcome.removed);
    const double count = outcome.count;
    ReportEntries(ctx, array, index, caption, count);
    return count;
}

double RunRowsAction(Session& ctx, const BoxArrayDeclaration& array, int index,
                     std::span<const ActionRow> rows) {
    // The box index doubles as the action number that the rows are filtered by.
    return RunStepsAction(ctx, array, index, StepsOfAction(rows, index));
}

void ListWithoutDetails(Session& ctx, double removed) {
    if (ctx.run.preview && removed > 0) ctx.preview.Add(ctx.language.Message(msg::kNoDetails));
}

}  // namespace kw
