#pragma once
// Instrument and order helpers of the trader-service data library.

#include "bson/Bson.h"
#include "exchangeclient/InstrumentDetail.h"
#include "traderstruct/OptionCombStrategy.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {

// An option's right as isCallOrPut tells it.
enum EOptionRight : int {
    KvOptionRightNone = 0,
    KvOptionRightCall = 38,
    KvOptionRightPut = 39,
};

class WNPLATFORM_EXPORT DataHelper
{
public:
    // Whether an operation buys: 18 buy, 32 buy to open, 35 buy to close, 37
    // covered close and 1154 net buy.
    static bool isBuy(int operationType);

    // A call option, as the exchange lists its right (callPut 'C'); false for
    // a put, an instrument that is no option, and an empty detail.
    static bool isCallCode(const boost::shared_ptr<CInstrumentDetail>& detail);
    // EOptionRight from the exchange's mark (callPut 'C' 38, 'P' 39); 0 for
    // an instrument that is no option and an empty detail.
    static int isCallOrPut(const boost::shared_ptr<CInstrumentDetail>& detail);

    // The price type (gqservice::EBrokerPriceType) under which orders carry
    // a combination strategy of the exchange's code: "CNSJC" 1 认购牛市价差,
    // "CXSJC" 2 认购熊市价差, "PNSJC" 3 认沽牛市价差, "PXSJC" 4 认沽熊市价差,
    // "KS" 5 跨式空头, "KKS" 6 宽跨式空头, "ZBD" 7 普通转备兑, "ZXJ" 8
    // 备兑转普通; 0 for any other code.
    static int getOptionCombStrategyPriceType(const std::string& strategyCode);

    // Writes parameters of a type into an order leg's extra parameters,
    // keeping the fields it holds under other names. Type
    // KvExtraParamOptionComb (64) takes a combination's strategy parameters,
    // written as "str_market", "int64_volume1", "int64_volume2",
    // "str_firstLegCode", "int_firstLegSide", "str_secondLegCode" and
    // "int_secondLegSide". False, with extraParams as it was, for another
    // type, null parameters, parameters without market or leg code, and a
    // damaged document.
    static bool fillExtraParam(bson::BSONObj& extraParams, int type,
                               const boost::shared_ptr<COptionCombStrategyParam>& parameters);

    // A main-board stock listed under the new (registration-era) rules: the
    // "newRuleMainBoard" mark of its data-file entry; false for an empty
    // detail.
    static bool isNewRuleMainBoard(const boost::shared_ptr<CInstrumentDetail>& detail);
};

} // namespace gqservice
