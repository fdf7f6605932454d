/*
 * Each wrapper passes the system's current separator to the formatter of the same name; byte sizes
 * and plain numbers take the decimal separator.
 */
#include "session/UserNumbers.h"

#include "session/Session.h"
#include "text/NumberFormat.h"

namespace kw {

std::string FormatByteSize(Session& ctx, double bytes) {
    return FormatByteSize(bytes, ctx.services.system.DecimalSeparator());
}

std::string FormatThousands(Session& ctx, double count) {
    return FormatThousands(count, ctx.services.system.ThousandsSeparator());
}

std::string FormatPlainNumber(Session& ctx, double number) {
    return FormatPlainNumber(number, ctx.services.system.DecimalSeparator());
}

}  // namespace kw
