#pragma once
// The list window `frmList` in its two cookie modes: the cookies to keep when deleting, for
// Internet Explorer or for the chosen Netscape/Mozilla profiles.

#include "cleaners/mozilla/CookieListWindow.h"
#include "ui/CheckListDialog.h"

namespace kw::ui {

class CookieListDialog : public CheckListDialog {
    Q_OBJECT
  public:
    CookieListDialog(Session& ctx, CookieListWindow::Mode mode, QWidget* parent);

  protected:
    void Apply() override { model_.Apply(); }
    ListWindowSize Size() const override { return model_.Size(); }
    void StoreSize(const ListWindowSize& size) override { model_.StoreSize(size); }

  private:
    void ShowContextMenu(const QPoint& at);

    CookieListWindow model_;
};

}  // namespace kw::ui
