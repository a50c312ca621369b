/*
 * Maps strategy numbers to Chinese names in a switch without a default, so a compiler that warns
 * about unhandled enumerators points out a newly added strategy; a number outside the enum reaches
 * the empty name after the switch.
 */
#include "traderservice/StockOptionDataHelper.h"

namespace gqservice {

std::string CStockOptionDataHelper::getStrategyName(EBrokerPriceType strategy)
{
    switch (strategy) {
    case KvPriceCallBullSpread:
        return "认购牛市价差策略";
    case KvPriceCallBearSpread:
        return "认购熊市价差策略";
    case KvPricePutBullSpread:
        return "认沽牛市价差策略";
    case KvPricePutBearSpread:
        return "认沽熊市价差策略";
    case KvPriceShortStraddle:
        return "跨式空头策略";
    case KvPriceShortStrangle:
        return "宽跨式空头策略";
    case KvPriceToCovered:
        return "保证金开仓转备兑开仓";
    case KvPriceFromCovered:
        return "备兑开仓转保证金开仓";
    }
    return {};
}

} // namespace gqservice
