// Keeps a top-level window within reach: no larger than the screen's free area and placed
// so that its title bar, toolbar and page tabs lie inside it, at any display scale.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace zt {

// Room kept for the window manager's frame around the client area (logical pixels).
inline constexpr QMargins kWindowFrame{8, 32, 8, 8};

// `wanted` (client geometry) shrunk to fit `area` with `frame` around it, then moved inside.
QRect FitOnScreen(QRect wanted, const QRect& area, const QMargins& frame = kWindowFrame);

// Gives `window` the geometry `wanted`, fitted to the screen that holds its centre (else the
// primary screen).
void PlaceOnScreen(QWidget& window, const QRect& wanted);

}  // namespace zt
