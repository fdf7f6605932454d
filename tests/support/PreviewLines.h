#pragma once
// The preview list as lines: each group as "[heading]" followed by its entries.

#include <string>
#include <vector>

#include "session/PreviewList.h"

namespace kw::test {

inline std::vector<std::string> PreviewLines(const PreviewList& preview) {
    std::vector<std::string> lines;
    for (const PreviewList::Group& group : preview.Groups()) {
        lines.push_back("[" + group.heading + "]");
        lines.insert(lines.end(), group.entries.begin(), group.entries.end());
    }
    return lines;
}

}  // namespace kw::test
