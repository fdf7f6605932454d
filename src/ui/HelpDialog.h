#pragma once
// The help window `frmHinweis`: how to start the program unattended, and every code.

#include <QDialog>

namespace kw {
class Language;
}

namespace kw::ui {

class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    HelpDialog(const Language& language, QWidget* parent);
};

}  // namespace kw::ui
