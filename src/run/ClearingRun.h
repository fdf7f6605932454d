#pragma once
// The clearing run: the chosen actions one after the other in their fixed order, each through
// its cleaner, framed by the error-log lines, the summary and the run log.

#include <string>
#include <string_view>

namespace kw {

struct Context;
struct CodeChoice;

/// The button "Löschen": runs the ticked boxes, or everything when "Alles löschen" is ticked.
/// True when "nach Löschen Herunterfahren" then shut the computer down (the window closes).
bool RunClearing(Context& ctx);

/// The button "Vorschau": the same run with the preview flag set, listing instead of deleting.
/// The flag stays set until the preview window is closed. Returns the preview's total line.
std::string RunPreview(Context& ctx);

/// The unattended run of the start-up over the chosen-action tables (`ctx.start.codes`).
/// Shuts down afterwards when "nach Löschen Herunterfahren" is ticked.
void RunUnattended(Context& ctx, std::string_view parameterText);

/// The summary appended to the report box after a real run: a line of hyphens, the number of
/// deleted items and the freed bytes.
std::string RunSummary(Context& ctx);

/// The error-log line that opens every run (a new file when the logs are overwritten).
void WriteRunStartLine(Context& ctx);
/// The error-log line that closes every run.
void WriteRunEndLine(Context& ctx);

/// Powers the computer off, forced, without waiting.
void ShutDown(Context& ctx);

}  // namespace kw
