#pragma once
// The three question and hint windows with the box "Diese Meldung nicht mehr zeigen": the save
// question at exit, the dropped-items question and the hint to choose a Netscape profile first.

#include <QDialog>

#include "session/UserInterface.h"

class QCheckBox;

namespace kw::ui {

class OptOutDialog : public QDialog {
    Q_OBJECT
  public:
    OptOutDialog(const OptOutPrompt& prompt, QWidget* parent);

    /// Shows the window modally. Yes for "Ja" or "OK"; No for "Nein" and for closing the window
    /// without a button. `optOut` is the box's tick when a button closed the window.
    Answer Ask(bool& optOut);

  private:
    QCheckBox* optOut_;
    bool hint_;
};

}  // namespace kw::ui
