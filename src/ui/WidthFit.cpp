#include "ui/WidthFit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "ui/Twips.h"

namespace kw::ui {

int ButtonTextWidth(const QPushButton* button) {
    QString text = button->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const QStyle* style = button->style();
    return QFontMetrics(button->font()).horizontalAdvance(text) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + Px(60);
}

double WidthScale(int pixels, double twips) {
    return std::max(1.0, static_cast<double>(pixels + 1) / Px(twips));
}

}  // namespace kw::ui
