#pragma once
// The row of buttons at the bottom of the program's dialogs: some at the left edge, the others
// (applying and closing) at the right.

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace kw::ui {

inline QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left,
                              std::initializer_list<QWidget*> right) {
    auto* row = new QHBoxLayout;
    for (QWidget* button : left) row->addWidget(button);
    row->addStretch();
    for (QWidget* button : right) row->addWidget(button);
    return row;
}

}  // namespace kw::ui
