/*
 * Mirrors a CheckList in a QListWidget. The user's ticks and clicks go to the list at once and
 * raise Changed, while Sync rewrites every row from the list. Rows match items by index, so a row
 * number is the list's item index.
 */
#include "ui/CheckListView.h"

#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "cleaners/CheckList.h"
#include "ui/QtText.h"

namespace kw::ui {

CheckListView::CheckListView(CheckList& list, QWidget* parent) : QListWidget(parent), list_(list) {
    setObjectName(QStringLiteral("List1"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // row(item) works as the CheckList index because Sync keeps exactly one row per item, in
        // order.
        list_.SetTicked(static_cast<std::size_t>(row(item)), item->checkState() == Qt::Checked);
        emit Changed();
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        list_.SetCurrent(static_cast<std::size_t>(row(item)));
        emit Changed();
    });
}

void CheckListView::Sync() {
    // Signals are blocked so that setting texts and ticks here does not fire itemChanged and write
    // them back to the list.
    const QSignalBlocker blocker(this);
    const auto& items = list_.Items();
    while (count() > static_cast<int>(items.size())) delete takeItem(count() - 1);
    while (count() < static_cast<int>(items.size())) addItem(QString());
    // Once surplus rows are removed and missing ones added, every row gets its flags, text and
    // tick anew.
    for (std::size_t i = 0; i < items.size(); ++i) {
        QListWidgetItem* shown = item(static_cast<int>(i));
        shown->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        shown->setText(Q(items[i].text));
        shown->setCheckState(items[i].ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Without a current item, row -1 clears the current row.
    if (const auto current = list_.Current())
        setCurrentRow(static_cast<int>(*current));
    else
        setCurrentRow(-1);
    QWidget* shown = window();
    // The window's size hint includes this view's wide hint. The window only grows, and never
    // beyond the screen's available width.
    const int wanted =
        std::min(shown->sizeHint().width(), shown->screen()->availableGeometry().width());
    if (wanted > shown->width()) shown->resize(wanted, shown->height());
}

QSize CheckListView::sizeHint() const {
    QSize hint = QListWidget::sizeHint();
    // sizeHintForColumn(0) is the widest item; the frame on both sides and a vertical scroll bar
    // are added so no item is cut off.
    hint.setWidth(std::max(hint.width(), sizeHintForColumn(0) + 2 * frameWidth() +
                                             verticalScrollBar()->sizeHint().width()));
    return hint;
}

}  // namespace kw::ui
