#pragma once
// The list window `frmList` in its two cookie modes: the cookies to keep when deleting, for
// Internet Explorer or for the chosen Netscape/Mozilla profiles.

#include <QDialog>

#include "cleaners/mozilla/CookieListWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw::ui {

class CheckListView;

class CookieListDialog : public QDialog {
    Q_OBJECT
  public:
    CookieListDialog(Session& ctx, CookieListWindow::Mode mode, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Sync();
    void ShowContextMenu(const QPoint& at);

    CookieListWindow model_;
    CheckListView* list_;
    QLabel* counter_;
    QLineEdit* search_;
    QPushButton* searchNext_;
    QPushButton* apply_;
    bool sized_ = false;
};

}  // namespace kw::ui
