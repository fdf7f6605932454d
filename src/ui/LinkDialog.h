#pragma once
// The shortcut window `frmLink`: makes a shortcut that runs the chosen actions, in the desktop
// folder, the autostart folder, another folder or the Quick Launch folder.

#include <QDialog>

namespace kw {
struct Context;
}

namespace kw::ui {

class LinkDialog : public QDialog {
    Q_OBJECT
  public:
    LinkDialog(Context& ctx, QWidget* parent);
};

}  // namespace kw::ui
