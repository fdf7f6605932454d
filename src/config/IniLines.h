#pragma once
// The lines of one INI file, kept as the bytes they were read as so that a rewrite changes
// nothing but the line it means to change.
//
// The file is Windows-1252 text, or UTF-8 when it starts with a byte-order mark (kept). A line
// ends at LF; a CR before it belongs to the terminator. A line holding a control character
// other than TAB (a NUL byte, binary garbage) is corrupt: it is never taken for a section
// header, a key or a value, and it is written back unchanged.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

class IniLines {
  public:
    static IniLines Parse(std::string_view fileBytes);

    std::size_t Count() const { return lines_.size(); }
    /// The line's text in UTF-8, without its terminator.
    std::string Text(std::size_t index) const;
    bool IsCorrupt(std::size_t index) const;

    /// Inserts a new line (UTF-8 text) before `index` (Count() appends); it ends with CR LF.
    void Insert(std::size_t index, std::string_view text);
    void Replace(std::size_t index, std::string_view text);
    /// Erases the lines at these indices (in any order) in one pass over the file.
    void Erase(std::vector<std::size_t> indices);

    /// The file's bytes: untouched lines exactly as read.
    std::string Bytes() const;

  private:
    struct Line {
        std::string content;     ///< bytes without the terminator
        std::string terminator;  ///< "\r\n", "\n" or "" (last line)
    };
    std::string Encode(std::string_view text) const;

    bool utf8_ = false;
    std::vector<Line> lines_;
};

/// The key of a "key=value" line: the text before the first "=", trimmed; false when the line
/// has no "=".
bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value);

/// Whether the line is the header "[section]" (brackets of `section` optional; any case).
bool IsSectionHeader(std::string_view line, std::string_view section);
/// Whether the line starts a section.
bool IsAnySectionHeader(std::string_view line);

}  // namespace kw
