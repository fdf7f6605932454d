#pragma once
// The report box of the main window as a model: its text and the done marks of the actions'
// state pictures. The window shows it; an unattended run writes it to the run log.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kw {

class ReportBox {
  public:
    const std::string& Text() const { return text_; }
    /// Replaces the whole text (option handlers confirm this way).
    void SetText(std::string text);
    void Append(std::string_view text);
    /// Appends the text on a line of its own: after a line break when the box holds text.
    void AppendLine(std::string_view text);
    /// Drops the last `length` characters (bytes of UTF-8) of the text.
    void TruncateTail(std::size_t length);

    /// Length of the announce line last appended, 0 after its result line replaced it.
    std::size_t startLineLength = 0;

    /// Done marks of the state pictures: (picture array name, index).
    void MarkDone(const std::string& pictureArray, int index);
    bool IsMarkedDone(const std::string& pictureArray, int index) const;
    void ClearMarks();
    /// Bumped on every change so that a view can tell whether to repaint.
    unsigned Revision() const { return revision_; }

  private:
    std::string text_;
    std::set<std::pair<std::string, int>> marks_;
    unsigned revision_ = 0;
};

// The columns of the report are measured as in a fixed-width font: one character, one place.

/// The caption that sets the width of the caption column.
inline constexpr std::string_view kReportReferenceCaption = "Ausführen-Einträge im Startmenü";
/// The width of a text in characters (code points of UTF-8).
std::size_t ReportTextWidth(std::string_view utf8);
/// Drops whole characters from the end until the text is at most `width` wide.
void CutToReportWidth(std::string& utf8, std::size_t width);
/// Appends blanks until the text is at least `width` wide.
void PadToReportWidth(std::string& utf8, std::size_t width);

}  // namespace kw
