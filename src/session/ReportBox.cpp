/*
 * Keeps the report text and its done marks, and bumps the revision on every change so that a view
 * can tell when to repaint. The free functions measure, cut and pad UTF-8 text by counting only
 * the bytes that are not continuation bytes.
 */
#include "session/ReportBox.h"

namespace kw {
namespace {

// A byte of the form 10xxxxxx continues a UTF-8 character, so counting all other bytes counts
// characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void ReportBox::SetText(std::string text) {
    text_ = std::move(text);
    // The whole text is replaced, so no announce line is left at its end.
    startLineLength = 0;
    ++revision_;
}

void ReportBox::Append(std::string_view text) {
    text_ += text;
    ++revision_;
}

void ReportBox::AppendLine(std::string_view text) {
    if (!text_.empty()) text_ += "\r\n";
    Append(text);
}

void ReportBox::TruncateTail(std::size_t length) {
    // Asking for more bytes than the text holds empties it; e.g. 10 bytes with length 3 keeps 7.
    text_.resize(length >= text_.size() ? 0 : text_.size() - length);
    ++revision_;
}

void ReportBox::MarkDone(const std::string& pictureArray, int index) {
    marks_.emplace(pictureArray, index);
    ++revision_;
}

bool ReportBox::IsMarkedDone(const std::string& pictureArray, int index) const {
    return marks_.count({pictureArray, index}) > 0;
}

void ReportBox::ClearMarks() {
    marks_.clear();
    ++revision_;
}

std::size_t ReportTextWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (char c : utf8)
        if (!IsContinuationByte(c)) ++width;
    return width;
}

void CutToReportWidth(std::string& utf8, std::size_t width) {
    std::size_t current = ReportTextWidth(utf8);
    while (current > width) {
        while (!utf8.empty() && IsContinuationByte(utf8.back())) utf8.pop_back();
        if (!utf8.empty()) utf8.pop_back();
        --current;
    }
}

void PadToReportWidth(std::string& utf8, std::size_t width) {
    const std::size_t current = ReportTextWidth(utf8);
    if (current < width) utf8.append(width - current, ' ');
}

}  // namespace kw
