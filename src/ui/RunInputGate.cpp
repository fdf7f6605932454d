#include "ui/RunInputGate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kw::ui {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return true;
        default:
            return false;
    }
}

}  // namespace

RunInputGate::RunInputGate(QWidget* open) : open_(open) { qApp->installEventFilter(this); }

RunInputGate::~RunInputGate() { qApp->removeEventFilter(this); }

bool RunInputGate::eventFilter(QObject* watched, QEvent* event) {
    if (!IsUserInput(event->type())) return false;
    // A question of the run is modal: Qt keeps the other windows' input from it by itself.
    if (QApplication::activeModalWidget()) return false;
    // The platform window hands the event on to the widget under the pointer; that one decides.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget) return false;
    return !(open_ && (widget == open_ || open_->isAncestorOf(widget)));
}

}  // namespace kw::ui
