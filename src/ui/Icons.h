#pragma once
// The program's pictures, drawn at run time so that they are sharp at every scale.

#include <QIcon>
#include <QPixmap>

#include "run/Toolbar.h"

namespace kw::ui {

QIcon ToolbarIcon(ToolbarButton button);
/// The window icon and the notification-area icon: a hand brush.
QIcon ProgramIcon();
/// The done mark of a state picture (a green tick), `size` logical pixels square.
QPixmap DoneMark(int size);

}  // namespace kw::ui
