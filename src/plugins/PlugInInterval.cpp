/*
 * Formats and parses the `Last` moment, parses the `Interval` days, and works out the moment when
 * a plug-in may run again. ParseLastRun splits the text into runs of digits, each remembering the
 * character before it, and the separator between the date's second and third numbers chooses the
 * field order. InactiveUntil combines the two parsers with the clock's conversions between local
 * time and seconds.
 */
#include "plugins/PlugInInterval.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "config/IniLines.h"
#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

struct Number {
    int value = 0;
    std::size_t digits = 0;
    char separatorBefore = 0;  ///< the character right before the number (0 at the start)
};

std::vector<Number> Numbers(std::string_view text) {
    std::vector<Number> numbers;
    char last = 0;
    // A run of digits becomes one number of at most nine digits, which keeps its value within int
    // range; any further digits start another number.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            last = text[i++];
            continue;
        }
        Number n;
        n.separatorBefore = last;
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9)
            n.value = n.value * 10 + (text[i++] - '0');
        n.digits = i - start;
        numbers.push_back(n);
    }
    return numbers;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int FullYear(const Number& year) {
    if (year.digits > 2) return year.value;
    // For example, 29 becomes 2029 and 30 becomes 1930; numbers with three or more digits are
    // taken as written.
    return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

bool IsValid(const platform::LocalDateTime& d) {
    return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
           d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

// The twelve-hour clock of the English forms.
void ApplyMeridiem(std::string_view text, platform::LocalDateTime& d) {
    const std::string upper = UpperCase(text);
    const bool pm = upper.find("PM") != std::string::npos;
    const bool am = upper.find("AM") != std::string::npos;
    if (!pm && !am) return;
    // For example, "1:05 PM" gives hour 13 and "12:30 AM" gives hour 0. An hour of 0 or above 12
    // becomes -1, which IsValid rejects.
    if (d.hour < 1 || d.hour > 12)
        d.hour = -1;  // invalid on a twelve-hour clock
    else if (pm && d.hour != 12)
        d.hour += 12;
    else if (am && d.hour == 12)
        d.hour = 0;
}

}  // namespace

std::string FormatLastRun(const platform::LocalDateTime& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    return text;
}

std::string FormatDateTimeText(const platform::LocalDateTime& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", when.day, when.month,
                  when.year, when.hour, when.minute, when.second);
    return text;
}

std::optional<platform::LocalDateTime> ParseLastRun(std::string_view text) {
    text = Trim(text);
    const std::vector<Number> n = Numbers(text);
    // The accepted counts are 3 (date only), 5 (with hours and minutes) and 6 (with seconds); 4
    // numbers cannot form a time.
    if (n.size() < 3 || n.size() == 4 || n.size() > 6) return std::nullopt;
    // Both separators of the date must be the same character, so a mixed form such as "2-3.4" is
    // refused.
    if (n[1].separatorBefore != n[2].separatorBefore) return std::nullopt;
    platform::LocalDateTime d;
    switch (n[1].separatorBefore) {
        case '-':
            d.year = n[0].value, d.month = n[1].value, d.day = n[2].value;
            // The year-first form with "-" needs a four-digit year.
            if (n[0].digits != 4) return std::nullopt;
            break;
        case '.':
            d.day = n[0].value, d.month = n[1].value, d.year = FullYear(n[2]);
            break;
        case '/':
            if (n[0].digits == 4) {
                d.year = n[0].value, d.month = n[1].value, d.day = n[2].value;
            } else {
                // For example, in "13/5" the 13 cannot be a month, so the day is 13 and the month
                // 5; "5/13" reads as month 5, day 13.
                const bool dayFirst = n[0].value > 12;
                d.month = dayFirst ? n[1].value : n[0].value;
                d.day = dayFirst ? n[0].value : n[1].value;
                d.year = FullYear(n[2]);
            }
            break;
        default:
            return std::nullopt;
    }
    d.hour = d.minute = d.second = 0;
    if (n.size() >= 5) {
        // The separator before the hour is not checked, which is why the "T" of the ISO form, or a
        // comma, is accepted.
        if (n[4].separatorBefore != ':') return std::nullopt;
        d.hour = n[3].value, d.minute = n[4].value;
        if (n.size() == 6) {
            if (n[5].separatorBefore != ':') return std::nullopt;
            d.second = n[5].value;
        }
        // AM or PM is searched anywhere in the text, in any case.
        ApplyMeridiem(text, d);
    }
    if (!IsValid(d)) return std::nullopt;
    return d;
}

std::optional<double> ParseIntervalDays(std::string_view text) {
    std::string number(Trim(text));
    for (char& c : number)
        if (c == ',') c = '.';
    double days = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, days);
    // from_chars must consume the whole text; the test !(days >= 0) rejects negative values and
    // NaN, and isfinite rejects infinity.
    if (number.empty() || error != std::errc() || stop != end || !(days >= 0) ||
        !std::isfinite(days))
        return std::nullopt;
    return days;
}

std::optional<platform::LocalDateTime> InactiveUntil(platform::Clock& clock,
                                                     std::string_view interval,
                                                     std::string_view last) {
    const std::optional<double> days = ParseIntervalDays(interval);
    const std::optional<platform::LocalDateTime> lastRun = ParseLastRun(last);
    if (!days || !lastRun) return std::nullopt;
    // Beyond ten thousand years the sum would leave the range of a moment.
    constexpr double kLongestInterval = 3650000;
    // The interval is capped at 3650000 days. For example, 0.5 days gives 43200 seconds.
    const auto seconds = static_cast<std::int64_t>(std::min(*days, kLongestInterval) * 86400);
    const std::int64_t due = clock.FromLocal(*lastRun) + seconds;
    // A due moment at or before the present means the plug-in may run now, so nothing is returned.
    if (due <= clock.Now()) return std::nullopt;
    return clock.ToLocal(due);
}

}  // namespace kw
