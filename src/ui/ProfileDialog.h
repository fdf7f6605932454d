#pragma once
// The profile window `frmNetscape`: which Netscape/Mozilla profiles the cleaner works on.

#include <QDialog>

#include "cleaners/mozilla/NetscapeProfileWindow.h"

class QPushButton;

namespace kw::ui {

class CheckListView;

class ProfileDialog : public QDialog {
    Q_OBJECT
  public:
    ProfileDialog(Session& ctx, QWidget* parent);

  private:
    void Sync();

    NetscapeProfileWindow model_;
    CheckListView* list_;
    QPushButton* apply_;
};

}  // namespace kw::ui
