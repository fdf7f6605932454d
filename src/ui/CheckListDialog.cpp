/*
 * Builds the shared part of the list window over a CheckList that a mode passes in, and keeps the
 * widgets and the model in step. Each user action changes the model first and then calls Sync.
 * Sync refreshes the list view, the counter and the enabled state of "search next" and apply from
 * the model. Apply is left to the mode. The window size comes from the mode's Size at build time
 * and goes back through StoreSize on later resizes.
 */
#include "ui/CheckListDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cleaners/CheckList.h"
#include "session/MessageIds.h"
#include "session/Session.h"
#include "ui/CheckListView.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {
void CheckListDialog::Build(const Session& session, CheckList& list, const Texts& texts,
                            QPushButton* extraButton) {
    setObjectName(QStringLiteral("frmList"));
    const Language& l = session.language;
    // Only a pointer is kept, so the list must outlive the window.
    model_ = &list;
    counterLabel_ = texts.counterLabel;
    setWindowTitle(Title(texts.caption));

    list_ = new CheckListView(list, this);
    connect(list_, &CheckListView::Changed, this, &CheckListDialog::Sync);
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("counter"));

    auto* all = new QPushButton(QStringLiteral("+"), this);
    all->setObjectName(QStringLiteral("tickAll"));
    all->setToolTip(Q(l.Message(msg::kTickAll)));
    auto* none = new QPushButton(QStringLiteral("-"), this);
    none->setObjectName(QStringLiteral("tickNone"));
    none->setToolTip(Q(l.Message(msg::kTickNone)));
    for (QPushButton* small : {all, none}) {
        // The two small buttons get a fixed designed width. They are disabled for an empty list,
        // which is checked only here in Build.
        small->setFixedWidth(Px(450));
        small->setEnabled(!list.Items().empty());
    }
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("searchText"));
    auto* find = new QPushButton(Q(l.Message(msg::kSearch)), this);
    find->setObjectName(QStringLiteral("searchButton"));
    searchNext_ = new QPushButton(Q(l.Message(msg::kSearchNext)), this);
    searchNext_->setObjectName(QStringLiteral("searchNextButton"));
    apply_ = new QPushButton(Q(texts.apply), this);
    apply_->setObjectName(QStringLiteral("applyButton"));
    auto* close = new QPushButton(Q(l.Message(msg::kClose)), this);
    close->setObjectName(QStringLiteral("closeButton"));

    // After all or none are ticked, the counter and buttons are refreshed and focus moves to
    // apply.
    auto tickAll = [this](bool ticked) {
        model_->TickAll(ticked);
        Sync();
        apply_->setFocus();
    };
    connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    // Each edit of the search text reaches the model at once; the search itself runs only on the
    // search button, Enter or search next.
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->SetSearchText(S(text));
        Sync();
    });
    auto showFound = [this] {
        Sync();
        // The model's TopIndex item is scrolled to the top of the list.
        list_->scrollToItem(list_->item(static_cast<int>(model_->TopIndex())),
                            QAbstractItemView::PositionAtTop);
    };
    auto searchFirst = [this, showFound] {
        model_->Search();
        showFound();
    };
    connect(find, &QPushButton::clicked, this, searchFirst);
    // Enter in the search field does the same as the search button.
    connect(search, &QLineEdit::returnPressed, this, searchFirst);
    connect(searchNext_, &QPushButton::clicked, this, [this, showFound] {
        model_->SearchNext();
        showFound();
    });
    // Apply runs before accept; close rejects without applying.
    connect(apply_, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(counter_, 1);
    top->addWidget(all);
    top->addWidget(none);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search, 1);
    searchRow->addWidget(find);
    searchRow->addWidget(searchNext_);
    auto* buttons = new QHBoxLayout;
    if (extraButton) buttons->addWidget(extraButton);
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(searchRow);
    layout->addLayout(buttons);

    // The minimum is the designed size; the size from Size is applied afterwards.
    setMinimumSize(Px(kListWindowDesignedSize.width), Px(kListWindowDesignedSize.height));
    const ListWindowSize size = Size();
    resize(Px(size.width), Px(size.height));
    // sized_ is set only after the first resize, so resizeEvent stores nothing while Build itself
    // sizes the window.
    sized_ = true;
    // The first Sync fills the list and the counter.
    Sync();
}

void CheckListDialog::Sync() {
    list_->Sync();
    // The counter shows the mode's label, a blank and the model's counter text.
    counter_->setText(Q(counterLabel_) + QStringLiteral(" ") + Q(model_->CounterText()));
    searchNext_->setEnabled(model_->SearchNextEnabled());
    apply_->setEnabled(model_->ApplyEnabled());
}

void CheckListDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only a built, visible window stores its size, converted back with Twips. Resizes made before
    // showing are therefore not remembered.
    if (sized_ && isVisible())
        StoreSize({static_cast<double>(Twips(width())), static_cast<double>(Twips(height()))});
}

}  // namespace kw::ui
