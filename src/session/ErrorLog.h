#pragma once
// The error log "KehrwischError.log": one time-stamped diagnostic line per event.

#include <string>
#include <string_view>

namespace kw {

struct Session;

inline constexpr std::string_view kErrorLogFileName = "KehrwischError.log";

/// `WriteErrorLogFile`: when "Error-Logdatei schreiben" is ticked, appends
/// "dd.mm.yyyy, hh:nn:ss - " & text to the error log of the log folder; with `startNewFile`
/// the line becomes the only line of a new file. Otherwise nothing happens.
void WriteErrorLogFile(Session& ctx, std::string_view text, bool startNewFile = false);

/// The current local date and time as the logs write it: "dd.mm.yyyy, hh:nn:ss".
std::string LogTimestamp(Session& ctx);

/// The Windows path of a file in the log folder.
std::string LogFilePath(const Session& ctx, std::string_view fileName);

/// Writes log bytes to `path` (appended, or as the whole new file). A log that cannot be written
/// is told once per process, with its path, through the standard error box of `procedure`; the
/// program goes on, and later lines still go to the log when they can.
void WriteLogBytes(Session& ctx, std::string_view procedure, const std::string& path,
                   std::string_view bytes, bool newFile);

}  // namespace kw
