#include "marketviews/QuotesGraphWidget.h"

#include "foundation/SharedHelpers.h"
#include "marketviews/QuoteValues.h"
#include "marketviews/QuotesGraphPainter.h"
#include "marketviews/QuotesGraphTexts.h"

#include "commonhelper/NumberFormat.h"
#include "env/Config.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderHelpers.h"
#include "traderservice/TraderTypes.h"
#include "user/UserConfig.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QPainter>
#include <QResizeEvent>

#include <cfloat>
#include <climits>
#include <cmath>

namespace WN {

namespace {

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

bool isCallAuction(double tradingStatus)
{
    // The status is an int code held in a double; anything else is no status.
    if (!(tradingStatus > INT_MIN && tradingStatus < INT_MAX))
        return false;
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
        parameter.market = m_pInstrument->market;
        parameter.stockCode = m_pInstrument->stockCode;
        parameter.operationType = m_iOperationType;
        parameter.price = DBL_MAX;
        parameter.instrument = m_pInstrument;
        parameter.flag = '1';
        m_dLadderTick = gqservice::getValueTickByOpt(parameter);
        m_strInstrumentKey = m_pInstrument->market + gqservice::KEY_SPLITTER + m_pInstrument->stockCode;
    }

    m_bOuterUSStock = false;
    m_bOuterHKStock = false;
    // Only an instrument has a market to test and a tick of its own.
    if (m_pInstrument && m_iTradeType == gqservice::KvTraderGlobal && !getConfig()->isVeskClient()) {
        if (WN::isOuterUSStock(m_pInstrument, std::string()))
            m_bOuterUSStock = true;
        else if (WN::isOutterHkStock(m_pInstrument, std::string()))
            m_bOuterHKStock = true;
        else if (m_eWidgetId != kServiceTickWidgetId)
            m_dLadderTick = m_pInstrument->priceTick;
    }

    m_bCurrencyMatchesUnit = false;
    m_strQuoteUnit.clear();
    m_iCoinDecimals = 0;
    m_dCoinUnit = 0.0;
    if (isDigicoinStock(m_pInstrument)) {
        m_iCoinDecimals = m_pInstrument->coinQuantityDecimals;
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
    m_dLastPrice = snapshot->lastPrice;
    m_dPriceChange = snapshot->priceChange;
    m_dReferencePrice = snapshot->referencePrice;
    m_dUpLimitPrice = snapshot->upLimitPrice;
    m_dDownLimitPrice = snapshot->downLimitPrice;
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
    setAttribute(Qt::WA_OpaquePaintEvent, layout() != LayoutNone);
    update();
}

bool CQuotesGraphWidget::isHkConnect() const
{
    if (m_iTradeType == gqservice::KvTraderHGT || m_iTradeType == gqservice::KvTraderSGT)
        return true;
    return m_pInstrument && (isHGTMarket(m_pInstrument->market) || isSGTMarket(m_pInstrument->market));
}

bool CQuotesGraphWidget::isFutures() const
{
    return m_iTradeType == gqservice::KvTraderFuture || (m_pInstrument && isFutureMarket(m_pInstrument->market));
}

int CQuotesGraphWidget::volumeDivisor() const
{
    return isHkConnect() && getUserConfig()->m_bHkConnectVolumeInLots.load() ? kHkConnectLot : 1;
}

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
    if (m_lstBidRows.size() < kStandardLevels || m_lstAskRows.size() < kStandardLevels)
        return;
    copyLevels(1, kStandardLevels);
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
    if (isZero(m_dLastPrice) || isInvalidDouble(m_dLastPrice) || isInvalidDouble(m_dLadderTick))
        return;
    const int d = volumeDivisor();
    const double nearness = m_dLadderTick * kAtLimitTicks;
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

void CQuotesGraphWidget::mousePressEvent(QMouseEvent*) {}

void CQuotesGraphWidget::leaveEvent(QEvent*)
{
    update();
}

void CQuotesGraphWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CQuotesGraphPainter(*this, painter).paint();
}

void CQuotesGraphWidget::resizeEvent(QResizeEvent* event)
{
    m_iWidth = event->size().width();
    m_iHeight = event->size().height();
    QY::CBaseWidget::resizeEvent(event);
}

} // namespace WN
