/*
 * Turns order legs into table rows and estimates the money each one moves. The widget's
 * loadParams() walks the data sources, makes a row per leg and adds it to the model, which the
 * table displays. A row's load() copies the leg and works out its over-price, day-limit clamp and
 * contract multiplier once; the getters afterwards only read the stored results. DBL_MAX marks a
 * missing number throughout. A process-wide counter gives each source its own group number, which
 * starts the row key and keeps rows of different sources and loads apart.
 */
#include "orderentry/GeneralConfirmWidget.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/StandardHpfTable.h"
#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "env/Config.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/DataHelper.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderHelpers.h"
#include "traderstruct/Product.h"
#include "traderstruct/RepurchaseAgreementParam.h"
#include "traderstruct/TraderRecords.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <boost/make_shared.hpp>

#include <fmt/format.h>

#include <climits>
#include <cmath>

namespace WN {

namespace {

// One counter for every box of the process: each data source a load meets
// takes the next number.
int s_iGroupCounter = 0;

constexpr double kEpsilon = 1e-5;
// Coin volumes and amounts are counted in millionths.
constexpr double kCoinUnit = 0.000001;
// The unit of a tick over-price on a market that counts in cents.
constexpr double kCentUnit = 0.01;
// A government-loan repurchase is valued at 100 a unit.
constexpr long long kGovernmentLoanUnitValue = 100;
// The edition for the one firm shows at most this many decimals.
constexpr int kVeskMaxPrecision = 8;
// The price type of a limit order.
constexpr int kPriceTypeLimit = 11;

CExchangeClient* exchangeClient()
{
    return utils::CManualSingletonT<CExchangeClient>::instance();
}

CQuoteClient* quoteClient()
{
    return utils::CManualSingletonT<CQuoteClient>::instance();
}

bool isHongKongConnect(const std::string& market)
{
    return isHGTMarket(market) || isSGTMarket(market);
}

// The Hong Kong tick depends on the price level, so it is looked up in the instrument's tick table
// for this price instead of read from detail.priceTick.
double hongKongTick(const gqservice::CInstrumentDetail& detail, double price)
{
    return gqservice::TraderCenter::instance()->getDataCenter()->getTickByPrice(detail.priceTickTableId, price);
}

// A whole number of ticks in value: up (bCeil) or to the nearest. A
// quotient within 1e-5 of a whole number is that number, so that 7 ticks of
// 0.01 (0.07 / 0.01 = 7.000000000000001) stay 7.
double wholeTicks(double value, double tick, bool bCeil)
{
    double quotient = value / tick;
    const double nearest = std::round(quotient);
    if (std::fabs(quotient - nearest) <= kEpsilon)
        quotient = nearest;
    // For a value of 0.014 and a tick of 0.01 the quotient is 1.4: rounding up gives 2 ticks,
    // rounding to the nearest gives 1.
    return bCeil ? std::ceil(quotient) : std::round(quotient);
}

// The over-price of a leg in price units, before rounding.
double rawOverPrice(const gqservice::CCodeOrderParam& leg, const gqservice::CInstrumentDetail& detail,
                    const QString& key)
{
    // DBL_MAX means that no over-price was set, and counts as none.
    double over = leg.overPrice == DBL_MAX ? 0.0 : leg.overPrice;
    if (!leg.overPriceParam)
        return over;
    const gqservice::COverPriceParam& param = *leg.overPriceParam;
    const double value = param.value == DBL_MAX ? 0.0 : param.value;
    // Once the leg has parameters their kind decides; the leg's plain over-price is then used only
    // for a kind not listed here.
    switch (param.kind) {
    case gqservice::OverPriceSpreadRatio:
        return gqservice::COrderParamHelper::getSpreadPrice(quoteClient()->getStockPrice(key, false)) * param.ratio;
    case gqservice::OverPricePriceRatio:
        return leg.price * param.ratio;
    case gqservice::OverPriceUnits:
        return value;
    case gqservice::OverPriceTicks: {
        // The size of one tick depends on the market. An over-price of 3 ticks is 0.03 where cents
        // count, but 0.6 for a future whose tick is 0.2.
        double unit = kCentUnit;
        if (gqservice::isFutureCode(detail) || isForeignFuture(detail.market) || isIBStockMarket(detail.market))
            unit = detail.priceTick;
        else if (isHongKongConnect(detail.market))
            unit = hongKongTick(detail, leg.price);
        return value * unit;
    }
    default:
        return over;
    }
}

// The over-price on the instrument's grid: up to its tick, or to the
// nearest Hong Kong tick at the price. No grid (a tick of 1e-5 or less)
// leaves it as it is.
double roundedOverPrice(double over, const gqservice::CInstrumentDetail& detail, double price)
{
    // Practically no over-price: there is nothing to round, and the tick lookup is spared.
    if (std::fabs(over) <= kEpsilon)
        return over;
    if (!isHongKongConnect(detail.market)) {
        if (detail.priceTick <= kEpsilon)
            return over;
        // Rounding up keeps a positive over-price from shrinking: 0.014 on a tick of 0.01 becomes
        // 0.02, while an exact 0.02 stays as it is.
        return wholeTicks(over, detail.priceTick, true) * detail.priceTick;
    }
    const double tick = hongKongTick(detail, price);
    // Hong Kong rounds to the nearest tick instead: 0.014 on a tick of 0.01 becomes 0.01.
    return tick > kEpsilon ? wholeTicks(over, tick, false) * tick : over;
}

// Operations valued at their own price whatever the day's limits.
bool isUnlimitedOperation(int operationType)
{
    switch (operationType) {
    case 38:
    case 39:
    case 63:
    case 64:
        return true;
    default:
        return false;
    }
}

bool isLimitClamped(const gqservice::CCodeOrderParam& leg)
{
    // Decides whether the estimate is held within the day's price limits. Ordinary and algorithm
    // orders are, unless they are limit orders, carry a market price type or belong to the
    // unlimited operations; those keep their own price plus or minus the over-price.
    return (leg.orderType == gqservice::KvOrderOrdinary || leg.orderType == gqservice::KvOrderAlgorithm)
           && leg.priceType != kPriceTypeLimit && !gqservice::isMarketPrice(leg.priceType)
           && !isUnlimitedOperation(leg.operationType);
}

// What the contract multiplier makes of a volume times a price. An overseas
// future's negative multiplier -m stands for m hundredths; Hong Kong connect
// stocks count one.
double contractMultiple(const gqservice::CInstrumentDetail& detail)
{
    if (isForeignFuture(detail.market)) {
        double multiple = detail.volumeMultiple;
        if (multiple < 0)
            multiple = -multiple * 0.01;
        // The sign is resolved first, so a multiplier of -50 enters this product as 0.5.
        return multiple * gqservice::COutterFutureHelper::getMultiple(detail, false);
    }
    if (!isHongKongConnect(detail.market))
        return detail.volumeMultiple;
    return 1.0;
}

QString formatted(double value, int decimals)
{
    return QY::formatDoubleNumber(value, decimals, 0, false, QY::defaultInvalidText());
}

} // namespace

// CGeneralConfirmTableData

CGeneralConfirmTableData::CGeneralConfirmTableData() = default;

CGeneralConfirmTableData::~CGeneralConfirmTableData() = default;

void CGeneralConfirmTableData::load(int group, const QString& sourceName, const gqservice::CCodeOrderParam& leg)
{
    // The leg has to be stored before calcEstimatedAmount() runs, since that reads m_order and not
    // the argument.
    m_iGroup = group;
    m_strSourceName = sourceName;
    m_order = leg;
    calcEstimatedAmount();
    if (leg.account) {
        m_bDigicoin = leg.account->brokerType() == gqservice::KvBrokerDigicoin;
        // Only coin rows look up quantity decimals; other rows keep 0, which fits their
        // whole-number volumes.
        if (m_bDigicoin)
            m_iCoinQuantityPrec = getDigicoinQuantityPrec(leg.stockInfo.market, leg.stockInfo.stockCode);
    }
    if (const auto product = getUserConfig()->getAccountProduct(leg.account))
        m_strProductName = product->getName();
}

void CGeneralConfirmTableData::calcEstimatedAmount()
{
    const gqservice::CStockInfo& stock = m_order.stockInfo;
    const QString key = QY::sToQs(utils::kvStockKey(stock.market, stock.stockCode));
    const auto pDetail = exchangeClient()->getInstrument(key);
    // Without instrument data there is no tick and no multiplier: a new row keeps its defaults, 2
    // decimals and an amount of DBL_MAX.
    if (!pDetail)
        return;
    const gqservice::CInstrumentDetail& detail = *pDetail;
    const bool bVesk = getConfig()->isVeskClient();
    m_iPrecision = decimalPlaces(detail.priceTick);
    if (bVesk)
        m_iPrecision = std::min(m_iPrecision, kVeskMaxPrecision);

    const double over = roundedOverPrice(rawOverPrice(m_order, detail, key), detail, m_order.price);
    // The over-price makes the estimate worse for the trader on either side: at a price of 10 and
    // an over-price of 0.02, a buy or long counts 10.02 and the rest 9.98.
    const bool bUp = isLong(m_order.operationType) || m_order.operationType == gqservice::KvOpBuy;
    double adjusted = bUp ? m_order.price + over : m_order.price - over;

    const double volume = static_cast<double>(m_order.volume);
    switch (m_order.operationType) {
    case gqservice::KvOpSubscribeByAmount:
        // The volume of this operation is already an amount of money, so neither price nor
        // multiplier applies.
        m_dEstimatedAmount = volume;
        return;
    case gqservice::KvOpEtfCreation:
    case gqservice::KvOpEtfRedemption:
        // No single price times volume describes these, so the row shows no estimate.
        m_dEstimatedAmount = DBL_MAX;
        return;
    default:
        break;
    }
    if (isAgreementRepurchase(m_order.operationType)) {
        // The amount was agreed in the contract terms, which travel in the leg's extra parameters;
        // price and volume play no part.
        gqservice::CRepurchaseAgreementParam terms;
        terms.bsonValueFromObj(m_order.extraParams, true, nullptr);
        m_dEstimatedAmount = terms.repurchaseAmount;
        return;
    }
    const double multiple = contractMultiple(detail);
    // Clamping follows the over-price, because that is what can push the price over a limit: 11.05
    // against an upper limit of 11.00 counts as 11.00. A limit of DBL_MAX is treated as absent, a
    // price within 1e-5 of the limit stays, and without a snapshot nothing is clamped.
    if (isLimitClamped(m_order)) {
        if (const auto snapshot = quoteClient()->getStockPrice(key, false)) {
            if (snapshot->upLimitPrice != DBL_MAX && adjusted - snapshot->upLimitPrice > kEpsilon)
                adjusted = snapshot->upLimitPrice;
            if (snapshot->downLimitPrice != DBL_MAX && adjusted - snapshot->downLimitPrice < -kEpsilon)
                adjusted = snapshot->downLimitPrice;
        }
    }
    if (bVesk)
        gqservice::COutterFutureHelper::calcPrice(detail, adjusted);
    // For example, 2 lots at 10.02 with a multiplier of 300 come to 6012. For coin rows the volume
    // is in millionths, so this amount is too, and it is scaled only for display.
    m_dEstimatedAmount = volume * adjusted * multiple;
    // Replaces the product above, since the order price does not count here: a volume of 5 with a
    // multiplier of 10 gives 5 * 100 * 10 = 5000.
    if (isGovernmentLoanRepurchase(detail.market, detail.stockCode))
        m_dEstimatedAmount = volume * kGovernmentLoanUnitValue * multiple;
}

// The plain texts of a row. Number and enum columns yield an empty string here;
// getDisplayQString() formats those and falls back to this method for the rest.
QString CGeneralConfirmTableData::getQString(int column)
{
    switch (column) {
    case ConfirmColumnSource:
        return m_strSourceName;
    case ConfirmColumnAccount:
        return QY::sToQs(gqservice::accountDisplayID(m_order.account));
    case ConfirmColumnAccountName:
        return m_order.account ? QY::sToQs(m_order.account->accountName()) : QString();
    case ConfirmColumnProduct:
        return m_strProductName;
    case ConfirmColumnCode:
        return QY::sToQs(m_order.stockInfo.stockCode);
    case ConfirmColumnName:
        return QY::sToQs(m_order.stockInfo.instrumentName);
    default:
        return QString();
    }
}

QString CGeneralConfirmTableData::getDisplayQString(int column)
{
    switch (column) {
    case ConfirmColumnSource:
        return m_strSourceName;
    case ConfirmColumnOrderType:
        return QY::sToQs(gqservice::CEnumsDataHelper::orderTypeToString(m_order.orderType));
    case ConfirmColumnOperation:
        return QY::sToQs(gqservice::operationValueToString(m_order.operationType));
    case ConfirmColumnVolume:
        if (m_bDigicoin)
            return formatted(static_cast<double>(m_order.volume) * kCoinUnit, m_iCoinQuantityPrec);
        return formatted(static_cast<double>(m_order.volume), 0);
    case ConfirmColumnPrice:
        return formatted(m_order.price, m_iPrecision);
    case ConfirmColumnAmount:
        // Only a real amount is scaled: DBL_MAX times a millionth would no longer equal the marker
        // and would pass for a number. A stored 30000000 shows as 30.
        if (m_bDigicoin && m_dEstimatedAmount != DBL_MAX)
            return formatted(m_dEstimatedAmount * kCoinUnit, m_iPrecision);
        return formatted(m_dEstimatedAmount, m_iPrecision);
    default:
        return getQString(column);
    }
}

int CGeneralConfirmTableData::getInt(int column)
{
    switch (column) {
    case ConfirmColumnOrderType:
        return m_order.orderType;
    case ConfirmColumnOperation:
        return m_order.operationType;
    case ConfirmColumnVolume:
        return static_cast<int>(m_order.volume);
    default:
        // INT_MAX says that the column has no integer value, as DBL_MAX and LLONG_MAX do in the
        // two getters below.
        return INT_MAX;
    }
}

double CGeneralConfirmTableData::getDouble(int column)
{
    switch (column) {
    case ConfirmColumnPrice:
        return m_order.price;
    case ConfirmColumnAmount:
        return m_dEstimatedAmount;
    default:
        return DBL_MAX;
    }
}

long long CGeneralConfirmTableData::getLongLong(int column)
{
    return column == ConfirmColumnVolume ? m_order.volume : LLONG_MAX;
}

const QColor* CGeneralConfirmTableData::getColor(int column)
{
    const QY::CUiResource* store = QY::CUiResource::instance();
    // Only the operation is coloured by direction, buys in the rise colour and everything else in
    // the fall colour.
    if (column != ConfirmColumnOperation)
        return store->getColor(QStringLiteral("clr_text_default"));
    return store->getColor(gqservice::DataHelper::isBuy(m_order.operationType) ? QStringLiteral("clr_global_rise")
                                                                                : QStringLiteral("clr_global_fall"));
}

std::string CGeneralConfirmTableData::key()
{
    // The group is padded to eight places so that keys sort as text in the order of their numbers:
    // with blanks in front, 9 comes before 10. Price and volume are not part of the key, so two
    // legs of one source that differ only in those share a row.
    return fmt::format("{:>8}_{}_{}_{}_{}", m_iGroup, gqservice::accountDisplayID(m_order.account),
                       m_order.stockInfo.market, m_order.stockInfo.stockCode, m_order.operationType);
}

bool CGeneralConfirmTableData::isPrecFactorAtttibute()
{
    return m_bDigicoin;
}

int CGeneralConfirmTableData::getPrecFactor()
{
    return m_iCoinQuantityPrec;
}

bool CGeneralConfirmTableData::isPrecFactorColumn(int column)
{
    // The price is missing on purpose: it is stored in its real unit and must not be scaled.
    return column == ConfirmColumnVolume || column == ConfirmColumnAmount;
}

// CGeneralConfirmModel

CGeneralConfirmModel::CGeneralConfirmModel()
    : QY::IBaseHpfTableModel(true)
{
    // Only these two columns get a total, as a sum of prices would mean nothing.
    for (int column : {ConfirmColumnVolume, ConfirmColumnAmount})
        setColumnStatEnable(column, true, QY::HpfStatSum, -1, QY::HpfStatPredicate());
}

CGeneralConfirmModel::~CGeneralConfirmModel() = default;

int CGeneralConfirmModel::columnCount()
{
    return ConfirmColumnCount;
}

QString CGeneralConfirmModel::columnHeader(int column)
{
    switch (column) {
    case ConfirmColumnSource:
        return QStringLiteral("数据来源");
    case ConfirmColumnAccount:
        return QStringLiteral("账号");
    case ConfirmColumnAccountName:
        return QStringLiteral("账号名称");
    case ConfirmColumnProduct:
        return QStringLiteral("产品");
    case ConfirmColumnOrderType:
        return QStringLiteral("下单类型");
    case ConfirmColumnOperation:
        return QStringLiteral("操作类型");
    case ConfirmColumnCode:
        return QStringLiteral("合约代码");
    case ConfirmColumnName:
        return QStringLiteral("合约名称");
    case ConfirmColumnVolume:
        return QStringLiteral("分配量");
    case ConfirmColumnPrice:
        return getConfig()->isVeskClient() ? QStringLiteral("委托价") : QStringLiteral("基准价");
    case ConfirmColumnAmount:
        return QStringLiteral("预估金额");
    default:
        return QString();
    }
}

QVariant::Type CGeneralConfirmModel::columnType(int column)
{
    // These types have to match the getters of the row: getInt() serves the two enum columns,
    // getLongLong() the volume and getDouble() price and amount.
    switch (column) {
    case ConfirmColumnOrderType:
    case ConfirmColumnOperation:
        return QVariant::Int;
    case ConfirmColumnVolume:
        return QVariant::LongLong;
    case ConfirmColumnPrice:
    case ConfirmColumnAmount:
        return QVariant::Double;
    default:
        return QVariant::String;
    }
}

QString CGeneralConfirmModel::getStatDispalyQString(int column)
{
    const double value = getStatColumnDouble(column);
    // No total is available, so the cell stays empty instead of showing a huge number.
    if (value == DBL_MAX)
        return QString();
    if (column != ConfirmColumnVolume)
        return QString::number(value, 'f', 3);
    // Coin volumes were added as units: their decimals show.
    const int decimals = isOpenPrecFactorAttibute(column) ? getStatColumnPrecFactor(column) : 0;
    // A coin total of 2.5 with 4 quantity decimals reads 2.5000; a total of whole lots has no
    // decimals.
    return QString::number(value, 'f', decimals);
}

bool CGeneralConfirmModel::columnFlashChange(int)
{
    return false;
}

const QColor* CGeneralConfirmModel::getBackgroundColor(int row)
{
    return QY::CUiResource::instance()->getColor(row % 2 != 0 ? QStringLiteral("clr_table_background2")
                                                              : QStringLiteral("clr_table_background"));
}

CFlags<utils::EFormatNumberFlag> CGeneralConfirmModel::columnFlag(int)
{
    return CFlags<utils::EFormatNumberFlag>();
}

// CGeneralConfirmWidget

CGeneralConfirmWidget::CGeneralConfirmWidget(QWidget* parent)
    : QY::CWidgetList(Qt::Vertical, parent)
{
    setSpacing(0);
    setMargin(0, 0, 0, 0);
    m_pTable = new QY::CStandardHpfTable(0, this, QY::MenuAll);
    m_pModel = new CGeneralConfirmModel;
    m_pTable->setDataModel(m_pModel);
    addStretchWidget(m_pTable, 1, QY::AnchorFill, false);
    for (int column : {ConfirmColumnVolume, ConfirmColumnPrice, ConfirmColumnAmount})
        m_pTable->setColumnBoldFont(column, true);
}

// Deleting the table by hand is sound although it is a child of this widget: a QObject leaves its
// parent when it dies, so it is not deleted twice.
CGeneralConfirmWidget::~CGeneralConfirmWidget()
{
    // The table reads the model to its end: it goes first.
    delete m_pTable;
    delete m_pModel;
}

void CGeneralConfirmWidget::loadParams(const Params& params, const QMap<int, QString>& headers)
{
    setHeaderOverrides(headers);
    // Rows are added to what the model already holds, so the caller has to clear() between loads.
    // The map hands out the sources sorted by name, and the group numbers follow that order.
    for (const auto& entry : params) {
        const QString source = QY::sToQs(entry.first);
        for (const gqservice::CCodeOrderParam& leg : entry.second) {
            auto row = boost::make_shared<CGeneralConfirmTableData>();
            row->load(s_iGroupCounter, source, leg);
            if (m_pModel->containData(row->key()))
                m_pModel->updateData(row);
            else
                m_pModel->addData(row);
        }
        // Counted up after all legs of the source, so that they share one group and a repeated leg
        // meets its earlier row. Starting at 5, two sources take 5 and 6 and leave 7 to the next
        // load. A source without legs uses up a number too.
        ++s_iGroupCounter;
    }
    // The rows went into the model alone; the table takes them over here, before the column widths
    // are measured.
    m_pTable->updateTable();
    // The columns fit the legs' texts, so that the amounts show without scrolling.
    m_pTable->adjustColumnWidth();
}

void CGeneralConfirmWidget::clear()
{
    // Empties the model and then the table that shows it. The group counter runs on, so later rows
    // cannot repeat the keys of removed ones, and changed headers stay.
    m_pModel->clear();
    m_pTable->clear();
}

void CGeneralConfirmWidget::setHeaderOverrides(const QMap<int, QString>& headers)
{
    // Only the columns in the map change, and nothing restores a header later: an empty map leaves
    // earlier overrides in place.
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it)
        m_pTable->setColumnHeader(it.key(), it.value());
}

int CGeneralConfirmWidget::nextGroup()
{
    return s_iGroupCounter;
}

} // namespace WN
