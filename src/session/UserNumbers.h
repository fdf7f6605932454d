#pragma once
// The number formats of the report in the user's separators.

#include <string>
#include <string_view>

#include "text/NumberFormat.h"

namespace kw {

struct Session;

/// `FormatByteSize`: "999 Byte", "0,977 KB", "117,7 MB" (the user's decimal separator).
std::string FormatByteSize(Session& ctx, double bytes);
/// `FormatThousands`: 1234567 -> "1.234.567" (the user's thousands separator).
std::string FormatThousands(Session& ctx, double count);
/// A number as plain decimal text ("1234"); a fraction, if any, with the user's separator.
std::string FormatPlainNumber(Session& ctx, double number);

}  // namespace kw
