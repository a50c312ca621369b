#pragma once
// An image of the resource store by key, drawn at its own size. The pixmap is
// fetched on each use, so a theme or scale switch shows at the next paint.

#include "utils/WnPlatformExport.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPixmap;

namespace QY {

class WNPLATFORM_EXPORT CImage
{
public:
    explicit CImage(const QString& key);

    const QString& key() const { return m_strKey; }
    bool isNull() const;
    QSize size() const;
    // Centred in rect. Disabled: the key + "_d" where the theme has one,
    // else the image faded.
    void draw(QPainter& painter, const QRect& rect, bool bEnabled = true) const;

    // How a disabled look without an image of its own is faded.
    static constexpr double kDisabledOpacity = 0.4;

private:
    QString m_strKey;
};

// Draws pixmap (at the current UI scale) over target as a nine-grid cut at
// the lines leftX, rightX (across) and topY, bottomY (down), in the image's
// own pixels at UI scale 1. The parts outside the cuts (the corners, and the
// edges across) keep their size, the rest stretches; a target smaller than
// the corners shrinks them alike. Cuts beyond the image count as its edge. A
// null pixmap draws nothing.
WNPLATFORM_EXPORT void drawNineGrid(QPainter& painter, const QRect& target, const QPixmap& pixmap, int leftX, int rightX, int topY,
                  int bottomY);
// The parts of such a grid that keep their size (the corners and the edges
// across), for an image of imageSize at the current UI scale.
WNPLATFORM_EXPORT QMargins nineGridBorders(const QSize& imageSize, int leftX, int rightX, int topY, int bottomY);

} // namespace QY
