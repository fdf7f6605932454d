#include "config/ListWindowSize.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/ConfigStore.h"
#include "session/Session.h"

namespace kw {
namespace {

/// A single-precision number as the system writes it: up to seven digits, the user's decimal
/// separator, no trailing zeros.
std::string FormatSingle(Session& ctx, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(value)));
    std::string result(text);
    const std::size_t point = result.find('.');
    if (point != std::string::npos)
        result.replace(point, 1, ctx.services.system.DecimalSeparator());
    return result;
}

/// The number at the start of a text, with "," or "." as the decimal separator; 0 for none.
double ParseNumber(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

ListWindowSize ReadListWindowSize(Session& ctx, std::string_view key) {
    const std::string value = GetConfig(ctx, kSection, key);
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) return kListWindowDesignedSize;
    ListWindowSize size{ParseNumber(value.substr(0, colon)), ParseNumber(value.substr(colon + 1))};
    if (size.width <= 0) size.width = kListWindowDesignedSize.width;
    if (size.height < kListWindowDesignedSize.height) size.height = kListWindowDesignedSize.height;
    return size;
}

void StoreListWindowSize(Session& ctx, std::string_view key, const ListWindowSize& size) {
    SetConfig(ctx, kSection, key,
              FormatSingle(ctx, size.width) + ":" + FormatSingle(ctx, size.height));
}

}  // namespace kw
