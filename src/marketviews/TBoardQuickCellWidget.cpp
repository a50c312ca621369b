/*
 * Paints one option of a grid as a small cell and turns mouse input on it into events for its
 * parents. Quotes arrive through a request's callback and per-account figures through the update
 * methods; both are stored under m_mutex. Painting, the statistics figure and the leg pick copy
 * that data under the shared lock, then choose by the table's display mode what to use. The hover
 * and pick flags stay outside the lock and belong to the GUI thread. setCode connects a cell to
 * its quotes, and the destructor ends that connection. A second, simpler widget paints the title
 * bar over one half of the grid.
 */
#include "marketviews/TBoardQuickCellWidget.h"

#include "marketviews/TBoardManagerTable.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "uiresource/UiResource.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <boost/bind/bind.hpp>

#include <cfloat>
#include <climits>

namespace WN {

namespace {

using ReadLock = boost::shared_lock<boost::shared_mutex>;
using WriteLock = boost::unique_lock<boost::shared_mutex>;

// Resource keys, not colours. The buy tint serves both a hovered call cell and the frame of a
// picked long leg, the sell tint a hovered put cell and a picked short leg, so changing one key
// alters both uses.
const QString kPriceLastBg = QStringLiteral("wn_clr_future_grid_table_cell_price_last_bg");
const QString kBuyBg = QStringLiteral("wn_clr_future_grid_table_cell_order_buy_bg");
const QString kSellBg = QStringLiteral("wn_clr_future_grid_table_cell_order_sell_bg");
const QString kRise = QStringLiteral("clr_global_rise");
const QString kFall = QStringLiteral("clr_global_fall");
const QString kText = QStringLiteral("clr_text_default");

// A price change this close to zero counts as unchanged: 0.000004 is painted in the default text
// colour, 0.01 in the rise colour.
constexpr double kEps = 1e-5;
constexpr int kMinimumHeight = 28;

// Resolved at each call, so the widgets keep keys and a paint uses the colour the resource holds
// at that moment.
QColor colorOf(const QString& key)
{
    return QY::CUiResource::instance()->color(key);
}

// "MM月", or the month of a futures underlying ("cu2409" -> "09月"), then
// 购 / 沽 and the strike key.
QString buildCaption(int kind, int strikeKey, const QString& expiry, const QString& underlyingCode)
{
    // "20240626" gives "06". An expiry that does not parse gives an invalid QDate, whose text is
    // empty, and the caption then starts with 月.
    QString month = QDate::fromString(expiry, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("MM"));
    // The first two characters are tested as a market code; if they name no stock market, the
    // contract's own month wins, since such an option may expire before its future's month. Expiry
    // "20240826" with "cu2409" gives "09", not "08".
    if (!underlyingCode.isEmpty() && !isStockMarket(qsToS(underlyingCode.left(2))))
        month = underlyingCode.right(2);
    // Every kind other than KindCall is captioned as a put.
    return month + QStringLiteral("月") + (kind == CTBoardQuickCellWidget::KindCall ? QStringLiteral("购")
                                                                                     : QStringLiteral("沽"))
        + QString::number(strikeKey);
}

// INT_MAX means "no value" and keeps what the account had, while 0 is a real value and replaces
// it: after 5, INT_MAX leaves 5 and 0 makes it 0.
void setUnlessMissing(utils::TStringMapSum<int>& sum, std::uint64_t account, int value)
{
    if (value != INT_MAX)
        sum.update(account, value);
}

} // namespace

// The table must not be null: the assertion acts in debug builds only, and painting uses the
// pointer without a test. The caption is built from the parameters, not the members, so it does
// not depend on the order in which the members are initialized.
CTBoardQuickCellWidget::CTBoardQuickCellWidget(int row, int column, int kind, int strikeKey, const QString& expiry,
                                               const QString& underlyingCode, CTBoardManagerTable* table)
    : QY::CBaseWidget(QStringLiteral("CTBoardQuickCellWidget"), false, table)
    , m_iRow(row)
    , m_iColumn(column)
    , m_iStrikeKey(strikeKey)
    , m_iKind(kind)
    , m_strBackgroundKey(kPriceLastBg)
    , m_strFrameKey(kPriceLastBg)
    , m_strExpiry(expiry)
    , m_strUnderlyingCode(underlyingCode)
    , m_strCaption(buildCaption(kind, strikeKey, expiry, underlyingCode))
    , m_pTable(table)
{
    Q_ASSERT(m_pTable);
}

// The order matters because members die in reverse order of declaration: m_mutex, declared last,
// would be gone before m_pRequest, and a callback in between would lock a destroyed mutex.
CTBoardQuickCellWidget::~CTBoardQuickCellWidget()
{
    // First: once the handle is gone no callback of it runs or will run.
    m_pRequest.reset();
}

void CTBoardQuickCellWidget::setCode(const QString& code)
{
    const auto detail = utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code);
    m_iPrecision = detail ? QY::priceTick2Precision(detail->priceTick) : 4;
    // The callback holds a bare this, which does not keep the cell alive. The request therefore
    // must not outlive the cell.
    m_pRequest = CQuoteRequest::makeRequest(
        code, boost::bind(&CTBoardQuickCellWidget::onPriceData, this, boost::placeholders::_1), false,
        SubscribeSnapshot);
    // Gives the next paint a price without waiting for the first callback. It goes through
    // onPriceData for the write lock, as the request made above may already be calling back on
    // another thread. A null snapshot is allowed; paintEvent then draws no price.
    onPriceData(utils::CManualSingletonT<CQuoteClient>::instance()->getStockPrice(code, false));
}

