#include "HpfDataFieldFormatter.h"
#include "RecordRules.h"

#include "recordtables/HpfDataModel.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "dynamicrecord/FieldDes.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"
#include "utils/TimeText.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace WN {

namespace {

using namespace record_rules;

// The kind whose records never take the account type of rule 14.
constexpr int kNoAccountTypeKind = 16373;

// Operation types of the rules.
constexpr int OpOtcSubscribe = 202;
constexpr int OpOtcRedeem = 203;
constexpr int OpInterbankWithdrawn = 1123;

bool isHongKongConnect(const std::string& market)
{
    return isHGTMarket(market) || isSGTMarket(market);
}

// Neither the no-value marker nor (within 1e-5) zero.
bool isValidAmount(double value)
{
    return !isInvalidDouble(value) && !isZero(value);
}

// The whole part of a double that fits 64 bits (0 for one that does not).
long long wholePart(double value)
{
    long long whole = 0;
    return wn_detail::truncateToInt64(value, whole) ? whole : 0;
}

} // namespace

CHpfDataFieldFormatter::CHpfDataFieldFormatter(const CHpfData& row, const boost::shared_ptr<CHpfDataModel>& model,
                                               const boost::shared_ptr<gqservice::IData>& record,
                                               const gqservice::FieldDes& descriptor, int fieldId, int rowKind,
                                               int column, const STOutput& output)
    : m_row(row)
    , m_pModel(model)
    , m_pRecord(record)
    , m_des(descriptor)
    , m_iField(fieldId)
    , m_iRowKind(rowKind)
    , m_iColumn(column)
    , m_out(output)
    , m_iTradeType(model->tradeType())
    , m_iKind(record->getBaseId())
    , m_bClamp(descriptor.getProperty(PropClamp))
    , m_bVolume(descriptor.getProperty(PropVolume))
    , m_bLots(m_bVolume && !getUserConfig()->m_bVolumeInShares.load())
    , m_iFlags(descriptor.formatFlag())
{
}

void CHpfDataFieldFormatter::run()
{
    if (!prepare())
        return;
    switch (m_des.dataType()) {
    case gqservice::KV_DATA_BOOL:
        formatBool();
        break;
    case gqservice::KV_DATA_INT:
        formatInt();
        break;
    case gqservice::KV_DATA_INT64:
        formatLongLong();
        break;
    case gqservice::KV_DATA_DOUBLE:
        formatDouble();
        break;
    case gqservice::KV_DATA_STRING:
        formatText();
        break;
    case gqservice::KV_DATA_ENUM:
        formatEnum();
        break;
    default:
        break;
    }
}

const std::vector<int>* CHpfDataFieldFormatter::firstPath(int rule) const
{
    gqservice::FieldDes::FuncMap::const_iterator it;
    if (!m_des.findFunc(rule, it) || it->second.empty() || it->second.front().empty())
        return nullptr;
    return &it->second.front();
}

std::string CHpfDataFieldFormatter::market(int fieldId) const
{
    return m_pRecord->getString(fieldId);
}

void CHpfDataFieldFormatter::setDash()
{
    m_out.text = dash();
    m_out.raw = CHpfData::OriginData();
}

bool CHpfDataFieldFormatter::isDoubleColumn() const
{
    return m_pModel->columnType(m_pModel->getColumnIdByFileId(m_iField)) == QVariant::Double;
}

// ---------------------------------------------------------------------------
// Preparation and visibility

bool CHpfDataFieldFormatter::visibleFor(int traderType) const
{
    return gqservice::TypeManager::instance()->getFieldVisibleByType(
        &m_des, static_cast<gqservice::EKvTraderType>(traderType));
}

