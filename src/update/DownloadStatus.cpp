/*
 * Builds the update window's status texts. Byte counts are scaled to KB and larger units, and a
 * line shows time, received and total size and a percentage, using the decimal separator passed
 * in.
 */
#include "update/DownloadStatus.h"

#include <array>
#include <cstdio>

#include "session/Session.h"

namespace kw {
namespace {

/// `value` with `decimals` places and the given separator.
std::string Fixed(double value, int decimals, std::string_view decimalSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // The point that the format writes is replaced by the separator passed in.
    if (const std::size_t dot = out.find('.'); dot != std::string::npos)
        out.replace(dot, 1, decimalSeparator);
    return out;
}

std::string TwoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string umrechnung_bytes(double wBytes, std::string_view decimalSeparator) {
    static constexpr std::array<const char*, 7> kUnits = {" KB", " KB", " MB", " GB",
                                                          " TB", " PB", " EB"};
    double value = wBytes;
    std::size_t steps = 0;
    while (value >= 1000) {
        value /= 1024;
        ++steps;
    }
    // Below 1000 bytes the loop never runs, so the count is divided once here and shown in KB: 500
    // bytes gives 500/1024, about 0.488, shown as "0.49 KB".
    if (steps == 0) value /= 1024;
    // The cut keeps five characters: 1000000 bytes gives 976.5625 after one step, formatted
    // "976.56" and cut to "976.5".
    const std::string number = Fixed(value, 2, decimalSeparator).substr(0, 5);
    return number + (steps < kUnits.size() ? kUnits[steps] : " ..");
}

std::string umrechnung_bytes(Session& ctx, double wBytes) {
    return umrechnung_bytes(wBytes, ctx.services.system.DecimalSeparator());
}

std::string ReceivedStatus(std::int64_t received) {
    return "Status:  " + std::to_string(received) + " Bytes";
}

std::string ProgressStatus(std::int64_t seconds, double received, double length,
                           std::string_view decimalSeparator) {
    // An unknown or zero length shows 0 % rather than dividing by zero.
    const double fraction = length > 0 ? received / length : 0;
    // For example, 3725 seconds give "01:02:05".
    const std::string time = TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
                             TwoDigits(seconds % 60);
    return "Status:  " + time + "  " + umrechnung_bytes(received, decimalSeparator) + " von " +
           umrechnung_bytes(length, decimalSeparator) + "  (" +
           Fixed(fraction * 100, 1, decimalSeparator) + " %)";
}

}  // namespace kw
