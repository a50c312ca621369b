#include "Pixels.h"

#include <cstdlib>

namespace wntest {

int countPixelsNear(const QImage& image, const QColor& colour, int tolerance, QRect area)
{
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                         std::abs(c.blue() - colour.blue()) <= tolerance
                     ? 1
                     : 0;
        }
    }
    return n;
}

} // namespace wntest
