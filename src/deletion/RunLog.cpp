/*
 * Turns the report text into the run log, writes it to the log folder, and keeps the log menu's
 * states and delete tooltip in line with which log files exist. GetLogText pads the captions of
 * tab-separated lines to one width. WriteLogFile wraps that text in a timestamp header and rule
 * lines, converts it to Windows-1252, and either replaces the file or appends to it. The toggles
 * flip a flag in ctx.logs and show the matching message. DeleteLogFiles asks the user first,
 * deletes with preview turned off, and then judges success by renewing the menu states.
 */
#include "deletion/RunLog.h"

#include <optional>
#include <vector>

#include "config/TextCodec.h"
#include "deletion/DeletionMethods.h"
#include "deletion/ErrorLog.h"
#include "deletion/NumberFormat.h"
#include "languages/MessageText.h"
#include "run/Context.h"
#include "run/ErrorBox.h"

namespace kw {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int kMessageLogRunFrom = 329;  // "Löschvorgang vom:"
constexpr int kMessageDeleteCaption = 112;
constexpr int kMessageDeleteQuestion = 157;
constexpr int kMessageLogsDeleted = 156;
// The caption field of the run log: the reference caption and three blanks.
const std::size_t kLogCaptionWidth = ReportTextWidth(kReportReferenceCaption) + 3;

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // A separator at the end gives an empty last part, so "a\r\n" splits into "a" and "". Text
    // with no separator gives one part. Rejoining the parts puts the final line break back.
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string ShapeLogLine(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line, "\t");
    // Lines with fewer than three tab fields pass through unchanged; any fields after the third
    // are dropped.
    if (fields.size() < 3) return std::string(line);
    std::string caption(fields[0]);
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    PadToReportWidth(caption, kLogCaptionWidth);
    return caption + "\t" + std::string(fields[1]) + "\t" + std::string(fields[2]);
}

/// The size of a log file, nothing when it does not exist.
std::optional<double> LogFileSize(Context& ctx, std::string_view fileName) {
    auto info = ctx.services.files.Stat(LogFilePath(ctx, fileName));
    if (!info || info->IsDirectory()) return std::nullopt;
    return static_cast<double>(info->size);
}

void Toggle(Context& ctx, bool& flag, int messageWhenOff) {
    flag = !flag;
    // When the flag has just turned on, the next message number is shown: ToggleLogFile with
    // runLog false sets it to true and shows message 129.
    ctx.report.SetText(ctx.language.Message(flag ? messageWhenOff + 1 : messageWhenOff));
}

}  // namespace

std::string GetLogText(std::string_view report) {
    const std::vector<std::string_view> lines = Split(report, kCrLf);
    // A report of one or two lines is returned exactly as it is, without reshaping.
    if (lines.size() <= 2) return std::string(report);
    std::string shaped;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) shaped += kCrLf;
        shaped += ShapeLogLine(lines[i]);
    }
    return shaped;
}

void WriteLogFile(Context& ctx) {
    // Nothing is written unless the run log setting is on.
    if (!ctx.logs.runLog) return;
    std::string entry = ctx.language.Message(kMessageLogRunFrom) + " " + LogTimestamp(ctx);
    entry += kCrLf;
    entry += std::string(72, '-') + std::string(kCrLf);
    entry += GetLogText(ctx.report.Text()) + std::string(kCrLf);
    entry += kCrLf;
    entry += std::string(72, '#') + std::string(kCrLf);
    entry += kCrLf;

    const std::string path = LogFilePath(ctx, kRunLogFileName);
    const std::string bytes = Utf8ToCp1252(entry);
    platform::FileSystem& files = ctx.services.files;
    const platform::WinError error =
        ctx.logs.overwrite ? files.WriteFileAtomic(path, bytes) : files.AppendFile(path, bytes);
    // A failed write shows an error box with the numeric code and its description, and the
    // function returns.
    if (error != platform::kErrorSuccess)
        ShowErrorBox(ctx, "WriteLogFile", static_cast<long>(error), platform::WinErrorText(error));
}

void RenewLogMenuStates(Context& ctx) {
    const std::optional<double> runLog = LogFileSize(ctx, kRunLogFileName);
    const std::optional<double> errorLog = LogFileSize(ctx, kErrorLogFileName);
    // A missing file counts as zero bytes, so Delete is enabled when either log has any content.
    const double total = runLog.value_or(0) + errorLog.value_or(0);

    LogMenuState& menu = ctx.logs.menu;
    // The Open entries depend only on whether the file exists, so an empty log that exists can
    // still be opened.
    menu.openRunLogEnabled = runLog.has_value();
    menu.openErrorLogEnabled = errorLog.has_value();
    menu.deleteEnabled = total > 0;
    menu.deleteTooltip = ctx.language.Message(kMessageDeleteCaption);
    if (total > 0) menu.deleteTooltip += " (" + FormatByteSize(ctx, total) + ")";
}

void ToggleLogFile(Context& ctx) { Toggle(ctx, ctx.logs.runLog, 128); }
void ToggleErrorLogFile(Context& ctx) { Toggle(ctx, ctx.logs.errorLog, 130); }
void ToggleLogFileNew(Context& ctx) { Toggle(ctx, ctx.logs.overwrite, 132); }

bool DeleteLogFiles(Context& ctx) {
    const std::string runLogSize =
        FormatByteSize(ctx, LogFileSize(ctx, kRunLogFileName).value_or(0));
    const std::string errorLogSize =
        FormatByteSize(ctx, LogFileSize(ctx, kErrorLogFileName).value_or(0));
    const std::string question =
        ExpandMessage(ctx.language.Message(kMessageDeleteQuestion),
                      {{"$Logsize$", runLogSize}, {"$Errorsize$", errorLogSize}});
    if (ctx.services.ui.AskYesNo(question, " Kehrwisch") != Answer::Yes) return false;

    // The user asked for exactly this deletion; an open preview must not turn it into a listing
    // that would then be reported as deleted.
    const bool preview = ctx.run.preview;
    ctx.run.preview = false;
    for (std::string_view name : {kRunLogFileName, kErrorLogFileName})
        if (LogFileSize(ctx, name)) KillFile(ctx, LogFilePath(ctx, name));
    // The preview flag is restored, so the user's preview state is the same as before.
    ctx.run.preview = preview;

    RenewLogMenuStates(ctx);
    // Success is checked by testing existence again. A log file that KillFile could not remove
    // makes the result false and leaves the report text unchanged.
    const bool allGone = !ctx.logs.menu.openRunLogEnabled && !ctx.logs.menu.openErrorLogEnabled;
    if (allGone) ctx.report.SetText(ctx.language.Message(kMessageLogsDeleted));
    return allGone;
}

}  // namespace kw
