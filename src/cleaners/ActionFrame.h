#pragma once
// The frame every action of the list cleaners (Windows, Office, multimedia, further programs)
// shares: the caption of its box, the announcement, the result line and the preview count; and
// the actions that are nothing but rows of steps.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cleaners/Steps.h"
#include "session/ActionReport.h"
#include "session/ActionTable.h"

namespace kw {

struct Session;

/// The caption of box `index` of `array` in the language of the session.
std::string BoxCaption(Session& ctx, const BoxArrayDeclaration& array, int index);

/// Opens the action's group in the preview and announces it in the report box.
void AnnounceAction(Session& ctx, std::string_view caption);

/// The result line (no size column) and the preview count of an action that counts entries.
void ReportEntries(Session& ctx, const BoxArrayDeclaration& array, int index,
                   std::string_view caption, double count);

/// The result line with the size column of what the steps freed, and the preview count.
void ReportOutcome(Session& ctx, const BoxArrayDeclaration& array, int index,
                   std::string_view caption, const StepsOutcome& outcome,
                   CountKind kind = CountKind::Entries);

/// The end of an action that measured the bytes it freed: a real run adds them to the run's total
/// (a preview frees nothing) and writes the result line; a preview counts the entries.
void ReportFreedResult(Session& ctx, const ActionResult& result);

/// One row of a cleaner's table: a step of the action of box `action`.
struct ActionRow {
    int action;
    Step step;
};

/// A row of the steps of `action` that deletes what the registry path spec names and every key
/// that ends up empty, the path spec's own key included.
ActionRow EmptiedKeyRow(int action, std::string spec);

/// The steps of the rows of `action`, in table order.
std::vector<Step> StepsOfAction(std::span<const ActionRow> rows, int action);

/// Announces box `index` of `array`, runs the steps and reports the entries they deleted
/// (listed in a preview). Returns the count.
double RunStepsAction(Session& ctx, const BoxArrayDeclaration& array, int index,
                      std::span<const Step> steps);
/// `RunStepsAction` with the steps of the rows of `index`.
double RunRowsAction(Session& ctx, const BoxArrayDeclaration& array, int index,
                     std::span<const ActionRow> rows);

/// What a text cut removes is not listed line by line: in a preview, a cut that removed
/// something lists "Detailansicht nicht möglich".
void ListWithoutDetails(Session& ctx, double removed);

}  // namespace kw
