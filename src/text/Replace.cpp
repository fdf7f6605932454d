/*
 * Copies the text piece by piece, appending `to` for each match and resuming after the match, so a
 * replacement is never searched again: "aa" with "a" replaced by "aa" gives "aaaa".
 */
#include "text/Replace.h"

namespace kw {

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t at; (at = text.find(from)) != std::string_view::npos;) {
        out.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return out.append(text);
}

}  // namespace kw
