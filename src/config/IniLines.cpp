/*
 * Splits an INI file's bytes into lines that each keep their own content and terminator bytes, so
 * Bytes() rebuilds untouched lines exactly and edits touch only the lines they name. The flag set
 * by Parse picks UTF-8 or Windows-1252 for the whole file: Text decodes a line to UTF-8, and
 * Insert and Replace encode through Encode. A leading byte-order mark lives inside the first
 * line's content, so every edit that changes which line comes first moves the mark. The free
 * functions classify decoded text as key lines or section headers.
 */
#include "config/IniLines.h"

#include <algorithm>

#include "text/TextCodec.h"
#include "text/Trim.h"

namespace kw {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

IniLines IniLines::Parse(std::string_view bytes) {
    IniLines ini;
    std::size_t start = 0;
    if (bytes.substr(0, kBom.size()) == kBom) {
        ini.utf8_ = true;
        // The mark travels with the first line so that it is written back where it was.
    }
    // Example: "a\r\nb" gives {"a","\r\n"} and {"b",""}; "a\n" gives one line, not a trailing
    // empty one; empty input gives no lines.
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        Line line;
        std::size_t contentEnd = end;
        // Only a CR right before the LF, or at the very end, moves to the terminator; a CR
        // elsewhere stays in the content, where IsCorrupt flags it.
        if (contentEnd > start && bytes[contentEnd - 1] == '\r') --contentEnd;
        line.content.assign(bytes.substr(start, contentEnd - start));
        line.terminator.assign(bytes.substr(
            contentEnd, lf == std::string_view::npos ? end - contentEnd : end + 1 - contentEnd));
        ini.lines_.push_back(std::move(line));
        start = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    return ini;
}

std::string IniLines::Text(std::size_t index) const {
    std::string_view content = lines_[index].content;
    // The mark is stripped so callers compare plain text.
    if (index == 0 && utf8_) content.remove_prefix(kBom.size());
    return utf8_ ? std::string(content) : Cp1252ToUtf8(content);
}

bool IniLines::IsCorrupt(std::size_t index) const {
    for (char c : lines_[index].content) {
        auto b = static_cast<unsigned char>(c);
        // TAB is the only control byte allowed; bytes 0x80 and above pass, as they are text in
        // either encoding.
        if ((b < 0x20 && b != '\t') || b == 0x7F) return true;
    }
    return false;
}

std::string IniLines::Encode(std::string_view text) const {
    return (utf8_ ? std::string(text) : Utf8ToCp1252(text)) + "\r\n";
}

void IniLines::Insert(std::size_t index, std::string_view text) {
    // A last line without its terminator must not run into the new one.
    if (index > 0 && lines_[index - 1].terminator.empty()) lines_[index - 1].terminator = "\r\n";
    std::string encoded = Encode(text);
    // Encode always ends in CR LF; those two bytes are cut off here and kept as the terminator.
    Line line{encoded.substr(0, encoded.size() - 2), "\r\n"};
    if (index == 0 && utf8_ && !lines_.empty()) {
        // Keep the byte-order mark at the very start of the file.
        lines_[0].content.erase(0, kBom.size());
        line.content.insert(0, kBom);
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void IniLines::Replace(std::size_t index, std::string_view text) {
    std::string encoded = Encode(text);
    Line& line = lines_[index];
    line.content = encoded.substr(0, encoded.size() - 2);
    // The new content replaced the old one along with its mark, so the mark is put back.
    if (index == 0 && utf8_) line.content.insert(0, kBom);
    // A replaced last line without terminator gets CR LF, so the file then ends with CR LF.
    if (line.terminator.empty()) line.terminator = "\r\n";
}

void IniLines::Erase(std::vector<std::size_t> indices) {
    std::sort(indices.begin(), indices.end());
    // Duplicates are dropped so that `next` consumes each index once.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty()) return;
    const bool markHere = indices.front() == 0 && utf8_;
    std::size_t kept = 0;
    // Compacts in place: `next` walks the sorted indices alongside `i`, and each kept line moves
    // down to `kept`; indices past the end never match and are ignored.
    for (std::size_t i = 0, next = 0; i < lines_.size(); ++i) {
        if (next < indices.size() && indices[next] == i) {
            ++next;
            continue;
        }
        if (kept != i) lines_[kept] = std::move(lines_[i]);
        ++kept;
    }
    lines_.resize(kept);
    // The erased first line took the mark with it; it goes to the line that is now first.
    if (markHere && !lines_.empty()) lines_[0].content.insert(0, kBom);
}

std::string IniLines::Bytes() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.content;
        out += line.terminator;
    }
    return out;
}

bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
    // Only the key is trimmed: "a = b" gives key "a" and value " b".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

bool IsAnySectionHeader(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && t.front() == '[';
}

bool IsSectionHeader(std::string_view line, std::string_view section) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return false;
    // Example: "  [Foo] ; x" matches section "foo" or "[foo]"; the name is the trimmed text
    // between '[' and the first ']'.
    std::size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view name = section;
    if (!name.empty() && name.front() == '[') name.remove_prefix(1);
    if (!name.empty() && name.back() == ']') name.remove_suffix(1);
    return EqualsIgnoreCase(Trim(t.substr(1, close - 1)), Trim(name));
}

}  // namespace kw
