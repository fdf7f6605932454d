#pragma once
// The About window `frmAbout`: version, maker, links and the disclaimer.

#include <QDialog>
#include <functional>

namespace kw {
struct Context;
}

namespace kw::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    /// "Update-Info" hides the window, calls `showUpdateWindow` and closes the window.
    AboutDialog(Context& ctx, QWidget* parent, std::function<void()> showUpdateWindow);
};

}  // namespace kw::ui
