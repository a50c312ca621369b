/*
 * Gives typed access to dynamic records whose values are stored under numeric field ids. The
 * constructors hand the base class their record kind, and the instrument and trade records also
 * hand it a table of field ids, so one set of base accessors serves kinds that number their fields
 * differently. createTraderData turns a kind number into the matching class, which is what lets a
 * later dynamic cast from IData succeed. Nested records such as the account are cast the same way
 * and come back empty when the cast fails.
 */
#include "traderstruct/TraderRecords.h"

#include "utils/Markets.h"

#include <boost/make_shared.hpp>

#include <climits>

namespace gqservice {

namespace {
// An unset int field reads as INT_MAX; this maps it to -1 for codes and flags, where -1 is not a
// real value. A stored 48 stays 48, while INT_MAX becomes -1. Volumes bypass it, so their callers
// test for INT_MAX instead.
int orUnset(int value)
{
    return value == INT_MAX ? -1 : value;
}
} // namespace

CAccountInfo::CAccountInfo()
    : CDynamicData(KindAccountInfo)
{
}

int CAccountInfo::brokerType() const
{
    return orUnset(getInt(FieldBrokerType));
}

std::string CAccountInfo::accountName() const
{
    return getString(FieldAccountName);
}

std::string CAccountInfo::accountNumber() const
{
    return getString(FieldAccountNumber);
}

std::string CAccountInfo::shortName() const
{
    return getString(FieldShortName);
}

// The table is copied into the object, so the accessors below work on whatever ids the derived
// constructor passed.
CInstrumentRecord::CInstrumentRecord(int kind, const STFields& fields)
    : CDynamicData(kind)
    , m_stFields(fields)
{
}

boost::shared_ptr<CAccountInfo> CInstrumentRecord::account() const
{
    // The cast gives an empty pointer when the field holds no record or one of another class, so
    // callers must test the result.
    return boost::dynamic_pointer_cast<CAccountInfo>(getIData(m_stFields.m_iAccount));
}

std::string CInstrumentRecord::market() const
{
    return getString(m_stFields.m_iMarket);
}

std::string CInstrumentRecord::stockCode() const
{
    return getString(m_stFields.m_iCode);
}

std::string CInstrumentRecord::instrumentName() const
{
    return getString(m_stFields.m_iName);
}

std::string CInstrumentRecord::instrumentCode() const
{
    const std::string code = stockCode();
    const std::string marketCode = market();
    // The joined key is built only when there is a market: "SO" and "10000001" give "SO10000001",
    // while an empty market gives "10000001".
    return marketCode.empty() ? code : utils::kvStockKey(marketCode, code);
}

int CInstrumentRecord::direction() const
{
    // The sign test comes first so that the -1 marking a kind without a direction is never looked
    // up as a field id.
    return m_stFields.m_iDirection < 0 ? -1 : orUnset(getInt(m_stFields.m_iDirection));
}

COrderInfo::COrderInfo()
    : CDynamicData(KindOrderInfo)
{
}

std::string COrderInfo::market() const
{
    return getString(FieldMarket);
}

std::string COrderInfo::stockCode() const
{
    return getString(FieldCode);
}

int COrderInfo::operationType() const
{
    return orUnset(getInt(FieldOperationType));
}

int COrderInfo::priceType() const
{
    return orUnset(getInt(FieldPriceType));
}

CTradeRecord::CTradeRecord(int kind, const STFields& fields, const STTradeFields& tradeFields)
    : CInstrumentRecord(kind, fields)
    , m_stTradeFields(tradeFields)
{
}

int CTradeRecord::operationType() const
{
    // Read from the record's own field, not from the nested order information, so it works for a
    // record that has none.
    return orUnset(getInt(m_stTradeFields.m_iOperationType));
}

boost::shared_ptr<COrderInfo> CTradeRecord::orderInfo() const
{
    return boost::dynamic_pointer_cast<COrderInfo>(getIData(m_stTradeFields.m_iOrderInfo));
}

std::string CTradeRecord::date() const
{
    return getString(m_stTradeFields.m_iDate);
}

std::string CTradeRecord::time() const
{
    return getString(m_stTradeFields.m_iTime);
}

// Both tables are filled by position: account, market, name, code, direction, then operation type,
// order information, date, time. All entries are plain ints, so a swapped pair would still compile
// and make the accessors read the wrong field. Name comes before code here.
COrderDetail::COrderDetail()
    : CTradeRecord(KindOrderDetail, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection},
                   {FieldOperationType, FieldOrderInfo, FieldOrderDate, FieldOrderTime})
{
}

