/*
 * Shapes the report box into run-log entries and writes them in CP-1252 through the log writer,
 * appended or overwriting by the switch. It also derives the log menu state from the sizes of both
 * log files. GetLogText aligns the caption column of TAB-separated report lines, and WriteLogFile
 * frames that text with a header line and rule lines. The toggles flip one log switch each and
 * confirm it in the report box.
 */
#include "session/RunLog.h"

#include <optional>
#include <vector>

#include "session/ErrorLog.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "session/UserNumbers.h"
#include "text/MessageText.h"
#include "text/Split.h"
#include "text/TextCodec.h"

namespace kw {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// The caption field of the run log: the reference caption and three blanks.
const std::size_t kLogCaptionWidth = ReportTextWidth(kReportReferenceCaption) + 3;

std::string ShapeLogLine(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, "\t");
    // Lines with fewer than three fields pass through unchanged.
    if (fields.size() < 3) return std::string(line);
    std::string caption(fields[0]);
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    PadToReportWidth(caption, kLogCaptionWidth);
    return caption + "\t" + std::string(fields[1]) + "\t" + std::string(fields[2]);
}

void Toggle(Session& ctx, bool& flag, int messageWhenOff) {
    flag = !flag;
    // Relies on the message numbering: messageWhenOff is the text for the switch being off, and
    // the next number is the text for on.
    ctx.report.SetText(ctx.language.Message(flag ? messageWhenOff + 1 : messageWhenOff));
}

}  // namespace

std::optional<double> LogFileSize(Session& ctx, std::string_view fileName) {
    auto info = ctx.services.files.Stat(LogFilePath(ctx, fileName));
    if (!info || info->IsDirectory()) return std::nullopt;
    return static_cast<double>(info->size);
}

std::string GetLogText(std::string_view report) {
    const std::vector<std::string_view> lines = Split(report, kCrLf);
    if (lines.size() <= 2) return std::string(report);
    std::string shaped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shaped += kCrLf;
        shaped += ShapeLogLine(lines[i]);
    }
    return shaped;
}

void WriteLogFile(Session& ctx) {
    if (!ctx.logs.runLog) return;
    std::string entry = ctx.language.Message(msg::kRunLogFrom) + " " + LogTimestamp(ctx);
    entry += kCrLf;
    entry += std::string(72, '-') + std::string(kCrLf);
    entry += GetLogText(ctx.report.Text()) + std::string(kCrLf);
    entry += kCrLf;
    entry += std::string(72, '#') + std::string(kCrLf);
    entry += kCrLf;

    WriteLogBytes(ctx, "WriteLogFile", LogFilePath(ctx, kRunLogFileName), Utf8ToCp1252(entry),
                  ctx.logs.overwrite);
}

void RenewLogMenuStates(Session& ctx) {
    const std::optional<double> runLog = LogFileSize(ctx, kRunLogFileName);
    const std::optional<double> errorLog = LogFileSize(ctx, kErrorLogFileName);
    // A missing file counts as 0 bytes, so deleting is enabled when either log holds anything; two
    // empty or missing files leave it off.
    const double total = runLog.value_or(0) + errorLog.value_or(0);

    LogMenuState& menu = ctx.logs.menu;
    menu.openRunLogEnabled = runLog.has_value();
    menu.openErrorLogEnabled = errorLog.has_value();
    menu.deleteEnabled = total > 0;
    menu.deleteTooltip = ctx.language.Message(msg::kDeleteLogsCaption);
    if (total > 0) menu.deleteTooltip += " (" + FormatByteSize(ctx, total) + ")";
}

void ToggleLogFile(Session& ctx) { Toggle(ctx, ctx.logs.runLog, msg::kRunLogOff); }
void ToggleErrorLogFile(Session& ctx) { Toggle(ctx, ctx.logs.errorLog, msg::kErrorLogOff); }
void ToggleLogFileNew(Session& ctx) { Toggle(ctx, ctx.logs.overwrite, msg::kLogsOverwriteOff); }

}  // namespace kw
