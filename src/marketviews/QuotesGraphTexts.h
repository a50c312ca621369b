#pragma once
// Internal to the quote price ladder (CQuotesGraphWidget).

#include "foundation/WnExport.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

class QPainter;

namespace WN {

// The ladder's three fonts, fetched once, and the texts it draws, laid out
// once: its labels never change and its prices come back snapshot after
// snapshot, so most paints shape few texts. One layout gives a text's glyphs
// and its width; the price font shares the label font's layouts when the two
// are the same font. A font's table starts afresh past kMaxTexts texts.
// Numbers (digits and . , + - and blanks) are laid out from their
// characters' glyphs without shaping, in a font where that gives exactly what
// the shaper gives (checked once per font); other texts are shaped.
class WNCONTROLS_AUTOTEST_EXPORT CQuotesGraphTexts
{
public:
    enum EFont : int {
        FontName,  // "fnt_quote_list_name": labels, and every width
        FontPrice, // "fnt_quote_list_volumn_price": prices, changes, volumes
        FontSmall, // "fnt_quote_list_volumn_price_small": fraction digits of 32nds
        FontCount,
    };
    static constexpr int kMaxTexts = 1024;

    CQuotesGraphTexts();

    const QFont& fontOf(EFont font) const { return m_arrFonts[font].font; }
    int heightOf(EFont font) const { return m_arrFonts[font].metrics.height(); }
    // Whether a font lays numbers out from their characters' glyphs.
    bool laysNumbersOutDirectly(EFont font) const { return m_arrFonts[m_arrLayoutFont[font]].numberFont.isValid(); }
    // A text's width in the label font's metrics, and in a font's own.
    int width(const QString& text) { return widthIn(FontName, text); }
    int widthIn(EFont font, const QString& text) { return laidOut(font, text).width; }
    // Draws a text in a font with the painter's pen, the left end of its
    // baseline at (x, baseline).
    void draw(QPainter& painter, EFont font, int x, int baseline, const QString& text);

private:
    struct STLaidOut {
        QList<QGlyphRun> runs;
        qreal ascent = 0; // from the line's top to its baseline
        int width = 0;    // as QFontMetrics::horizontalAdvance gives it
    };
    struct STFont {
        explicit STFont(const QFont& f)
            : font(f)
            , metrics(f)
        {
        }
        QFont font;
        QFontMetrics metrics;
        QHash<QString, STLaidOut> texts;
        // The glyphs and advances of number characters, by character code;
        // glyph 0 where the characters cannot be laid out on their own.
        QRawFont numberFont;
        quint32 numberGlyphs[128] = {};
        qreal numberAdvances[128] = {};
    };

    const STLaidOut& laidOut(EFont font, const QString& text);
    static STLaidOut shape(const QFont& font, const QString& text);
    // Lays a number out from its characters; false for another text.
    static bool layOutNumber(const STFont& font, const QString& text, STLaidOut& out);
    static void learnNumbers(STFont& font);

    STFont m_arrFonts[FontCount];
    // The font whose layouts a font uses: itself, or an equal one before it.
    EFont m_arrLayoutFont[FontCount];
};

} // namespace WN
