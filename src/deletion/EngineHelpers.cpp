/*
 * Small free functions shared by the deletion code, with no state between them: trimming a path's
 * trailing backslash, building the text of an error-log line, filling a buffer with non-zero
 * random bytes and turning a date into a day count.
 */
#include "deletion/EngineHelpers.h"

#include <chrono>

namespace kw {

std::string_view WithoutTrailingBackslash(std::string_view path) {
    // A drive root is three characters with a colon second, so "C:\" is kept while "C:\temp\"
    // becomes "C:\temp"; a lone "\" is kept by the size check.
    const bool driveRoot = path.size() == 3 && path[1] == ':';
    if (path.size() > 1 && path.back() == '\\' && !driveRoot) path.remove_suffix(1);
    return path;
}

std::string ErrorNumberText(platform::WinError code) {
    return "Fehler: " + std::to_string(code) + " - " + platform::WinErrorText(code);
}

void FillNonZeroBytes(platform::RandomSource& random, std::uint8_t* data, std::size_t length) {
    random.Fill(data, length);
    // Rejection sampling: every zero is replaced by a fresh draw until none is left.
    std::uint8_t spare[256];
    // Starting with the spare buffer marked as used up means random bytes are drawn for it only
    // when the first zero turns up.
    std::size_t spareUsed = sizeof spare;
    for (std::size_t i = 0; i < length; ++i) {
        while (data[i] == 0) {
            if (spareUsed == sizeof spare) {
                random.Fill(spare, sizeof spare);
                spareUsed = 0;
            }
            data[i] = spare[spareUsed++];
        }
    }
}

std::int64_t CalendarDayNumber(const platform::LocalDateTime& date) {
    using namespace std::chrono;
    // Uses std::chrono calendar arithmetic, so 1970-01-02 gives 1 and dates before 1970 give
    // negative numbers.
    const sys_days days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                        day{static_cast<unsigned>(date.day)}};
    return days.time_since_epoch().count();
}

}  // namespace kw