bool CHpfDataFieldFormatter::prepare()
{
    const std::vector<int>* accountPath = firstPath(RuleAccountType);
    if (m_iKind == gqservice::KindPositionSumStatics && !accountPath) {
        if (const auto sum = boost::dynamic_pointer_cast<gqservice::CPositionSumStatics>(m_pRecord))
            m_iAccountType = sum->accountType();
    }

    const int t = m_iTradeType;
    const bool bRuleLine = isValueIn(t, TtBasket, TtLine10000, TtCreditSet, TtReadonlyPbt, TtQuickTrade, TtPortfolio, kEnd);
    bool bVisible = true;
    if (accountPath) {
        if (bRuleLine) {
            const boost::shared_ptr<gqservice::IData> holder =
                gqservice::TypeManager::instance()->getLastIData(m_pRecord, *accountPath);
            if (holder && accountPath->size() >= 2 && m_pRecord->getKindPair().first != kNoAccountTypeKind)
                m_iAccountType = holder->getInt((*accountPath)[1]);
        }
        bVisible = visibleByAccountType();
    }
    if (const std::vector<int>* marketPath = firstPath(RuleMarket)) {
        if (bRuleLine) {
            const boost::shared_ptr<gqservice::IData> holder =
                gqservice::TypeManager::instance()->getLastIData(m_pRecord, *marketPath);
            bVisible = visibleByMarket(holder ? holder->getString(marketPath->front()) : std::string());
        }
    }
    if (!bVisible) {
        setDash();
        return false;
    }

    // A quick-trading deal is formatted for the line of its account.
    if (t == TtQuickTrade && m_iKind == gqservice::KindDealDetail) {
        const auto deal = boost::dynamic_pointer_cast<gqservice::CDealDetail>(m_pRecord);
        if (const auto account = deal ? deal->account() : boost::shared_ptr<gqservice::CAccountInfo>())
            m_iTradeType = getTraderTypeByBrokerType(account->brokerType());
    }
    return true;
}

bool CHpfDataFieldFormatter::visibleByAccountType() const
{
    // The line whose visibility counts for the account type; 0 when the
    // visibility stays as it is.
    int asked = 0;
    switch (m_iAccountType) {
    case gqservice::KvBrokerFuture:
        asked = TtFuture;
        break;
    case gqservice::KvBrokerStock:
        asked = TtStock;
        break;
    case gqservice::KvBrokerCredit:
        return visibleFor(TtStock) || visibleFor(TtCredit);
    case gqservice::KvBrokerFutureOption:
        asked = TtFutureOption;
        break;
    case gqservice::KvBrokerHGT:
        asked = TtHgt;
        break;
    case gqservice::KvBrokerUsEquitySwap:
        asked = TtOverseaStock;
        break;
    case gqservice::KvBrokerSGT:
        asked = TtSgt;
        break;
    case gqservice::KvBrokerElectronic:
    case gqservice::KvBrokerElectronicOther:
        asked = TtElectronic;
        break;
    case gqservice::KvBrokerGlobal:
    case gqservice::KvBrokerForeignFuture:
        asked = TtGlobal;
        break;
    case gqservice::KvBrokerInterbank:
        asked = TtInterbank;
        break;
    default:
        break;
    }
    if (m_iTradeType == TtCreditSet) {
        switch (m_iAccountType) {
        case gqservice::KvBrokerStockOption:
            asked = TtStockOption;
            break;
        case gqservice::KvBrokerNeeq:
            asked = TtNeeq;
            break;
        case gqservice::KvBrokerGold:
            asked = TtGold;
            break;
        case gqservice::KvBrokerAllBusiness:
            asked = TtReadonlyPbt;
            break;
        default:
            break;
        }
    } else if (m_iAccountType == gqservice::KvBrokerOtc) {
        asked = TtOtc;
    }
    return asked == 0 || visibleFor(asked);
}

