#pragma once
// One paint of the quote title row (CQuotesTitleWidget): the background and
// borders, then the large look (title mode 1) or the compact one (any other
// mode). Both rebuild the title's tag tips from its tags. Colours and fonts
// are looked up by key at every paint.

#include "foundation/WnExport.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace WN {

class CQuotesTitleWidget;

class WNCONTROLS_AUTOTEST_EXPORT CQuotesTitlePainter
{
public:
    // A price in 32nds: its text and the fraction of a 32nd drawn after it
    // (denominator 0: none).
    struct ST32nds {
        QString text;
        int numerator = 0;
        int denominator = 0;
        bool hasFraction() const { return denominator != 0; }
    };

    CQuotesTitlePainter(CQuotesTitleWidget& title, QPainter& painter);
    void paint();

    // The texts of the paints. The ratio with 2 decimals and "%", the change
    // with the decimals of the tick, each with "+" in front of a rise;
    // "非法值" for no value.
    static QString ratioText(double ratio);
    static QString changeText(double change, double tick);
    // A value in 32nds at a tick: "%1-%2" (whole, two-digit 32nds); halfMark
    // follows the text when the fraction is one half of a 32nd, any other
    // fraction is handed out; bSigned writes the value's sign in front ("+"
    // a rise, "-" a fall). "非法值" when the value cannot be split.
    static ST32nds split32nds(double value, double tick, const QString& halfMark, bool bSigned);

private:
    void paintLarge();
    void paintCompact();
    // Draws the tags leftwards from x, 3 px apart with their bottoms 2 px
    // above the row's, and returns where the last one begins (compact).
    int drawTagsLeftOf(int x);
    // Draws the tags rightwards from x, 3 px apart, bottoms on bottom (large).
    void drawTagsRightOf(int x, int bottom);

    QColor colour(const char* key) const;
    QFont font(const char* key) const;
    // The colour of the price and the change: by the sign of the snapshot's
    // change, the text colour without one.
    QColor changeColour() const;
    // A digital coin without a base price shows neither change nor ratio.
    bool showsChange() const;
    bool is32nds() const;
    // The fraction of a 32nd in the small font: the numerator at x, the
    // denominator right after it; returns the numerator's width.
    int drawFraction(const ST32nds& value, int x, int numeratorBaseline, int denominatorBaseline);
    void drawText(int x, int baseline, const QString& text);

    CQuotesTitleWidget& m_title;
    QPainter& m_painter;
    QColor m_textColour;
};

} // namespace WN
