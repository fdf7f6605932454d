#pragma once
// The profile window `frmOpera1`: which Opera profiles the cleaner works on, with their profile
// and cache folders.

#include <QDialog>

#include "cleaners/opera/OperaProfileWindow.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kw::ui {

class OperaProfileDialog : public QDialog {
    Q_OBJECT
  public:
    OperaProfileDialog(Session& ctx, QWidget* parent);

  private:
    /// Shows the model again: the tree (when its profiles changed) and the buttons.
    void Sync();
    void FillTree();
    void Clicked(QTreeWidgetItem* item);
    void Ticked(QTreeWidgetItem* item);

    OperaProfileWindow model_;
    QTreeWidget* tree_;
    QPushButton* remove_;
    QPushButton* apply_;
};

}  // namespace kw::ui
