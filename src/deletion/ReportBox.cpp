/*
 * Holds the report text and a set of done marks keyed by picture array name and index. Every
 * change increases revision_, which lets a viewer tell that something changed.
 */
#include "deletion/ReportBox.h"

namespace kw {

void ReportBox::SetText(std::string text) {
    text_ = std::move(text);
    startLineLength = 0;
    ++revision_;
}

void ReportBox::Append(std::string_view text) {
    text_ += text;
    ++revision_;
}

void ReportBox::TruncateTail(std::size_t length) {
    // Removes length characters from the end; asking for as many as the text holds, or more,
    // empties it.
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

}  // namespace kw
