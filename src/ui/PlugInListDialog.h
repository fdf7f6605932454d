#pragma once
// The list window `frmList` in plug-in mode: the plug-ins of both files to activate, with
// "Prüfen", which ticks those whose programs are installed.

#include <string>
#include <vector>

#include "plugins/PlugInListWindow.h"
#include "ui/CheckListDialog.h"

namespace kw::ui {

class PlugInListDialog : public CheckListDialog {
    Q_OBJECT
  public:
    PlugInListDialog(Session& ctx, std::vector<std::string> boxCaptions, QWidget* parent);

    /// After "Aktivieren": the new value of the setting `PlugIns`.
    const std::string& Choice() const { return choice_; }

  protected:
    void Sync() override;
    void Apply() override { choice_ = model_.Apply(); }
    ListWindowSize Size() const override { return model_.Size(); }
    void StoreSize(const ListWindowSize& size) override { model_.StoreSize(size); }

  private:
    PlugInListWindow model_;
    std::string choice_;
};

}  // namespace kw::ui
