// The pump filters the whole application while it runs and removes its filter afterwards,
// also when an event handler throws.
#include "util/ui/app_lock.h"

#include <QCoreApplication>
#include <QEvent>

namespace zt {

// Event types the pump swallows: keys, shortcuts, mouse on the client and non-client areas, wheel,
// touch, context menus and input-method text. Timers, paints, socket notifications and every other
// event type pass through.
bool TAppLock::IsUserInput(int eventType) {
    switch (eventType) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

bool TAppLock::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event, so no widget sees it. Other events go on to the base
    // filter, which does not stop them.
    if (IsUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

void TAppLock::ProcessMessagesLocked() {
    // The guard's destructor runs on the normal return, on the nested early return and when an
    // event handler throws. So depth_ always drops back, and the outermost call always removes the
    // filter.
    struct TDepthGuard {
        TAppLock& Lock;
        explicit TDepthGuard(TAppLock& lock) : Lock(lock) { ++Lock.depth_; }
        ~TDepthGuard() {
            if (Lock.depth_ == 1) QCoreApplication::instance()->removeEventFilter(&Lock);
            --Lock.depth_;
        }
    } guard(*this);
    // A call made from inside an event the outer pump is handling sees depth 2 or more and leaves
    // at once, so the filter is installed only once.
    if (depth_ != 1) return;
    QCoreApplication::instance()->installEventFilter(this);
    // Handles only the events already pending and returns; it does not wait for new ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace zt
