#include "uiutility/ScreenPoint.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace QY {

QPoint ptInsideScreen(const QPoint& point, QScreen* screen, int width, int height)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return point;
    const QRect area = screen->availableGeometry();
    // The right and bottom limits first, so that a pop-up wider or taller
    // than the screen ends on the left and top edges.
    const int x = std::max(area.left(), std::min(point.x(), area.right() + 1 - std::max(width, 0)));
    const int y = std::max(area.top(), std::min(point.y(), area.bottom() + 1 - std::max(height, 0)));
    return QPoint(x, y);
}

} // namespace QY
