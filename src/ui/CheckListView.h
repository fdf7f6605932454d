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

    /// Shows the items, their ticks and the current item of the list.
    void Sync();

  signals:
    /// The user ticked or unticked an item, or made one current.
    void Changed();

  private:
    CheckList& list_;
};

}  // namespace kw::ui