bool CHpfDataFieldFormatter::visibleByMarket(const std::string& market) const
{
    // The utility library counts the national equities market among the
    // stock markets; its own line is asked first so that it keeps it.
    if (isNew3BoardMarket(market))
        return visibleFor(TtNeeq);
    if (isStockMarket(market))
        return visibleFor(TtStock) || visibleFor(TtCredit);
    if (isFutureMarket(market))
        return visibleFor(TtFuture) || visibleFor(TtFutureOption);
    if (isHGTMarket(market))
        return visibleFor(TtHgt);
    if (isSGTMarket(market))
        return visibleFor(TtSgt);
    if (isGoldMarket(market))
        return visibleFor(TtGold);
    if (isStockOptionMarket(market))
        return visibleFor(TtStockOption);
    return visibleFor(TtFuture);
}

// ---------------------------------------------------------------------------
// Bool

void CHpfDataFieldFormatter::formatBool()
{
    const bool b = m_pRecord->getBool(m_iField);
    m_out.raw.setBool(b);
    m_out.text = b ? QStringLiteral("是") : QStringLiteral("否");

    const int t = m_iTradeType;
    const int f = m_iField;
    if (isValueIn(t, TtBasket, TtLine10000, TtPortfolio, kEnd) && f == 54709) {
        const std::string m = market(54702);
        if (isStockMarket(m) || isHongKongConnect(m) || isStockOptionMarket(m))
            m_out.text = dash();
    }
    if (t == TtRateSwap) {
        if ((f == 3000732 && m_pRecord->getString(3000733).empty())
            || (f == 3000939 && m_pRecord->getString(3000908).empty()))
            m_out.text.clear();
    }
}

// ---------------------------------------------------------------------------
// Int and 64-bit int

CHpfDataFieldFormatter::STVolume CHpfDataFieldFormatter::volumeOf(long long value, bool bMissing) const
{
    STVolume volume;
    volume.bMissing = bMissing;
    if (bMissing)
        return volume;
    if (m_bLots) {
        const long long unit = m_row.getVolumeUnit();
        volume.bWhole = value % unit == 0;
        volume.dValue = static_cast<double>(value) / static_cast<double>(unit);
    } else {
        volume.dValue = static_cast<double>(value);
    }
    return volume;
}

bool CHpfDataFieldFormatter::formatCoinQuantity(double value)
{
    int factor = 0;
    if (!CHpfData::isDigicoinVolField(m_iField, m_iKind) || !m_row.precFactor(factor))
        return false;
    m_out.text = QY::formatDoubleNumber(value * 0.000001, factor, m_iFlags, false);
    return true;
}

bool CHpfDataFieldFormatter::otcFraction(double& value) const
{
    int source = 0;
    if (m_iKind == gqservice::KindOrderDetail && isOtcMarket(market(54202))) {
        const int op = m_pRecord->getInt(54211);
        if ((op == OpOtcSubscribe && m_pRecord->getInt(54213) == gqservice::KvEntrustSell) || op == OpOtcRedeem)
            source = m_iField == 54216 ? 54240 : m_iField == 54221 ? 54243 : 0;
    } else if (m_iKind == gqservice::KindPositionDetail && isOtcMarket(market(54502))) {
        switch (m_iField) {
        case 54512:
        case 54533:
            source = 54548;
            break;
        case 54531:
            source = 54549;
            break;
        case 54530:
            source = 54550;
            break;
        default:
            break;
        }
    } else if (m_iKind == gqservice::KindPositionStatics && isOtcMarket(market(54702))) {
        switch (m_iField) {
        case 54710:
        case 54731:
            source = 54749;
            break;
        case 54729:
            source = 54750;
            break;
        case 54728:
            source = 54751;
            break;
        default:
            break;
        }
    }
    if (source == 0)
        return false;
    const double amount = m_pRecord->getDouble(source);
    if (!isValidAmount(amount))
        return false;
    value = amount;
    return true;
}

void CHpfDataFieldFormatter::addVolumeUnit()
{
    if (!m_bVolume || !m_row.isStockUnitEmpty(m_iColumn))
        return;
    const QString unit = m_row.getStockUnit();
    m_out.unit = m_bLots && unit == QStringLiteral("股") ? QStringLiteral("手") : unit;
}