// date() and time() of a deal give the deal's own fields; the order behind it is reached through
// orderInfo().
CDealDetail::CDealDetail()
    : CTradeRecord(KindDealDetail, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection},
                   {FieldOperationType, FieldOrderInfo, FieldDealDate, FieldDealTime})
{
}

// The closing -1 says this kind has no direction field, so direction() answers -1.
CPositionDetail::CPositionDetail()
    : CInstrumentRecord(KindPositionDetail, {FieldAccount, FieldMarket, FieldName, FieldCode, -1})
{
}

CDealStatics::CDealStatics()
    : CInstrumentRecord(KindDealStatics, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection})
{
}

int CDealStatics::offsetFlag() const
{
    return orUnset(getInt(FieldOffsetFlag));
}

int CDealStatics::volume() const
{
    // Passed on unmapped: an unset volume stays INT_MAX and must be tested for before it is added
    // to a total.
    return getInt(FieldVolume);
}

// The side is kept out of the table, so it is read through positionDirection() and not
// direction().
CPositionStatics::CPositionStatics()
    : CInstrumentRecord(KindPositionStatics, {FieldAccount, FieldMarket, FieldName, FieldCode, -1})
{
}

double CPositionStatics::exchangeRate() const
{
    return getDouble(FieldExchangeRate);
}

int CPositionStatics::positionDirection() const
{
    return orUnset(getInt(FieldPositionDirection));
}

long long CPositionStatics::volume() const
{
    // Held as a 64-bit value, so the unset mark is LLONG_MAX here, unlike the int volumes of the
    // other records.
    return getLong(FieldVolume);
}

int CPositionStatics::buildableVolume() const
{
    return getInt(FieldBuildableVolume);
}

int CPositionStatics::unbindableVolume() const
{
    return getInt(FieldUnbindableVolume);
}

CFuturePositionStatics::CFuturePositionStatics()
    : CInstrumentRecord(KindFuturePositionStatics, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection})
{
}

int CFuturePositionStatics::volume() const
{
    return getInt(FieldVolume);
}

COrderSummary::COrderSummary()
    : CInstrumentRecord(KindOrderSummary, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection})
{
}

// The sums span accounts, so the account slot is -1. The ids run code then name in this kind, but
// the table still takes name first.
CPositionSumStatics::CPositionSumStatics()
    : CInstrumentRecord(KindPositionSumStatics, {-1, FieldMarket, FieldName, FieldCode, -1})
{
}

int CPositionSumStatics::accountType() const
{
    return orUnset(getInt(FieldAccountType));
}

CStockDealStatics::CStockDealStatics()
    : CInstrumentRecord(KindStockDealStatics, {-1, FieldMarket, FieldName, FieldCode, FieldDirection})
{
}

CRemarkDealStatics::CRemarkDealStatics()
    : CInstrumentRecord(KindRemarkDealStatics, {FieldAccount, FieldMarket, FieldName, FieldCode, FieldDirection})
{
}

CAccountDetail::CAccountDetail()
    : CDynamicData(KindAccountDetail)
{
}

boost::shared_ptr<CAccountInfo> CAccountDetail::account() const
{
    return boost::dynamic_pointer_cast<CAccountInfo>(getIData(FieldAccount));
}

