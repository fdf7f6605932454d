#pragma once
// The list window `frmList` in own-folder mode: the own folders, "Zurücksetzen" removes the
// ticked ones.

#include <set>

#include "ownfolders/OwnListWindow.h"
#include "ui/CheckListDialog.h"

namespace kw::ui {

class OwnListDialog : public CheckListDialog {
    Q_OBJECT
  public:
    OwnListDialog(Session& ctx, QWidget* parent);

    /// After "Zurücksetzen": the numbers of the own folders to remove.
    const std::set<int>& Removed() const { return removed_; }

  protected:
    void Apply() override { removed_ = window_.TickedFolders(); }
    ListWindowSize Size() const override { return window_.Size(); }
    void StoreSize(const ListWindowSize& size) override { window_.StoreSize(size); }

  private:
    OwnListWindow window_;
    std::set<int> removed_;
};

}  // namespace kw::ui
