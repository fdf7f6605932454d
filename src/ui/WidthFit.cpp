/*
 * Measures how wide a push button's caption is drawn, and turns a pixel width that a text needs
 * into a factor by which a widget designed in twips must grow.
 */
#include "ui/WidthFit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "ui/Twips.h"

namespace kw::ui {

QString Drawn(QString caption) {
    // "&&" is parked as \x01 so that removing the single "&" leaves it alone: "&&Save" becomes
    // "\x01Save", then "&Save".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

int ButtonTextWidth(const QPushButton* button) {
    const QStyle* style = button->style();
    return QFontMetrics(button->font()).horizontalAdvance(Drawn(button->text())) +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + Px(60);
}

double WidthScale(int pixels, double twips) {
    return std::max(1.0, static_cast<double>(pixels + 1) / Px(twips));
}

}  // namespace kw::ui