// Asks for no repaint, since it may run outside the GUI thread, where QWidget::update must not be
// called.
void CTBoardQuickCellWidget::onPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    WriteLock lock(m_mutex);
    m_pSnapshot = snapshot;
}

// The returned pointer shares ownership, so the caller's snapshot stays valid after the lock is
// released, even if onPriceData replaces the member meanwhile.
boost::shared_ptr<CPriceData> CTBoardQuickCellWidget::snapshot() const
{
    ReadLock lock(m_mutex);
    return m_pSnapshot;
}

// One exclusive lock spans the four updates, so sums() cannot see the new bought figure beside the
// old sold one.
void CTBoardQuickCellWidget::updateDealSums(std::uint64_t account, int buyOpen, int buyOther, int sellOpen,
                                            int sellOther)
{
    WriteLock lock(m_mutex);
    setUnlessMissing(m_sumBuyOpen, account, buyOpen);
    setUnlessMissing(m_sumBuyOther, account, buyOther);
    setUnlessMissing(m_sumSellOpen, account, sellOpen);
    setUnlessMissing(m_sumSellOther, account, sellOther);
}

// Signs are stored as passed. The short figures must come in negated, because the net view simply
// adds: long 7 and short -3 give 4.
void CTBoardQuickCellWidget::updatePositionSums(std::uint64_t account, int longVolume, int shortVolume,
                                                int longBuildable, int shortBuildable, int longUnbindable,
                                                int shortUnbindable)
{
    WriteLock lock(m_mutex);
    setUnlessMissing(m_sumLongVolume, account, longVolume);
    setUnlessMissing(m_sumShortVolume, account, shortVolume);
    setUnlessMissing(m_sumLongBuildable, account, longBuildable);
    setUnlessMissing(m_sumShortBuildable, account, shortBuildable);
    setUnlessMissing(m_sumLongUnbindable, account, longUnbindable);
    setUnlessMissing(m_sumShortUnbindable, account, shortUnbindable);
}

void CTBoardQuickCellWidget::clearSums()
{
    WriteLock lock(m_mutex);
    for (auto* sum : {&m_sumLongVolume, &m_sumShortVolume, &m_sumLongBuildable, &m_sumShortBuildable,
                      &m_sumLongUnbindable, &m_sumShortUnbindable, &m_sumBuyOpen, &m_sumBuyOther, &m_sumSellOpen,
                      &m_sumSellOther})
        sum->clear();
}

// Sends no drop event and asks for no repaint; both are left to the caller.
void CTBoardQuickCellWidget::clearPicks()
{
    m_bLeftPicked = false;
    m_bRightPicked = false;
}

