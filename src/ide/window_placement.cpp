// Window placement on the screen's free area.
#include "ide/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zt {

// Sizes are shrunk to the room first, then the corner is clamped. Example: area 1920 by 1040 at
// 0,0 gives room x 8 to 1911, y 32 to 1031; wanted 2000 by 900 at 100,-50 becomes 1904 by 900 at
// 8,32.
QRect FitOnScreen(QRect wanted, const QRect& area, const QMargins& frame) {
    QRect room = area.marginsRemoved(frame);
    if (room.isEmpty()) return wanted;
    wanted.setWidth(std::min(wanted.width(), room.width()));
    wanted.setHeight(std::min(wanted.height(), room.height()));
    // The + 1 is needed because a QRect's right() and bottom() are its last pixel, not one past
    // it.
    int x = std::clamp(wanted.x(), room.left(), room.right() + 1 - wanted.width());
    int y = std::clamp(wanted.y(), room.top(), room.bottom() + 1 - wanted.height());
    wanted.moveTo(x, y);
    return wanted;
}

void PlaceOnScreen(QWidget& window, const QRect& wanted) {
    // screenAt gives null when the centre lies on no screen; without any screen the rectangle is
    // used as it stands.
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    window.setGeometry(screen ? FitOnScreen(wanted, screen->availableGeometry()) : wanted);
}

}  // namespace zt
