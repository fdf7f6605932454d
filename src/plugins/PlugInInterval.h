#pragma once
// The run interval of a plug-in: `Interval` days must pass after `Last`, the moment of its last
// complete run. `Last` is written in one fixed form that does not depend on the locale; the
// forms written by other systems' date-time texts are read too.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace kw {

/// "yyyy-mm-dd hh:nn:ss", the form `Last` is written in.
std::string FormatLastRun(const platform::LocalDateTime& when);

/// Reads `Last`: "yyyy-mm-dd hh:nn:ss" (also with "T"), "dd.mm.yyyy hh:nn:ss" (also with a comma
/// after the date), "m/d/yyyy h:nn:ss AM" (day first when the first number cannot be a month);
/// the time and its seconds may be missing, two-digit years are 1930 to 2029. Nothing when the
/// text is no valid date.
std::optional<platform::LocalDateTime> ParseLastRun(std::string_view text);

/// `Interval` in days, fractions allowed ("7", "0.5", "1,5"); nothing when it is no number.
std::optional<double> ParseIntervalDays(std::string_view text);

/// When the plug-in may run again, if that lies after the present moment: `Last` plus
/// `Interval` days. Nothing when either is empty or unreadable, or the moment has passed.
std::optional<platform::LocalDateTime> InactiveUntil(platform::Clock& clock,
                                                     std::string_view interval,
                                                     std::string_view last);

/// The date-time text of the report: "dd.mm.yyyy hh:nn:ss".
std::string FormatDateTimeText(const platform::LocalDateTime& when);

}  // namespace kw