// Copies all ten totals under one shared lock, so that they belong to the same state and painting
// does not hold up the writers.
CTBoardQuickCellWidget::STSums CTBoardQuickCellWidget::sums() const
{
    ReadLock lock(m_mutex);
    STSums s;
    s.longVolume = m_sumLongVolume.sum();
    s.shortVolume = m_sumShortVolume.sum();
    s.longBuildable = m_sumLongBuildable.sum();
    s.shortBuildable = m_sumShortBuildable.sum();
    s.longUnbindable = m_sumLongUnbindable.sum();
    s.shortUnbindable = m_sumShortUnbindable.sum();
    s.buyOpen = m_sumBuyOpen.sum();
    s.buyOther = m_sumBuyOther.sum();
    s.sellOpen = m_sumSellOpen.sum();
    s.sellOther = m_sumSellOther.sum();
    return s;
}

// Two-sided figures are added in 64 bits, so two large int totals cannot overflow. Long 7 and
// short -3 contribute 4.
long long CTBoardQuickCellWidget::statisticValue() const
{
    const STSums s = sums();
    switch (m_pTable->displayMode()) {
    case CTBoardManagerTable::ModeTwoSidedPositions:
        return static_cast<long long>(s.longVolume) + s.shortVolume;
    case CTBoardManagerTable::ModeNetPositions:
        // The net figure the cell itself shows, as a 32-bit sum.
        return static_cast<int>(static_cast<unsigned>(s.longVolume) + static_cast<unsigned>(s.shortVolume));
    case CTBoardManagerTable::ModeTwoSidedDeals:
        // Each side is first added in 32 bits, through unsigned to avoid signed overflow, exactly
        // as paintEvent does, so the statistics match the painted numbers. Only the two sides are
        // then added in 64 bits.
        return static_cast<long long>(static_cast<int>(static_cast<unsigned>(s.buyOpen) + static_cast<unsigned>(s.buyOther)))
            + static_cast<int>(static_cast<unsigned>(s.sellOpen) + static_cast<unsigned>(s.sellOther));
    case CTBoardManagerTable::ModeBuildCombination:
        return static_cast<long long>(s.longBuildable) + s.shortBuildable;
    case CTBoardManagerTable::ModeUnbindCombination:
        return static_cast<long long>(s.longUnbindable) + s.shortUnbindable;
    default:
        return 0;
    }
}

void CTBoardQuickCellWidget::setBackgroundKey(const QString& key, bool bUpdate)
{
    if (key == m_strBackgroundKey)
        return;
    m_strBackgroundKey = key;
    if (bUpdate)
        update();
}

// Below 12 the size shrinks by one pixel for each four points, and the division truncates toward
// zero: 9 to 11 give 12, 8 gives 11, 4 gives 10.
int CTBoardQuickCellWidget::textPixelSize(int fontSize)
{
    return fontSize >= 12 ? fontSize : 12 + (fontSize - 12) / 4;
}

QSize CTBoardQuickCellWidget::minimumSizeHint() const
{
    return {m_pTable->fontSize() * 4 + 12, kMinimumHeight};
}

// The event has only two integers, so the column travels as text: row 3, column 5 gives b = 3 and
// text "5".
void CTBoardQuickCellWidget::deliverCellEvent(int id, int a)
{
    deliverEvent(id, a, m_iRow, QString::number(m_iColumn), nullptr);
}

// The event is accepted before anything is delivered, and no member is touched after the last
// delivery, because a handler may delete the cell.
void CTBoardQuickCellWidget::mousePressEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mousePressEvent(event);
    // The cell's own presses stay with it: the grid under it would select a
    // row or open its context menu.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        event->accept();
    if (event->button() == Qt::LeftButton) {
        if (!toggleLegPick(*event))
            deliverCellEvent(EventCellPressed, -1);
    } else if (event->button() == Qt::RightButton) {
        deliverEvent(EventCellRightPressed, 0, 0, QString(), nullptr);
    }
}

