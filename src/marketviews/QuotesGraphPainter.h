#pragma once
// The paint of the quote price ladder (CQuotesGraphWidget): one painter per
// paint event draws the layout that the widget's state asks for and records
// the clickable cells it draws into the widget's cell lists.
//
// Every position is a fixed pixel offset from the widget's left edge; rows
// follow the label font's height h (at most 12 in the standard and 32nds
// layouts) with a pitch r = h + 5, centred in the widget's height. Every text
// width (for right alignment and cell sizes) is measured with the label
// font's metrics, also for texts drawn in the price font.
// - standard: five ask rows above the last price, five bid rows below it,
//   then the limit row; futures rows fade (alpha x 3/5, at least 32) from
//   level 1 of the asks onward, and only their level-1 labels are cells;
// - level-2 vertical: the same with ten rows a side and the full h;
// - level-2 horizontal: asks on the left, bids on the right, level 1 on top,
//   the limit row below; no last price, hover or fading;
// - 32nds: the standard geometry with prices split into whole units, 32nds
//   and the fraction of a 32nd ("110-16 +" for a half, small digits for other
//   fractions), drawn left-aligned after the labels.
// The hover highlight fills the price or label cell under the cursor before
// its text is drawn (not in the horizontal layout).

#include "marketviews/QuotesGraphTexts.h"
#include "marketviews/QuotesGraphWidget.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace WN {

class CQuoteData;

class CQuotesGraphPainter
{
public:
    CQuotesGraphPainter(CQuotesGraphWidget& widget, QPainter& painter);
    CQuotesGraphPainter(const CQuotesGraphPainter&) = delete;
    CQuotesGraphPainter& operator=(const CQuotesGraphPainter&) = delete;

    // Empties the widget's cells, then draws the layout that its state asks for.
    void paint();

private:
    using ELayout = CQuotesGraphWidget::ELayout;

    struct STColours {
        QColor background;
        QColor border;
        QColor askBand;
        QColor lastPriceBand;
        QColor bidBand;
        QColor oneAskRow;
        QColor oneBidRow;
        QColor hover;
        QColor text;
        QColor rise;
        QColor fall;
        QColor equal;
        QColor buyBand;
        QColor sellBand;
    };

    // The rows of the vertical layouts.
    struct STRows {
        int h;     // the label font's height (capped at 12 for five levels)
        int r;     // row pitch
        int block; // the height of one side's block of rows
        int top;
        int a;     // the bottom of the ask block: top + block
    };

    // A price in 32nds as it is drawn: the text and, for fractions other than
    // a half, the small digits drawn after it.
    struct ST32nds {
        QString text;
        int numerator = 0;
        int denominator = 0;
    };

    void paintFrame();
    void paintVertical(ELayout layout);
    void paintHorizontal();

    STRows verticalRows(bool bTenLevels) const;
    void paintLastPrice(const STRows& rows, ELayout layout);
    void paintChange(const STRows& rows, ELayout layout);
    void paintLimitRow(const STRows& rows, ELayout layout);
    void paintSide(const STRows& rows, ELayout layout, bool bAsk);
    void paintHorizontalSide(int h, bool bAsk);
    void paintHorizontalLimits(int h);

    // The colour a price is drawn in against the reference price: the default
    // colour (with the current alpha) without a reference or a price.
    QColor priceColour(double price) const;
    // The default text colour with the current alpha.
    QColor defaultColour() const;
    // The last price and the change: by the sign of the change.
    QColor lastPriceColour() const;
    // A volume cell's text ("-" for no volume).
    QString volumeText(const CQuoteData& level) const;
    // A price (or with bPlusSign a change, "+" when it rises) in 32nds at
    // the ladder's tick; "-" for no value.
    ST32nds split32nds(double value, bool bPlusSign) const;

    int textWidth(const QString& text);
    void drawText(int x, int baseline, const QString& text, CQuotesGraphTexts::EFont font, const QColor& colour);
    // A one-pixel line across the widget, and the frame's edges.
    void drawRow(int y);
    // Draws a price in 32nds from x; the fraction digits follow the text
    // after gap pixels, the numerator raised and the denominator lowered.
    void draw32nds(int x, int baseline, const ST32nds& price, const QColor& colour, int gap, int rowPitch);
    void highlight(const QRect& cell);
    void addPriceCell(const QRect& rect, double price);
    void addPriceTypeCell(const QRect& rect, int code);
    void addVolumeCell(const QRect& rect, const CQuoteData& level, int code);

    CQuotesGraphWidget& m_widget;
    CQuotesGraphTexts& m_texts;
    QPainter& m_painter;
    STColours m_colours;
    QPoint m_hover;
    int m_iWidth;
    int m_iHeight;
    int m_iAlpha = 255;
};

} // namespace WN
