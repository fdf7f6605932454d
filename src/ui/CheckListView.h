#pragma once
// A list of texts with a tick box each, showing a `CheckList` of the core and passing the
// user's ticks and current item back to it.

#include <QListWidget>

namespace kw {
class CheckList;
}

namespace kw::ui {

class CheckListView : public QListWidget {
    Q_OBJECT
  public:
    CheckListView(CheckList& list, QWidget* parent);

    /// Shows the items, their ticks and the current item of the list; the window grows, as far
    /// as the screen allows, until the widest item is shown whole.
    void Sync();

    /// Wide enough for the widest item and a scroll bar.
    QSize sizeHint() const override;

  signals:
    /// The user ticked or unticked an item, or made one current.
    void Changed();

  private:
    CheckList& list_;
};

}  // namespace kw::ui
