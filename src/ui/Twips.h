#pragma once
// The window is laid out in twips, as designed: 15 twips to a pixel at 96 dots per inch,
// scaled with the logical DPI of the screen (device pixel ratios are Qt's own business).

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

namespace kw::ui {

inline double PixelsPerTwip() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi / 96.0 / 15.0;
}

inline int Px(double twips) { return static_cast<int>(std::lround(twips * PixelsPerTwip())); }

inline long Twips(int pixels) { return std::lround(pixels / PixelsPerTwip()); }

inline QRect PxRect(double left, double top, double width, double height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

}  // namespace kw::ui
