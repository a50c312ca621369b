#pragma once
// An image of n states: one picture of the resource store holding the states
// side by side, left to right, each a n-th of its width. The pixmap is
// fetched on each use, so a theme or scale switch shows at the next paint.
//
// The four-state images of the base widgets ("img_combox_dropdown_four")
// hold, in order: 0 disabled, 1 normal, 2 under the pointer, 3 pressed.

#include "utils/WnPlatformExport.h"

#include <QRect>
#include <QString>

class QPainter;

namespace QY {

class WNPLATFORM_EXPORT CNStateImage
{
public:
    // states below 1 count as 1.
    explicit CNStateImage(const QString& key, int states = 4);

    const QString& key() const { return m_strKey; }
    int stateCount() const { return m_iStates; }
    // The size of one state; empty when the theme lacks the image.
    int width() const;
    int height() const;
    // Draws one state at its own size from the top of rect, centred across
    // it, and clipped to rect. A state outside 0 .. n - 1 draws nothing.
    void draw(QPainter& painter, const QRect& rect, int state) const;

private:
    QString m_strKey;
    int m_iStates;
};

} // namespace QY
