#pragma once
// The result lines of the report box have three columns (caption, count, freed size) split by
// tabs; the tab stops follow the widest entry of each column so that no line breaks them.

#include <QList>
#include <QString>
#include <QTextOption>

class QFontMetrics;

namespace kw::ui {

struct ReportColumns {
    QList<QTextOption::Tab> tabs;
    int width = 0;  ///< of the widest line with columns
};

/// The tab stops for `text`, never left of the designed ones.
ReportColumns MeasureReportColumns(const QString& text, const QFontMetrics& metrics);

}  // namespace kw::ui
