#pragma once
// The record classes of the trader-structure library. Each is an in-memory
// record of one kind whose typed members read its fields, so a member and
// the field it names never disagree; callers reach them by a dynamic cast of
// a gqservice::IData.

#include "dynamicrecord/DynamicData.h"
#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {

// The direction of an order or a deal.
enum EEntrustBS : int {
    KvEntrustBuy = 48,
    KvEntrustSell = 49,
};

// Record kinds of this library.
enum ETraderRecordKind : int {
    KindAccountInfo = 504,
    KindOrderExtension = 538,
    KindOrderInfo = 539,
    KindOrderDetail = 542,
    KindAccountDetail = 543,
    KindDealDetail = 544,
    KindPositionDetail = 545,
    KindDealStatics = 546,
    KindPositionStatics = 547,
    KindPriceData = 548,
    KindStkOptCombPositionDetail = 850,
    KindOrderSummary = 865,
    KindPositionSumStatics = 867,
    KindRemarkDealStatics = 874,
    KindFuturePositionStatics = 876,
    KindStockDealStatics = 16336,
};

// An account (kind 504): its key is the trading service's account key; the
// account number is the number as the user knows it.
class WNPLATFORM_EXPORT CAccountInfo : public CDynamicData
{
public:
    enum EField {
        FieldAccountKey = 50400,
        FieldBrokerType = 50401,
        FieldAccountName = 50402,
        FieldAccountNumber = 50407,
        FieldShortName = 50419,
    };

    CAccountInfo();
    // The account's kind; -1 when unset.
    int brokerType() const;
    std::string accountName() const;
    std::string accountNumber() const;
    // The account's short name (账号简称) as the service sends it; often empty.
    std::string shortName() const;
};

// Shared by the records that name an instrument (of an account where they
// have one): the account, market, code and name fields, and the direction
// field where there is one (-1 for a field a kind lacks).
class WNPLATFORM_EXPORT CInstrumentRecord : public CDynamicData
{
public:
    struct STFields {
        int m_iAccount;
        int m_iMarket;
        int m_iName;
        int m_iCode;
        int m_iDirection; // -1 for none
    };

    boost::shared_ptr<CAccountInfo> account() const;
    std::string market() const;
    std::string stockCode() const;
    std::string instrumentName() const;
    // The exchange client's key of the instrument, market and code joined
    // (utils::kvStockKey: "SO10000001"); the code alone without a market.
    std::string instrumentCode() const;
    // The direction; -1 for a record without one or when unset.
    int direction() const;

protected:
    CInstrumentRecord(int kind, const STFields& fields);

private:
    STFields m_stFields;
};

// The order information (kind 539) behind orders and deals.
class WNPLATFORM_EXPORT COrderInfo : public CDynamicData
{
public:
    enum EField {
        FieldOrderNo = 53900,
        FieldMarket = 53903,
        FieldCode = 53905,
        FieldOperationType = 53906,
        FieldStrategyType = 53907,
        FieldPrice = 53908,
        FieldPriceType = 53910,
    };

    COrderInfo();
    std::string market() const;
    std::string stockCode() const;
    // EOperationType values; -1 when unset.
    int operationType() const;
    int priceType() const;
};

// An order or a deal: an instrument record with an operation type, the
// order information behind it (optional) and a date and a time text.
class WNPLATFORM_EXPORT CTradeRecord : public CInstrumentRecord
{
public:
    struct STTradeFields {
        int m_iOperationType;
        int m_iOrderInfo;
        int m_iDate;
        int m_iTime;
    };

    // EOperationType values; -1 when unset.
    int operationType() const;
    // Empty for a record without order information.
    boost::shared_ptr<COrderInfo> orderInfo() const;
    // YYYYMMDD.
    std::string date() const;
    // HHMMSS (or HH:MM:SS).
    std::string time() const;

protected:
    CTradeRecord(int kind, const STFields& fields, const STTradeFields& tradeFields);

private:
    STTradeFields m_stTradeFields;
};

// An order (kind 542, extended by the order extension fields of kind 538).
class WNPLATFORM_EXPORT COrderDetail : public CTradeRecord
{
public:
    enum EField {
        FieldAccount = 54201,
        FieldMarket = 54202,
        FieldName = 54203,
        FieldOrderNo = 54204,
        FieldCode = 54206,
        FieldOperationType = 54211,
        FieldDirection = 54213,
        FieldOrderDate = 54227,
        FieldOrderTime = 54228,
        FieldOrderInfo = 54244,
    };
    COrderDetail();
};

// A deal (kind 544).
class WNPLATFORM_EXPORT CDealDetail : public CTradeRecord
{
public:
    enum EField {
        FieldAccount = 54401,
        FieldMarket = 54402,
        FieldName = 54403,
        FieldDealNo = 54404,
        FieldCode = 54406,
        FieldDirection = 54412,
        FieldDealDate = 54416,
        FieldDealTime = 54417,
        FieldOperationType = 54422,
        FieldOrderInfo = 54432,
    };
    CDealDetail();
};

// A position (kind 545).
class WNPLATFORM_EXPORT CPositionDetail : public CInstrumentRecord
{
public:
    enum EField { FieldAccount = 54501, FieldMarket = 54502, FieldName = 54503, FieldCode = 54506 };
    CPositionDetail();
};

