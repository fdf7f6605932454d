#pragma once
// While a run works on the window's own thread, the window lets its events run between files so
// that it repaints. Of the user's input only what reaches one widget (the button "Abbrechen")
// and what goes to a dialog the run itself opened passes; every other click or key is dropped,
// so that nothing starts a second run or changes the choice meanwhile.

#include <QObject>
#include <QPointer>

class QWidget;

namespace kw::ui {

class RunInputGate : public QObject {
  public:
    /// Watches the application's input for as long as it lives.
    explicit RunInputGate(QWidget* open);
    ~RunInputGate() override;
    RunInputGate(const RunInputGate&) = delete;
    RunInputGate& operator=(const RunInputGate&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> open_;
};

}  // namespace kw::ui
