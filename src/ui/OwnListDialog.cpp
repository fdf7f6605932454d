/*
 * Loads the own-folder list model and builds the shared check-list window from it, with no extra
 * button.
 */
#include "ui/OwnListDialog.h"

namespace kw::ui {

OwnListDialog::OwnListDialog(Session& ctx, QWidget* parent)
    : CheckListDialog(parent), window_(ctx) {
    window_.Load();
    Build(ctx, window_.List(), {window_.Caption(), window_.CounterLabel(), window_.ApplyCaption()},
          nullptr);
}

}  // namespace kw::ui
