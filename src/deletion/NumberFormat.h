#pragma once
// The number formats of the report: byte sizes with their unit and counts with separators.

#include <string>
#include <string_view>

namespace kw {

struct Context;

/// `FormatByteSize`: "999 Byte", "0,977 KB", "117,7 MB" (the user's decimal separator).
std::string FormatByteSize(Context& ctx, double bytes);
/// `FormatThousands`: 1234567 -> "1.234.567" (the user's thousands separator).
std::string FormatThousands(Context& ctx, double count);
/// A number as plain decimal text ("1234"); a fraction, if any, with the user's separator.
std::string FormatPlainNumber(Context& ctx, double number);

/// The same formats with the separators given.
std::string FormatByteSize(double bytes, std::string_view decimalSeparator);
std::string FormatThousands(double count, std::string_view thousandsSeparator);
std::string FormatPlainNumber(double number, std::string_view decimalSeparator);

}  // namespace kw
