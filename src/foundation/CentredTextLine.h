#pragma once

#include "foundation/WnExport.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QPainter;
class QRect;

namespace WN {

// One line of text drawn as QPainter::drawText(rect, Qt::AlignHCenter |
// Qt::AlignVCenter, text) draws it, pixel for pixel, but laid out again only
// when the text, the painter's font, its direction or the rect changes: a
// grid or ladder repainting every frame shapes only the prices that moved.
class WNCONTROLS_AUTOTEST_EXPORT CCentredTextLine
{
public:
    void draw(QPainter& painter, const QRect& rect, const QString& text);

private:
    void layOut(const QString& text, const QFont& font, Qt::LayoutDirection direction, const QRectF& rect);

    QString m_strText;
    QFont m_font;
    Qt::LayoutDirection m_eDirection = Qt::LeftToRight;
    QRectF m_rect;
    QTextLayout m_layout;
    QPointF m_ptOrigin;
    bool m_bClip = false;
    bool m_bLaidOut = false;
};

} // namespace WN
