#pragma once
// The error log "KehrwischError.log": one time-stamped diagnostic line per event.

#include <string_view>

namespace kw {

struct Context;

/// `WriteErrorLogFile`: when "Error-Logdatei schreiben" is ticked, appends
/// "dd.mm.yyyy, hh:nn:ss - " & text to the error log of the log folder; with `startNewFile`
/// the line becomes the only line of a new file. Otherwise nothing happens.
void WriteErrorLogFile(Context& ctx, std::string_view text, bool startNewFile = false);

}  // namespace kw
