/*
 * Shows a ladder of buy, price and sell cells, highest price first, and keeps it in step with
 * market snapshots. setStockCode takes the instrument's tick and limits and builds the cells anew.
 * updateLadder has the gridladder functions compute prices and sides and hands the results to the
 * cells, whose setters skip the repaint when the value is the same. A re-centring update writes
 * new price texts and the map from text to row; a plain one keeps the texts and refreshes sides,
 * marks and volumes around them. centreOnPrice then moves to the price the last update chose, and
 * clicks and hovers leave the cells as events.
 */
#include "orderentry/GridQuickOrderTable.h"

#include "foundation/UiEventId.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "uiresource/UiResource.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace WN {

namespace {

namespace key {
const QString kPriceBg = QStringLiteral("wn_clr_future_grid_table_cell_price_bg");
const QString kPriceLine = QStringLiteral("wn_clr_future_grid_table_cell_price_line");
const QString kOrderDisableBg = QStringLiteral("wn_clr_future_grid_table_cell_order_disable_bg");
const QString kOrderBuyBg = QStringLiteral("wn_clr_future_grid_table_cell_order_buy_bg");
const QString kOrderSellBg = QStringLiteral("wn_clr_future_grid_table_cell_order_sell_bg");
const QString kPriceBuyBg = QStringLiteral("wn_clr_future_grid_table_cell_price_buy_bg");
const QString kPriceSellBg = QStringLiteral("wn_clr_future_grid_table_cell_price_sell_bg");
const QString kPriceLastBg = QStringLiteral("wn_clr_future_grid_table_cell_price_last_bg");
const QString kOrderDisableLine = QStringLiteral("wn_clr_future_grid_table_cell_order_disable_line");
const QString kPriceLastLine = QStringLiteral("wn_clr_future_grid_table_cell_price_last_line");
const QString kPriceSellLine = QStringLiteral("wn_clr_future_grid_table_cell_price_sell_line");
const QString kPriceBuyLine = QStringLiteral("wn_clr_future_grid_table_cell_price_buy_line");
const QString kNormalText = QStringLiteral("wn_clr_future_grid_table_cell_price_nom_text");
const QString kOrderDisableText = QStringLiteral("wn_clr_future_grid_table_cell_order_disable_text");
const QString kPriceLastText = QStringLiteral("wn_clr_future_grid_table_cell_price_last_text");
const QString kPriceBuyText = QStringLiteral("wn_clr_future_grid_table_cell_price_buy_text");
const QString kPriceSellText = QStringLiteral("wn_clr_future_grid_table_cell_price_sell_text");
const QString kOrderText = QStringLiteral("wn_clr_future_grid_table_cell_order_text");
const QString kSplitLine = QStringLiteral("wn_clr_future_grid_table_split_line_color");
const QString kHeaderText = QStringLiteral("wn_clr_future_grid_table_text");
const QString kHeaderFont = QStringLiteral("fnt_table_text_default");
const QString kOrderFont = QStringLiteral("fnt_default_normal");
const QString kNumberFont = QStringLiteral("wn_fnt_future_grid_table_cell_price_num");
const QString kNumberMaxFont = QStringLiteral("wn_fnt_future_grid_table_cell_price_num_max");
// The price text's font is looked up under this colour-style key.
const QString kPriceFont = QStringLiteral("wn_clr_future_grid_table_cell_price");
} // namespace key

constexpr int kPriceCellWidth = 120;
constexpr int kOrderCellWidth = 60;
constexpr int kCellHeight = 28;
constexpr int kOrderTextLeft = 20;
constexpr int kOrderCountLeft = 5;
constexpr int kCountWidthLimit = 20;
constexpr int kRightMargin = 3;
constexpr int kMenuFlags = 255;
constexpr int kFrameNone = 2;

// Built once for the process: the ladder measures against the theme's
// fonts as they stood at its first use.
const QFontMetrics& numberMetrics()
{
    static const QFontMetrics s_metrics(QY::CUiResource::instance()->font(key::kNumberFont));
    return s_metrics;
}

const QFontMetrics& numberMaxMetrics()
{
    static const QFontMetrics s_metrics(QY::CUiResource::instance()->font(key::kNumberMaxFont));
    return s_metrics;
}

// The store's pointers stay valid and follow theme switches, so each key is
// looked up once (cells paint on the GUI thread only).
const QColor& colorOf(const QString& key)
{
    static QHash<QString, const QColor*> s_cache;
    // The reference is to the slot in the hash, which operator[] creates with a null pointer for a
    // new key, so the assignment below fills the cache in place.
    const QColor*& pColor = s_cache[key];
    if (!pColor)
        pColor = QY::CUiResource::instance()->getColor(key);
    return *pColor;
}

const QFont& fontOf(const QString& key)
{
    static QHash<QString, const QFont*> s_cache;
    const QFont*& pFont = s_cache[key];
    if (!pFont)
        pFont = QY::CUiResource::instance()->getFont(key);
    return *pFont;
}

// The tick of an instrument; 0 without a usable one (no detail, or a tick
// that is not positive and finite, which the row count would divide by).
double usableTick(const CExchangeClient::InstrumentPtr& detail)
{
    if (!detail || !std::isfinite(detail->priceTick) || detail->priceTick <= 0)
        return 0.0;
    return detail->priceTick;
}

} // namespace

