#pragma once
// The counts that the Opera actions read from a profile's files before they delete them. Each
// returns 0 for a missing file; an unreadable or damaged file is named in the error log.

#include <string_view>

namespace kw {

struct Session;

/// `CountLines`: the line feeds of the file, plus one when it does not end with one (so an
/// existing empty file has one line).
double CountLines(Session& ctx, std::string_view path);
/// `CountOperaCookies`: the cookie records of a cookies4.dat; of a damaged file, those before
/// the damage.
double CountOperaCookies(Session& ctx, std::string_view path);
/// `CountTypedHistory`: the occurrences of "<typed_history_item content=" in the file.
double CountTypedHistory(Session& ctx, std::string_view path);

/// The pure counts behind them.
double CountTextLines(std::string_view text);
double CountOccurrences(std::string_view text, std::string_view what);

}  // namespace kw
