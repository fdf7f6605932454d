#pragma once
// What a text needs to be shown whole, and how much wider than designed that makes a widget.

#include <QString>

class QPushButton;
class QWidget;

namespace kw::ui {

/// A caption as drawn: a single "&" marks the access key and takes no room, "&&" is an "&".
QString Drawn(QString caption);

/// The width a push button needs for its caption (without the access key's "&") and its frame.
int ButtonTextWidth(const QPushButton* button);

/// How many times as wide as its designed `twips` a widget must be to give `pixels`: 1 or more.
/// A pixel is kept in hand against the rounding of twips to pixels.
double WidthScale(int pixels, double twips);

}  // namespace kw::ui
