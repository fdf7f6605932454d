#pragma once
// The number formats of the report: byte sizes with their unit and counts with separators.

#include <string>
#include <string_view>

namespace kw {

/// `FormatByteSize`: "999 Byte", "0,977 KB", "117,7 MB" (with "," as the separator).
std::string FormatByteSize(double bytes, std::string_view decimalSeparator);
/// `FormatThousands`: 1234567 -> "1.234.567" (with "." as the separator).
std::string FormatThousands(double count, std::string_view thousandsSeparator);
/// A number as plain decimal text ("1234"); a fraction, if any, with the separator given.
std::string FormatPlainNumber(double number, std::string_view decimalSeparator);

}  // namespace kw
