/*
 * Shows a profile list model as a dialog. The model is loaded once under the busy pointer, and the
 * check list and buttons act directly on the model. After every change, Sync renews the list view
 * and enables the apply button only while the model allows it. The close button rejects the dialog
 * without applying.
 */
#include "ui/ProfileDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ButtonRow.h"
#include "ui/CheckListView.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {

ProfileDialog::ProfileDialog(Session& ctx, const ProfileListSource& source, const QString& name,
                             QWidget* parent)
    : QDialog(parent), model_(ctx, source) {
    setObjectName(name);
    setWindowTitle(Title(model_.Caption()));
    // The pointer is restored right after Load, so it shows busy only while the profiles are read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.Load();
    QApplication::restoreOverrideCursor();

    list_ = new CheckListView(model_.List(), this);
    connect(list_, &CheckListView::Changed, this, &ProfileDialog::Sync);
    auto* all = new QPushButton(QStringLiteral("+"), this);
    all->setObjectName(QStringLiteral("select1"));
    all->setToolTip(Q(model_.TickAllTip()));
    auto* none = new QPushButton(QStringLiteral("-"), this);
    none->setObjectName(QStringLiteral("select2"));
    none->setToolTip(Q(model_.TickNoneTip()));
    apply_ = new QPushButton(Q(model_.ApplyCaption()), this);
    apply_->setObjectName(QStringLiteral("Command3"));
    auto* close = new QPushButton(Q(model_.CloseCaption()), this);
    close->setObjectName(QStringLiteral("Command1"));
    // 450 twips, which is 30 pixels at 96 dots per inch.
    for (QPushButton* small : {all, none}) small->setFixedWidth(Px(450));
    connect(all, &QPushButton::clicked, this, [this] {
        model_.List().TickAll(true);
        Sync();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        model_.List().TickAll(false);
        Sync();
    });
    // After Apply, the list and the button state are read anew from the model.
    connect(apply_, &QPushButton::clicked, this, [this] {
        model_.Apply();
        Sync();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(ButtonRow({all, none}, {apply_, close}));
    resize(Px(6600), Px(4200));
    // The first Sync fills the view before the dialog is shown.
    Sync();
}

void ProfileDialog::Sync() {
    list_->Sync();
    apply_->setEnabled(model_.List().ApplyEnabled());
}

}  // namespace kw::ui
