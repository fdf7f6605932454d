/*
 * Writes each clearing action's lines into the report box, or in preview mode into the preview
 * list. A real run first appends an announce line "caption ..." and remembers its length. The
 * result then cuts that line back and writes a result line in its place, made of a padded caption
 * column, the count with its word, and the freed size. Preview runs only add counts and entries
 * under a heading, and both modes add counts to the run's item total.
 */
#include "session/ActionReport.h"

#include "session/MessageIds.h"
#include "session/Session.h"
#include "session/UserNumbers.h"

namespace kw {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
// The reference caption followed by four blanks (announce line) or three (result line).
const std::size_t kAnnounceWidth = ReportTextWidth(kReportReferenceCaption) + 4;
const std::size_t kResultWidth = ReportTextWidth(kReportReferenceCaption) + 3;

// Adds dots until the text ends in "...": "Cookies " becomes "Cookies ...", and "Cookies." gets
// two more.
void AppendDotsUntilEllipsis(std::string& text) {
    while (!text.ends_with("...")) text += '.';
}

std::string CountWord(Session& ctx, double count, CountKind kind) {
    // Each kind's plural is the message right after its singular. Only a count of exactly 1 takes
    // the singular, so 0 and 2 are plural.
    const int singular = kind == CountKind::Entries ? 270 : kind == CountKind::Files ? 272 : 274;
    return ctx.language.Message(count == 1 ? singular : singular + 1);
}

std::string SizeColumn(Session& ctx, double sizeBefore, double sizeAfter) {
    // kNoSize (-1), or any negative size, shows dashes; a size that grew or stayed the same shows
    // "0 Byte".
    if (sizeBefore < 0) return "------";
    const double freed = sizeBefore - sizeAfter;
    return freed > 0 ? FormatByteSize(ctx, freed) : "0 Byte";
}

std::string ResultTail(Session& ctx, double count, CountKind kind, double sizeBefore,
                       double sizeAfter) {
    switch (kind) {
        case CountKind::CaptionOnly:
            return "";
        case CountKind::Dash:
            return "\t  ----------      \t" + SizeColumn(ctx, sizeBefore, sizeAfter);
        case CountKind::Entries:
        case CountKind::Files:
        case CountKind::Cookies:
            break;
    }
    // Caption-only results have no tail; the three count kinds share this format.
    return "\t  " + FormatPlainNumber(ctx, count) + " " + CountWord(ctx, count, kind) +
           "       \t" + SizeColumn(ctx, sizeBefore, sizeAfter);
}

std::string CaptionColumn(std::string_view caption, CountKind kind) {
    std::string column(caption);
    // Only captions of results with a count are cut and end in "..."; every column is then padded
    // to the same width.
    if (kind != CountKind::CaptionOnly && ReportTextWidth(column) > kResultWidth) {
        CutToReportWidth(column, kResultWidth);
        AppendDotsUntilEllipsis(column);
    }
    PadToReportWidth(column, kResultWidth);
    return column;
}

}  // namespace

void ReportActionStart(Session& ctx, std::string_view caption) {
    // Preview runs write nothing to the report.
    if (ctx.run.preview) return;
    std::string line(caption);
    CutToReportWidth(line, kAnnounceWidth);
    line += ' ';
    AppendDotsUntilEllipsis(line);
    if (!ctx.report.Text().empty()) line.insert(0, kLineBreak);
    ctx.report.Append(line);
    // The stored length covers the whole appended piece, line break included, for
    // ReportActionResult to cut back.
    ctx.report.startLineLength = line.size();
    // The window shows the action in hand while it works.
    ctx.services.ui.ProcessPendingEvents();
}

void ReportActionResult(Session& ctx, const ActionResult& result) {
    // Binds the fields in their declared order in ActionResult, so that order must not change.
    const auto& [pictureArray, index, caption, count, kind, sizeBefore, sizeAfter] = result;
    if (ctx.run.preview) return;
    ctx.run.itemTotal += count;
    // Index 0 means there is no picture to mark.
    if (index > 0) ctx.report.MarkDone(std::string(pictureArray), index);

    std::string line =
        CaptionColumn(caption, kind) + ResultTail(ctx, count, kind, sizeBefore, sizeAfter);
    ctx.report.TruncateTail(ctx.report.startLineLength);
    // Reset after use, so a stored length serves only one result.
    ctx.report.startLineLength = 0;
    // Whatever stands before the replaced announce line (also when an action reports a result
    // without having announced itself) gets its own line.
    if (!ctx.report.Text().empty()) line.insert(0, kLineBreak);
    ctx.report.Append(line);
}

void ShowPreviewCount(Session& ctx, double count) {
    if (!ctx.run.preview) return;
    ctx.run.itemTotal += count;
    // Every count goes into the total, but a count line is listed only when it is above zero.
    if (count > 0)
        ctx.preview.Add(FormatPlainNumber(ctx, count) + " " + ctx.language.Message(msg::kItems));
}

void ShowPreview(Session& ctx, const std::string& entry) {
    if (ctx.run.preview) ctx.preview.Add(entry);
}

void BeginPreviewGroup(Session& ctx, std::string_view heading) {
    if (!ctx.run.preview) return;
    ctx.preview.SetHeading(std::string(heading));
    // An empty entry opens the group, even when no entries follow.
    ctx.preview.Add("");
}

}  // namespace kw
