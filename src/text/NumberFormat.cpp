/*
 * Formats numbers for the report with snprintf, which writes "." for the fraction in the default C
 * locale; WithSeparator then puts the caller's separator in its place. FormatByteSize divides by
 * 1024 while the value is at least 1000 and cuts the digits to five characters. FormatThousands
 * groups the digits of the rounded plain number.
 */
#include "text/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kw {
namespace {

constexpr std::array<std::string_view, 7> kUnits = {" Byte", " KB", " MB", " GB",
                                                    " TB",   " PB", " EB"};

std::string WithSeparator(std::string text, std::string_view decimalSeparator) {
    // Only the first dot is replaced; the formats used here produce at most one.
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text;
}

}  // namespace

std::string FormatPlainNumber(double number, std::string_view decimalSeparator) {
    char text[400];
    // Whole finite numbers print with no fraction and no exponent, and the 400 bytes hold even the
    // largest double written out. Any other number gets up to 15 significant digits, which %g may
    // write with an exponent.
    if (std::isfinite(number) && number == std::trunc(number))
        std::snprintf(text, sizeof text, "%.0f", number);
    else
        std::snprintf(text, sizeof text, "%.15g", number);
    return WithSeparator(text, decimalSeparator);
}

std::string FormatByteSize(double bytes, std::string_view decimalSeparator) {
    std::size_t divisions = 0;
    // Dividing from 1000 rather than 1024 keeps the shown number below four integer digits, so
    // 1000 bytes become 0.977 KB. An infinite value stops the loop at once and is printed plainly.
    while (bytes >= 1000 && std::isfinite(bytes)) {
        bytes /= 1024;
        ++divisions;
    }
    if (divisions == 0) return FormatPlainNumber(bytes, decimalSeparator) + std::string(kUnits[0]);

    char text[32];
    std::snprintf(text, sizeof text, "%.3f", bytes);
    // Five characters: "0,977", "1,500", "117,7". A quotient that rounds up to 1000 would
    // leave a bare separator behind ("1000,"), which is dropped.
    std::string digits = text;
    // For 1536 bytes, 1.5 becomes "1.500" and stays. For 123456789 bytes, two divisions give
    // 117.737…, printed as "117.737" and cut to "117.7".
    if (digits.size() > 5) digits.resize(5);
    if (digits.back() == '.') digits.pop_back();
    std::string result = WithSeparator(digits, decimalSeparator);
    // Values beyond the EB unit get " .." as their unit.
    result += divisions < kUnits.size() ? kUnits[divisions] : std::string_view(" ..");
    return result;
}

std::string FormatThousands(double count, std::string_view thousandsSeparator) {
    // Counts are whole numbers; grouping a fraction would make the separators ambiguous.
    const std::string plain = FormatPlainNumber(std::round(count), ".");
    // A leading minus is kept out of the grouping, so -123 is returned unchanged and -1234 becomes
    // "-1.234" with ".".
    const std::size_t sign = !plain.empty() && plain[0] == '-' ? 1 : 0;
    if (plain.size() - sign <= 3) return plain;

    std::string grouped = plain.substr(0, sign);
    for (std::size_t i = sign; i < plain.size(); ++i) {
        // A separator goes before each digit from which a multiple of three digits remain. For
        // "1234567" that is before '2' (six remain) and before '5' (three remain), giving
        // "1.234.567".
        if (i > sign && (plain.size() - i) % 3 == 0) grouped += thousandsSeparator;
        grouped += plain[i];
    }
    return grouped;
}

}  // namespace kw
