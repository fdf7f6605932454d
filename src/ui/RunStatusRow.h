#pragma once
// The row below the report box during a run: what the run has done so far, renewed a few times
// a second, and the button "Abbrechen".

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

namespace kw::ui {

class RunStatusRow : public QWidget {
    Q_OBJECT
  public:
    /// `text` gives the status line whenever it is renewed.
    RunStatusRow(std::function<std::string()> text, QWidget* parent);

    /// Shows the row with the button enabled and renews it until `Stop`.
    void Start();
    void Stop();
    /// Renews the status line now.
    void Sync();
    QPushButton* CancelButton() const { return cancel_; }

  signals:
    void CancelClicked();

  private:
    std::function<std::string()> text_;
    QLabel* label_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace kw::ui
