#pragma once
// The lines of the report box as the tests expect them.

#include <string>

#include "session/ReportBox.h"

namespace kw::test {

/// A result line as the report box shows it: the caption padded to its column, then the tail.
inline std::string ResultLine(const std::string& caption, const std::string& tail) {
    std::string column = caption;
    PadToReportWidth(column, ReportTextWidth(kReportReferenceCaption) + 3);
    return column + tail;
}

/// "\t  <n> <word>       \t<size>": the count and size columns of a result line.
inline std::string Counted(const std::string& countAndWord, const std::string& size) {
    return "\t  " + countAndWord + "       \t" + size;
}

}  // namespace kw::test
