#pragma once
// Stock-option helpers of the trader-service data library: the names of the
// combination strategies.

#include "utils/WnPlatformExport.h"

#include <string>

namespace gqservice {

// The combination strategies of stock options, as an order's strategy
// number carries them among the broker price types.
enum EBrokerPriceType : int {
    KvPriceCallBullSpread = 1, // 认购牛市价差
    KvPriceCallBearSpread = 2, // 认购熊市价差
    KvPricePutBullSpread = 3,  // 认沽牛市价差
    KvPricePutBearSpread = 4,  // 认沽熊市价差
    KvPriceShortStraddle = 5,  // 跨式空头
    KvPriceShortStrangle = 6,  // 宽跨式空头
    KvPriceToCovered = 7,      // 普通转备兑
    KvPriceFromCovered = 8,    // 备兑转普通
};

class WNPLATFORM_EXPORT CStockOptionDataHelper
{
public:
    // The Chinese name of a strategy (UTF-8); "" for any other number.
    static std::string getStrategyName(EBrokerPriceType strategy);
};

} // namespace gqservice