// The cell.

CGridQuickCellWidget::CGridQuickCellWidget(int rowId, int controlType, int column, CGridQuickOrderTable* table)
    : QY::CBaseWidget(QStringLiteral("CGridQuickCellWidget"), false, table)
    , m_iRowId(rowId)
    , m_iColumn(column)
    , m_strBackgroundKey(key::kPriceBg)
    , m_strLineKey(key::kPriceLine)
    , m_iControlType(controlType)
{
    // The cell paints every pixel: nothing below it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CGridQuickCellWidget::minimumSizeHint() const
{
    return QSize(isOrderCell() ? kOrderCellWidth : kPriceCellWidth, kCellHeight);
}

// Like the setters after it, this returns early on an unchanged value, because updateLadder calls
// them for row after row on every snapshot and a repaint each time would be wasted.
void CGridQuickCellWidget::setPriceText(const QString& text)
{
    if (m_strPriceText == text)
        return;
    m_strPriceText = text;
    update();
}

// Changes the drawn text alone. The stored price text stays as formatted, so rowPriceText and the
// price map go on working with the full text.
void CGridQuickCellWidget::setWholeNumberMode(bool bWhole)
{
    if (m_bWholeNumberMode == bWhole)
        return;
    m_bWholeNumberMode = bWhole;
    update();
}

// The indent moves the left edge of a centred text's box, so the text itself shifts by half of it:
// -64 moves a price 32 pixels to the left.
void CGridQuickCellWidget::setPriceIndent(int indent)
{
    if (m_iPriceIndent == indent)
        return;
    m_iPriceIndent = indent;
    update();
}

void CGridQuickCellWidget::setLastMark(bool bLast)
{
    if (m_bLastMark == bLast)
        return;
    m_bLastMark = bLast;
    update();
}

void CGridQuickCellWidget::setSide(int side)
{
    if (m_iSide == side)
        return;
    m_iSide = side;
    update();
}

// The number has two roles: in an order cell it is the volume an order would have, set by
// setOperationOrderNum, and in a price cell the book volume at that price, set by showDepthVolume.
void CGridQuickCellWidget::setNumber(int number)
{
    if (m_iNumber == number)
        return;
    m_iNumber = number;
    update();
}

void CGridQuickCellWidget::setOrderCount(int count)
{
    if (m_iOrderCount == count)
        return;
    m_iOrderCount = count;
    update();
}

// 0 frames the price cell in the buy colour, 1 in the sell colour, and kFrameNone (2) draws no
// frame unless the mouse is over the cell.
void CGridQuickCellWidget::setFrameMark(int mark)
{
    if (m_iFrameMark == mark)
        return;
    m_iFrameMark = mark;
    update();
}

// With number 3 a buy cell reads "买 3", or "正 3" when the control type is the spread one. A
// disabled order cell drops the number altogether.
QString CGridQuickCellWidget::cellText() const
{
    if (!isOrderCell())
        return m_bWholeNumberMode ? gridladder::wholeNumberText(m_strPriceText) : m_strPriceText;
    if (!isEnabled())
        return QStringLiteral("禁止");
    const bool bSpread = m_iControlType == GridQuickOrderSpread;
    const QString pattern = m_iColumn == ColumnBuy ? (bSpread ? QStringLiteral("正 %1") : QStringLiteral("买 %1"))
                                                   : (bSpread ? QStringLiteral("反 %1") : QStringLiteral("卖 %1"));
    return pattern.arg(m_iNumber);
}

// The order of the tests is the priority: disabled, hovered order cell, side, last mark. A last
// price on the bid or ask side therefore keeps that side's background, and the last-price
// background appears when the price lies between bid 1 and ask 1.
QString CGridQuickCellWidget::backgroundKey() const
{
    if (!isEnabled())
        return key::kOrderDisableBg;
    if (m_bHovered && m_iColumn == ColumnBuy)
        return key::kOrderBuyBg;
    if (m_bHovered && m_iColumn == ColumnSell)
        return key::kOrderSellBg;
    if (m_iSide == gridladder::SideBid)
        return key::kPriceBuyBg;
    if (m_iSide == gridladder::SideAsk)
        return key::kPriceSellBg;
    if (!isOrderCell() && m_bLastMark)
        return key::kPriceLastBg;
    return m_strBackgroundKey;
}

// Gives a colour in all cases, but whether a frame is drawn is up to the paint methods: an order
// cell needs the mouse over it, a price cell the mouse or a frame mark. The last mark alone thus
// draws no frame; it just decides the colour of one.
QString CGridQuickCellWidget::frameKey() const
{
    if (isOrderCell()) {
        if (!isEnabled())
            return key::kOrderDisableLine;
        if (!m_bHovered)
            return m_strLineKey;
        return m_iColumn == ColumnBuy ? key::kOrderBuyBg : key::kOrderSellBg;
    }
    if (m_bLastMark)
        return key::kPriceLastLine;
    if (m_bHovered)
        return m_iSide == gridladder::SideAsk ? key::kPriceSellLine : key::kPriceBuyLine;
    if (m_iFrameMark == 0)
        return key::kOrderBuyBg;
    if (m_iFrameMark == 1)
        return key::kOrderSellBg;
    return m_strLineKey;
}

// The last mark comes before the side here, the reverse of backgroundKey, so a last price on the
// bid side has the last-price text colour on the bid background.
QString CGridQuickCellWidget::textColorKey() const
{
    if (isOrderCell())
        return isEnabled() ? key::kNormalText : key::kOrderDisableText;
    if (m_bLastMark)
        return key::kPriceLastText;
    if (m_iSide == gridladder::SideBid)
        return key::kPriceBuyText;
    if (m_iSide == gridladder::SideAsk)
        return key::kPriceSellText;
    return key::kNormalText;
}

void CGridQuickCellWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mouseReleaseEvent(event);
    // Row and column take up both integer arguments, so the button travels in the text: "1" for
    // the left one, "0" for any other.
    deliverEvent(EventLadderCellClicked, m_iRowId, m_iColumn,
                 event->button() == Qt::LeftButton ? QStringLiteral("1") : QStringLiteral("0"));
}

