/*
 * Collects each text a window shows cut off as one readable string. CutTexts checks the window and
 * each child that is shown within that same top-level window. CheckWidget picks a measure by
 * widget type and compares the width or height the text needs with the room that the widget or its
 * style gives it. Item views go to CheckEntries and plain text edits to CheckColumns. All checks
 * append to one shared vector, so an empty result means nothing was found cut.
 */
#pragma once
// Finds the texts a window cuts: every shown label, check box, radio button, push button, group
// title, list or tree entry and tab whose text needs more width than its widget gives it, and
// every line of a text box that holds columns (tabs) and wraps.

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/WidthFit.h"

namespace kw::test {

// Splits the drawn text at line breaks and returns the widest line in the widget's own font, so a
// text with several lines is judged by its longest line.
inline int Advance(const QWidget* widget, const QString& text) {
    int widest = 0;
    for (const QString& line : ui::Drawn(text).split(QLatin1Char('\n')))
        widest = std::max(widest, QFontMetrics(widget->font()).horizontalAdvance(line));
    return widest;
}

// Formats one finding; CheckColumns reuses it with line counts in place of pixels.
inline std::string Describe(const QWidget* widget, const QString& text, int needed, int space) {
    return (widget->objectName() + QStringLiteral(" (") + widget->metaObject()->className() +
            QStringLiteral(") \"") + text +
            QStringLiteral("\" needs %1 px, has %2").arg(needed).arg(space))
        .toStdString();
}

/// Entries of a list or tree: each must end inside the visible part of the view.
inline void CheckEntries(const QAbstractItemView* view, std::vector<std::string>& cut) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    // Walks the model depth first from the invisible root; a tree descends only into expanded
    // rows, while any other view descends into every row.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const auto* tree = qobject_cast<const QTreeView*>(view);
            if (!tree || tree->isExpanded(index)) pending.push_back(index);
            const QString text = index.data().toString();
            const QRect rect = view->visualRect(index);
            // Entries with no text or no valid visual rect, such as rows inside a collapsed
            // parent, are skipped.
            if (text.isEmpty() || !rect.isValid()) continue;
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.font = view->font();
            option.features |= QStyleOptionViewItem::HasDisplay;
            // Adding the scroll value puts the entry's left edge in unscrolled coordinates, so
            // scrolling does not hide a cut; for example, rect.left() -20 at scroll value 30 gives
            // 10.
            const int left = rect.left() + view->horizontalScrollBar()->value();
            const int needed =
                left + view->itemDelegateForIndex(index)->sizeHint(option, index).width();
            // The entry must end within the viewport, the part of the view that shows items.
            const int space = view->viewport()->width();
            if (needed > space) cut.push_back(Describe(view, text, needed, space));
        }
    }
}

/// Lines with columns must not wrap, or the columns break.
inline void CheckColumns(const QPlainTextEdit* edit, std::vector<std::string>& cut) {
    // A block that holds a tab and whose layout has more than one line has wrapped; the finding
    // reports that line count against 1.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        if (block.text().contains(QLatin1Char('\t')) && block.layout() &&
            block.layout()->lineCount() > 1)
            cut.push_back(Describe(edit, block.text(), block.layout()->lineCount(), 1) + " lines");
}

inline void CheckWidget(const QWidget* w, std::vector<std::string>& cut) {
    const QStyle* style = w->style();
    // Empty texts never count, so a widget without text is never reported as cut.
    auto check = [&](const QString& text, int needed, int space) {
        if (!text.isEmpty() && needed > space) cut.push_back(Describe(w, text, needed, space));
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return;
        // A wrapping label is cut when the height it needs at its current width exceeds its
        // height, for example 48 px needed in a 32 px label.
        if (label->wordWrap())
            check(label->text(), label->heightForWidth(label->width()), label->height());
        else
            check(label->text(), label->sizeHint().width(), label->width());
    } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The room is the style's contents rect beside the indicator, not the whole width of the
        // box.
        const int space = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        check(box->text(), Advance(box, box->text()), space);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        const int space =
            style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
        check(radio->text(), Advance(radio, radio->text()), space);
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        // A button needs its text width plus the style's margin and a frame on each side, plus the
        // icon width and 4 px when an icon is set.
        const int margins = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                            2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        check(button->text(), Advance(button, button->text()) + margins + icon, button->width());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        // The title needs whichever is larger: the right edge of the style's label rect or the
        // plain width of the text.
        check(group->title(), std::max(title.right() + 1, Advance(group, group->title())),
              group->width());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        // Each tab's text plus the style's horizontal tab padding must fit that tab's own rect.
        const int padding = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i)
            check(tabs->tabText(i), Advance(tabs, tabs->tabText(i)) + padding,
                  tabs->tabRect(i).width());
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        CheckEntries(view, cut);
    } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        CheckColumns(edit, cut);
    }
}

/// Every cut text of `window` and its shown children.
inline std::vector<std::string> CutTexts(const QWidget* window) {
    std::vector<std::string> cut;
    CheckWidget(window, cut);
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->window() == window) CheckWidget(w, cut);
    return cut;
}

}  // namespace kw::test
