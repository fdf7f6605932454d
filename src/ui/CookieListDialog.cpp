/*
 * Shows a browser's cookie keep list in the shared check-list dialog and adds a right-click menu
 * for keeping or forgetting a whole domain. The model is loaded before the list is built from it,
 * and every right click goes through the model before any menu appears.
 */
#include "ui/CookieListDialog.h"

#include <QMenu>

#include "session/MessageIds.h"
#include "session/Session.h"
#include "ui/CheckListView.h"
#include "ui/QtText.h"

namespace kw::ui {
CookieListDialog::CookieListDialog(Session& ctx, const CookieListSource& source, QWidget* parent)
    : CheckListDialog(parent), model_(ctx, source) {
    model_.Load();
    Build(ctx, model_.List(),
          {model_.Caption(), model_.CounterLabel(), ctx.language.Message(msg::kApply)}, nullptr);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CookieListDialog::ShowContextMenu);
}

void CookieListDialog::ShowContextMenu(const QPoint& at) {
    const QListWidgetItem* under = list_->itemAt(at);
    std::optional<std::size_t> index;
    if (under) index = static_cast<std::size_t>(list_->row(under));
    // The row under the pointer is used, or the list's current row when the click hit no item; an
    // empty result from the model means no menu is offered.
    const auto offered = model_.RightClick(index ? index : model_.List().Current());
    // The list is renewed from the model before the menu opens, so the view already shows what
    // RightClick left.
    Sync();
    if (!offered) return;
    QMenu menu(this);
    QAction* keep = menu.addAction(Q(model_.KeepDomainCaption()));
    // Both entries are always added and the ones not offered are hidden, so `chosen` can be
    // compared with either pointer.
    keep->setVisible(offered->keepDomain);
    QAction* forget = menu.addAction(Q(model_.ForgetDomainCaption()));
    forget->setVisible(offered->forgetDomain);
    // exec blocks until the user picks or dismisses; a dismissed menu returns null, which matches
    // neither action.
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    if (chosen == keep) model_.KeepDomain();
    if (chosen == forget) model_.ForgetDomain();
    Sync();
}

}  // namespace kw::ui