// Deal statistics per instrument and direction (kind 546).
class WNPLATFORM_EXPORT CDealStatics : public CInstrumentRecord
{
public:
    enum EField {
        FieldAccount = 54601,
        FieldMarket = 54602,
        FieldName = 54603,
        FieldCode = 54604,
        FieldOffsetFlag = 54606,
        FieldDirection = 54607,
        FieldVolume = 54610,
    };
    CDealStatics();
    // gqservice::EOffsetFlag ('0' open); -1 when unset.
    int offsetFlag() const;
    // The volume dealt; INT_MAX when unset.
    int volume() const;
};

// Position statistics per instrument (kind 547). Its long or short side
// (gqservice::EPosiDirection) is positionDirection(); direction() stays -1,
// as for the other position records.
class WNPLATFORM_EXPORT CPositionStatics : public CInstrumentRecord
{
public:
    enum EField {
        FieldAccount = 54701,
        FieldMarket = 54702,
        FieldName = 54703,
        FieldCode = 54705,
        FieldPositionDirection = 54707,
        FieldVolume = 54710,
        FieldExchangeRate = 54747,
        FieldBuildableVolume = 54752,
        FieldUnbindableVolume = 54753,
    };
    CPositionStatics();
    // The largest double when the position has none.
    double exchangeRate() const;
    // '0' long, '1' short, '2' covered; -1 when unset.
    int positionDirection() const;
    // The volume held; LLONG_MAX when unset.
    long long volume() const;
    // What option combinations may still be built from, and unbound into,
    // the position; INT_MAX when unset.
    int buildableVolume() const;
    int unbindableVolume() const;
};

// Futures and futures-option position statistics per instrument and side
// (kind 876); direction() is the side ('0' long).
class WNPLATFORM_EXPORT CFuturePositionStatics : public CInstrumentRecord
{
public:
    enum EField {
        FieldAccount = 87601,
        FieldMarket = 87602,
        FieldName = 87604,
        FieldCode = 87605,
        FieldDirection = 87607,
        FieldVolume = 87611,
    };
    CFuturePositionStatics();
    // The lots held; INT_MAX when unset.
    int volume() const;
};

// Orders summed per instrument and direction (kind 865).
class WNPLATFORM_EXPORT COrderSummary : public CInstrumentRecord
{
public:
    enum EField { FieldAccount = 86501, FieldMarket = 86502, FieldName = 86503, FieldCode = 86504, FieldDirection = 86505 };
    COrderSummary();
};

// Positions summed per instrument over the user's accounts (kind 867).
class WNPLATFORM_EXPORT CPositionSumStatics : public CInstrumentRecord
{
public:
    enum EField {
        FieldMarket = 86701,
        FieldCode = 86702,
        FieldName = 86703,
        FieldLongShort = 86711,
        FieldAccountType = 86742,
    };
    CPositionSumStatics();
    // The kind (gqservice::EKVBrokerType) of the accounts summed; -1 when unset.
    int accountType() const;
};

// Deals summed per instrument, direction and offset (kind 16336).
class WNPLATFORM_EXPORT CStockDealStatics : public CInstrumentRecord
{
public:
    enum EField {
        FieldMarket = 1633601,
        FieldName = 1633602,
        FieldCode = 1633603,
        FieldDirection = 1633604,
        FieldOffset = 1633606,
    };
    CStockDealStatics();
};

// Deal statistics per remark (kind 874).
class WNPLATFORM_EXPORT CRemarkDealStatics : public CInstrumentRecord
{
public:
    enum EField { FieldAccount = 87401, FieldMarket = 87402, FieldName = 87403, FieldCode = 87404, FieldDirection = 87405 };
    CRemarkDealStatics();
};

// An account's funds (kind 543), under its account record.
class WNPLATFORM_EXPORT CAccountDetail : public CDynamicData
{
public:
    enum EField { FieldAccount = 54301 };
    CAccountDetail();
    boost::shared_ptr<CAccountInfo> account() const;
    // The account's broker type; -1 without an account record.
    int brokerType() const;
};

// An instrument's price as the trading service keeps it (kind 548), keyed
// by market and code; not the quote client's snapshot.
class WNPLATFORM_EXPORT CPriceData : public CDynamicData
{
public:
    enum EField { FieldMarket = 54803, FieldCode = 54804, FieldName = 54805 };
    CPriceData();
    std::string market() const;
    std::string stockCode() const;
    std::string instrumentName() const;
};

// A stock-option combination position of an account (kind 850). Leg codes
// are instrument keys (market and code: "SO10007103"), as the T-board names
// its options; sides are gqservice::EOptionPositionSide.
class WNPLATFORM_EXPORT CStkOptCombPositionDetail : public CDynamicData
{
public:
    enum EField {
        FieldAccount = 85001,
        FieldExchange = 85002,
        FieldCombinationId = 85003,
        FieldStrategyCode = 85004,
        FieldPositionName = 85005,
        FieldAvailableVolume = 85006,
        FieldFirstLegCode = 85007,
        FieldFirstLegSide = 85008,
        FieldSecondLegCode = 85009,
        FieldSecondLegSide = 85010,
    };
    CStkOptCombPositionDetail();
    boost::shared_ptr<CAccountInfo> account() const;
    std::string exchange() const;
    std::string combinationId() const;
    std::string strategyCode() const;
    std::string positionName() const;
    // The combinations that may still be released; 0 when unset.
    int availableVolume() const;
    std::string firstLegCode() const;
    // -1 when unset.
    int firstLegSide() const;
    std::string secondLegCode() const;
    int secondLegSide() const;
};

// A record of a kind: the record class of this library for its kinds, an
// in-memory record for any other.
WNPLATFORM_EXPORT boost::shared_ptr<IData> createTraderData(int kind);

} // namespace gqservice
