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

namespace gqservice {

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

// Security kinds that isTypedStock tests.
enum ETypedStockKind : int {
    TypedStockStar = 1172,          // STAR-board stock, ordinary tier
    TypedStockStarGrowth = 1173,    // STAR-board stock, growth tier
    TypedStockDelisting = 1193,     // a stock in its delisting period
};
// Whether an instrument is a stock of the kind: the detail when given, else
// the exchange client's instrument of market and code; false when neither
// is known. product must match the instrument's product (a stock's is
// empty). Delisting: a stock whose name begins with "退市" or ends in "退";
// STAR tiers: classification kind 5 with sub-kind 1 or 2.
WNPLATFORM_EXPORT bool isTypedStock(int kind, const std::string& market, const std::string& code,
                                    const std::string& product,
                                    const boost::shared_ptr<CInstrumentDetail>& instrument);
// Depositary receipts by code: on the STAR board SH 689xxx; anywhere SH
// 689xxx and 639xxx, SZ 004xxx and 304xxx.
WNPLATFORM_EXPORT bool isTechBoardCDRCode(const std::string& market, const std::string& code);
WNPLATFORM_EXPORT bool isCDRCode(const std::string& market, const std::string& code);
// An innovative enterprise's stock: a known SH or SZ stock with different
// voting rights or a protocol-control structure (securityFlags bits 4, 20).
WNPLATFORM_EXPORT bool isInnovateCode(const std::string& market, const std::string& code);
// An option on a future or on a futures-exchange index ("DC" "m2409-C-3500",
// "CF" "IO2406-C-3600"): the exchange client's instrument of market and
// code is of that kind; false for an unknown code.
WNPLATFORM_EXPORT bool isFutureOptionCode(const std::string& market, const std::string& code);

class WNPLATFORM_EXPORT COutterFutureHelper
{
public:
    // Whether the instrument's prices are shown in 32nds (the exchange
    // client's priceIn32nds mark); false for a null instrument.
    static bool is32HexDisplay(const boost::shared_ptr<CInstrumentDetail>& instrument);
};

} // namespace gqservice
