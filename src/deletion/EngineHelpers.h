#pragma once
// Small pieces the deletion engine, the deletion methods and the folder measures share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/WinError.h"

namespace kw {

/// The path without one trailing backslash; a drive root ("C:\") keeps it.
std::string_view WithoutTrailingBackslash(std::string_view path);

/// "Fehler: " & number & " - " & description, the tail of the error-log lines of failed steps.
std::string ErrorNumberText(platform::WinError code);

/// Fills `data` with bytes 1 to 255, uniformly: a zero byte would leave a recognisable pattern.
void FillNonZeroBytes(platform::RandomSource& random, std::uint8_t* data, std::size_t length);

/// Days since 1970-01-01 of the calendar date of a date-time (time of day ignored).
std::int64_t CalendarDayNumber(const platform::LocalDateTime& date);

}  // namespace kw
