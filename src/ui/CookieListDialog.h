#pragma once
// The list window `frmList` over a browser's cookie keep list: the cookies to keep when
// deleting.

#include "cleaners/CookieListWindow.h"
#include "ui/CheckListDialog.h"

namespace kw::ui {

class CookieListDialog : public CheckListDialog {
    Q_OBJECT
  public:
    CookieListDialog(Session& ctx, const CookieListSource& source, QWidget* parent);

  protected:
    void Apply() override { model_.Apply(); }
    ListWindowSize Size() const override { return model_.Size(); }
    void StoreSize(const ListWindowSize& size) override { model_.StoreSize(size); }

  private:
    void ShowContextMenu(const QPoint& at);

    CookieListWindow model_;
};

}  // namespace kw::ui