int CAccountDetail::brokerType() const
{
    // Fetched once and tested, because the account may be empty; -1 then means either no account
    // or an account whose type is unset.
    const boost::shared_ptr<CAccountInfo> info = account();
    return info ? info->brokerType() : -1;
}

CPriceData::CPriceData()
    : CDynamicData(KindPriceData)
{
}

std::string CPriceData::market() const
{
    return getString(FieldMarket);
}

std::string CPriceData::stockCode() const
{
    return getString(FieldCode);
}

std::string CPriceData::instrumentName() const
{
    return getString(FieldName);
}

// Derives straight from CDynamicData because a combination has two leg codes, which the single
// code slot of the instrument table cannot hold.
CStkOptCombPositionDetail::CStkOptCombPositionDetail()
    : CDynamicData(KindStkOptCombPositionDetail)
{
}

boost::shared_ptr<CAccountInfo> CStkOptCombPositionDetail::account() const
{
    return boost::dynamic_pointer_cast<CAccountInfo>(getIData(FieldAccount));
}

std::string CStkOptCombPositionDetail::exchange() const
{
    return getString(FieldExchange);
}

std::string CStkOptCombPositionDetail::combinationId() const
{
    return getString(FieldCombinationId);
}

std::string CStkOptCombPositionDetail::strategyCode() const
{
    return getString(FieldStrategyCode);
}

std::string CStkOptCombPositionDetail::positionName() const
{
    return getString(FieldPositionName);
}

int CStkOptCombPositionDetail::availableVolume() const
{
    const int volume = getInt(FieldAvailableVolume);
    // Unset becomes 0 rather than -1 or INT_MAX, so a caller can use the result directly as an
    // upper limit.
    return volume == INT_MAX ? 0 : volume;
}

std::string CStkOptCombPositionDetail::firstLegCode() const
{
    return getString(FieldFirstLegCode);
}

int CStkOptCombPositionDetail::firstLegSide() const
{
    // Sides are 48 or 49, so -1 cannot be mistaken for one.
    return orUnset(getInt(FieldFirstLegSide));
}

std::string CStkOptCombPositionDetail::secondLegCode() const
{
    return getString(FieldSecondLegCode);
}

int CStkOptCombPositionDetail::secondLegSide() const
{
    return orUnset(getInt(FieldSecondLegSide));
}

// Makes a new record on each call. A new record class needs a case here, with the same kind its
// constructor passes on; without one the default branch builds a plain CDynamicData, and casts to
// the class come back empty.
boost::shared_ptr<IData> createTraderData(int kind)
{
    switch (kind) {
    case KindAccountInfo:
        return boost::make_shared<CAccountInfo>();
    case KindOrderInfo:
        return boost::make_shared<COrderInfo>();
    case KindOrderDetail:
        return boost::make_shared<COrderDetail>();
    case KindDealDetail:
        return boost::make_shared<CDealDetail>();
    case KindAccountDetail:
        return boost::make_shared<CAccountDetail>();
    case KindPriceData:
        return boost::make_shared<CPriceData>();
    case KindPositionDetail:
        return boost::make_shared<CPositionDetail>();
    case KindDealStatics:
        return boost::make_shared<CDealStatics>();
    case KindPositionStatics:
        return boost::make_shared<CPositionStatics>();
    case KindOrderSummary:
        return boost::make_shared<COrderSummary>();
    case KindPositionSumStatics:
        return boost::make_shared<CPositionSumStatics>();
    case KindRemarkDealStatics:
        return boost::make_shared<CRemarkDealStatics>();
    case KindFuturePositionStatics:
        return boost::make_shared<CFuturePositionStatics>();
    case KindStockDealStatics:
        return boost::make_shared<CStockDealStatics>();
    case KindStkOptCombPositionDetail:
        return boost::make_shared<CStkOptCombPositionDetail>();
    default:
        // Also taken by KindOrderExtension (538), which has no class of its own here; the record
        // still carries the kind it was asked for.
        return boost::make_shared<CDynamicData>(kind);
    }
}

} // namespace gqservice
