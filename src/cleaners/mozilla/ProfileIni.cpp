/*
 * Decodes the browsers' text files and parses INI text into a list of section names and a list of
 * entries in file order. `Value` scans the entries for the first one whose section and key match
 * without regard to case.
 */
#include "cleaners/mozilla/ProfileIni.h"

#include "text/TextCodec.h"
#include "text/Trim.h"
#include "text/Utf8.h"

namespace kw {
namespace {}  // namespace

std::string TextFromBytes(std::string_view bytes) {
    // Bytes that are well-formed UTF-8 are kept as they are; any others are converted from code
    // page 1252.
    return IsWellFormedUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// Each entry keeps the index of its section in names_, so a section that comes back later in any
// case, such as "[profile0]" after "[Profile0]", adds its entries to the first one.
ProfileIni::ProfileIni(std::string_view text) {
    bool inSection = false;
    std::size_t section = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start), kLineBlanks);
        start = end + 1;
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // Without a "]" the name runs to the end of the line; for "[Profile0]", close is 9 and
            // the name is "Profile0".
            const std::string name(line.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            section = 0;
            while (section < names_.size() && !EqualsIgnoreCase(names_[section], name)) ++section;
            if (section == names_.size()) names_.push_back(name);
            inSection = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        // Skips lines before the first section, lines without "=" and lines that begin with ";".
        if (!inSection || equals == std::string_view::npos || line.starts_with(';')) continue;
        std::string_view value = Trim(line.substr(equals + 1), kLineBlanks);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        entries_.push_back(
            {section, std::string(Trim(line.substr(0, equals), kLineBlanks)), std::string(value)});
    }
}

std::string ProfileIni::Value(std::string_view section, std::string_view key) const {
    for (const Entry& entry : entries_)
        if (EqualsIgnoreCase(names_[entry.section], section) && EqualsIgnoreCase(entry.key, key))
            return entry.value;
    return "";
}

}  // namespace kw