void CHpfDataFieldFormatter::formatInt()
{
    if (!formatIntSpecialCase())
        formatIntVolume();
    applyAfterInt();
}

bool CHpfDataFieldFormatter::formatIntSpecialCase()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtBasket && f == 54723) {
        if (isHongKongConnect(market(54702))) {
            setDash();
            return true;
        }
        return false;
    }
    if (t == TtCredit && (f == 1390218 || f == 1390222)) {
        if (m_pRecord->getInt(1390215) == gqservice::KvEntrustBuy
            && switches()->checkModule({"mdl_order", "mdl_order_debt_compact_rectify_content"})) {
            setDash();
            return true;
        }
        return false;
    }
    if (isValueIn(t, TtOtc, TtLine10000, TtPortfolio, kEnd) && f == 3009525) {
        const int kind = m_pRecord->getInt(3009515);
        if (kind != 205 && kind != 206)
            return false;
        int days = m_pRecord->getInt(f);
        if (days == INT_MAX) {
            m_out.text = QY::formatIntNumber(days, 0, 0);
            m_out.raw.setLongLong(LLONG_MAX);
            return true;
        }
        if (m_bClamp && days < 0)
            days = 0;
        if (days <= 0) {
            m_out.text.clear();
            m_out.raw = CHpfData::OriginData();
            return true;
        }
        const int grouping = getUserConfig()->m_bDayCountSegmented.load() ? utils::FormatNumberSegmentedCount : 0;
        m_out.text = QY::formatIntNumber(days, 0, grouping) + QStringLiteral("天");
        if (isDoubleColumn())
            m_out.raw.setDouble(days);
        else
            m_out.raw.setLongLong(days);
        return true;
    }
    if (r == KindOtcRate && f == 3009713) {
        const int value = m_pRecord->getInt(f);
        m_out.text = value == INT_MAX ? QY::formatIntNumber(value, 0, 0)
                                      : QY::formatDoubleNumber(value / 10000.0, 4, 0, false);
        return true;
    }
    if (r == KindBondTrade && f == 1637103) {
        m_out.text = QY::sToQs(gqservice::TypeManager::instance()->getEnumItemName(
            "gqservice::EBondTradeType", m_pRecord->getInt(f), gqservice::KvTraderStock));
        return true;
    }
    if (r == KindTimeOfDay && f == 1677205) {
        const int value = m_pRecord->getInt(f);
        m_out.text = value == INT_MAX ? QY::formatIntNumber(value, 0, 0) : QY::sToQs(utils::getStrTimeByTime(value));
        return true;
    }
    return false;
}

void CHpfDataFieldFormatter::formatIntVolume()
{
    const int value = m_pRecord->getInt(m_iField);
    STVolume volume = volumeOf(value, value == INT_MAX);
    if (otcFraction(volume.dValue)) {
        volume.bMissing = false;
        volume.bFractional = true;
    }
    if (volume.bMissing) {
        m_out.text = QY::formatIntNumber(value, 0, 0);
        if (isDoubleColumn())
            m_out.raw.setDouble(DBL_MAX);
        else
            m_out.raw.setLongLong(LLONG_MAX);
        return;
    }

    const double d = volume.dValue;
    long long whole = wholePart(d);
    if (m_bClamp && whole < 0)
        whole = 0;
    if (!formatCoinQuantity(d)) {
        if ((m_bLots && !volume.bWhole) || volume.bFractional)
            m_out.text = QY::formatDoubleNumber(std::max(d, 0.0), 2, m_iFlags, false);
        else
            m_out.text = QY::formatIntNumber(static_cast<int>(whole), 0, 0);
    }
    if (isDoubleColumn())
        m_out.raw.setDouble(m_bClamp ? static_cast<double>(whole) : d);
    else
        m_out.raw.setLongLong(whole);
    addVolumeUnit();
}

