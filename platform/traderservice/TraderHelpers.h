#pragma once
// Small free helpers of the trader service: the record key splitter, the
// security classification word of an instrument, the price tick an order
// uses, the overseas-futures display test and the security-kind tests that
// tag codes in tables.

#include "traderservice/TraderData.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace WN {
class CPriceData;
}

namespace gqservice {

class CAccountInfo;
class CInstrumentDetail;

// Joins the parts of a record key, as in a quote snapshot's key "SH|600000"
// (WN::CPriceData::getKey). No market or code holds it: the exchange client
// refuses an instrument whose code does.
inline constexpr char KEY_SPLITTER[] = "|";

// The 64-bit security classification word of an instrument: classFlags in
// the high 32 bits, securityFlags in the low 32 bits (both taken as unsigned
// 32-bit words). The field layout is described in exchangeclient/ExchangeClient.h.
WNPLATFORM_EXPORT std::uint64_t genSecu(const CInstrumentDetail& instrument);

// The price tick for an order of the parameter (traderservice/TraderData.h):
// the priceTick of its instrument detail, or of the exchange client's
// instrument of market and code; 0.01 when neither is known. The operation,
// price and kind do not change the tick here.
WNPLATFORM_EXPORT double getValueTickByOpt(const TickParameter& parameter);

// Security type numbers that isTypedStock tests (an instrument's data-file
// entry lists its own under "types").
enum ETypedStockKind : int {
    TypedStockStar = 1172,          // STAR-board stock, ordinary tier
    TypedStockStarGrowth = 1173,    // STAR-board stock, growth tier
    TypedStockDelisting = 1193,     // a stock in its delisting period
    TypedStockNoTradingTags = 1606, // an instrument whose quote title shows only its tags
};
// Whether an instrument is of a type number: the detail when given, else the
// exchange client's instrument of market and code, lists the type; false
// when neither is known. product must match the instrument's product (a
// stock's is empty).
WNPLATFORM_EXPORT bool isTypedStock(int kind, const std::string& market, const std::string& code,
                                    const std::string& product,
                                    const boost::shared_ptr<CInstrumentDetail>& instrument);
// The same for the exchange client's instrument of market and code; the
// name is the caller's name of it and does not change the answer.
WNPLATFORM_EXPORT bool isTypedStock(const std::string& market, const std::string& code, const std::string& name,
                                    int type);
// Depositary receipts, by the marks of the exchange client's instrument:
// "techBoardCdr" one of the STAR board, "cdr" any. False for an unknown code.
WNPLATFORM_EXPORT bool isTechBoardCDRCode(const std::string& market, const std::string& code);
WNPLATFORM_EXPORT bool isCDRCode(const std::string& market, const std::string& code);
// An innovative enterprise's stock: the "innovate" mark of the instrument.
WNPLATFORM_EXPORT bool isInnovateCode(const std::string& market, const std::string& code);
// An option on a future or on a futures-exchange index ("DC" "m2409-C-3500",
// "CF" "IO2406-C-3600"): the exchange client's instrument of market and
// code is of that kind; false for an unknown code.
WNPLATFORM_EXPORT bool isFutureOptionCode(const std::string& market, const std::string& code);

// The text of an exchange trading status (see exchangeclient/ExchangeClient.h
// for the codes 11 to 24); "--" for 2147483647 (no status known) and for
// any other code. UTF-8.
WNPLATFORM_EXPORT std::string exchangeStatusToStringV2(int status);

class WNPLATFORM_EXPORT COutterFutureHelper
{
public:
    // Whether the instrument's prices are shown in 32nds (the exchange
    // client's priceIn32nds mark); false for a null instrument.
    static bool is32HexDisplay(const boost::shared_ptr<CInstrumentDetail>& instrument);
    // What one unit of a quoted price is worth per unit of the contract
    // multiplier (the instrument's quoteUnitMultiple: 0.01 for a contract
    // quoted in cents, else 1). bReserved has no meaning here.
    static double getMultiple(const CInstrumentDetail& instrument, bool bReserved);
    // The price an overseas order is valued at: a price quoted in 32nds
    // goes to the nearest 32nd tick of its grid; any other price stays.
    static void calcPrice(const CInstrumentDetail& instrument, double& price);
};

// The text of an operation (18 "买入", 19 "卖出", 32 "买入开仓" ...), as
// the record schema names it (UTF-8); "--" for an operation without a name.
WNPLATFORM_EXPORT std::string operationValueToString(int operationType);

// The account number a screen shows for an account: its number, or its
// key when it has none; empty for a null account.
WNPLATFORM_EXPORT std::string accountDisplayID(const boost::shared_ptr<CAccountInfo>& account);
WNPLATFORM_EXPORT std::string accountDisplayID(const CAccountInfo& account);

// A futures contract of a domestic futures exchange (CF, SF, DC, ZC, IN);
// an option on one is not.
WNPLATFORM_EXPORT bool isFutureCode(const CInstrumentDetail& instrument);

// Price types that send an order at the market's price, not at its own: 1
// (市价) here.
enum EMarketPriceType : int {
    KvPriceTypeMarket = 1,
};
WNPLATFORM_EXPORT bool isMarketPrice(int priceType);

class WNPLATFORM_EXPORT COrderParamHelper
{
public:
    // The bid-ask spread of a snapshot: ask 1 − bid 1; 0 for an empty
    // snapshot or when either side has no price.
    static double getSpreadPrice(const boost::shared_ptr<WN::CPriceData>& snapshot);
};

} // namespace gqservice
