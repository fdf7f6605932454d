// How wide the main window must be so that it cuts no text.

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/ChoicePanel.h"
#include "ui/MainLayout.h"
#include "ui/MainWindow.h"
#include "ui/Twips.h"
#include "ui/WidthFit.h"

namespace kw::ui {

// Every WidthScale call compares what one control needs with its designed width, and the largest
// result wins, so the control that is shortest of room sets the minimum for the whole body. The
// window is then made at least the designed body width times that factor.
void MainWindow::FitWidth() {
    const MainGeometry designed = ComputeMainGeometry(kDesignedSplitterTop, 0, false);
    // The list keeps room for a scroll bar when its entries are more than its designed height
    // shows.
    const int frames = 2 * list_->frameWidth();
    // The first row's height stands for every row: for example, 12 rows of 16 px plus 2 px of
    // frames give 194 px, which is checked against the designed list height in pixels.
    const bool scrolls =
        list_->count() * list_->sizeHintForRow(0) + frames > Px(designed.list.height);
    const int listNeeds = list_->sizeHintForColumn(0) + frames +
                          (scrolls ? list_->verticalScrollBar()->sizeHint().width() : 0);
    // When no report width is known yet, this is zero and the report adds no demand. Otherwise its
    // frames, its margins on both sides and a scroll bar are always added.
    const int reportNeeds =
        reportWidth_ > 0
            ? reportWidth_ + 2 * report_->frameWidth() +
                  2 * static_cast<int>(std::ceil(report_->document()->documentMargin())) +
                  report_->verticalScrollBar()->sizeHint().width()
            : 0;
    const double scale = std::max({
        ChoicePanel::NeededWidthScale(ctx_, body_->font()),
        WidthScale(listNeeds, designed.list.width),
        WidthScale(reportNeeds, designed.report.width),
        WidthScale(clearAll_->sizeHint().width(), kClearAllWidth),
        WidthScale(ButtonTextWidth(previewButton_), designed.previewButton.width),
        WidthScale(ButtonTextWidth(clearButton_), designed.clearButton.width),
        WidthScale(ButtonTextWidth(closeButton_), designed.closeButton.width),
    });
    // Rounded up so the minimum never falls below what the widest control needs.
    const int minimum = static_cast<int>(std::ceil(Px(kBodyWidth) * scale));
    setMinimumWidth(minimum);
    // The width only grows here; a window that is already wider keeps its width.
    if (width() < minimum) resize(minimum, height());
}

}  // namespace kw::ui
