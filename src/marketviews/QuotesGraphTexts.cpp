/*
 * Turns the ladder's texts into glyph runs and keeps them, so a text still in its font's table is
 * drawn or measured without being laid out again. Widths and drawing both go through laidOut,
 * which first tries to place a number glyph by glyph from what the constructor learned and
 * otherwise lets QTextLayout shape the text. Fonts that compare equal share one table, that of the
 * earliest of them.
 */
#include "marketviews/QuotesGraphTexts.h"

#include "uiresource/UiResource.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <iterator>

namespace WN {

CQuotesGraphTexts::CQuotesGraphTexts()
    : m_arrFonts{STFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_name"))),
                 STFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_volumn_price"))),
                 STFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_volumn_price_small")))}
{
    // Only the first of several equal fonts learns numbers and fills a table: when font 1 equals
    // font 0 and font 2 differs, the map reads 0, 0, 2.
    for (int font = 0; font < FontCount; ++font) {
        m_arrLayoutFont[font] = static_cast<EFont>(font);
        for (int earlier = 0; earlier < font; ++earlier) {
            if (m_arrFonts[earlier].font == m_arrFonts[font].font) {
                m_arrLayoutFont[font] = static_cast<EFont>(earlier);
                break;
            }
        }
        if (m_arrLayoutFont[font] == font)
            learnNumbers(m_arrFonts[font]);
    }
}

CQuotesGraphTexts::STLaidOut CQuotesGraphTexts::shape(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The line may hold as many columns as the text has characters, so it takes the whole text and
    // its ascent and advance stand for all of it.
    line.setNumColumns(text.size());
    layout.endLayout();
    return STLaidOut{layout.glyphRuns(), line.ascent(), qRound(line.horizontalAdvance())};
}

bool CQuotesGraphTexts::layOutNumber(const STFont& font, const QString& text, STLaidOut& out)
{
    if (!font.numberFont.isValid() || text.isEmpty())
        return false;
    QVector<quint32> glyphs(text.size());
    QVector<QPointF> positions(text.size());
    qreal x = 0;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // A code from 128 up would run past the tables, and glyph 0 marks a character that was not
        // learned.
        if (c >= 128 || font.numberGlyphs[c] == 0)
            return false;
        glyphs[i] = font.numberGlyphs[c];
        positions[i] = QPointF(x, 0);
        x += font.numberAdvances[c];
    }
    QGlyphRun run;
    run.setRawFont(font.numberFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // These positions lie on the baseline itself, hence the ascent of 0 that draw subtracts.
    out = STLaidOut{{run}, 0, qRound(x)};
    return true;
}

void CQuotesGraphTexts::learnNumbers(STFont& font)
{
    // Every ordered pair of number characters, shaped once: each character
    // must come out as one glyph with one advance wherever it stands, or
    // kerning or ligatures are at work and numbers are shaped like any text.
    static const QString s_chars = QStringLiteral("0123456789 .,+-");
    // The 15 characters make 225 pairs, so the probe has 450 characters plus the closing one.
    QString pairs;
    for (const QChar first : s_chars) {
        for (const QChar second : s_chars)
            pairs.append(first).append(second);
    }
    pairs.append(s_chars.at(0)); // the last character's advance ends at this one
    const STLaidOut probe = shape(font.font, pairs);
    if (probe.runs.size() != 1 || probe.runs[0].glyphIndexes().size() != pairs.size())
        return;
    const QGlyphRun& run = probe.runs[0];
    const QVector<quint32> glyphs = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    bool bSeen[128] = {};
    for (int i = 0; i + 1 < pairs.size(); ++i) {
        const ushort c = pairs.at(i).unicode();
        const qreal advance = positions[i + 1].x() - positions[i].x();
        // The first sighting of a character records its glyph and advance, and later ones must
        // agree. A mismatch wipes the glyphs and leaves numberFont invalid, so nothing half
        // learned is used.
        if (glyphs[i] == 0 || (bSeen[c] && (font.numberGlyphs[c] != glyphs[i] ||
                                             qAbs(font.numberAdvances[c] - advance) > 1e-6))) {
            std::fill(std::begin(font.numberGlyphs), std::end(font.numberGlyphs), 0);
            return;
        }
        bSeen[c] = true;
        font.numberGlyphs[c] = glyphs[i];
        font.numberAdvances[c] = advance;
    }
    font.numberFont = run.rawFont();
}

const CQuotesGraphTexts::STLaidOut& CQuotesGraphTexts::laidOut(EFont font, const QString& text)
{
    STFont& f = m_arrFonts[m_arrLayoutFont[font]];
    auto it = f.texts.find(text);
    if (it != f.texts.end())
        return *it;
    // The table is emptied before the insert, never after it, so the returned reference points to
    // a live entry. It holds only until the next call.
    if (f.texts.size() >= kMaxTexts)
        f.texts.clear();
    STLaidOut laid;
    if (!layOutNumber(f, text, laid))
        laid = shape(f.font, text);
    return *f.texts.insert(text, laid);
}

void CQuotesGraphTexts::draw(QPainter& painter, EFont font, int x, int baseline, const QString& text)
{
    const STLaidOut& laid = laidOut(font, text);
    // The runs stand on a line whose baseline lies its ascent below the top.
    const QPointF origin(x, baseline - laid.ascent);
    for (const QGlyphRun& run : laid.runs)
        painter.drawGlyphRun(origin, run);
}

} // namespace WN
