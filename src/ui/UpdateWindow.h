#pragma once
// The update window `frm_updateinfo`: a view of the update check's model, with the download of
// a newer setup, "Abbrechen", "Homepage" and "Changelog".

#include <QDialog>
#include <array>

#include "ui/QtSocketWatcher.h"
#include "update/UpdateDownload.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kw {
struct Context;
struct UpdateWindowModel;
}  // namespace kw

namespace kw::ui {

class UpdateWindow : public QDialog, private UpdateDownloadView {
    Q_OBJECT
  public:
    /// The window over `model`, as the start-up check filled it or as `Load` fills it.
    UpdateWindow(Context& ctx, UpdateWindowModel& model, QWidget* parent);
    ~UpdateWindow() override;

    /// Loading the window: the running version, then the check (Status 0).
    void Load();
    /// Whether the window closed on a downloaded program setup: the program is to end.
    bool EndsProgram() const { return endsProgram_; }

  private:
    void Changed() override;
    void Finished(bool endProgram) override;
    void Refresh();
    void Place();
    QPushButton* Button(const QString& name, const std::string& caption, const std::string& tip);

    Context& ctx_;
    UpdateWindowModel& model_;
    QtSocketWatcher watcher_;
    UpdateDownload download_;
    bool endsProgram_ = false;

    QLabel* message_ = nullptr;
    std::array<QLabel*, 5> captions_{};  ///< your version, current, beta, your plug-ins, current
    std::array<QLabel*, 5> values_{};
    std::array<QPushButton*, 3> updateButtons_{};
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* homepage_ = nullptr;
    QPushButton* changelog_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kw::ui