bool CTBoardQuickCellWidget::toggleLegPick(const QMouseEvent& event)
{
    const int mode = m_pTable->displayMode();
    const bool building = mode == CTBoardManagerTable::ModeBuildCombination;
    if ((!building && mode != CTBoardManagerTable::ModeUnbindCombination)
        || !(event.modifiers() & Qt::ControlModifier))
        return false;
    const QPoint pos = event.pos();
    // With an odd width the middle pixel belongs to the short leg: at width 101 the long half
    // covers x = 0 to 49.
    const bool longLeg = QRect(0, 0, width() / 2, height()).contains(pos);
    const STSums s = sums();
    bool& picked = longLeg ? m_bLeftPicked : m_bRightPicked;
    bool& other = longLeg ? m_bRightPicked : m_bLeftPicked;
    const int figure = longLeg ? (building ? s.longBuildable : s.longUnbindable)
                               : (building ? s.shortBuildable : s.shortUnbindable);
    // Only a new pick needs a figure. A leg already picked can still be dropped after its figure
    // has fallen to 0.
    if (!picked && figure == 0)
        return false;

    // a: 0 picks the long leg, 1 drops it, 2 picks the short leg, 3 drops it.
    const int pickEvent = longLeg ? 0 : 2;
    const int dropOtherEvent = longLeg ? 3 : 1;
    // Both flags take their final values before any event goes out, so a handler that reads
    // leftPicked() or rightPicked() sees the finished state. With the short leg picked, a press on
    // the long half sends 3, then 0.
    const bool dropOther = other;
    const bool wasPicked = picked;
    other = false;
    picked = !wasPicked;
    update();
    if (dropOther) {
        // The first event's handler may delete this cell; the guarded pointer then turns null and
        // the second event is not sent.
        const QPointer<CTBoardQuickCellWidget> alive(this);
        deliverCellEvent(EventCellPressed, dropOtherEvent);
        if (!alive)
            return true;
    }
    deliverCellEvent(EventCellPressed, wasPicked ? pickEvent + 1 : pickEvent);
    return true;
}

// The base handler is not called: QWidget's default would treat the double click as another press,
// and a Ctrl double click would toggle the leg twice.
void CTBoardQuickCellWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    deliverCellEvent(EventCellDoubleClicked, 0);
}

void CTBoardQuickCellWidget::enterEvent(QEvent* event)
{
    QY::CBaseWidget::enterEvent(event);
    m_bHovered = true;
    update();
    deliverCellEvent(EventRowHovered, 0);
}

void CTBoardQuickCellWidget::leaveEvent(QEvent* event)
{
    QY::CBaseWidget::leaveEvent(event);
    m_bHovered = false;
    update();
}

