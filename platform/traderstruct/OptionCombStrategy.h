#pragma once
// Stock-option combination strategies as the trading services define them,
// and the strategy parameters of one combination order leg. Plain values,
// shared through boost::shared_ptr; a handed-out definition never changes.

#include <boost/shared_ptr.hpp>

#include <string>
#include <tuple>
#include <vector>

namespace gqservice {

// An option's right in a leg definition (optionKind).
enum EOptionCombOptionKind : int {
    KvCombOptionCall = 48,
    KvCombOptionPut = 49,
};

// The side of an option position (legSide, and the sides of a combination
// position's legs).
enum EOptionPositionSide : int {
    KvPositionSideRight = 48,      // 权利仓, the long side
    KvPositionSideObligation = 49, // 义务仓, the short side
};

// A definition's sameExpiryFlag and sameUnderlyingFlag: 49 requires the
// legs to share it, anything else does not.
constexpr int kCombFlagRequired = 49;

// One leg of a definition. Of two legs, the one with the lower strikeRank
// has the higher strike price; equal ranks have equal strikes.
struct COptionCombLegDef {
    int optionKind = KvCombOptionCall;    // EOptionCombOptionKind
    int legSide = KvPositionSideRight;    // EOptionPositionSide
    int strikeRank = 0;
};

struct COptionCombStrategy {
    std::string exchange;     // the market of its legs ("SO")
    std::string strategyCode; // the exchange's code ("CNSJC")
    std::string strategyName; // "认购牛市价差策略"
    int sameExpiryFlag = 0;
    int sameUnderlyingFlag = 0;
    std::vector<boost::shared_ptr<COptionCombLegDef>> legDefs;
};

// How the data centre keys its definitions: by price type
// (DataHelper::getOptionCombStrategyPriceType of the code), exchange and
// code, and so walks them in price-type order.
struct COptionCombStrategyKey {
    int priceType = 0;
    std::string exchange;
    std::string strategyCode;

    bool operator<(const COptionCombStrategyKey& other) const
    {
        return std::tie(priceType, exchange, strategyCode)
            < std::tie(other.priceType, other.exchange, other.strategyCode);
    }
};

// The strategy parameters of one combination order leg, which
// DataHelper::fillExtraParam writes into the leg's extra parameters. The
// legs are in the definition's order.
struct COptionCombStrategyParam {
    std::string market;
    long long volume1 = 0;
    long long volume2 = 0;
    std::string firstLegCode;
    int firstLegSide = KvPositionSideRight;
    std::string secondLegCode;
    int secondLegSide = KvPositionSideRight;
};

} // namespace gqservice
