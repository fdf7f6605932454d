/*
 * Both checks upper-case each side before comparing prefixes. An empty text matches any item, so
 * ListHolds is then true for every non-empty list.
 */
#include "text/ListText.h"

#include "text/TextCodec.h"

namespace kw {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return UpperCase(text).starts_with(UpperCase(prefix));
}

bool ListHolds(const std::vector<std::string>& items, std::string_view text) {
    const std::string wanted = UpperCase(text);
    for (const std::string& item : items)
        if (UpperCase(item).starts_with(wanted)) return true;
    return false;
}

}  // namespace kw
