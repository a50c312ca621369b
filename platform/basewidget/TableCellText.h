#pragma once
// Inside the tables (not for hosts): the text of a table cell, drawn as
// QPainter::drawText(area, alignment | Qt::TextSingleLine, text elided to
// the width) draws it, pixel for pixel, at a fraction of its cost. Cell
// texts repeat from paint to paint, and measuring a text (shaping it, laying
// out its line) is most of what a cell costs: each text's measures are kept
// per font, and a plain left-to-right line that fits is drawn at its place
// from its kept glyphs, without being laid out or shaped again.

#include "utils/WnPlatformExport.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;
class QRect;

namespace QY {

class WNPLATFORM_EXPORT CTableCellText
{
public:
    // With the painter's pen; font is the cell's font, already set on the
    // painter.
    void draw(QPainter* painter, const QRect& area, int alignment, const QString& text, const QFont& font,
              Qt::TextElideMode mode);

private:
    struct STFit {
        qreal width = 0; // the advance Qt's eliding compares with the width
        // The one line as the painter lays it out, when it is a plain
        // left-to-right line.
        bool bPlain = false;
        qreal advance = 0;
        qreal natural = 0;
        qreal height = 0;
        // Its glyphs as laid out, drawn without shaping the text again.
        QList<QGlyphRun> glyphs;
    };
    const STFit& fitOf(const QString& text, const QFont& font, const QFont& paintFont);
    // False when the line needs the painter's own layout.
    static bool drawLine(QPainter* painter, const QRect& area, int alignment, const QString& text, const STFit& fit);

    QFont m_font;
    QFont m_paintFont;
    QHash<QString, STFit> m_hashFits;
};

} // namespace QY
