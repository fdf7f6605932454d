#pragma once
// The run log "Kehrwisch.log" (the report of each clearing run), the switches of both logs and
// the state of the log menu entries.

#include <optional>
#include <string>
#include <string_view>

namespace kw {

struct Session;

inline constexpr std::string_view kRunLogFileName = "Kehrwisch.log";

/// What the log menu and the toolbar button "Logdateien löschen" show.
struct LogMenuState {
    bool openRunLogEnabled = false;    ///< "Logdatei öffnen": Kehrwisch.log exists
    bool openErrorLogEnabled = false;  ///< "Error-Logdatei öffnen": KehrwischError.log exists
    bool deleteEnabled = false;        ///< "Logdateien löschen", menu entry and button
    std::string deleteTooltip;         ///< the entry's caption, with the logs' size when any
};

/// `WriteLogFile`: when "Logdatei schreiben" is ticked, writes one run-log entry of the report
/// box: appended, or as the whole file when "Logdateien überschreiben" is ticked. A failure
/// shows the standard error box.
void WriteLogFile(Session& ctx);

/// `GetLogText`: the report shaped for the run log. A report of one or two lines stays as it
/// is; otherwise the caption field of every line with at least three TAB-separated fields is
/// padded to the reference width and fields beyond the third are dropped. Lines end in CR LF.
std::string GetLogText(std::string_view report);

/// The size of a log file of the log folder, nothing when it does not exist.
std::optional<double> LogFileSize(Session& ctx, std::string_view fileName);

/// Renews `ctx.logs.menu` from the log files in the log folder.
void RenewLogMenuStates(Session& ctx);

/// The menu switches: each flips its flag and confirms in the report box.
void ToggleLogFile(Session& ctx);       ///< "Logdatei schreiben"
void ToggleErrorLogFile(Session& ctx);  ///< "Error-Logdatei schreiben"
void ToggleLogFileNew(Session& ctx);    ///< "Logdateien überschreiben"

}  // namespace kw