void CTBoardQuickCellWidget::paintEvent(QPaintEvent* event)
{
    QY::CBaseWidget::paintEvent(event);
    const int mode = m_pTable->displayMode();
    QFont font;
    font.setWeight(QFont::Normal);
    font.setPixelSize(textPixelSize(m_pTable->fontSize()));

    const int w = width();
    const int h = height();
    const int half = w / 2;
    // In the contract-name mode this key fills the whole cell; in the other modes it only colours
    // a frame, so the figures keep their normal background.
    const QString hoverKey = m_bHovered ? (m_iKind == KindCall ? kBuyBg : kSellBg) : m_strBackgroundKey;
    const bool nameMode = mode == CTBoardManagerTable::ModeContractName;

    QPainter painter(this);
    painter.setFont(font);
    painter.fillRect(rect(), colorOf(nameMode ? hoverKey : m_strBackgroundKey));
    if (m_bHovered) {
        if (nameMode) {
            painter.setPen(colorOf(m_strFrameKey));
            // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence
            // the 3: the frame lies one pixel inside the cell.
            painter.drawRect(1, 1, w - 3, h - 3);
            painter.setPen(colorOf(kPriceLastBg));
            painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, m_strCaption);
        } else {
            painter.setPen(colorOf(hoverKey));
            painter.drawRect(0, 0, w - 1, h - 1);
        }
    }

    // Picks show only in the two combination modes, though the flags outlast a change of mode. At
    // width 100 the long frame spans columns 1 to 49.
    const bool pickMode =
        mode == CTBoardManagerTable::ModeBuildCombination || mode == CTBoardManagerTable::ModeUnbindCombination;
    if (pickMode && m_bLeftPicked) {
        painter.setPen(colorOf(kBuyBg));
        painter.drawRect(1, 1, half - 2, h - 3);
    }
    if (pickMode && m_bRightPicked) {
        painter.setPen(colorOf(kSellBg));
        painter.drawRect(half + 1, 1, half - 2, h - 3);
    }

    const auto drawPair = [&](int a, int b) {
        painter.setPen(colorOf(kRise));
        painter.drawText(QRect(0, 0, half - 3, h), Qt::AlignRight | Qt::AlignVCenter, QString::number(a));
        painter.setPen(colorOf(kText));
        painter.drawText(QRect(half - 1, 0, 2, h), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("|"));
        painter.setPen(colorOf(kFall));
        painter.drawText(QRect(half + 5, 0, half - 1, h), Qt::AlignLeft | Qt::AlignVCenter, QString::number(b));
    };

    switch (mode) {
    case CTBoardManagerTable::ModeTwoSidedPositions:
    case CTBoardManagerTable::ModeBuildCombination:
    case CTBoardManagerTable::ModeUnbindCombination: {
        const STSums s = sums();
        const int a = mode == CTBoardManagerTable::ModeTwoSidedPositions ? s.longVolume
            : mode == CTBoardManagerTable::ModeBuildCombination          ? s.longBuildable
                                                                         : s.longUnbindable;
        const int b = mode == CTBoardManagerTable::ModeTwoSidedPositions ? s.shortVolume
            : mode == CTBoardManagerTable::ModeBuildCombination          ? s.shortBuildable
                                                                         : s.shortUnbindable;
        // One non-zero side is enough, so "7 | 0" is drawn while a cell without figures stays
        // blank.
        if (a != 0 || b != 0)
            drawPair(a, b);
        break;
    }
    case CTBoardManagerTable::ModeTwoSidedDeals: {
        const STSums s = sums();
        // Tests the four parts, not the two totals, so deals that cancel out still show as "0 |
        // 0".
        if (s.buyOpen != 0 || s.buyOther != 0 || s.sellOpen != 0 || s.sellOther != 0)
            drawPair(static_cast<int>(static_cast<unsigned>(s.buyOpen) + static_cast<unsigned>(s.buyOther)),
                     static_cast<int>(static_cast<unsigned>(s.sellOpen) + static_cast<unsigned>(s.sellOther)));
        break;
    }
    case CTBoardManagerTable::ModeNetPositions: {
        const STSums s = sums();
        // Blank means no position. Long 5 and short -5 draw a 0 in the default text colour.
        if (s.longVolume == 0 && s.shortVolume == 0)
            break;
        const int v = static_cast<int>(static_cast<unsigned>(s.longVolume) + static_cast<unsigned>(s.shortVolume));
        painter.setPen(colorOf(v < 0 ? kFall : v > 0 ? kRise : kText));
        painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(v));
        break;
    }
    case CTBoardManagerTable::ModeContractName: {
        // The caption drawn above already fills a hovered cell.
        if (m_bHovered)
            break;
        const auto price = snapshot();
        // DBL_MAX marks a missing last price and must not reach the formatter.
        if (!price || price->lastPrice == DBL_MAX)
            break;
        const QString text = QY::formatDoubleNumber(price->lastPrice, m_iPrecision, 0, false, QStringLiteral("非法值"));
        painter.setPen(colorOf(price->priceChange > kEps ? kRise : price->priceChange < -kEps ? kFall : kText));
        m_priceText.draw(painter, rect(), Qt::AlignHCenter | Qt::AlignVCenter, text);
        break;
    }
    default:
        break;
    }
}

CTBoardCallTitleWidget::CTBoardCallTitleWidget(bool isCall, QWidget* parent)
    : QY::CBaseWidget(QString(), true, parent)
    , m_bIsCall(isCall)
{
}

CTBoardCallTitleWidget::~CTBoardCallTitleWidget() = default;

// Colours and font are looked up by key at each paint; the widget itself keeps only which side it
// names.
void CTBoardCallTitleWidget::paintEvent(QPaintEvent* event)
{
    QY::CBaseWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), colorOf(m_bIsCall ? QStringLiteral("ic_clr_option_strategy_title_call_bg")
                                                : QStringLiteral("ic_clr_option_strategy_title_put_bg")));
    painter.setFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_time_widget_date_font")));
    painter.setPen(colorOf(QStringLiteral("ic_clr_option_strategy_title_text")));
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter,
                     m_bIsCall ? QStringLiteral("认购") : QStringLiteral("认沽"));
}

} // namespace WN
