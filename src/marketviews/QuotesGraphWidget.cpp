/*
 * Keeps the state of the price ladder and turns mouse input on it into events such as a filled
 * price or volume. setStockCode looks up the instrument, its key and its tick, using the trade and
 * operation types as they stand at that moment. setPriceData accepts only snapshots with that key,
 * builds the bid and ask rows from them and asks for a repaint. Painting refills the cell lists
 * that clicks, hover and wheel search afterwards, so hit testing follows what was last drawn. A
 * delivered event may destroy the widget, so handlers that go on after one check a QPointer first.
 */
#include "marketviews/QuotesGraphWidget.h"

#include "foundation/SharedHelpers.h"
#include "marketviews/QuoteValues.h"
#include "marketviews/QuotesGraphPainter.h"
#include "marketviews/QuotesGraphTexts.h"

#include "commonhelper/NumberFormat.h"
#include "env/Config.h"
#include "env/QuotersConfig.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderHelpers.h"
#include "traderservice/TraderTypes.h"
#include "user/UserConfig.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include "foundation/UiEventId.h"
#include "uiresource/UiResource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace WN {

namespace {

// Price type codes by level, level 1 first. Sells run down from 4 to 0 and buys up from 6 to 10,
// which leaves 5 in the middle; levels 6 to 10 continue from 30 and from 35.
constexpr int kMaxLevels = 10;
const int s_arrSellCodes[kMaxLevels] = {4, 3, 2, 1, 0, 30, 31, 32, 33, 34};
const int s_arrBuyCodes[kMaxLevels] = {6, 7, 8, 9, 10, 35, 36, 37, 38, 39};

constexpr int kStandardLevels = 5;
constexpr int kFuturesDepth = 5;
// The widget id that keeps the trader service's tick for overseas instruments.
constexpr int kServiceTickWidgetId = 59;
constexpr int kHkConnectLot = 100;
constexpr double kDefaultTick = 0.01;
// The tick of overseas US stocks below one unit, and from one unit on.
constexpr double kUSSubUnitTick = 0.0001;
constexpr double kUSTick = 0.01;
// A price this close to a limit price (in ticks) stands at the limit.
constexpr double kAtLimitTicks = 0.1;

// Volumes reach the order ticket with 4 decimals, prices with 4 (10 in the
// Vesk edition).
constexpr int kFillDecimals = 4;
constexpr int kVeskPriceDecimals = 10;
// The largest double that a 64-bit integer holds.
constexpr double kInt64Limit = 9223372036854774784.0;
// One wheel notch, and the ratio's steps and bounds in percent.
constexpr int kWheelNotch = 120;
constexpr int kRatioStep = 10;
constexpr int kRatioFineStep = 1;
constexpr double kMaxCumulativeRatio = 1.0;
// The hover tip's offsets: above the row, its width beside the ladder and
// what it takes below a row when it has to flip under it.
constexpr int kTipRise = 35;
constexpr int kTipWidth = 113;
constexpr int kTipBelowRow = 76;

const char* const kLogFunction = "WN::CQuotesGraphWidget::mouseReleaseEvent";

QString formatFill(double value, int decimals)
{
    return QY::formatDoubleNumber(value, decimals, 0, false, QStringLiteral("非法值"));
}

// The caption of a level's tip: the sells 0 to 4 and the buys 6 to 10.
QString tipCaption(int priceTypeCode)
{
    static const char* const captions[] = {"卖⑤价", "卖④价", "卖③价", "卖②价", "卖①价", nullptr,
                                           "买①价", "买②价", "买③价", "买④价", "买⑤价"};
    if (priceTypeCode < 0 || priceTypeCode > 10 || !captions[priceTypeCode])
        return QString();
    return QString::fromUtf8(captions[priceTypeCode]);
}

bool isCallAuction(double tradingStatus)
{
    // The status is an int code held in a double; anything else is no status.
    if (!(tradingStatus > INT_MIN && tradingStatus < INT_MAX))
        return false;
    // The range test has also turned away NaN and huge markers such as DBL_MAX, whose conversion
    // to int would be undefined.
    const int status = static_cast<int>(tradingStatus);
    return status == 12 || status == 18 || status == 19;
}

// A level of a book that holds no price: 0 in a full book, the no-value
// marker where the snapshot has fewer levels.
bool isEmptyLevelPrice(double price)
{
    return isZero(price) || isInvalidDouble(price);
}

// A price a Hong Kong step can start from.
bool isStepPrice(double price)
{
    return isPositive(price) && !isInvalidDouble(price);
}

// Level 1 of a futures side, then the earlier rows that are still on that
// side of it (below the best bid, above the best ask), at most kFuturesDepth.
QVector<CQuoteData> futuresSide(const QVector<CQuoteData>& previous, double best, int volume, bool bBid)
{
    // Depth is carried over from earlier snapshots, since only level 1 comes in. With bids at 100,
    // 99 and 98, a new best of 99 leaves 99 and 98, while a new best of 101 gives 101, 100, 99 and
    // 98.
    QVector<CQuoteData> side;
    side.reserve(kFuturesDepth);
    side.append(CQuoteData(best, volume));
    // Without a best price nothing tells which earlier rows still stand.
    if (isInvalidDouble(best))
        return side;
    for (const CQuoteData& level : previous) {
        if (side.size() >= kFuturesDepth)
            break;
        if (isInvalidDouble(level.price()))
            continue;
        // The comparison is strict, so an earlier row at the best price itself is dropped and the
        // price is not listed twice.
        if (bBid ? isLess(level.price(), best) : isGreater(level.price(), best))
            side.append(level);
    }
    return side;
}

} // namespace

