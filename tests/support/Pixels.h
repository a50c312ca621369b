#pragma once
// Pixel checks on rendered widgets (widget->grab().toImage()).

#include <QColor>
#include <QImage>
#include <QRect>

namespace wntest {

// Pixels of image within area (all of it when null) whose red, green and blue
// each differ from colour by at most tolerance.
int countPixelsNear(const QImage& image, const QColor& colour, int tolerance = 0, QRect area = QRect());

} // namespace wntest
