#pragma once
// The About window `frmAbout`: version, maker, links and the disclaimer.

#include <QDialog>

namespace kw {
struct Context;
}

namespace kw::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(Context& ctx, QWidget* parent);
};

}  // namespace kw::ui