void CHpfDataFieldFormatter::applyAfterInt()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    const int r = m_iKind;
    if (t == TtOtc && r == KindOtcFund && f == 3009525) {
        const int state = m_pRecord->getInt(3009509);
        if (state >= 0 && state <= 5)
            m_out.text = dash();
    }
    if (r == KindAgreedRepurchase && f == 80620) {
        const int value = m_pRecord->getInt(f);
        const std::string expiry = getThridExpireContinueText(value);
        if (!expiry.empty())
            m_out.text = QStringLiteral("协议回购") + QY::sToQs(expiry);
    }
    if (isValueIn(t, TtInterbank, TtLine10000, TtCreditSet, TtPortfolio, kEnd)) {
        if ((r == KindInterbankQuote && (f == 2291625 || f == 2291631)
             && m_pRecord->getInt(2291608) == OpInterbankWithdrawn)
            || (r == KindInterbankDeal && f == 2290514 && m_pRecord->getInt(2290522) == OpInterbankWithdrawn))
            setDash();
    }
    if ((t == TtFicc || t == TtLine10000) && r == KindMatchedTrade && (f == 1690207 || f == 1690227 || f == 1690236)) {
        const int value = m_pRecord->getInt(f);
        if (value == INT_MAX) {
            m_out.text = QY::formatIntNumber(value, 0, 0);
        } else {
            char time[40];
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", value / 10000, value / 100 % 100, value % 100);
            m_out.text = QString::fromLatin1(time);
        }
    }
}

void CHpfDataFieldFormatter::formatLongLong()
{
    const int t = m_iTradeType;
    const int f = m_iField;
    if (t == TtBasket && (f == 54744 || f == 54730) && isHongKongConnect(market(54702))) {
        setDash();
        return;
    }
    const long long value = m_pRecord->getLong(f);
    STVolume volume = volumeOf(value, value == LLONG_MAX);
    if (otcFraction(volume.dValue)) {
        volume.bMissing = false;
        volume.bFractional = true;
    }
    const bool bDoubleColumn = isDoubleColumn();
    if (volume.bMissing) {
        m_out.text = QY::formatLonglongNumber(value, 0, 0);
        if (bDoubleColumn)
            m_out.raw.setDouble(DBL_MAX);
        else
            m_out.raw.setLongLong(LLONG_MAX);
        return;
    }

    const double d = volume.dValue;
    // A position may show short (negative) where the model allows it.
    const bool bClamp = f == 54710 ? m_bClamp && !m_pModel->getDisplayAllowMinus() : m_bClamp;
    if (!formatCoinQuantity(d)) {
        if ((m_bLots && !volume.bWhole) || volume.bFractional) {
            m_out.text = QY::formatDoubleNumber(bClamp ? std::max(d, 0.0) : d, 2, m_iFlags, false);
        } else {
            long long whole = wholePart(d);
            if (bClamp && whole < 0)
                whole = 0;
            m_out.text = QY::formatLonglongNumber(whole, 0, 0);
        }
    }
    if (bDoubleColumn)
        m_out.raw.setDouble(d);
    else
        m_out.raw.setLongLong(value);
    addVolumeUnit();
}

// ---------------------------------------------------------------------------
// Double: the plain number in the field's decimals and format; the business
// cases of doubles come with their own rules.

void CHpfDataFieldFormatter::formatDouble()
{
    double value = m_pRecord->getDouble(m_iField);
    if (m_bClamp && value < 0)
        value = 0;
    m_out.raw.setDouble(value);
    const int precision = m_des.precision();
    if (m_des.getProperty(PropSpaced))
        m_out.text = QY::formatDoubleNumberSpace(value, precision,
                                                 m_iFlags | getUserConfig()->getSegmentedFormatFlag(), false);
    else
        m_out.text = QY::formatDoubleNumber(value, precision, m_iFlags, false);
    addVolumeUnit();
}

} // namespace WN
