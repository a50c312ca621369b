#pragma once
// Small free helpers of the trader service: the record key splitter, the
// security classification word of an instrument, the price tick an order
// uses, and the overseas-futures display test.

#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <cfloat>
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

// What a tick is asked for: an instrument (by detail, or else by market and
// code), the operation (gqservice::EOperationType) and the price it is for
// (the largest double: any price), and a flag character. Callers leave the
// fields they do not know at their zero defaults.
struct TickParameter {
    std::string market;
    std::string stockCode;
    int operationType = 0;
    double price = DBL_MAX;
    boost::shared_ptr<CInstrumentDetail> instrument;
    char flag = 0;
};

// The price tick for an order of the parameter: the priceTick of its
// instrument, or of the exchange client's instrument of market and code;
// 0.01 when neither is known. The operation, price and flag do not change
// the tick here.
WNPLATFORM_EXPORT double getValueTickByOpt(const TickParameter& parameter);

class WNPLATFORM_EXPORT COutterFutureHelper
{
public:
    // Whether the instrument's prices are shown in 32nds (the exchange
    // client's priceIn32nds mark); false for a null instrument.
    static bool is32HexDisplay(const boost::shared_ptr<CInstrumentDetail>& instrument);
};

} // namespace gqservice
