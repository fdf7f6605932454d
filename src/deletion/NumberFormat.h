#pragma once

#include <string>

namespace kw {

struct Context;

/// `FormatByteSize`: "999 Byte", "0,977 KB", "117,7 MB" (the user's decimal separator).
std::string FormatByteSize(Context& ctx, double bytes);
/// `FormatThousands`: 1234567 -> "1.234.567" (the user's thousands separator).
std::string FormatThousands(Context& ctx, double count);

}  // namespace kw
