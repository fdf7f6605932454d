#pragma once
// What every mode of the list window `frmList` shares: the list with its counter, "+" and "-",
// the search, the apply and close buttons and the remembered size. Each mode adds its own.

#include <QDialog>
#include <string>

#include "config/ListWindowSize.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {
class CheckList;
struct Session;
}  // namespace kw

namespace kw::ui {

class CheckListView;

class CheckListDialog : public QDialog {
    Q_OBJECT
  public:
    struct Texts {
        std::string caption;
        std::string counterLabel;
        std::string apply;
    };

  protected:
    explicit CheckListDialog(QWidget* parent) : QDialog(parent) {}

    /// Builds the window over a loaded list; `extraButton` (may be null) stands left of apply.
    void Build(const Session& session, CheckList& list, const Texts& texts,
               QPushButton* extraButton);
    /// Shows the list's state; a mode adds its own.
    virtual void Sync();
    /// "Übernehmen" or "Aktivieren"; the window then closes.
    virtual void Apply() = 0;
    virtual ListWindowSize Size() const = 0;
    virtual void StoreSize(const ListWindowSize& size) = 0;

    void resizeEvent(QResizeEvent* event) override;

    CheckList* model_ = nullptr;
    CheckListView* list_ = nullptr;

  private:
    QLabel* counter_ = nullptr;
    QPushButton* searchNext_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::string counterLabel_;
    bool sized_ = false;
};

}  // namespace kw::ui
