#include "ui/CookieListDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "run/Context.h"
#include "session/MessageIds.h"
#include "ui/CheckListView.h"
#include "ui/QtText.h"
#include "ui/Twips.h"

namespace kw::ui {
namespace {}  // namespace

CookieListDialog::CookieListDialog(Session& ctx, CookieListWindow::Mode mode, QWidget* parent)
    : QDialog(parent), model_(ctx, mode) {
    setObjectName(QStringLiteral("frmList"));
    const Language& l = ctx.language;
    setWindowTitle(Q(model_.Caption()));
    model_.Load();

    list_ = new CheckListView(model_.List(), this);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &CheckListView::Changed, this, &CookieListDialog::Sync);
    connect(list_, &QWidget::customContextMenuRequested, this, &CookieListDialog::ShowContextMenu);
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("counter"));

    auto* all = new QPushButton(QStringLiteral("+"), this);
    all->setObjectName(QStringLiteral("tickAll"));
    all->setToolTip(Q(l.Message(msg::kTickAll)));
    auto* none = new QPushButton(QStringLiteral("-"), this);
    none->setObjectName(QStringLiteral("tickNone"));
    none->setToolTip(Q(l.Message(msg::kTickNone)));
    for (QPushButton* small : {all, none}) {
        small->setFixedWidth(Px(450));
        small->setEnabled(!model_.List().Items().empty());
    }
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("searchText"));
    auto* find = new QPushButton(Q(l.Message(msg::kSearch)), this);
    find->setObjectName(QStringLiteral("searchButton"));
    searchNext_ = new QPushButton(Q(l.Message(msg::kSearchNext)), this);
    searchNext_->setObjectName(QStringLiteral("searchNextButton"));
    apply_ = new QPushButton(Q(l.Message(msg::kApply)), this);
    apply_->setObjectName(QStringLiteral("applyButton"));
    auto* close = new QPushButton(Q(l.Message(msg::kClose)), this);
    close->setObjectName(QStringLiteral("closeButton"));

    auto tickAll = [this](bool ticked) {
        model_.List().TickAll(ticked);
        Sync();
        apply_->setFocus();
    };
    connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.List().SetSearchText(S(text));
        Sync();
    });
    auto searchFirst = [this] {
        model_.List().Search();
        Sync();
        list_->scrollToItem(list_->item(static_cast<int>(model_.List().TopIndex())),
                            QAbstractItemView::PositionAtTop);
    };
    connect(find, &QPushButton::clicked, this, searchFirst);
    connect(search_, &QLineEdit::returnPressed, this, searchFirst);
    connect(searchNext_, &QPushButton::clicked, this, [this] {
        model_.List().SearchNext();
        Sync();
        list_->scrollToItem(list_->item(static_cast<int>(model_.List().TopIndex())),
                            QAbstractItemView::PositionAtTop);
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        model_.Apply();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(counter_, 1);
    top->addWidget(all);
    top->addWidget(none);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(find);
    searchRow->addWidget(searchNext_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(searchRow);
    layout->addLayout(buttons);

    setMinimumSize(Px(kListWindowDesignedSize.width), Px(kListWindowDesignedSize.height));
    const ListWindowSize size = model_.Size();
    resize(Px(size.width), Px(size.height));
    sized_ = true;
    Sync();
}

void CookieListDialog::Sync() {
    list_->Sync();
    counter_->setText(Q(model_.CounterLabel()) + QStringLiteral(" ") +
                      Q(model_.List().CounterText()));
    searchNext_->setEnabled(model_.List().SearchNextEnabled());
    apply_->setEnabled(model_.List().ApplyEnabled());
}

void CookieListDialog::ShowContextMenu(const QPoint& at) {
    const QListWidgetItem* under = list_->itemAt(at);
    std::optional<std::size_t> index;
    if (under) index = static_cast<std::size_t>(list_->row(under));
    const auto offered = model_.RightClick(index ? index : model_.List().Current());
    Sync();
    if (!offered) return;
    QMenu menu(this);
    QAction* keep = menu.addAction(Q(model_.KeepDomainCaption()));
    keep->setVisible(offered->keepDomain);
    QAction* forget = menu.addAction(Q(model_.ForgetDomainCaption()));
    forget->setVisible(offered->forgetDomain);
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    if (chosen == keep) model_.KeepDomain();
    if (chosen == forget) model_.ForgetDomain();
    Sync();
}

void CookieListDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (sized_ && isVisible())
        model_.StoreSize(
            {static_cast<double>(Twips(width())), static_cast<double>(Twips(height()))});
}

}  // namespace kw::ui
