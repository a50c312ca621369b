/*
 * Draws the title of the quote panel: background and edges first, then, when there is an
 * instrument, a two-line large look or a one-line compact look. Both looks also record the
 * rectangle of each security tag they draw in the title's m_mapTagTips, so painting changes state
 * of the widget. The snapshot may be absent or lack a value, and the name, code, tags and status
 * do not depend on it. Prices quoted in 32nds pass through split32nds and drawFraction, the others
 * through the decimal formatters.
 */
#include "marketviews/QuotesTitlePainter.h"

#include "foundation/SharedHelpers.h"
#include "marketviews/QuotesTitleWidget.h"

#include "basewidget/PushButton.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/PriceIn32nds.h"
#include "commonhelper/StringConvert.h"
#include "traderservice/TraderHelpers.h"
#include "traderservice/TraderTypes.h"
#include "uiresource/UiResource.h"
#include "user/UserHelpers.h"
#include "utils/FormatNumberFlag.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace WN {

namespace {

// QPixmap::size() counts device pixels: 40 x 20 at a ratio of 2 takes 20 x 10 in the painter's
// coordinates.
QSize logicalSize(const QPixmap& pixmap)
{
    return pixmap.size() / pixmap.devicePixelRatio();
}

// Measures in the font given, not the painter's current one, so a caller has to pass the font it
// draws with or the alignment is off.
int widthIn(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// Trade types 2048 and 64 take the "_normal" fonts of the large look.
bool takesNormalFonts(int tradeType)
{
    return tradeType == gqservice::KvTraderElectronic || tradeType == gqservice::KvTraderGlobal;
}

} // namespace

// Holds references to the title and the painter, so it must not outlive either of them.
CQuotesTitlePainter::CQuotesTitlePainter(CQuotesTitleWidget& title, QPainter& painter)
    : m_title(title)
    , m_painter(painter)
    , m_textColour(colour("clr_table_text_default"))
{
}

void CQuotesTitlePainter::paint()
{
    const int w = m_title.width();
    const int h = m_title.height();
    m_painter.fillRect(m_title.rect(), colour("clr_quote_title_backgroud"));
    m_painter.setPen(colour("clr_quote_border_line"));
    // The last pixels inside the widget are h - 1 and w - 1. The top edge depends on m_bDrawTop
    // and no bottom edge is drawn.
    m_painter.drawLine(0, 0, 0, h - 1);
    m_painter.drawLine(w - 1, 0, w - 1, h - 1);
    if (m_title.m_bDrawTop)
        m_painter.drawLine(0, 0, w - 1, 0);
    if (!m_title.m_pInstrument)
        return;
    // Emptied before either look fills it again, so a tag that is no longer drawn leaves no
    // rectangle behind.
    m_title.m_mapTagTips.clear();
    if (m_title.m_iTitleMode == QuotesTitleModeLarge)
        paintLarge();
    else
        paintCompact();
}

// Name, tags and last price share the upper baseline; code, status, change and ratio share the
// lower one. With a name font 20 high and a title 50 high these lie at 22 and 47.
void CQuotesTitlePainter::paintLarge()
{
    const CQuotesTitleWidget& t = m_title;
    const gqservice::CInstrumentDetail& d = *t.m_pInstrument;
    const bool bNormal = takesNormalFonts(t.m_iTradeType);
    const QFont priceFont = font(bNormal ? "fnt_quote_title_price_normal" : "fnt_quote_title_price");
    const QFont smallFont = font("fnt_quote_title_price_small");
    // Without m_bFixFont the trade type does not affect the name and code fonts; the price font
    // follows it either way.
    const QFont nameFont = !t.m_bFixFont ? font("fnt_quote_stockname")
                           : bNormal     ? font("fnt_quote_stockname_normal")
                                         : font("fnt_quote_stockname_fix");
    const QFont statusFont = font(t.m_bFixFont ? "fnt_default_normal_fix" : "fnt_default_normal");
    const QFont codeFont = font(t.m_bFixFont && bNormal ? "fnt_quote_title_stock_normal" : "fnt_quote_title_stock");
    const int w = t.width();
    const int h = t.height();
    const int nameHeight = QFontMetrics(nameFont).height();
    const int topLine = nameHeight + 2;
    const int bottomLine = h - 3;

    const QString name = QY::sToQs(d.instrumentName);
    m_painter.setFont(nameFont);
    m_painter.setPen(colour("clr_global_rise"));
    drawText(8, topLine, name);
    // The name starts at 8, so an offset of 11 leaves a gap of 3 after it. The status after the
    // code is placed the same way.
    drawTagsRightOf(widthIn(nameFont, name) + 11, topLine);

    const QString code = QY::sToQs(d.stockCode);
    m_painter.setFont(codeFont);
    m_painter.setPen(m_textColour);
    drawText(8, bottomLine, code);
    m_painter.setFont(statusFont);
    drawText(widthIn(codeFont, code) + 11, bottomLine, t.getExchangeStatus());

    const boost::shared_ptr<CPriceData>& snapshot = t.m_pSnapshot;
    if (!snapshot)
        return;
    const QColor change = changeColour();
    m_painter.setPen(change);
    m_painter.setBrush(change);
    if (!isInvalidDouble(snapshot->lastPrice)) {
        m_painter.setFont(nameFont);
        const int baseline = nameHeight + 2;
        if (is32nds()) {
            const ST32nds price = split32nds(snapshot->lastPrice, d.priceTick, QStringLiteral(" +"), false);
            const int x = widthIn(nameFont, name) + 10;
            drawText(x, baseline, price.text);
            if (price.hasFraction())
                drawFraction(price, x + widthIn(nameFont, price.text) + 5, nameHeight - 2,
                             baseline + (nameHeight - QFontMetrics(smallFont).height()) / 2);
        } else {
            const QString price = QY::formatPriceDoubleNumber(snapshot->lastPrice, d.priceTick);
            // Right-aligned with a margin of 8: in a title 230 wide, a price 60 wide starts at
            // 162.
            drawText(w - 8 - widthIn(nameFont, price), baseline, price);
        }
    }
    if (!showsChange())
        return;

    // The painter still has the font of the last text drawn, which is the small one after a
    // fraction, so the price font is set before the lower line.
    m_painter.setFont(priceFont);
    const QString ratio = ratioText(snapshot->changeRatio);
    // The lower line is built from the right edge inwards. With a width of 230, a ratio 50 wide
    // starts at 177 and a decimal change 40 wide ends 3 pixels before it, starting at 134.
    const int ratioX = w - 3 - widthIn(priceFont, ratio);
    drawText(ratioX, bottomLine, ratio);
    const double value = snapshot->priceChange;
    if (!is32nds()) {
        const QString text = changeText(value, d.priceTick);
        drawText(ratioX - 3 - widthIn(priceFont, text), bottomLine, text);
        return;
    }
    if (isZero(value) || isInvalidDouble(value)) {
        const QString zero = QStringLiteral("0-00");
        drawText(ratioX - 3 - widthIn(priceFont, zero), bottomLine, zero);
        return;
    }
    const ST32nds change32nds = split32nds(value, d.priceTick, QStringLiteral(" +"), true);
    // The text ends 20 pixels before the ratio instead of 3: a fraction starts 3 pixels after the
    // text and has the other 17 to itself.
    const int x = ratioX - 20 - widthIn(priceFont, change32nds.text);
    drawText(x, bottomLine, change32nds.text);
    if (change32nds.hasFraction())
        drawFraction(change32nds, x + widthIn(priceFont, change32nds.text) + 3, h - 5, bottomLine);
}

// Works from both sides: board button, tags and status are placed from the right edge inwards,
// with x as the left end of what is taken so far, while price and ratio run from the left.
void CQuotesTitlePainter::paintCompact()
{
    const CQuotesTitleWidget& t = m_title;
    const gqservice::CInstrumentDetail& d = *t.m_pInstrument;
    const int h = t.height();
    int x = t.width();
    if (t.m_pTBoardButton && !t.m_pTBoardButton->isHidden())
        x -= 3 + t.m_pTBoardButton->width();
    x = drawTagsLeftOf(x);
    // Instruments of this type show their tags and nothing else.
    if (gqservice::isTypedStock(d.market, d.stockCode, d.instrumentName, gqservice::TypedStockNoTradingTags))
        return;

    const QFont statusFont = font(t.m_bFixFont ? "fnt_default_normal_fix" : "fnt_default_normal");
    const QString status = t.getExchangeStatus();
    m_painter.setFont(statusFont);
    m_painter.setPen(m_textColour);
    // Ends 4 pixels left of the leftmost tag or, without tags, of the board button or the edge.
    drawText(x - 4 - widthIn(statusFont, status), h - 5, status);

    const boost::shared_ptr<CPriceData>& snapshot = t.m_pSnapshot;
    if (!snapshot || isInvalidDouble(snapshot->lastPrice))
        return;
    const QFont priceFont = font("fnt_default_normal");
    const QColor change = changeColour();
    m_painter.setFont(priceFont);
    m_painter.setPen(change);
    m_painter.setBrush(change);
    int ratioX = 0;
    if (is32nds()) {
        const ST32nds price = split32nds(snapshot->lastPrice, d.priceTick, QStringLiteral("+"), false);
        drawText(8, h - 3, price.text);
        const int textWidth = widthIn(priceFont, price.text);
        ratioX = 8 + textWidth + 8;
        if (price.hasFraction()) {
            // The price starts at 8, so this leaves 5 pixels after it. With a price 40 wide and a
            // numerator 6 wide the fraction starts at 53 and the ratio at 53 + 12 + 8 = 73;
            // without a fraction the ratio starts at 56.
            const int numeratorX = textWidth + 13;
            const int numeratorWidth = drawFraction(price, numeratorX, h - 5, h - 3);
            // drawFraction leaves the small font in the painter, and the ratio below needs the
            // price font.
            m_painter.setFont(priceFont);
            // The denominator counts as wide as the numerator.
            ratioX = numeratorX + 2 * numeratorWidth + 8;
        }
    } else {
        const QString price = QY::formatPriceDoubleNumber(snapshot->lastPrice, t.m_dPriceTick);
        drawText(8, h - 3, price);
        ratioX = 8 + widthIn(priceFont, price) + 8;
    }
    if (showsChange())
        drawText(ratioX, h - 3, ratioText(snapshot->changeRatio));
}

// Walks the list backwards, so the tags still read in list order from left to right. Two tags 16
// wide with x = 200 start at 181 and 162, and 162 is returned for the status to end before. A tag
// without a picture takes no room; with no tags x comes back unchanged.
int CQuotesTitlePainter::drawTagsLeftOf(int x)
{
    const int bottom = m_title.height() - 2;
    const QList<CQuotesTitleWidget::Tag> tags = m_title.securityTags();
    for (auto it = tags.crbegin(); it != tags.crend(); ++it) {
        const QPixmap pixmap = QY::CUiResource::instance()->getPixmap(it->first);
        if (pixmap.isNull())
            continue;
        const QSize size = logicalSize(pixmap);
        const QRect rect(x - 3 - size.width(), bottom - size.height(), size.width(), size.height());
        m_painter.drawPixmap(rect, pixmap);
        m_title.m_mapTagTips.insert(it->second, rect);
        x = rect.left();
    }
    return x;
}

void CQuotesTitlePainter::drawTagsRightOf(int x, int bottom)
{
    for (const CQuotesTitleWidget::Tag& tag : m_title.securityTags()) {
        const QPixmap pixmap = QY::CUiResource::instance()->getPixmap(tag.first);
        if (pixmap.isNull())
            continue;
        const QSize size = logicalSize(pixmap);
        const QRect rect(x, bottom - size.height(), size.width(), size.height());
        m_painter.drawPixmap(rect, pixmap);
        m_title.m_mapTagTips.insert(tag.second, rect);
        // QRect::right() is the last column inside the rectangle, hence the + 1 before the gap of
        // 3: a tag 16 wide at 100 has right() 115 and the next one starts at 119.
        x = rect.right() + 1 + 3;
    }
}

QColor CQuotesTitlePainter::colour(const char* key) const
{
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

QFont CQuotesTitlePainter::font(const char* key) const
{
    return QY::CUiResource::instance()->font(QLatin1String(key));
}

// Goes by the change and not by the price, and the large look's last price takes this colour too.
// Without a change value the plain text colour stands in for the three market colours.
QColor CQuotesTitlePainter::changeColour() const
{
    const boost::shared_ptr<CPriceData>& snapshot = m_title.m_pSnapshot;
    if (!snapshot || isInvalidDouble(snapshot->priceChange))
        return m_textColour;
    if (isPositive(snapshot->priceChange))
        return colour("clr_global_rise");
    if (isNegative(snapshot->priceChange))
        return colour("clr_global_fall");
    return colour("clr_global_equal");
}

// False only for a digital coin whose base price is zero or has no value. Dereferences the
// instrument, so it may be called only after paint() has found one.
bool CQuotesTitlePainter::showsChange() const
{
    const gqservice::CInstrumentDetail& d = *m_title.m_pInstrument;
    return !(isDigicoinStock(m_title.m_pInstrument) && (isZero(d.basePrice) || isInvalidDouble(d.basePrice)));
}

bool CQuotesTitlePainter::is32nds() const
{
    return gqservice::COutterFutureHelper::is32HexDisplay(m_title.m_pInstrument);
}

QString CQuotesTitlePainter::ratioText(double ratio)
{
    QString text = QY::formatDoubleNumber(ratio, 2, utils::FormatNumberRatioPercent, false, QY::defaultInvalidText());
    // Only the plus is added by hand. The validity test keeps it away from the invalid text, since
    // a missing value held as the largest double would count as positive.
    if (isPositive(ratio) && !isInvalidDouble(ratio))
        text.prepend(QLatin1Char('+'));
    return text;
}

// Works like ratioText but takes its decimals from the tick instead of a fixed 2.
QString CQuotesTitlePainter::changeText(double change, double tick)
{
    QString text = QY::formatDoubleNumber(change, decimalPlaces(tick), 0, false, QY::defaultInvalidText());
    if (isPositive(change) && !isInvalidDouble(change))
        text.prepend(QLatin1Char('+'));
    return text;
}

// Splits a value into text and, when needed, a small fraction. If get32HexDisplay yields 1, 16 and
// 1/2, the text is "1-16" plus halfMark; with 1/4 the text stays "1-16" and numerator and
// denominator are returned for drawFraction. The two forms exclude each other, so callers ask
// hasFraction() before drawing one.
CQuotesTitlePainter::ST32nds CQuotesTitlePainter::split32nds(double value, double tick, const QString& halfMark,
                                                             bool bSigned)
{
    ST32nds out;
    int whole = 0;
    int thirtySeconds = 0;
    QY::STFraction fraction;
    // The magnitude is split and the sign written apart: a whole part of 0
    // cannot carry the minus of a small fall.
    if (!QY::get32HexDisplay(std::fabs(value), tick, whole, thirtySeconds, fraction)) {
        out.text = QY::defaultInvalidText();
        return out;
    }
    const QString sign = !bSigned           ? QString()
                         : isPositive(value) ? QStringLiteral("+")
                         : isNegative(value) ? QStringLiteral("-")
                                             : QString();
    // The 32nds are padded to two digits: a signed fall of 5/32 reads "-0-05".
    out.text = QStringLiteral("%1%2-%3").arg(sign).arg(whole).arg(thirtySeconds, 2, 10, QLatin1Char('0'));
    if (fraction.isZero())
        return out;
    // Compared as a quotient, so 2/4 gets the half mark just like 1/2.
    if (isEqual(static_cast<double>(fraction.numerator) / fraction.denominator, 0.5)) {
        out.text += halfMark;
    } else {
        out.numerator = fraction.numerator;
        out.denominator = fraction.denominator;
    }
    return out;
}

// Draws the numerator and, directly to its right on its own baseline, the denominator, with no
// stroke between them. Returns the numerator's width alone, and leaves the small font set, so a
// caller that draws more text must set its font again.
int CQuotesTitlePainter::drawFraction(const ST32nds& value, int x, int numeratorBaseline, int denominatorBaseline)
{
    const QFont smallFont = font("fnt_quote_title_price_small");
    const QString numerator = QString::number(value.numerator);
    const int numeratorWidth = widthIn(smallFont, numerator);
    m_painter.setFont(smallFont);
    drawText(x, numeratorBaseline, numerator);
    drawText(x + numeratorWidth, denominatorBaseline, QString::number(value.denominator));
    return numeratorWidth;
}

void CQuotesTitlePainter::drawText(int x, int baseline, const QString& text)
{
    // The QPoint overload takes y as the baseline, not the top of the text, which is why callers
    // pass values such as h - 3.
    m_painter.drawText(QPoint(x, baseline), text);
}

} // namespace WN
