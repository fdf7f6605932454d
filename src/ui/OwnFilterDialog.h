#pragma once
// The filter dialog of the own folders (`frmOwnFilter`): a view of OwnFilterWindow; every
// change is stored at once and the main window's blue marks follow.

#include <QDialog>

#include "ownfolders/OwnFilterWindow.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kw {
struct Context;
}

namespace kw::ui {

class OwnFilterDialog : public QDialog {
    Q_OBJECT
  public:
    OwnFilterDialog(Context& ctx, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SyncFolders();
    void SyncFilters();
    void SyncInput();
    void Add();
    void RemoveSelected();
    void ChangeFolder();
    void Changed();

    Context& ctx_;
    OwnFilterWindow window_;
    QListWidget* folders_;
    QListWidget* filters_;
    QLineEdit* text_;
    QCheckBox* keep_;
    QPushButton* add_;
    QPushButton* remove_;
    QCheckBox* subfolders_;
    QCheckBox* structure_;
};

}  // namespace kw::ui
