// `Last` in its fixed form and the older forms, `Interval` as a number of days.
#include "plugins/PlugInInterval.h"

#include <gtest/gtest.h>

namespace kw::test {
namespace {

using platform::LocalDateTime;

// FormatLastRun writes year first with zero-padded fields and ParseLastRun reads it back
// unchanged; FormatDateTimeText is the day-first form with dots.
TEST(PlugInIntervalTest, LastIsWrittenInOneFixedFormAndReadBack) {
    const LocalDateTime when{2024, 3, 9, 7, 5, 3};
    EXPECT_EQ(FormatLastRun(when), "2024-03-09 07:05:03");
    EXPECT_EQ(ParseLastRun(FormatLastRun(when)), when);
    EXPECT_EQ(FormatDateTimeText(when), "09.03.2024 07:05:03");
}

// Seconds or a time left out become zero, "PM" adds twelve hours while "12:00:00 AM" is hour 0, a
// two-digit year 24 is read as 2024, and blanks around the text are ignored.
TEST(PlugInIntervalTest, OlderFormsOfLastAreRead) {
    const struct {
        const char* text;
        LocalDateTime when;
    } cases[] = {
        {"2024-03-09T07:05:03", {2024, 3, 9, 7, 5, 3}},
        {"09.03.2024 07:05:03", {2024, 3, 9, 7, 5, 3}},
        {"09.03.2024, 07:05:03", {2024, 3, 9, 7, 5, 3}},
        {"9.3.2024 7:05", {2024, 3, 9, 7, 5, 0}},
        {"09.03.24", {2024, 3, 9, 0, 0, 0}},
        {"3/9/2024 7:05:03 PM", {2024, 3, 9, 19, 5, 3}},
        {"3/9/2024 12:00:00 AM", {2024, 3, 9, 0, 0, 0}},
        {"25/12/2023 10:00:00", {2023, 12, 25, 10, 0, 0}},  // no month 25: day first
        {"2024/03/09 07:05:03", {2024, 3, 9, 7, 5, 3}},
        {"  29.02.2024  ", {2024, 2, 29, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLastRun(c.text), c.when) << c.text;
}

// Refused: impossible days such as 31 February, month or hour out of range, PM on an hour above
// 12, a date with too few or too many parts, and mixed separators.
TEST(PlugInIntervalTest, TextsThatAreNoDateAreNotRead) {
    for (const char* text : {"", "gestern", "31.02.2024", "13/13/2024", "2024-03-09 25:00:00",
                             "12.2024", "1.2.3.4", "3/9/2024 13:00:00 PM", "2024-03.09"})
        EXPECT_FALSE(ParseLastRun(text).has_value()) << text;
}

// A comma works as decimal separator; negative, infinite or NaN values and trailing words are
// refused.
TEST(PlugInIntervalTest, IntervalIsANumberOfDaysWithFractions) {
    EXPECT_EQ(ParseIntervalDays("7"), 7.0);
    EXPECT_EQ(ParseIntervalDays(" 0.5 "), 0.5);
    EXPECT_EQ(ParseIntervalDays("1,5"), 1.5);
    for (const char* text : {"", "sieben", "7 Tage", "-3", "inf", "nan"})
        EXPECT_FALSE(ParseIntervalDays(text).has_value()) << text;
}

}  // namespace
}  // namespace kw::test
