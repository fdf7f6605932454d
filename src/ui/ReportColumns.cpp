/*
 * Measures each tab-split line and places two left tab stops: the first after the widest caption
 * and the second after the widest count, neither left of its designed place.
 */
#include "ui/ReportColumns.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>

#include "ui/Twips.h"

namespace kw::ui {

ReportColumns MeasureReportColumns(const QString& text, const QFontMetrics& metrics) {
    std::array<int, 3> widest{};
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (columns.size() < 2) continue;
        for (qsizetype c = 0; c < std::min<qsizetype>(3, columns.size()); ++c)
            widest[static_cast<std::size_t>(c)] = std::max(widest[static_cast<std::size_t>(c)],
                                                           metrics.horizontalAdvance(columns[c]));
    }
    const int gap = Px(150);
    const int first = std::max(Px(2900), widest[0] + gap);
    const int second = std::max(Px(4400), first + widest[1] + gap);
    ReportColumns columns;
    columns.tabs = {QTextOption::Tab(first, QTextOption::LeftTab),
                    QTextOption::Tab(second, QTextOption::LeftTab)};
    // Example at 96 dpi: widest captions of 100 pixels put the first stop at max(193, 110) = 193.
    // Without any third column the width is 0.
    columns.width = widest[2] > 0 ? second + widest[2] : 0;
    return columns;
}

}  // namespace kw::ui
