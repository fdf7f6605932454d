/*
 * Tests number formatting. FormatByteSize scales by 1024 and writes a short quotient with its
 * unit, and FormatThousands groups digits in threes. FormatPlainNumber writes whole numbers
 * without a separator, and the Session overloads take the separators from the user's locale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "session/UserNumbers.h"
#include "support/TestPrefix.h"

namespace kw {
namespace {

struct ByteSizeCase {
    // Size in bytes; a double, so it may also be infinite.
    double bytes;
    const char* decimalSeparator;
    const char* expected;
};

class FormatByteSizeTest : public testing::TestWithParam<ByteSizeCase> {};

TEST_P(FormatByteSizeTest, WritesQuotientAndUnit) {
    const ByteSizeCase& c = GetParam();
    EXPECT_EQ(FormatByteSize(c.bytes, c.decimalSeparator), c.expected);
}

// Below 1000 the count stays in Byte, while 1000 / 1024 = 0.9765625 shows as 0,977 KB. 123456789 /
// 1048576 = 117.737… is cut to five characters, giving 117,7. 2^70 goes past EB, so the unit is
// "..". 1048575500 / 1048576 = 999.9995… rounds to 1000.000, whose first five characters "1000."
// lose the trailing separator.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatByteSizeTest,
    testing::Values(ByteSizeCase{0, ",", "0 Byte"}, ByteSizeCase{999, ",", "999 Byte"},
                    ByteSizeCase{1000, ",", "0,977 KB"}, ByteSizeCase{1024, ",", "1,000 KB"},
                    ByteSizeCase{1536, ",", "1,500 KB"}, ByteSizeCase{1048576, ",", "1,000 MB"},
                    // the fifth character cuts the decimals of three-digit quotients
                    ByteSizeCase{123456789, ",", "117,7 MB"}, ByteSizeCase{1000, ".", "0.977 KB"},
                    ByteSizeCase{1536, ".", "1.500 KB"}, ByteSizeCase{123456789, ".", "117.7 MB"},
                    ByteSizeCase{std::ldexp(1.0, 30), ",", "1,000 GB"},
                    ByteSizeCase{std::ldexp(1.0, 60), ",", "1,000 EB"},
                    ByteSizeCase{std::ldexp(1.0, 70), ",", "1,000 .."},
                    // rounds up to 1000: no bare separator at the end
                    ByteSizeCase{1048575500, ",", "1000 MB"}));

// Dividing HUGE_VAL never brings it below 1000, yet the call returns: it keeps the Byte unit and
// writes "inf".
TEST(FormatByteSizeTest, EndsForEndlessNumbers) {
    EXPECT_EQ(FormatByteSize(HUGE_VAL, ","), "inf Byte");
}

struct ThousandsCase {
    double count;
    const char* separator;
    const char* expected;
};

class FormatThousandsTest : public testing::TestWithParam<ThousandsCase> {};

TEST_P(FormatThousandsTest, GroupsDigitsInThrees) {
    const ThousandsCase& c = GetParam();
    EXPECT_EQ(FormatThousands(c.count, c.separator), c.expected);
}

// Negative counts keep the minus sign before the first group, and 1e15 comes out with all its
// digits grouped, not in exponent form.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatThousandsTest,
    testing::Values(ThousandsCase{0, ".", "0"}, ThousandsCase{999, ".", "999"},
                    ThousandsCase{1000, ".", "1.000"}, ThousandsCase{1024, ".", "1.024"},
                    ThousandsCase{1536, ".", "1.536"}, ThousandsCase{1048576, ".", "1.048.576"},
                    ThousandsCase{123456789, ".", "123.456.789"}, ThousandsCase{1000, ",", "1,000"},
                    ThousandsCase{1048576, ",", "1,048,576"},
                    ThousandsCase{123456789, ",", "123,456,789"}, ThousandsCase{-123, ".", "-123"},
                    ThousandsCase{-1234, ".", "-1.234"},
                    ThousandsCase{1e15, ".", "1.000.000.000.000.000"}));

// 1e20 is written with all 21 digits; only a fraction gets the separator, here the comma.
TEST(FormatPlainNumberTest, WholeNumbersHaveNoSeparator) {
    EXPECT_EQ(FormatPlainNumber(1234567, ","), "1234567");
    EXPECT_EQ(FormatPlainNumber(2.5, ","), "2,5");
    EXPECT_EQ(FormatPlainNumber(1e20, ","), "100000000000000000000");
}

// Under the German locale the decimal separator is the comma and the thousands separator the dot.
TEST(NumberFormatWithContextTest, UsesTheUsersSeparators) {
    test::TestPrefix prefix;  // LANG=de_DE.UTF-8
    Session& ctx = prefix.session();
    EXPECT_EQ(FormatByteSize(ctx, 1536), "1,500 KB");
    EXPECT_EQ(FormatThousands(ctx, 1234567), "1.234.567");
}

}  // namespace
}  // namespace kw
