#pragma once
// The help window `frmHinweis`: how to start the program unattended, and every code.

#include <QDialog>

namespace kw {
class ActionTable;
class Language;
}  // namespace kw

namespace kw::ui {

class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    HelpDialog(const ActionTable& table, const Language& language, QWidget* parent);
};

}  // namespace kw::ui
