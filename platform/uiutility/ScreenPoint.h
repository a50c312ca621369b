#pragma once
// Where a pop-up of a given size may stand on a screen: the top-left point
// moved, as little as possible, so that the whole pop-up lies inside the
// screen's available geometry (task bars left out). A pop-up larger than the
// screen keeps its top-left corner on the screen's top-left.

#include "utils/WnPlatformExport.h"

#include <QPoint>

class QScreen;

namespace QY {

// A null screen means the primary screen; with no screen at all the point
// comes back unchanged.
WNPLATFORM_EXPORT QPoint ptInsideScreen(const QPoint& point, QScreen* screen, int width, int height);

} // namespace QY
