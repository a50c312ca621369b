#pragma once

#include "foundation/WnExport.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QRect;

namespace WN {

// One line of text drawn as QPainter::drawText(rect, alignment, text) draws
// it, pixel for pixel, at a fraction of its cost. Shaping a text is most of
// what drawText costs, and grids and ladders repaint the same few hundred
// texts (prices, counts) in changing cells: a text is shaped once per font
// and shared by every line of the thread that draws it, and a line places
// it again only when its text, font or rect changes.
// alignment: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter, each with
// Qt::AlignVCenter.
class WNCONTROLS_AUTOTEST_EXPORT CCachedTextLine
{
public:
    void draw(QPainter& painter, const QRect& rect, int alignment, const QString& text);

    struct STShaped;

private:
    void place(const QRectF& rect, int alignment);

    std::shared_ptr<const STShaped> m_pShaped;
    QRectF m_rect;
    int m_iAlignment = 0;
    QPointF m_ptOrigin;
    bool m_bClip = false;
};

} // namespace WN
