/*
 * Draws one centred line of text and keeps its layout between calls. draw compares its input with
 * that of the last layout, calls layOut on a difference, and then paints at the stored origin.
 */
#include "foundation/CentredTextLine.h"

#include <QPainter>
#include <QTextOption>

namespace WN {

void CCentredTextLine::draw(QPainter& painter, const QRect& rect, const QString& text)
{
    if (text.isEmpty())
        return;
    const QRectF area(rect);
    if (!m_bLaidOut || text != m_strText || area != m_rect || painter.layoutDirection() != m_eDirection
        || !(painter.font() == m_font))
        layOut(text, painter.font(), painter.layoutDirection(), area);
    // Saving and restoring keeps this clip from affecting what the caller paints next.
    if (m_bClip) {
        painter.save();
        painter.setClipRect(m_rect, Qt::IntersectClip);
    }
    m_layout.lineAt(0).draw(&painter, m_ptOrigin);
    if (m_bClip)
        painter.restore();
}

// The steps QPainter::drawText takes for a centred line without wrapping.
void CCentredTextLine::layOut(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                              const QRectF& rect)
{
    m_strText = text;
    m_font = font;
    m_eDirection = direction;
    m_rect = rect;
    m_bLaidOut = true;
    m_layout.clearLayout();
    m_layout.setText(text);
    m_layout.setFont(font);
    m_layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    // Makes naturalTextWidth count trailing spaces, which shift the centring and can cause
    // clipping.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    // drawText's width for a line that does not wrap.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    m_layout.endLayout();
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    const qreal top = (rect.height() - height) / 2;
    m_bClip = !rect.contains(QRectF(rect.x() + (rect.width() - width) / 2, rect.y() + top, width, height));
    m_ptOrigin = QPointF(rect.x() + (rect.width() - line.horizontalAdvance()) / 2, rect.y() + top);
}

} // namespace WN