void CGridQuickCellWidget::enterEvent(QEvent* event)
{
    QY::CBaseWidget::enterEvent(event);
    m_bHovered = true;
    update();
    // A price cell just repaints itself on hover; order cells also report it, so that a receiver
    // can react to the row and side under the mouse.
    if (isOrderCell())
        deliverEvent(EventLadderCellEntered, m_iRowId, m_iColumn, QString());
}

void CGridQuickCellWidget::leaveEvent(QEvent* event)
{
    QY::CBaseWidget::leaveEvent(event);
    m_bHovered = false;
    update();
    if (isOrderCell())
        deliverEvent(EventLadderCellLeft, m_iRowId, m_iColumn, QString());
}

void CGridQuickCellWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Has to cover the whole cell before anything else is drawn: with Qt::WA_OpaquePaintEvent Qt
    // does not erase the old pixels, and earlier text would show through.
    painter.fillRect(rect(), colorOf(backgroundKey()));
    if (isOrderCell())
        paintOrderCell(painter);
    else
        paintPriceCell(painter);
}

void CGridQuickCellWidget::paintOrderCell(QPainter& painter)
{
    if (m_bHovered) {
        painter.setPen(colorOf(frameKey()));
        // drawRect with a one-pixel pen reaches x + width, so in a cell 80 wide the right line
        // lies at 77 of 0 to 79.
        painter.drawRect(1, 1, width() - 4, height() - 4);
    }
    const QString count = QString::number(m_iOrderCount);
    // The count of working orders stands at the left edge. Up to 20 pixels wide it leaves the main
    // text at its usual place; a wider one sends the text to the right edge to make room.
    const bool bLeft = m_iOrderCount < 1 || numberMaxMetrics().horizontalAdvance(count) <= kCountWidthLimit;
    painter.setFont(fontOf(key::kOrderFont));
    painter.setPen(colorOf(textColorKey()));
    if (bLeft)
        m_mainText.draw(painter, rect().adjusted(kOrderTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, cellText());
    else
        m_mainText.draw(painter, rect().adjusted(0, 0, -kRightMargin, 0), Qt::AlignRight | Qt::AlignVCenter, cellText());
    if (m_iOrderCount >= 1) {
        painter.setFont(fontOf(key::kNumberMaxFont));
        painter.setPen(colorOf(key::kOrderText));
        m_sideText.draw(painter, rect().adjusted(kOrderCountLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}

void CGridQuickCellWidget::paintPriceCell(QPainter& painter)
{
    // kFrameNone is the smallest mark without a frame, so the comparison lets marks 0 and 1
    // through.
    if (m_bHovered || m_iFrameMark < kFrameNone) {
        painter.setPen(colorOf(frameKey()));
        painter.drawRect(0, 0, width() - 3, height() - 3);
    }
    painter.setFont(fontOf(m_bLastMark ? key::kNumberMaxFont : key::kPriceFont));
    painter.setPen(colorOf(textColorKey()));
    m_mainText.draw(painter, rect().adjusted(m_iPriceIndent, 0, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter, cellText());
    // The pen is still that of the price text, so the volume follows the price's colour. A volume
    // of 0 or less is left out, which keeps rows without a book level plain.
    if (m_iNumber >= 1) {
        painter.setFont(fontOf(key::kNumberFont));
        m_sideText.draw(painter, rect().adjusted(0, 0, -kRightMargin, 0), Qt::AlignRight | Qt::AlignVCenter,
                        QString::number(m_iNumber));
    }
}

// The table.

CGridQuickOrderTable::CGridQuickOrderTable(int controlType, QWidget* parent, int traderType)
    : QY::COddEvenRowTable(0, parent, kMenuFlags)
    , m_iTraderType(traderType)
    , m_iControlType(controlType)
{
    const int cleared = QY::TableFlagRowNumber | QY::TableFlagHeaderSort | QY::TableFlagStatRow |
                        QY::TableFlagRowSelect | QY::TableFlagContextMenu;
    // flag() is read again for each change, so the second call adds hover-row to whatever the
    // flags are after onLockColume instead of overwriting them.
    setFlag((flag() & ~cleared) | QY::TableFlagSplitLine);
    onLockColume(true);
    setFlag(flag() | QY::TableFlagHoverRow);
    setSplitLine(key::kSplitLine, 1, 1, nullptr, nullptr);
    initColumns();
}

// Cells lie row by row, three to a row, so row 2, column 1 is index 7. Outside the ladder the
// result is null, and callers test for it before use.
CGridQuickCellWidget* CGridQuickOrderTable::cell(int row, int column) const
{
    if (row < 0 || column < 0 || column > CGridQuickCellWidget::ColumnSell)
        return nullptr;
    const int index = row * 3 + column;
    return index < m_vecCells.size() ? m_vecCells[index].data() : nullptr;
}

// Throws the old cells away and makes a full new set, so texts, marks and counts held in cells are
// lost and have to be set again. The row count depends on the limits and compare step, which must
// be up to date before the call.
void CGridQuickOrderTable::initColumns()
{
    clearColumns();
    m_vecCells.clear();
    setColumnCount(3);
    setColumnHeader(CGridQuickCellWidget::ColumnBuy, QStringLiteral("委买"));
    setColumnHeader(CGridQuickCellWidget::ColumnPrice, QStringLiteral("价格"));
    setColumnHeader(CGridQuickCellWidget::ColumnSell, QStringLiteral("委卖"));
    setHeaderTextInfo(key::kHeaderText, key::kHeaderFont);
    const int rows = ladderRowCount();
    setRowCount(rows);
    m_vecCells.reserve(rows * 3);
    for (int column = 0; column < 3; ++column) {
        setColumnSortable(column, false);
        setColumnDrawFocusEnterBkwhenSorted(column, false);
        setColumnDrawFocusSelectRow(column, false);
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto* pCell = new CGridQuickCellWidget(row, m_iControlType, column, this);
            // Until a snapshot arrives there is no book to compare with, so the upper half starts
            // as ask and the lower half as bid, the same split priceCellSide uses for a price of
            // 0.
            if (column == CGridQuickCellWidget::ColumnPrice)
                pCell->setSide(row < rows / 2 ? gridladder::SideAsk : gridladder::SideBid);
            setItemWidget(row, column, pCell, QY::AlignFill, true);
            // The append order, columns within rows, is what the index in cell() relies on.
            m_vecCells.append(pCell);
        }
    }
    const bool bStock = m_iTraderType == 1;
    setColumnWidth(CGridQuickCellWidget::ColumnBuy, bStock ? 80 : 88);
    setColumnWidth(CGridQuickCellWidget::ColumnPrice, bStock ? 120 : 108);
    setColumnWidth(CGridQuickCellWidget::ColumnSell, bStock ? 80 : 88);
}

// The loops over the ladder ask for this count instead of storing it. It matches the cells because
// setStockCode rebuilds them right after changing the values it is computed from.
int CGridQuickOrderTable::ladderRowCount() const
{
    return gridladder::ladderRowCount(m_dUpperLimit, m_dLowerLimit, m_dCompareStep);
}

void CGridQuickOrderTable::setStockCode(const QString& code)
{
    // The same code again keeps the cells and their contents. A change of tick or limits under an
    // unchanged code is therefore not picked up here.
    if (code == m_strCode)
        return;
    m_strCode = code;
    const CExchangeClient::InstrumentPtr detail = utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code);
    const double tick = usableTick(detail);
    if (tick > 0) {
        // A tenth of the tick is well below any real price difference yet above floating-point
        // noise; a tick of 0.2 gives 0.02. ladderRowCount divides by ten times this value, which
        // is the tick again.
        m_dCompareStep = tick / 10;
        m_dUpperLimit = detail->upLimitPrice;
        m_dLowerLimit = detail->downLimitPrice;
        // The base price stands in until a snapshot exists; if the quote client already has one,
        // its last price replaces it just below.
        m_dReferencePrice = detail->basePrice;
        const boost::shared_ptr<CPriceData> snapshot =
            utils::CManualSingletonT<CQuoteClient>::instance()->getStockPrice(code, false);
        if (snapshot)
            m_dReferencePrice = snapshot->lastPrice;
    } else {
        // Without a usable tick the limits are equal and count as set, so ladderRowCount arrives
        // at 1 and raises it to the minimum of 61 rows.
        m_dCompareStep = 0.001;
        m_dUpperLimit = 0.001;
        m_dLowerLimit = 0.001;
    }
    initColumns();
}

gridladder::STLadderFrame CGridQuickOrderTable::frame() const
{
    gridladder::STLadderFrame frame;
    frame.dReference = m_dReferencePrice;
    frame.dUpperLimit = m_dUpperLimit;
    frame.dLowerLimit = m_dLowerLimit;
    frame.dCompareStep = m_dCompareStep;
    frame.iGridInteger = m_iGridInteger;
    return frame;
}

// step is the distance between rows: the tick step in mode 0, the price difference in modes 1 and
// 2. With bRecentre the rows get new prices; without it they keep their texts, and just their
// sides, marks and volumes follow the snapshot. A null snapshot changes nothing, not even the
// price map.
void CGridQuickOrderTable::updateLadder(const boost::shared_ptr<CPriceData>& snapshot, double step, int mode,
                                        bool bRecentre)
{
    if (!snapshot)
        return;
    if (bRecentre)
        m_mapPriceRows.clear();
    // Comes before the row loop, because showDepthVolume reads the levels and the indent worked
    // out here.
    buildDepthLevels(*snapshot);
    const int rows = ladderRowCount();
    // Rows that a fill does not reach keep kNoPrice and are passed over in the loop below; an
    // unknown mode leaves the whole list that way.
    QVector<double> prices(rows, gridladder::kNoPrice);

    const QString instrument = QString::fromStdString(utils::kvStockKey(snapshot->market, snapshot->stockCode));
    const double detailTick =
        usableTick(utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(instrument));
    // The tick sets the number format and the grid for remainders, so it comes from the instrument
    // where possible; step stands in when the instrument has none.
    const double tick = detailTick > 0 ? detailTick : step;

    // Must be set before the switch, since frame() copies it into what the fills read.
    m_dReferencePrice = gridladder::ladderReferencePrice(*snapshot);
    m_dBid1 = snapshot->bidPrice(1);
    m_dAsk1 = snapshot->askPrice(1);
    switch (mode) {
    case 0:
        gridladder::fillTickRows(prices, frame(), step);
        break;
    case 1:
        gridladder::fillPriceDiffRows(prices, frame(), tick, step);
        break;
    case 2:
        // The rounded price becomes the reference, so that the last mark finds a row: with
        // reference 3683 and difference 5 there is a row for 3680 but none for 3683.
        m_dReferencePrice = gridladder::fillRoundedRows(prices, frame(), tick, step);
        break;
    default:
        break;
    }

    // Re-centring blanks the rows it writes no price to; the others go
    // straight to their new state, so that a cell that ends as it was is
    // not repainted.
    QVector<bool> written(bRecentre ? rows : 0, false);
    const int count = std::min(rows, rowCount());
    for (int r = 0; r < count; ++r) {
        // The list starts with the lowest price and the table with the highest, so the index is
        // turned round: with 61 rows, r = 0 reads entry 60.
        const double entry = prices[rows - 1 - r];
        if (entry == gridladder::kNoPrice)
            continue;
        const int row = rowID(r);
        CGridQuickCellWidget* pCell = cell(row, CGridQuickCellWidget::ColumnPrice);
        if (!pCell)
            continue;
        if (bRecentre && row >= 0 && row < rows)
            written[row] = true;
        // Without re-centring, the new entry has served just to decide whether the row is visited;
        // the price itself is read back from the cell.
        double p = bRecentre ? entry : gridladder::priceOfText(pCell->priceText());
        const QString text = QY::formatPriceDoubleNumber(p, tick);
        // Reading the formatted text back gives the price as the user sees it, free of the error
        // left by adding steps, so the comparisons within kEpsilon for side, last mark and volume
        // can match.
        p = gridladder::priceOfText(text);
        pCell->setSide(gridladder::priceCellSide(p, m_dBid1, m_dAsk1, row, rows));
        pCell->setLastMark(std::fabs(m_dReferencePrice - p) <= gridladder::kEpsilon);
        pCell->setWholeNumberMode(mode == 1);
        if (bRecentre) {
            pCell->setPriceText(text);
            m_mapPriceRows.insert(text, row);
        }
        showDepthVolume(row, p);
    }
    // written is empty without re-centring, so the loop then does nothing. With it, every row's
    // order cells are reset, but price cells just where no price was written.
    for (int row = 0; row < written.size(); ++row)
        resetRow(row, rows, !written[row]);
    // Has to follow the row loop: in CentreManual it searches m_mapPriceRows, which the loop has
    // just refilled. markCentrePrice in turn needs the price it sets.
    updateCentrePrice();
    if (bRecentre)
        markCentrePrice(tick);
}

// Blanks the whole ladder but keeps the cells. The price map is emptied as well, because its texts
// no longer stand in any row.
void CGridQuickOrderTable::resetCells()
{
    const int rows = ladderRowCount();
    for (int row = 0; row < rows; ++row)
        resetRow(row, rows, true);
    m_mapPriceRows.clear();
}

// Order cells get SideBetween because backgroundKey tests the side before it falls back to the
// cell's own background; a bid or ask side would colour them like price cells.
void CGridQuickOrderTable::resetRow(int row, int rows, bool bPrice)
{
    CGridQuickCellWidget* pPrice = bPrice ? cell(row, CGridQuickCellWidget::ColumnPrice) : nullptr;
    if (pPrice) {
        pPrice->setPriceText(QString());
        pPrice->setNumber(0);
        pPrice->setPriceIndent(0);
        pPrice->setSide(row < rows / 2 ? gridladder::SideAsk : gridladder::SideBid);
    }
    for (int column : {CGridQuickCellWidget::ColumnBuy, CGridQuickCellWidget::ColumnSell}) {
        if (CGridQuickCellWidget* pOrder = cell(row, column))
            pOrder->setSide(gridladder::SideBetween);
    }
}

void CGridQuickOrderTable::buildDepthLevels(const CPriceData& snapshot)
{
    m_vecBids = gridladder::bidDepthLevels(snapshot);
    m_vecAsks = gridladder::askDepthLevels(snapshot);
    const QFontMetrics& metrics = numberMetrics();
    int widest = 0;
    for (const auto* levels : {&m_vecBids, &m_vecAsks}) {
        for (const gridladder::STDepthLevel& level : *levels)
            widest = std::max(widest, metrics.horizontalAdvance(QString::number(level.iVolume)));
    }
    // Ten compare steps are one tick, so the last price is measured in the format the rows use.
    const int last = metrics.horizontalAdvance(QY::formatPriceDoubleNumber(snapshot.lastPrice, 10 * m_dCompareStep));
    // x is the space left between a centred price and the volume at the right; below 0 they would
    // collide and the price moves left. Column width 108, widest volume 40 and price 50 give 54 -
    // 20 - 50 - 8 = -24, so the indent is -64. Volumes up to 30 pixels wide never cause a shift.
    const int x = columnWidth(CGridQuickCellWidget::ColumnPrice) / 2 - widest / 2 - last - 8;
    m_iPriceIndent = x < 0 && widest > 30 ? 2 * x - 16 : 0;
}

void CGridQuickOrderTable::showDepthVolume(int row, double price)
{
    CGridQuickCellWidget* pCell = cell(row, CGridQuickCellWidget::ColumnPrice);
    if (!pCell)
        return;
    // The indent is the same for the whole ladder, taken from the widest volume, so that the
    // prices stay aligned with each other.
    pCell->setPriceIndent(m_iPriceIndent);
    pCell->setNumber(gridladder::depthVolumeAt(m_vecBids, m_vecAsks, price, m_dCompareStep));
}

// Manual mode starts from the middle row until a hover or selection replaces it. The centre price
// itself does not change here but at the next updateCentrePrice.
void CGridQuickOrderTable::setCentreMode(int mode)
{
    m_iCentreMode = mode;
    if (mode == CentreManual)
        m_iRememberedRow = ladderRowCount() / 2;
}

void CGridQuickOrderTable::updateCentrePrice()
{
    switch (m_iCentreMode) {
    case CentreLast:
        m_dCentrePrice = m_dReferencePrice;
        break;
    case CentreBid:
        m_dCentrePrice = m_dBid1;
        break;
    case CentreAsk:
        m_dCentrePrice = m_dAsk1;
        break;
    // The map leads from text to row, so finding the price of a row takes a search through its
    // values. If no entry has the row, the previous centre price stays.
    case CentreManual: {
        const int row = rowID(m_iRememberedRow);
        for (auto it = m_mapPriceRows.cbegin(); it != m_mapPriceRows.cend(); ++it) {
            if (it.value() == row) {
                m_dCentrePrice = gridladder::priceOfText(it.key());
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

// Tries the centre price, then the reference price, then the middle row. A price near 0 counts as
// missing, and one that no row shows falls through to the next choice.
void CGridQuickOrderTable::centreOnPrice(double tick)
{
    if (isTableReady()) {
        int row = -1;
        if (std::fabs(m_dCentrePrice) > gridladder::kEpsilon)
            row = rowOfPrice(QY::formatPriceDoubleNumber(m_dCentrePrice, tick));
        if (row < 0 && std::fabs(m_dReferencePrice) > gridladder::kEpsilon)
            row = rowOfPrice(QY::formatPriceDoubleNumber(m_dReferencePrice, tick));
        if (row < 0)
            row = ladderRowCount() / 2;
        setSelectedRowMove(row);
    }
    // The row actually selected is taken over, so the next manual update reads its price from
    // where the table now stands.
    if (m_iCentreMode == CentreManual)
        m_iRememberedRow = selectedRow();
}

void CGridQuickOrderTable::markCentrePrice(double tick)
{
    if (tick > 0 && std::isfinite(tick)) {
        // Rounds to the nearest tick so that the text can equal a row's text: 3680.28 with tick
        // 0.2 gives 18401.4 + 0.5, cut to 18401, and so 3680.2.
        const QString text = QY::formatPriceDoubleNumber(std::trunc(m_dCentrePrice / tick + 0.5) * tick, tick);
        const int row = rowOfPrice(text);
        if (CGridQuickCellWidget* pCell = row >= 0 ? cell(row, CGridQuickCellWidget::ColumnPrice) : nullptr) {
            pCell->setPriceText(text);
            // setPriceText does nothing when the text is the same, so the repaint is asked for
            // separately.
            pCell->update();
        }
    }
    // Order counts belong to prices, not rows. After re-centring a row may stand for another
    // price, so the counts are spread again even when no centre row was found.
    applyOrderCounts();
}

void CGridQuickOrderTable::setOperationOrderNum(int volume)
{
    const int rows = ladderRowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column : {CGridQuickCellWidget::ColumnBuy, CGridQuickCellWidget::ColumnSell}) {
            if (CGridQuickCellWidget* pOrder = cell(row, column)) {
                pOrder->setPriceIndent(0);
                pOrder->setNumber(volume);
            }
        }
    }
}

// The counts are kept, because updateLadder has to apply them again after each re-centring. The
// first of a pair is for the buy cell, the second for the sell cell.
void CGridQuickOrderTable::setPrice2OrderNum(const QMap<QString, QPair<int, int>>& counts)
{
    m_mapOrderCounts = counts;
    applyOrderCounts();
}

void CGridQuickOrderTable::applyOrderCounts()
{
    const int rows = ladderRowCount();
    for (int row = 0; row < rows; ++row) {
        QPair<int, int> counts(0, 0);
        // Without working orders no row needs its key.
        if (!m_mapOrderCounts.isEmpty()) {
            // The caller's keys must be written exactly as this call writes the price; a key in
            // another format finds no row. Going through the number makes the lookup independent
            // of the instrument's own price format.
            const QString key = QY::formatDoubleNumber(gridladder::priceOfText(rowPriceText(row)), 4,
                                                       QY::CNumberFormatFlags(), false, QY::defaultInvalidText());
            counts = m_mapOrderCounts.value(key, counts);
        }
        // Rows without an entry get 0, which also removes counts left from orders that are gone.
        if (CGridQuickCellWidget* pBuy = cell(row, CGridQuickCellWidget::ColumnBuy))
            pBuy->setOrderCount(counts.first);
        if (CGridQuickCellWidget* pSell = cell(row, CGridQuickCellWidget::ColumnSell))
            pSell->setOrderCount(counts.second);
    }
}

// The cells are disabled as widgets: they show the disabled text and colours, and Qt passes them
// no mouse releases, so they send no click event.
void CGridQuickOrderTable::setColumnEnabled(bool bBuy, bool bEnabled)
{
    (bBuy ? m_bBuyEnabled : m_bSellEnabled) = bEnabled;
    const int column = bBuy ? CGridQuickCellWidget::ColumnBuy : CGridQuickCellWidget::ColumnSell;
    const int rows = ladderRowCount();
    for (int row = 0; row < rows; ++row) {
        if (CGridQuickCellWidget* pOrder = cell(row, column))
            pOrder->setEnabled(bEnabled);
    }
}

// Frames the price beside an order cell in that side's colour. An unknown row is ignored, and
// bBuySide has no effect when bOn is false.
void CGridQuickOrderTable::setPriceFrameMark(int row, bool bBuySide, bool bOn)
{
    if (CGridQuickCellWidget* pCell = cell(row, CGridQuickCellWidget::ColumnPrice))
        pCell->setFrameMark(bOn ? (bBuySide ? 0 : 1) : kFrameNone);
}

// The text for a missing cell reads as the number 0, so callers that parse the result need no case
// of their own.
QString CGridQuickOrderTable::rowPriceText(int row) const
{
    const CGridQuickCellWidget* pCell = cell(row, CGridQuickCellWidget::ColumnPrice);
    return pCell ? pCell->priceText() : QStringLiteral("0.00");
}

// Three widths, then the three columns' places, as in "80-120-80-0-1-2". setColumnLayout depends
// on this order.
QString CGridQuickOrderTable::columnLayout() const
{
    QStringList parts;
    for (int column = 0; column < 3; ++column)
        parts << QString::number(columnWidth(column));
    for (int column = 0; column < 3; ++column)
        parts << QString::number(columnIndex(column));
    return parts.join(QLatin1Char('-'));
}

// Takes just the places, parts 3 to 5; the widths in the text are not applied. A text with fewer
// than six parts is ignored as a whole.
void CGridQuickOrderTable::setColumnLayout(const QString& layout)
{
    const QStringList parts = layout.split(QLatin1Char('-'));
    if (parts.size() <= 5)
        return;
    for (int column = 0; column < 3; ++column) {
        bool ok = false;
        const int place = parts[3 + column].toInt(&ok);
        // moveColumn leaves a place outside the columns alone.
        if (ok)
            moveColumn(columnIndex(column), place);
    }
}

// EventTableEvent16 is swallowed and the hover event is answered with false; neither reaches the
// base class. In manual mode the hovered row becomes the remembered one, whose price
// updateCentrePrice then follows.
bool CGridQuickOrderTable::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventTableEvent16:
        return true;
    case EventRowHovered:
        if (m_iCentreMode == CentreManual)
            m_iRememberedRow = b;
        return false;
    default:
        return QY::COddEvenRowTable::handleEvent(id, a, b, text, data);
    }
}

// Entering and leaving the table are reported as events of their own, apart from the per-cell
// ones, and the base class handlers are not called.
void CGridQuickOrderTable::enterEvent(QEvent*)
{
    deliverEvent(EventMouseEntered, kEventSender, 0, QString());
}

void CGridQuickOrderTable::leaveEvent(QEvent*)
{
    deliverEvent(EventMouseLeft, kEventSender, 0, QString());
}

void CGridQuickOrderTable::resizeEvent(QResizeEvent* event)
{
    QY::COddEvenRowTable::resizeEvent(event);
}

} // namespace WN
