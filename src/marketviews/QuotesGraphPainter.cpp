/*
 * Draws one repaint of the quote ladder (asks, bids, last price, change and limit prices) and
 * records in the widget the rectangles of the prices, price types and volumes it draws. paint()
 * empties those lists, then takes the vertical or the horizontal path by the widget's layout. Both
 * paths fill the frame and bands before any text, since a later fill would cover it; the vertical
 * one also marks the cells under the cursor. Size and cursor position are copied at construction,
 * so an object serves a single repaint. The row alpha is shared state that runs on from the asks
 * into the bids.
 */
#include "marketviews/QuotesGraphPainter.h"

#include "foundation/SharedHelpers.h"
#include "marketviews/QuoteValues.h"
#include "marketviews/QuotesGraphWidget.h"

#include "commonhelper/NumberFormat.h"
#include "commonhelper/PriceIn32nds.h"
#include "traderservice/TraderHelpers.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResource.h"
#include "user/UserHelpers.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace WN {

namespace {

constexpr int kLevels = 10;
constexpr int kStandardLevels = 5;
// The standard and 32nds layouts keep their rows at most this high.
constexpr int kStandardRowHeightCap = 12;
constexpr int kFullAlpha = 255;
constexpr int kMinAlpha = 32;
// The direction band behind the limit row lies at fixed rows.
constexpr int kDirectionBandTop = 205;
constexpr int kDirectionBandBottom = 212;

// Operation types whose limit row shows a price range of their own.
constexpr int kOpInquiry = 1101;
constexpr int kOpDeclaration = 1102;

const QString& levelLabel(bool bAsk, int index)
{
    // index must lie in 0..kLevels-1 and is not checked here; the callers cap their loops at
    // kLevels. The tables are static, so the returned reference stays valid after the call.
    static const QString s_arrSell[kLevels] = {
        QStringLiteral("卖①"), QStringLiteral("卖②"), QStringLiteral("卖③"), QStringLiteral("卖④"),
        QStringLiteral("卖⑤"), QStringLiteral("卖⑥"), QStringLiteral("卖⑦"), QStringLiteral("卖⑧"),
        QStringLiteral("卖⑨"), QStringLiteral("卖⑩"),
    };
    static const QString s_arrBuy[kLevels] = {
        QStringLiteral("买①"), QStringLiteral("买②"), QStringLiteral("买③"), QStringLiteral("买④"),
        QStringLiteral("买⑤"), QStringLiteral("买⑥"), QStringLiteral("买⑦"), QStringLiteral("买⑧"),
        QStringLiteral("买⑨"), QStringLiteral("买⑩"),
    };
    return bAsk ? s_arrSell[index] : s_arrBuy[index];
}

const QString& noValueText()
{
    static const QString s_text = QStringLiteral("-");
    return s_text;
}

QColor themeColour(const char* key)
{
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

// The alpha of the next futures row: each row fades to 3/5, down to a floor.
int fadedAlpha(int alpha)
{
    // Integer arithmetic: starting at 255 the rows get 153, 91, 54 and 32, and stay at 32 because
    // 32 * 3 / 5 = 19 lies under the floor.
    return std::max(alpha * 3 / 5, kMinAlpha);
}

// A row band from y top to y bottom (both included) inside the frame.
QRect band(int width, int top, int bottom)
{
    // x runs from 1 to width - 2, which leaves the one-pixel side edges of the frame uncovered.
    return QRect(QPoint(1, top), QPoint(width - 2, bottom));
}

} // namespace

// m_pTexts is dereferenced here and must be set before a painter is made. The theme colours are
// looked up anew for each painter, so a changed theme shows at the next one.
CQuotesGraphPainter::CQuotesGraphPainter(CQuotesGraphWidget& widget, QPainter& painter)
    : m_widget(widget)
    , m_texts(*widget.m_pTexts)
    , m_painter(painter)
    , m_hover(widget.mapFromGlobal(QCursor::pos()))
    , m_iWidth(widget.m_iWidth)
    , m_iHeight(widget.m_iHeight)
{
    m_colours.background = themeColour("clr_bidoffer_price_background");
    m_colours.border = themeColour("clr_quote_border_line");
    m_colours.askBand = themeColour("clr_quote_ask_backgroud");
    m_colours.lastPriceBand = themeColour("clr_quote_lastprice_backgroud");
    m_colours.bidBand = themeColour("clr_quote_bid_backgroud");
    m_colours.oneAskRow = themeColour("clr_quote_one_ask_background");
    m_colours.oneBidRow = themeColour("clr_quote_one_bid_background");
    m_colours.hover = themeColour("clr_quote_one_stock_price_back");
    m_colours.text = themeColour("clr_table_text_default");
    m_colours.rise = themeColour("clr_global_rise");
    m_colours.fall = themeColour("clr_global_fall");
    m_colours.equal = themeColour("clr_global_equal");
    m_colours.buyBand = themeColour("clr_order_direction_widget_stock_buy");
    m_colours.sellBand = themeColour("clr_order_direction_widget_stock_sell");
}

void CQuotesGraphPainter::paint()
{
    // The add...Cell methods only append, so without this the lists would grow with every repaint
    // and keep rectangles of rows that are gone.
    m_widget.m_lstPriceCells.clear();
    m_widget.m_lstPriceTypeCells.clear();
    m_widget.m_lstVolumeCells.clear();
    m_painter.setRenderHint(QPainter::TextAntialiasing);

    switch (m_widget.layout()) {
    case ELayout::LayoutStandard:
    case ELayout::LayoutLevel2Vertical:
    case ELayout::Layout32nds:
        paintVertical(m_widget.layout());
        break;
    case ELayout::LayoutLevel2Horizontal:
        paintHorizontal();
        break;
    // Nothing is drawn, not even the background, and the cell lists stay empty.
    case ELayout::LayoutNone:
        break;
    }
}

void CQuotesGraphPainter::paintFrame()
{
    m_painter.fillRect(QRect(0, 0, m_iWidth, m_iHeight), m_colours.background);
    const int style = m_widget.m_iFrameStyle;
    // Other frame styles get the background alone.
    if (style != CQuotesGraphWidget::FrameFull && style != CQuotesGraphWidget::FrameOpenBottom)
        return;
    // One-pixel edges: the sides and the top, and the bottom unless open.
    m_painter.fillRect(QRect(0, 0, 1, m_iHeight), m_colours.border);
    m_painter.fillRect(QRect(m_iWidth - 1, 0, 1, m_iHeight), m_colours.border);
    drawRow(0);
    if (style == CQuotesGraphWidget::FrameFull)
        drawRow(m_iHeight - 1);
}

// Computes the vertical geometry: h is the text height, r the row pitch, block the height of one
// side's rows, top the ladder's offset and a the y where the ask block ends. With five levels and
// h = 12: r = 17, block = 85, and need = (85 + 12) * 2 + 28 = 222, so a widget 222 high has top =
// 0 and a = 85.
CQuotesGraphPainter::STRows CQuotesGraphPainter::verticalRows(bool bTenLevels) const
{
    STRows rows;
    rows.h = m_texts.heightOf(CQuotesGraphTexts::FontName);
    if (!bTenLevels)
        rows.h = std::min(rows.h, kStandardRowHeightCap);
    rows.r = rows.h + 5;
    rows.block = (bTenLevels ? kLevels : kStandardLevels) * rows.r;
    // Two blocks of levels, one text height each for the last-price row and the limit row, and 28
    // pixels of gaps.
    const int need = (rows.block + rows.h) * 2 + 28;
    rows.top = (m_iHeight - need) / 2;
    // Too low for the whole ladder: centre a tighter one.
    if (m_iHeight < need && rows.top < 0)
        rows.top = (m_iHeight - (bTenLevels ? 21 * rows.h + 120 : 11 * rows.h + 70)) / 2;
    // Derived after top has its final value. In a low widget only top changes, while r and block
    // stay: at height 200 the five-level example moves from top = -11 to (200 - 202) / 2 = -1, and
    // a becomes 84.
    rows.a = rows.top + rows.block;
    return rows;
}

void CQuotesGraphPainter::paintVertical(ELayout layout)
{
    paintFrame();
    const STRows rows = verticalRows(layout == ELayout::LayoutLevel2Vertical);
    // The separators and the three bands share offsets from rows.a and must be changed together.
    // With a = 85, h = 12 and block = 85 the lines lie at 0, 89, 109 and 202, and the bands cover
    // 1-88, 90-107 and 110-200.
    for (int y : {0, rows.a + 4, rows.a + rows.h + 12, rows.a + rows.h + rows.block + 20})
        drawRow(y);
    m_painter.fillRect(band(m_iWidth, 1, rows.a + 3), m_colours.askBand);
    m_painter.fillRect(band(m_iWidth, rows.a + 5, rows.a + rows.h + 10), m_colours.lastPriceBand);
    m_painter.fillRect(band(m_iWidth, rows.a + rows.h + 13, rows.a + rows.h + rows.block + 18), m_colours.bidBand);

    m_iAlpha = kFullAlpha;
    paintLastPrice(rows, layout);
    paintChange(rows, layout);
    paintLimitRow(rows, layout);
    // The asks have to come first: outside the 32nds layout the bids continue with the alpha the
    // asks leave behind.
    paintSide(rows, layout, true);
    paintSide(rows, layout, false);
}

// The colour follows the change, not the price. An unchanged price, like a missing price or
// change, takes the plain text colour rather than the equal colour.
QColor CQuotesGraphPainter::lastPriceColour() const
{
    if (isInvalidDouble(m_widget.m_dLastPrice))
        return m_colours.text;
    const double change = m_widget.m_dPriceChange;
    if (isInvalidDouble(change))
        return m_colours.text;
    return isPositive(change) ? m_colours.rise : isNegative(change) ? m_colours.fall : m_colours.text;
}

void CQuotesGraphPainter::paintLastPrice(const STRows& rows, ELayout layout)
{
    const double last = m_widget.m_dLastPrice;
    // Without a last price the whole left part of the row is skipped, label and cells included;
    // paintChange still draws its own part.
    if (isInvalidDouble(last))
        return;
    const int baseline = rows.a + rows.h + 7;
    const int top = baseline - rows.h - 2;
    const int bottom = baseline + 2;
    const QColor pen = lastPriceColour();
    static const QString s_label = QStringLiteral("最新");
    const int labelWidth = textWidth(s_label);

    const bool b32nds = layout == ELayout::Layout32nds;
    ST32nds price32nds;
    QString text = noValueText();
    int x = 0;
    QRect priceCell;
    QRect typeCell;
    if (b32nds) {
        // In 32nds the price shows even without a change.
        price32nds = split32nds(last, false);
        // The price starts 48 pixels after the label instead of ending at a fixed right edge. The
        // 14 extra pixels in its cell leave room for the small fraction that draw32nds sets behind
        // the text.
        x = labelWidth + 48;
        priceCell = QRect(QPoint(x, top), QPoint(x + textWidth(price32nds.text) + 14, bottom));
        typeCell = QRect(QPoint(8, top), QPoint(12 + labelWidth, bottom));
    } else {
        // Without a change the text stays "-", yet the cell recorded below still carries the valid
        // last price.
        if (!isInvalidDouble(m_widget.m_dPriceChange))
            text = layout == ELayout::LayoutLevel2Vertical
                       ? QY::formatPriceDoubleNumber(last, m_widget.m_dLadderTick)
                       : m_widget.priceText(last, false, false);
        const int w = textWidth(text);
        x = 103 - w;
        priceCell = QRect(QPoint(98 - w, top), QPoint(108, bottom));
        typeCell = QRect(QPoint(8, top), QPoint(18 + labelWidth, bottom));
    }
    addPriceCell(priceCell, last);
    addPriceTypeCell(typeCell, kLastPriceTypeCode);
    // Highlights go under the text, so both come before the first drawText.
    highlight(priceCell);
    highlight(typeCell);
    drawText(8, baseline, s_label, CQuotesGraphTexts::FontName, pen);
    if (b32nds)
        draw32nds(x, baseline, price32nds, pen, 5, rows.r);
    else
        drawText(x, baseline, text, CQuotesGraphTexts::FontPrice, pen);
}

void CQuotesGraphPainter::paintChange(const STRows& rows, ELayout layout)
{
    const int baseline = rows.a + rows.h + 7;
    const QColor pen = lastPriceColour();
    const double change = m_widget.m_dPriceChange;
    constexpr int kRight = 183;

    if (layout == ELayout::Layout32nds) {
        ST32nds text;
        // Zero is handled apart from split32nds and always reads "0-00", without a sign. Only
        // text.text is measured for the alignment, so a small fraction is drawn to the right of x
        // = 183.
        if (isInvalidDouble(change))
            text.text = noValueText();
        else if (isZero(change))
            text.text = QStringLiteral("0-00");
        else
            text = split32nds(change, true);
        // This one text is aligned by its own font.
        const int x = kRight - m_texts.widthIn(CQuotesGraphTexts::FontPrice, text.text);
        draw32nds(x, baseline, text, pen, 5, rows.r);
        return;
    }

    QString text = noValueText();
    if (!isInvalidDouble(change)) {
        text = QY::formatPriceDoubleNumber(change, m_widget.m_dLadderTick);
        // Only the plus is added by hand; zero stays without one.
        if (isPositive(change))
            text.prepend(QLatin1Char('+'));
    }
    drawText(kRight - textWidth(text), baseline, text, CQuotesGraphTexts::FontPrice, pen);
}

void CQuotesGraphPainter::paintLimitRow(const STRows& rows, ELayout layout)
{
    const CQuotesGraphWidget& w = m_widget;
    // Below both blocks and the last-price row: with top = 0, block = 85 and h = 12 the baseline
    // is 170 + 24 + 23 = 217.
    const int baseline = rows.top + 2 * rows.block + 2 * rows.h + 23;
    const QColor pen = m_colours.text;

    if (layout != ELayout::LayoutLevel2Vertical && isShowBackgroundColor(w.m_eUiStyle, w.m_iTradeType)) {
        // The comparison adds 1 when the bottom is open, so the band reaches one row further where
        // no bottom edge is drawn. Operations other than buy and sell get no band.
        const int bottom = rows.h + kDirectionBandBottom + (w.m_iFrameStyle == CQuotesGraphWidget::FrameOpenBottom);
        if (w.m_iOperationType == gqservice::KvOpBuy)
            m_painter.fillRect(band(m_iWidth, kDirectionBandTop, bottom), m_colours.buyBand);
        else if (w.m_iOperationType == gqservice::KvOpSell)
            m_painter.fillRect(band(m_iWidth, kDirectionBandTop, bottom), m_colours.sellBand);
    }

    static const QString s_up = QStringLiteral("涨停");
    static const QString s_down = QStringLiteral("跌停");
    // The 32nds layout shows the labels with "-" for both limits and records no cells, whatever
    // limit prices the widget holds.
    if (layout == ELayout::Layout32nds) {
        drawText(8, baseline, s_up, CQuotesGraphTexts::FontName, pen);
        drawText(111, baseline, s_down, CQuotesGraphTexts::FontName, pen);
        drawText(103 - textWidth(noValueText()), baseline, noValueText(), CQuotesGraphTexts::FontPrice, pen);
        drawText(183 - textWidth(noValueText()), baseline, noValueText(), CQuotesGraphTexts::FontPrice, pen);
        return;
    }

    // Where the two values stand: right edges and baselines.
    int upperRight = 103;
    int lowerRight = 183;
    int lowerBaseline = baseline;
    // An inquiry or declaration in the standard layout uses two lines, upper bound over lower
    // bound one row pitch apart, both ending at x = 183. Otherwise the limits share one line and
    // end at 103 and 183.
    const bool bRange = layout == ELayout::LayoutStandard &&
                        (w.m_iOperationType == kOpInquiry || w.m_iOperationType == kOpDeclaration);
    if (bRange) {
        const bool bInquiry = w.m_iOperationType == kOpInquiry;
        upperRight = 183;
        lowerBaseline = baseline + rows.r;
        drawText(8, baseline, bInquiry ? QStringLiteral("询价上限") : QStringLiteral("申报上限"),
                 CQuotesGraphTexts::FontName, pen);
        drawText(8, lowerBaseline, bInquiry ? QStringLiteral("询价下限") : QStringLiteral("申报下限"),
                 CQuotesGraphTexts::FontName, pen);
    } else {
        drawText(8, baseline, s_up, CQuotesGraphTexts::FontName, pen);
        drawText(111, baseline, s_down, CQuotesGraphTexts::FontName, pen);
    }

    const bool bHidden = w.m_iTradeType == gqservice::KvTraderGlobal;
    // This tick reaches formatPriceDoubleNumber only, so it shapes the upper value, and the lower
    // one in the vertical Level2 layout; the other lower values go through the widget's priceText.
    const double limitTick = w.isHkConnect() ? 0.01 : w.m_dLadderTick;
    auto paintValue = [&](double price, bool bUpper, int right, int y) {
        // A hidden or missing limit shows "-" and gets no cell, so it is neither recorded nor
        // highlighted.
        if (bHidden || isInvalidDouble(price)) {
            drawText(right - textWidth(noValueText()), y, noValueText(), CQuotesGraphTexts::FontPrice, pen);
            return;
        }
        const bool bLevel2 = layout == ELayout::LayoutLevel2Vertical;
        const QString text =
            bUpper || bLevel2 ? QY::formatPriceDoubleNumber(price, limitTick) : w.priceText(price, true, false);
        const int tw = textWidth(text);
        QRect cell(QPoint(right - tw, y - rows.h - 2), QPoint(right + 4, y + 2));
        // The lower Level2 cell starts five pixels before its text and ends at 182, where the
        // general cell would start at the text and end at 187. The upper cell equals the general
        // one for right = 103.
        if (bLevel2)
            cell = bUpper ? QRect(QPoint(103 - tw, y - rows.h - 2), QPoint(107, y + 2))
                          : QRect(QPoint(178 - tw, y - rows.h - 2), QPoint(182, y + 2));
        addPriceCell(cell, price);
        highlight(cell);
        drawText(right - tw, y, text, CQuotesGraphTexts::FontPrice, bUpper ? m_colours.rise : m_colours.fall);
    };
    paintValue(w.m_dUpLimitPrice, true, upperRight, baseline);
    paintValue(w.m_dDownLimitPrice, false, lowerRight, lowerBaseline);
}

void CQuotesGraphPainter::paintSide(const STRows& rows, ELayout layout, bool bAsk)
{
    const CQuotesGraphWidget& w = m_widget;
    const QVector<CQuoteData>& side = bAsk ? w.m_lstAskRows : w.m_lstBidRows;
    const bool b32nds = layout == ELayout::Layout32nds;
    // The fade applies to futures only. Outside 32nds it is not reset between the sides: after
    // five asks the alpha has reached 32, and the bids begin there.
    const bool bFade = w.isFutures() && !(b32nds && bAsk);
    // In 32nds the asks keep full colour and the bids start afresh.
    if (b32nds)
        m_iAlpha = kFullAlpha;
    // Level 1 lies next to the last-price row on both sides; asks climb from it and bids descend.
    // With a = 85, h = 12 and r = 17 the asks stand at 84, 67, 50... and the bids at 125, 142,
    // 159...
    auto baselineOf = [&](int i) { return bAsk ? rows.a - 1 - i * rows.r : rows.a + 2 * rows.h + 16 + i * rows.r; };

    // An empty side still shows its first label with "-" for price and volume, at full opacity and
    // without any cells.
    if (side.isEmpty()) {
        const int baseline = baselineOf(0);
        const QString& label = levelLabel(bAsk, 0);
        const int priceX = b32nds ? textWidth(label) + 48 : 103 - textWidth(noValueText());
        drawText(8, baseline, label, CQuotesGraphTexts::FontName, m_colours.text);
        drawText(priceX, baseline, noValueText(), CQuotesGraphTexts::FontPrice, m_colours.text);
        drawText(183 - textWidth(noValueText()), baseline, noValueText(), CQuotesGraphTexts::FontPrice, m_colours.text);
        // Counts the placeholder as one ask row, so the bids start at 153 instead of 255. In 32nds
        // bFade is false for the asks and this does not happen.
        if (bFade && bAsk)
            m_iAlpha = fadedAlpha(kFullAlpha);
        return;
    }

    // The cap protects the ten-entry label tables. The standard and 32nds geometry leaves room for
    // five rows a side, so the widget's row lists must already be that short there.
    const int count = std::min(side.size(), kLevels);
    for (int i = 0; i < count; ++i) {
        const CQuoteData& level = side[i];
        const int baseline = baselineOf(i);
        const int top = baseline - rows.h - 2;
        const int bottom = baseline + 2;
        const QString& label = levelLabel(bAsk, i);
        const int labelWidth = textWidth(label);
        // Price type codes count levels from 1, the loop and the label tables from 0.
        const int code = bAsk ? sellPriceTypeCode(i + 1) : buyPriceTypeCode(i + 1);
        const QColor pen = defaultColour();

        ST32nds price32nds;
        QString priceText;
        int priceX = 0;
        QRect priceCell;
        if (b32nds) {
            price32nds = split32nds(level.price(), false);
            priceX = labelWidth + 48;
            priceCell = QRect(QPoint(priceX, top), QPoint(priceX + textWidth(price32nds.text) + 14, bottom));
        } else {
            priceText = w.priceText(level.price(), false, true);
            priceX = 103 - textWidth(priceText);
            priceCell = QRect(QPoint(priceX, top), QPoint(113, bottom));
        }
        // Recorded without a check, so a level without a valid price also gets a cell; whoever
        // reads the list has to allow for that.
        addPriceCell(priceCell, level.price());
        // Stays null for futures levels after the first outside the 32nds layout, and the null
        // tests below then skip both the recording and the highlight.
        QRect typeCell;
        if (b32nds)
            typeCell = QRect(QPoint(8, top), QPoint(12 + labelWidth, bottom));
        else if (!w.isFutures() || i == 0)
            typeCell = QRect(QPoint(8, top), QPoint(7 + labelWidth, bottom));
        if (!typeCell.isNull())
            addPriceTypeCell(typeCell, code);
        // The first level gets a background of its own, flush with the band edge next to the last
        // price: with a = 85 and h = 12 it covers 72-88 for the ask and 110-126 for the bid. It
        // must precede the highlights and texts, which it would cover.
        if (i == 0) {
            m_painter.fillRect(bAsk ? band(m_iWidth, baseline - rows.h, baseline + 4)
                                    : band(m_iWidth, baseline - rows.h - 3, baseline + 1),
                               bAsk ? m_colours.oneAskRow : m_colours.oneBidRow);
        }
        highlight(priceCell);
        if (!typeCell.isNull())
            highlight(typeCell);

        drawText(8, baseline, label, CQuotesGraphTexts::FontName, pen);
        if (b32nds)
            draw32nds(priceX, baseline, price32nds, priceColour(level.price()), 0, rows.r);
        else
            drawText(priceX, baseline, priceText, CQuotesGraphTexts::FontPrice, priceColour(level.price()));

        const QString volume = volumeText(level);
        const int volumeX = 183 - textWidth(volume);
        addVolumeCell(QRect(QPoint(volumeX, top), QPoint(182, bottom)), level, code);
        drawText(volumeX, baseline, volume, CQuotesGraphTexts::FontPrice,
                 level.volume() == CPriceData::kNoVolume ? pen : m_colours.equal);
        // Lowered after the row is drawn, so the first row keeps the alpha it came in with. Only
        // what uses defaultColour fades: the label, a missing volume and a price that cannot be
        // compared with the reference.
        if (bFade)
            m_iAlpha = fadedAlpha(m_iAlpha);
    }
}

// Two columns, asks left and bids right, over one row of limits. Positions depend on the text
// height alone; the widget's height is not consulted, so nothing is centred or squeezed.
void CQuotesGraphPainter::paintHorizontal()
{
    paintFrame();
    const int h = m_texts.heightOf(CQuotesGraphTexts::FontName);
    drawRow(0);
    drawRow(10 * h + 88);
    m_painter.fillRect(band(m_iWidth, 1, 10 * h + 86), m_colours.lastPriceBand);
    // priceColour falls back to defaultColour, which reads this alpha, so it must be set before
    // the rows are drawn. It never fades in this layout.
    m_iAlpha = kFullAlpha;
    paintHorizontalSide(h, true);
    paintHorizontalSide(h, false);
    paintHorizontalLimits(h);
}

void CQuotesGraphPainter::paintHorizontalSide(int h, bool bAsk)
{
    const CQuotesGraphWidget& w = m_widget;
    const QVector<CQuoteData>& side = bAsk ? w.m_lstAskRows : w.m_lstBidRows;
    const int labelX = bAsk ? 8 : 134;
    const int priceRight = bAsk ? 78 : 204;
    const int volumeRight = bAsk ? 118 : 244;
    const int count = std::min(side.size(), kLevels);
    // An empty side draws nothing here, unlike in the vertical layouts, and cells are recorded but
    // not highlighted.
    for (int i = 0; i < count; ++i) {
        const CQuoteData& level = side[i];
        // Both sides count downwards from level 1 with a pitch of h + 8. With h = 12 the tenth row
        // has top 8 + 9 * 20 = 188 and baseline 200, eight pixels above the separator at 10 * h +
        // 88 = 208.
        const int top = 8 + i * (h + 8);
        const int baseline = top + h;
        const int bottom = top + h - 1;
        const QString& label = levelLabel(bAsk, i);
        const int code = bAsk ? sellPriceTypeCode(i + 1) : buyPriceTypeCode(i + 1);
        const QString price = w.priceText(level.price(), false, true);
        const QString volume = volumeText(level);
        const int priceWidth = textWidth(price);
        const int volumeWidth = textWidth(volume);

        addPriceTypeCell(QRect(QPoint(labelX, top), QPoint(labelX - 1 + textWidth(label), bottom)), code);
        addPriceCell(QRect(QPoint(priceRight - priceWidth, top), QPoint(priceRight - 1, bottom)), level.price());
        addVolumeCell(QRect(QPoint(volumeRight - volumeWidth, top), QPoint(volumeRight - 1, bottom)), level, code);
        drawText(labelX, baseline, label, CQuotesGraphTexts::FontName, m_colours.text);
        drawText(priceRight - priceWidth, baseline, price, CQuotesGraphTexts::FontPrice, priceColour(level.price()));
        drawText(volumeRight - volumeWidth, baseline, volume, CQuotesGraphTexts::FontPrice,
                 level.volume() == CPriceData::kNoVolume ? m_colours.text : m_colours.equal);
    }
}

void CQuotesGraphPainter::paintHorizontalLimits(int h)
{
    const CQuotesGraphWidget& w = m_widget;
    const int baseline = 10 * h + 92 + h;
    drawText(8, baseline, QStringLiteral("涨停"), CQuotesGraphTexts::FontName, m_colours.text);
    drawText(131, baseline, QStringLiteral("跌停"), CQuotesGraphTexts::FontName, m_colours.text);
    auto paintValue = [&](double price, bool bUpper, int right) {
        // A missing limit shows "-" and gets no cell, so the recorded limit cells always hold a
        // usable price.
        if (isInvalidDouble(price)) {
            drawText(right - textWidth(noValueText()), baseline, noValueText(), CQuotesGraphTexts::FontPrice,
                     m_colours.text);
            return;
        }
        const QString text = bUpper ? QY::formatPriceDoubleNumber(price, w.m_dLadderTick)
                                    : w.priceText(price, true, false);
        const int tw = textWidth(text);
        addPriceCell(QRect(QPoint(right - tw, baseline - h), QPoint(right - 1, baseline - 1)), price);
        drawText(right - tw, baseline, text, CQuotesGraphTexts::FontPrice, bUpper ? m_colours.rise : m_colours.fall);
    };
    paintValue(w.m_dUpLimitPrice, true, 123);
    paintValue(w.m_dDownLimitPrice, false, 203);
}

QColor CQuotesGraphPainter::defaultColour() const
{
    QColor colour = m_colours.text;
    colour.setAlpha(m_iAlpha);
    return colour;
}

QColor CQuotesGraphPainter::priceColour(double price) const
{
    const double reference = m_widget.m_dReferencePrice;
    if (isInvalidDouble(reference) || isInvalidDouble(price))
        return defaultColour();
    if (isGreater(price, reference))
        return m_colours.rise;
    if (isLess(price, reference))
        return m_colours.fall;
    return m_colours.equal;
}

QString CQuotesGraphPainter::volumeText(const CQuoteData& level) const
{
    // The marker has to be caught before the conversion, which would otherwise print it as an
    // ordinary volume.
    if (level.volume() == CPriceData::kNoVolume)
        return noValueText();
    const CQuotesGraphWidget& w = m_widget;
    // The WN:: prefix is required, because the member of the same name hides the namespace
    // function. With the currency flag set the text is volume times price: 300 at 10.5 without
    // coin decimals gives "3150".
    return WN::volumeText(level, w.m_iCoinDecimals, w.m_dCoinUnit, w.m_bCurrencyMatchesUnit, level.price());
}

CQuotesGraphPainter::ST32nds CQuotesGraphPainter::split32nds(double value, bool bPlusSign) const
{
    ST32nds out;
    if (isInvalidDouble(value)) {
        out.text = noValueText();
        return out;
    }
    int whole = 0;
    int thirtySeconds = 0;
    QY::STFraction fraction;
    // The split works on the absolute value; the sign is put back as text below. If it fails, the
    // invalid text is returned without a fraction.
    if (!QY::get32HexDisplay(std::fabs(value), m_widget.m_dLadderTick, whole, thirtySeconds, fraction)) {
        out.text = QY::defaultInvalidText();
        return out;
    }
    // The sign comes from the value: a whole part of 0 cannot carry it.
    const QString sign = isNegative(value) ? QStringLiteral("-")
                                           : bPlusSign && isPositive(value) ? QStringLiteral("+") : QString();
    // The thirty-seconds are padded to two digits: a whole part of 110 with 5 gives "110-05", and
    // a negative value with whole part 0 and 16 gives "-0-16".
    out.text = QStringLiteral("%1%2-%3").arg(sign).arg(whole).arg(thirtySeconds, 2, 10, QLatin1Char('0'));
    // Half of a thirty-second becomes " +" inside the text, and so counts in its measured width.
    // Any other fraction, such as 1/4, is handed over as two numbers for draw32nds to set in small
    // type.
    if (!fraction.isZero()) {
        if (isEqual(static_cast<double>(fraction.numerator) / fraction.denominator, 0.5)) {
            out.text += QStringLiteral(" +");
        } else {
            out.numerator = fraction.numerator;
            out.denominator = fraction.denominator;
        }
    }
    return out;
}

int CQuotesGraphPainter::textWidth(const QString& text)
{
    return m_texts.width(text);
}

void CQuotesGraphPainter::drawText(int x, int baseline, const QString& text, CQuotesGraphTexts::EFont font,
                                   const QColor& colour)
{
    m_painter.setPen(colour);
    m_texts.draw(m_painter, font, x, baseline, text);
}

void CQuotesGraphPainter::drawRow(int y)
{
    // Exactly one pixel high and across the full width, side edges included.
    m_painter.fillRect(QRect(0, y, m_iWidth, 1), m_colours.border);
}

void CQuotesGraphPainter::draw32nds(int x, int baseline, const ST32nds& price, const QColor& colour, int gap,
                                    int rowPitch)
{
    drawText(x, baseline, price.text, CQuotesGraphTexts::FontPrice, colour);
    const int width = textWidth(price.text);
    // A denominator of 0 means there is no separate fraction to draw.
    if (price.denominator != 0) {
        const QString numerator = QString::number(price.numerator);
        const int fractionX = x + width + gap;
        const int smallHeight = m_texts.heightOf(CQuotesGraphTexts::FontSmall);
        // The numerator is raised three pixels, and the denominator follows to its right, lowered
        // by half of what the small font leaves of the row pitch: pitch 17 and height 9 give 4
        // pixels.
        drawText(fractionX, baseline - 3, numerator, CQuotesGraphTexts::FontSmall, colour);
        drawText(fractionX + m_texts.widthIn(CQuotesGraphTexts::FontSmall, numerator),
                 baseline + (rowPitch - smallHeight) / 2, QString::number(price.denominator),
                 CQuotesGraphTexts::FontSmall, colour);
    }
}

void CQuotesGraphPainter::highlight(const QRect& cell)
{
    // Fills the cell, so it must run before the cell's text is drawn.
    if (cell.contains(m_hover))
        m_painter.fillRect(cell, m_colours.hover);
}

void CQuotesGraphPainter::addPriceCell(const QRect& rect, double price)
{
    m_widget.m_lstPriceCells.push_back({rect, price});
}

void CQuotesGraphPainter::addVolumeCell(const QRect& rect, const CQuoteData& level, int code)
{
    const CQuotesGraphWidget& w = m_widget;
    // The value is computed even when the level has no volume; the last field marks that case and
    // must be tested before the value is used.
    m_widget.m_lstVolumeCells.push_back(
        {rect, WN::volumeValue(level, w.m_iCoinDecimals, w.m_dCoinUnit, w.m_bCurrencyMatchesUnit, level.price()),
         level.price(), code, level.volume() == CPriceData::kNoVolume});
}

void CQuotesGraphPainter::addPriceTypeCell(const QRect& rect, int code)
{
    m_widget.m_lstPriceTypeCells.push_back({rect, code});
}

} // namespace WN
