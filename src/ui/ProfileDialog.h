#pragma once
// A browser's profile window (`frmNetscape`, `frmChromium`): which profiles its cleaner works
// on, a view of the shared profile window model.

#include <QDialog>

#include "cleaners/ProfileListWindow.h"

class QPushButton;

namespace kw::ui {

class CheckListView;

class ProfileDialog : public QDialog {
    Q_OBJECT
  public:
    /// `name`: the window's object name.
    ProfileDialog(Session& ctx, const ProfileListSource& source, const QString& name,
                  QWidget* parent);

  private:
    void Sync();

    ProfileListWindow model_;
    CheckListView* list_;
    QPushButton* apply_;
};

}  // namespace kw::ui
