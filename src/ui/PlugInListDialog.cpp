/*
 * Builds the check-list window over a plug-in list model and adds a check button. The button runs
 * the model's check under a busy cursor and then renews the list.
 */
#include "ui/PlugInListDialog.h"

#include <QApplication>
#include <QPushButton>

#include "ui/CheckListView.h"
#include "ui/QtText.h"

namespace kw::ui {

PlugInListDialog::PlugInListDialog(Session& ctx, std::vector<std::string> boxCaptions,
                                   QWidget* parent)
    : CheckListDialog(parent), model_(ctx, std::move(boxCaptions)) {
    model_.Load();
    auto* check = new QPushButton(Q(model_.CheckCaption()), this);
    check->setObjectName(QStringLiteral("check"));
    check->setToolTip(Q(model_.CheckToolTip()));
    connect(check, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        model_.Check();
        QApplication::restoreOverrideCursor();
        Sync();
    });
    Build(ctx, model_.List(), {model_.Caption(), model_.CounterLabel(), model_.ApplyCaption()},
          check);
}

void PlugInListDialog::Sync() {
    // The base Sync runs first, then the tooltips are set. Row i takes the description at model
    // index i.
    CheckListDialog::Sync();
    // The description of the plug-in under the pointer.
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setToolTip(Q(model_.Description(static_cast<std::size_t>(i))));
}

}  // namespace kw::ui