int sellPriceTypeCode(int level)
{
    return level >= 1 && level <= kMaxLevels ? s_arrSellCodes[level - 1] : -1;
}

int buyPriceTypeCode(int level)
{
    return level >= 1 && level <= kMaxLevels ? s_arrBuyCodes[level - 1] : -1;
}

CQuotesGraphWidget::CQuotesGraphWidget(EOpParamWidgetID id, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("vobe_lorvane_quotepriceslist"), false, parent)
    , m_eWidgetId(id)
    , m_iWidth(width())
    , m_iHeight(height())
    , m_pTexts(std::make_unique<CQuotesGraphTexts>())
{
    // Hover feedback needs moves without a pressed button.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CQuotesGraphWidget::~CQuotesGraphWidget() = default;

// Another code drops the prices and rows at once. That matters most for futures, where futuresSide
// would otherwise carry rows of the previous instrument forward. The same code keeps them and only
// works out the instrument, tick and flags again.
void CQuotesGraphWidget::setStockCode(const QString& code)
{
    if (code != m_strCode) {
        m_dLastPrice = DBL_MAX;
        m_dPriceChange = DBL_MAX;
        m_dReferencePrice = DBL_MAX;
        m_dUpLimitPrice = DBL_MAX;
        m_dDownLimitPrice = DBL_MAX;
        m_lstBidRows.clear();
        m_lstAskRows.clear();
        m_strCode = code;
    }
    m_dLadderTick = kDefaultTick;
    m_pInstrument = utils::CManualSingletonT<CExchangeClient>::instance()->getInstrument(code);
    m_strInstrumentKey.clear();
    if (m_pInstrument) {
        gqservice::TickParameter parameter;
        parameter.m_strMarket = m_pInstrument->market;
        parameter.m_strCode = m_pInstrument->stockCode;
        parameter.m_iOperationType = m_iOperationType;
        parameter.m_dValue = DBL_MAX;
        parameter.m_pInstrument = m_pInstrument;
        parameter.m_iKind = '1';
        m_dLadderTick = gqservice::getValueTickByOpt(parameter);
        m_strInstrumentKey = m_pInstrument->market + gqservice::KEY_SPLITTER + m_pInstrument->stockCode;
    }

    m_bOuterUSStock = false;
    m_bOuterHKStock = false;
    // Only an instrument has a market to test and a tick of its own.
    if (m_pInstrument && m_iTradeType == gqservice::KvTraderGlobal && !getConfig()->isVeskClient()) {
        // The two flags exclude each other, and either makes priceText choose the tick by price.
        // Other instruments take their own priceTick, except in the widget that keeps the
        // service's value.
        if (WN::isOuterUSStock(m_pInstrument, std::string()))
            m_bOuterUSStock = true;
        else if (WN::isOutterHkStock(m_pInstrument, std::string()))
            m_bOuterHKStock = true;
        else if (m_eWidgetId != kServiceTickWidgetId)
            m_dLadderTick = m_pInstrument->priceTick;
    }

    // The quote unit may change with the instrument, so the match is reset here. It becomes true
    // only when setCurrency compares again, which therefore has to be called after this method.
    m_bCurrencyMatchesUnit = false;
    m_strQuoteUnit.clear();
    m_iCoinDecimals = 0;
    m_dCoinUnit = 0.0;
    if (isDigicoinStock(m_pInstrument)) {
        m_iCoinDecimals = m_pInstrument->coinQuantityDecimals;
        // The smallest quantity step: 4 decimals give 0.0001.
        m_dCoinUnit = std::pow(10.0, -m_iCoinDecimals);
        m_strQuoteUnit = QString::fromStdString(m_pInstrument->coinQuoteUnit);
    }
    layoutMayHaveChanged();
}

void CQuotesGraphWidget::setPriceData(const boost::shared_ptr<CPriceData>& snapshot)
{
    if (!snapshot || snapshot->getKey() != m_strInstrumentKey)
        return;
    m_pSnapshot = snapshot;
    // The last price and the limits have to be stored and the rows built before collapseAtLimits
    // runs, because it compares the former and cuts down the latter.
    m_dLastPrice = snapshot->lastPrice;
    m_dPriceChange = snapshot->priceChange;
    m_dReferencePrice = snapshot->referencePrice;
    m_dUpLimitPrice = snapshot->upLimitPrice;
    m_dDownLimitPrice = snapshot->downLimitPrice;
    // Futures and future options extend the rows they already have from level 1 of the snapshot;
    // everything else copies its levels afresh.
    if (isFutures() || m_iTradeType == gqservice::KvTraderFutureOption)
        buildFuturesDepth(*snapshot);
    else
        buildRows(*snapshot);
    collapseAtLimits(*snapshot);
    update();
}

void CQuotesGraphWidget::setTradeType(int tradeType)
{
    m_iTradeType = tradeType;
    layoutMayHaveChanged();
}

void CQuotesGraphWidget::setOperationType(int operationType)
{
    m_iOperationType = operationType;
    update();
}

// Applying the kept snapshot again gives the rows the size of the new type, for example from 5 to
// 10 a side for stocks. Without a snapshot, or with one of another instrument, setPriceData
// returns early and the rows stay as they are until the next one.
void CQuotesGraphWidget::setQuoteGraphType(EQuoteType quoteType)
{
    m_eQuoteType = quoteType;
    // The kept snapshot itself: it may be replaced while it is applied.
    const boost::shared_ptr<CPriceData> snapshot = m_pSnapshot;
    setPriceData(snapshot);
    layoutMayHaveChanged();
}

void CQuotesGraphWidget::setUiStyle(ETradeUi uiStyle)
{
    m_eUiStyle = uiStyle;
    update();
}

void CQuotesGraphWidget::setCurrency(const QString& currency)
{
    m_strCurrency = currency;
    m_bCurrencyMatchesUnit = currency == m_strQuoteUnit;
    update();
}

void CQuotesGraphWidget::setFrameStyle(int frameStyle)
{
    m_iFrameStyle = frameStyle;
    update();
}

CQuotesGraphWidget::ELayout CQuotesGraphWidget::layout() const
{
    // The 32nds display takes precedence over trade type and quote type. Apart from it, the
    // level-2 layouts are reached only in stock and credit trading.
    if (gqservice::COutterFutureHelper::is32HexDisplay(m_pInstrument))
        return Layout32nds;
    if (m_iTradeType != gqservice::KvTraderStock && m_iTradeType != gqservice::KvTraderCredit)
        return LayoutStandard;
    switch (m_eQuoteType) {
    case QuoteTypeLevel2Vertical:
        return LayoutLevel2Vertical;
    case QuoteTypeLevel2Horizontal:
        return LayoutLevel2Horizontal;
    case QuoteTypeStandard:
        return LayoutStandard;
    }
    return LayoutNone;
}

void CQuotesGraphWidget::layoutMayHaveChanged()
{
    // The attribute makes Qt skip erasing the background before a paint, which fits only while a
    // layout is drawn over the whole widget. Setters that can change the result of layout()
    // therefore have to come through here.
    setAttribute(Qt::WA_OpaquePaintEvent, layout() != LayoutNone);
    update();
}

bool CQuotesGraphWidget::isHkConnect() const
{
    if (m_iTradeType == gqservice::KvTraderHGT || m_iTradeType == gqservice::KvTraderSGT)
        return true;
    // The market is enough on its own, so such an instrument counts as Hong Kong Connect under
    // other trade types too.
    return m_pInstrument && (isHGTMarket(m_pInstrument->market) || isSGTMarket(m_pInstrument->market));
}

bool CQuotesGraphWidget::isFutures() const
{
    return m_iTradeType == gqservice::KvTraderFuture || (m_pInstrument && isFutureMarket(m_pInstrument->market));
}

int CQuotesGraphWidget::volumeDivisor() const
{
    // Rows hold volumes divided by this number, and releaseOnVolume multiplies by it again: 1500
    // shares stand in the ladder as 15 lots and are filled in as 1500.
    return isHkConnect() && getUserConfig()->m_bHkConnectVolumeInLots.load() ? kHkConnectLot : 1;
}

// The tick chosen here governs how the price is formatted. Hong Kong Connect is tested first, and
// only there does bFixedCentTick count, replacing the lookup by price with 0.01. bEmptyIfNone
// turns a missing price into "-".
QString CQuotesGraphWidget::priceText(double price, bool bFixedCentTick, bool bEmptyIfNone) const
{
    if (bEmptyIfNone && isInvalidDouble(price))
        return QStringLiteral("-");
    double tick = m_dLadderTick;
    if (isHkConnect()) {
        if (bFixedCentTick)
            tick = kDefaultTick;
        else if (m_pInstrument)
            tick = gqservice::TraderCenter::instance()->getDataCenter()->getTickByCode(
                m_pInstrument->market, m_pInstrument->stockCode, price);
    } else if (m_bOuterUSStock) {
        // A price of 0.5 gets the tick 0.0001 and one of 1.25 gets 0.01. The epsilon lets a price
        // that misses 1.0 by a rounding error count as a whole unit.
        tick = price - 1.0 < -wn_detail::kEpsilon ? kUSSubUnitTick : kUSTick;
    } else if (m_bOuterHKStock && m_pInstrument) {
        tick = gqservice::TraderCenter::instance()->getDataCenter()->getOuterHkTickByCode(
            m_pInstrument->market, m_pInstrument->stockCode, price);
    }
    return QY::formatPriceDoubleNumber(price, tick);
}

void CQuotesGraphWidget::buildRows(const CPriceData& snapshot)
{
    const int d = volumeDivisor();
    const bool bTenLevels = m_eQuoteType == QuoteTypeLevel2Vertical || m_eQuoteType == QuoteTypeLevel2Horizontal;
    if (m_eQuoteType == QuoteTypeStandard || bTenLevels) {
        const int levels = bTenLevels ? kMaxLevels : kStandardLevels;
        m_lstBidRows.resize(levels);
        m_lstAskRows.resize(levels);
    }
    auto copyLevels = [&](int first, int last) {
        for (int level = first; level <= last; ++level) {
            m_lstBidRows[level - 1] = CQuoteData(snapshot.bidPrice(level), safeIntDivide(snapshot.bidVolume(level), d));
            m_lstAskRows[level - 1] = CQuoteData(snapshot.askPrice(level), safeIntDivide(snapshot.askVolume(level), d));
        }
    };
    // copyLevels writes by index, so both sides need five rows first. A quote type outside the
    // three known ones does not resize them, and they may still be empty after setStockCode.
    if (m_lstBidRows.size() < kStandardLevels || m_lstAskRows.size() < kStandardLevels)
        return;
    copyLevels(1, kStandardLevels);
    // The steps touch levels 2 to 5 only, so in a ten-level ladder the deeper levels still come
    // from the snapshot.
    fillHkPriceSteps(snapshot);
    if (bTenLevels)
        copyLevels(kStandardLevels + 1, kMaxLevels);
}

void CQuotesGraphWidget::fillHkPriceSteps(const CPriceData& snapshot)
{
    if (m_iTradeType != gqservice::KvTraderHGT && m_iTradeType != gqservice::KvTraderSGT)
        return;
    if (!getUserConfig()->m_bFillHkPriceSteps.load() || isCallAuction(snapshot.tradingStatus))
        return;
    // A price at level 2 on either side shows that the snapshot brings depth of its own, and then
    // neither side is filled.
    if (!isEmptyLevelPrice(m_lstAskRows[1].price()) || !isEmptyLevelPrice(m_lstBidRows[1].price()))
        return;
    // Each side steps from its own best price; a side without one, or a step
    // that reaches zero, would offer prices nobody can trade.
    auto fill = [](QVector<CQuoteData>& side, bool bDown) {
        double price = side.first().price();
        if (!isStepPrice(price))
            return;
        const auto end = side.begin() + kStandardLevels;
        for (auto level = side.begin() + 1; level != end; ++level) {
            // Each step starts from the price just reached, not from the best price, so a step
            // size that changes with the price is followed. The new rows carry the no-volume
            // marker, so a release on their volume cells fills nothing.
            price = hkNextPrice(price, bDown);
            if (!isPositive(price))
                return;
            *level = CQuoteData(price, CPriceData::kNoVolume);
        }
    };
    fill(m_lstBidRows, true);
    fill(m_lstAskRows, false);
}

void CQuotesGraphWidget::buildFuturesDepth(const CPriceData& snapshot)
{
    m_lstBidRows = futuresSide(m_lstBidRows, snapshot.bidPrice(1), snapshot.bidVolume(1), true);
    m_lstAskRows = futuresSide(m_lstAskRows, snapshot.askPrice(1), snapshot.askVolume(1), false);
}

void CQuotesGraphWidget::collapseAtLimits(const CPriceData& snapshot)
{
    // Without the zero test, a last price of 0 would count as standing at a limit that is given as
    // 0.
    if (isZero(m_dLastPrice) || isInvalidDouble(m_dLastPrice) || isInvalidDouble(m_dLadderTick))
        return;
    const int d = volumeDivisor();
    const double nearness = m_dLadderTick * kAtLimitTicks;
    // At the lower limit the bids shrink to level 1, or to nothing when it has no volume; the asks
    // do the same at the upper limit. With a tick of 0.01 the nearness is 0.001, so a last price
    // one tick away from the limit does not count. Readers of the rows have to go by their actual
    // size.
    if (!isInvalidDouble(m_dDownLimitPrice) && std::fabs(m_dLastPrice - m_dDownLimitPrice) < nearness) {
        m_lstBidRows.clear();
        if (snapshot.bidVolume(1) != 0)
            m_lstBidRows.append(CQuoteData(snapshot.bidPrice(1), safeIntDivide(snapshot.bidVolume(1), d)));
    }
    if (!isInvalidDouble(m_dUpLimitPrice) && std::fabs(m_dLastPrice - m_dUpLimitPrice) < nearness) {
        m_lstAskRows.clear();
        if (snapshot.askVolume(1) != 0)
            m_lstAskRows.append(CQuoteData(snapshot.askPrice(1), safeIntDivide(snapshot.askVolume(1), d)));
    }
}

// Tells whether a price type code may be clicked at the configured quote level. Each level widens
// the window around 5 by one code on both sides: level 2 allows 3 to 7, which takes in the first
// two sells and the first two buys.
bool CQuotesGraphWidget::quoteLevelLimit(int code) const
{
    if (!WN::isTradeTypeSurpportLiteModel(m_iTradeType))
        return true;
    int low = 5;
    int high = 5;
    switch (getQuotersConfig()->getConfig().quoteLevel) {
    case 1:
        low = 4, high = 6;
        break;
    case 2:
        low = 3, high = 7;
        break;
    case 3:
        low = 2, high = 8;
        break;
    case 4:
        low = 1, high = 9;
        break;
    case CQuoterServersParam::kAllLevels:
        return true;
    default:
        break;
    }
    // Codes from 11 up, such as 30 to 39 of the deeper levels, are not bound by the window. The
    // code -1 is, and it lies below each of them.
    if (code < -1 || code > 10)
        return true;
    return code >= low && code <= high;
}

// This one condition switches the summed volumes, the hover tips and the wheel together.
bool CQuotesGraphWidget::isCumulative() const
{
    return getUserConfig()->m_bLadderQuickOrderEnabled.load() && m_bCanUseQuickOrder;
}

// The result points into m_lstVolumeCells and holds only until the list is rebuilt. The first cell
// under the point decides: if it has no volume and one is asked for, the search ends with null.
const CQuotesGraphWidget::STVolumeCell* CQuotesGraphWidget::volumeCellAt(const QPoint& pos,
                                                                         bool bWithVolumeOnly) const
{
    for (const STVolumeCell& cell : m_lstVolumeCells) {
        if (cell.rect.contains(pos))
            return bWithVolumeOnly && cell.bNoVolume ? nullptr : &cell;
    }
    return nullptr;
}

// A coin with 8 decimals is written with 8, one with 2 still with 4.
QString CQuotesGraphWidget::fillVolumeText(double volume) const
{
    // A coin's quantity keeps the decimals its cell shows; anything else is
    // a whole number of shares or contracts.
    if (m_iCoinDecimals > 0)
        return formatFill(volume, std::max(kFillDecimals, m_iCoinDecimals));
    // Truncation cuts 1500.75 to 1500. A magnitude beyond the 64-bit range is held at kInt64Limit
    // with its sign kept.
    const double whole = std::trunc(volume);
    return formatFill(std::fabs(whole) <= kInt64Limit ? whole : std::copysign(kInt64Limit, whole), kFillDecimals);
}

void CQuotesGraphWidget::logClick(const char* message, const QString& value) const
{
    GQ_LOG_AT(utils::LogInfo, this, kLogFunction, __FILE__, __LINE__, message, value.toStdString(), m_iTradeType);
}

// Handles a release over a volume cell and tells mouseReleaseEvent whether to go on to the price
// and type cells. It returns true when no volume was hit or the fill is done, and false when the
// widget is gone or the release was used up by a quick order.
bool CQuotesGraphWidget::releaseOnVolume(const QPoint& pos)
{
    // A "-" level holds no volume to fill: the click goes on to the prices.
    const STVolumeCell* cell = volumeCellAt(pos, true);
    if (!cell)
        return true;
    // The guard becomes null if a receiver deletes the widget; from then on no member may be
    // touched.
    const QPointer<CQuotesGraphWidget> alive(this);
    const double d = volumeDivisor();
    if (!isCumulative()) {
        deliverEvent(EventQuoteVolumeClicked, 0, 0, fillVolumeText(cell->volume * d));
        return alive;
    }
    // Level 1 up to the clicked level of the clicked side; levels without a
    // volume add nothing.
    const auto clicked = static_cast<std::size_t>(cell - m_lstVolumeCells.data());
    const auto asks = static_cast<std::size_t>(m_lstAskRows.size());
    double sum = 0.0;
    // This relies on the cells standing in the order asks then bids, each side from level 1, with
    // one cell per ask row. With 5 ask rows, a click on index 2 adds cells 0 to 2, and one on
    // index 7 adds cells 5 to 7, the bid levels 1 to 3.
    for (std::size_t i = clicked < asks ? 0 : asks; i <= clicked; ++i) {
        if (!m_lstVolumeCells[i].bNoVolume)
            sum += m_lstVolumeCells[i].volume;
    }
    // The price is copied before the first event goes out, because a receiver may cause the cells
    // to be rebuilt and leave the pointer dangling.
    const double price = cell->price;
    // Cells of 10, 20 and 5 lots with a ratio of 0.5 and a divisor of 100 give 35 * 0.5 * 100 =
    // 1750.
    const QString volume = fillVolumeText(sum * getUserConfig()->getCumulativeVolumeRatio() * d);
    deliverEvent(EventQuoteVolumeClicked, 0, 0, volume);
    if (!alive)
        return false;
    const QString priceText = formatFill(price, kFillDecimals);
    logClick("User click volume column change price {} in tradeType {}", priceText);
    deliverEvent(EventQuotePriceClicked, 0, 0, priceText);
    if (!alive)
        return false;
    // Qt sends press, release, double click and release. The first release fills volume and price
    // like a single click; the second fills them again and then asks for the order, an event that
    // carries no data and so has to come last.
    if (!m_bDoubleClicked)
        return true;
    m_bQuickOrderFired = true;
    deliverEvent(EventQuoteQuickOrder, 0, 0, QString());
    // The flags are members, so they are reset only if the widget outlived the event.
    if (alive) {
        m_bDoubleClicked = false;
        m_bQuickOrderFired = false;
    }
    return false;
}

// Cells react to the release. Leaving the press accepted makes Qt deliver that release to this
// widget instead of passing the press on to the parent.
void CQuotesGraphWidget::mousePressEvent(QMouseEvent*) {}

void CQuotesGraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    if (!releaseOnVolume(pos))
        return;
    // Clearing the flag here keeps a double click beside the volume cells, or one made while quick
    // ordering is off, from turning a later single click into an order.
    m_bDoubleClicked = false;
    const QPointer<CQuotesGraphWidget> alive(this);
    const auto priceCell = std::find_if(m_lstPriceCells.begin(), m_lstPriceCells.end(),
                                        [&](const STPriceCell& cell) { return cell.rect.contains(pos); });
    if (priceCell != m_lstPriceCells.end()) {
        const int decimals = getConfig()->isVeskClient() ? kVeskPriceDecimals : kFillDecimals;
        const QString price = formatFill(priceCell->price, decimals);
        logClick("User click price {} in tradeType {}", price);
        deliverEvent(EventQuotePriceClicked, 0, 0, price);
        if (!alive)
            return;
    }
    // The search starts after the price event, so it works on the cells as they are then. Where a
    // price cell and a type cell overlap, both events go out.
    const auto typeCell = std::find_if(m_lstPriceTypeCells.begin(), m_lstPriceTypeCells.end(),
                                       [&](const STPriceTypeCell& cell) {
                                           return quoteLevelLimit(cell.priceTypeCode) && cell.rect.contains(pos);
                                       });
    if (typeCell != m_lstPriceTypeCells.end()) {
        const int code = typeCell->priceTypeCode;
        logClick("User click priceType {} in tradeType {}", QString::number(code));
        deliverEvent(EventQuotePriceTypeClicked, 0, code, QString());
    }
}

void CQuotesGraphWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mouseDoubleClickEvent(event);
    // The release that follows completes the double click.
    if (event->button() == Qt::LeftButton)
        m_bDoubleClicked = true;
}

void CQuotesGraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    QY::CBaseWidget::mouseMoveEvent(event);
    updateHover(event->pos());
}

void CQuotesGraphWidget::setCursorShape(Qt::CursorShape shape)
{
    // Mouse moves arrive in quick succession; stopping at an unchanged shape spares a repaint for
    // each of them.
    if (cursor().shape() == shape)
        return;
    setCursor(shape);
    update();
}

void CQuotesGraphWidget::updateHover(const QPoint& pos)
{
    const bool bTips = isCumulative();
    // Passing false lets a "-" cell show the hand and the tip as well, although a release there
    // fills no volume.
    if (const STVolumeCell* cell = volumeCellAt(pos, false)) {
        setCursorShape(Qt::PointingHandCursor);
        if (bTips)
            showHoverTip(cell->priceTypeCode, cell->rect.top());
        return;
    }
    const auto contains = [&](const auto& cell) { return cell.rect.contains(pos); };
    if (std::any_of(m_lstPriceCells.begin(), m_lstPriceCells.end(), contains)) {
        setCursorShape(Qt::PointingHandCursor);
        return;
    }
    setToolTip(QString());
    if (bTips)
        QToolTip::hideText();
    // The same test as on release, so a type cell outside the configured quote level shows the
    // arrow and takes no click.
    const bool bOverType = std::any_of(m_lstPriceTypeCells.begin(), m_lstPriceTypeCells.end(),
                                       [&](const STPriceTypeCell& cell) {
                                           return quoteLevelLimit(cell.priceTypeCode) && contains(cell);
                                       });
    setCursorShape(bOverType ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CQuotesGraphWidget::showHoverTip(int priceTypeCode, int rowTop)
{
    const QString caption = tipCaption(priceTypeCode);
    // Levels 6 to 10 have codes from 30 up and no caption, so they show no tip.
    if (caption.isEmpty())
        return;
    QString text;
    // The ratio appears only in the tip of mode 0, the mode in which the wheel changes it.
    if (getUserConfig()->m_iLadderVolumeMode.load() != 0) {
        text = QStringLiteral("<div>%1</div>%2%3%4")
                   .arg(caption, QStringLiteral(R"(<div style="font-size:8px"><hr /></div>)"),
                        QStringLiteral(R"(<div style="color:#FF5500">单击:填入</div>)"),
                        QStringLiteral(R"(<div style="color:#FF5500">双击:下单</div>)"));
    } else {
        // The percent flag prints the number as given: the ratio goes in as
        // a percentage, so that 0.5 reads "50.00%".
        const QString ratio = QY::formatDoubleNumber(getUserConfig()->getCumulativeVolumeRatio() * 100, 2,
                                                     utils::FormatNumberRatioPercent, false, QStringLiteral("非法值"));
        text = QStringLiteral(R"(<div>%1</div>                <div style = "font-size:8px"><hr /></div>)"
                              R"(                <div>单击:填入</div>                <div>双击:下单</div>)"
                              R"(                <div><span>累加量比例:</span><span style="color:#D13A2C">%2</span></div>)")
                   .arg(caption, ratio);
    }

    // With several screens the one under the cursor counts; if none is found there, the primary
    // screen stays in use.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->virtualSiblings().size() > 1) {
        if (QScreen* under = QGuiApplication::screenAt(QCursor::pos()))
            screen = under;
    }
    QPoint p = mapToGlobal(QPoint(width() - 1, rowTop - kTipRise));
    if (screen) {
        const QRect available = screen->availableGeometry();
        // The tip fits while its 113 pixels end within the screen: with a right edge of 1919, x =
        // 1806 gives 0 and stays, while 1807 gives 1 and flips. After the flip the tip starts 115
        // pixels left of the ladder's left edge, whatever the ladder's width.
        if (p.x() - available.right() + kTipWidth < 1) {
            p.setY(std::max(p.y(), available.top()));
        } else {
            // No room on the right: the tip goes to the ladder's left, and
            // under the row when the row stands at the top of the screen.
            p.rx() -= kTipWidth + 1 + width();
            if (p.y() < available.top()) {
                const int nameHeight = QFontMetrics(QY::CUiResource::instance()->font(
                                                        QStringLiteral("fnt_quote_list_name")))
                                           .height();
                // Adding kTipRise back gives the row's own top on the screen. While that is within
                // the available area, the tip is merely held at the upper edge.
                p.setY(p.y() + kTipRise < available.top() ? p.y() + kTipBelowRow + (height() - 1) + nameHeight
                                                          : available.top());
            }
        }
    }
    QToolTip::showText(p, text);
}

void CQuotesGraphWidget::wheelEvent(QWheelEvent* event)
{
    const STVolumeCell* cell = nullptr;
    if (isCumulative() && getUserConfig()->m_iLadderVolumeMode.load() == 0)
        cell = volumeCellAt(event->position().toPoint(), false);
    // Ignoring the event lets a parent handle the wheel, for example to scroll.
    if (!cell) {
        event->ignore();
        return;
    }
    event->accept();
    const int notches = event->angleDelta().y() / kWheelNotch;
    // The comparison is exact, so Ctrl together with another modifier gives the coarse step.
    const int step = QGuiApplication::keyboardModifiers() == Qt::ControlModifier ? kRatioFineStep : kRatioStep;
    CUserConfig* user = getUserConfig();
    // Adding 0.5 rounds to a whole percent before the step is applied; a plain cast would cut 0.29
    // * 100, which is slightly below 29 in binary, to 28. One notch up from 0.30 gives 40 percent,
    // or 31 with Ctrl.
    const int percent = notches * step + static_cast<int>(user->getCumulativeVolumeRatio() * 100 + 0.5);
    user->setCumulativeVolumeRatio(
        std::min(kMaxCumulativeRatio, std::max(CUserConfig::kMinCumulativeVolumeRatio, percent / 100.0)));
    // The tip is built again so that it shows the ratio just stored.
    showHoverTip(cell->priceTypeCode, cell->rect.top());
}

// The hover highlight is part of the painted picture, so it takes a repaint to remove it once the
// cursor has left.
void CQuotesGraphWidget::leaveEvent(QEvent*)
{
    update();
}

void CQuotesGraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ladder painter keeps references to the widget and to the QPainter, so it is a temporary
    // that ends before either of them.
    CQuotesGraphPainter(*this, painter).paint();
}

void CQuotesGraphWidget::resizeEvent(QResizeEvent* event)
{
    // The size is stored before the base class runs, so code called from there already sees the
    // new values. Qt repaints a resized widget by itself, which is why update() is not called.
    m_iWidth = event->size().width();
    m_iHeight = event->size().height();
    QY::CBaseWidget::resizeEvent(event);
}

} // namespace WN
