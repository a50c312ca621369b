#include "basewidget/TableCellText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <limits>

namespace QY {

namespace {

// A line that lays out left to right by itself: no controls, line breaks,
// direction marks or right-to-left letters, nothing beyond the basic plane.
bool isPlainLine(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSurrogate())
            return false;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirNSM:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

void CTableCellText::draw(QPainter* painter, const QRect& area, int alignment, const QString& text,
                          const QFont& font, Qt::TextElideMode mode)
{
    const STFit& fit = fitOf(text, font, painter->font());
    // As Qt elides: only a text wider than the width.
    if (fit.width <= area.width() && drawLine(painter, area, alignment, text, fit))
        return;
    painter->drawText(area, alignment | Qt::TextSingleLine, QFontMetrics(font).elidedText(text, mode, area.width()));
}

const CTableCellText::STFit& CTableCellText::fitOf(const QString& text, const QFont& font, const QFont& paintFont)
{
    constexpr int kKeptTexts = 4096;
    if (font != m_font || paintFont != m_paintFont || m_hashFits.size() >= kKeptTexts) {
        m_hashFits.clear();
        m_font = font;
        m_paintFont = paintFont;
    }
    const auto known = m_hashFits.constFind(text);
    if (known != m_hashFits.constEnd())
        return known.value();
    STFit fit;
    // A text of several variants ('\x9c') is left to Qt's eliding.
    fit.width = text.contains(QChar(0x9c)) ? std::numeric_limits<qreal>::max()
                                           : QFontMetricsF(font).horizontalAdvance(text);
    if (isPlainLine(text)) {
        // The line as the painter's own drawText lays it out, with the
        // painter's font (resolved for its device).
        QTextLayout layout(text, paintFont);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        if (line.isValid() && layout.lineCount() == 1) {
            fit.bPlain = true;
            fit.advance = line.horizontalAdvance();
            fit.natural = line.naturalTextWidth();
            fit.height = line.ascent() + line.descent();
            fit.glyphs = layout.glyphRuns();
        }
    }
    return m_hashFits.insert(text, fit).value();
}

bool CTableCellText::drawLine(QPainter* painter, const QRect& area, int alignment, const QString& text,
                              const STFit& fit)
{
    const QFont& font = painter->font();
    if (!fit.bPlain || (alignment & Qt::AlignJustify) || painter->layoutDirection() != Qt::LeftToRight
        || font.underline() || font.overline() || font.strikeOut())
        return false;
    // Placed, and clipped only when it overflows, as Qt places one line in
    // a rectangle.
    const QRectF r(area);
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = r.height() - fit.height;
    else if (alignment & Qt::AlignVCenter)
        top = (r.height() - fit.height) / 2;
    const auto left = [&](qreal width) {
        if (alignment & Qt::AlignRight)
            return r.width() - width;
        return (alignment & Qt::AlignHCenter) ? (r.width() - width) / 2 : 0.0;
    };
    const bool bClip = !r.contains(QRectF(r.x() + left(fit.natural), r.y() + top, fit.natural, fit.height));
    if (bClip) {
        painter->save();
        painter->setClipRect(r, Qt::IntersectClip);
    }
    const QPointF origin(r.x() + left(fit.advance), r.y() + top);
    for (const QGlyphRun& run : fit.glyphs)
        painter->drawGlyphRun(origin, run);
    if (bClip)
        painter->restore();
    return true;
}

} // namespace QY
