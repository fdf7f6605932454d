/*
 * Collects the piece before each separator and resumes the search after it. The piece after the
 * last separator is always added, so n separators give n+1 parts. The parts are views into `text`
 * and are valid only as long as it is.
 */
#include "text/Split.h"

namespace kw {

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace kw
