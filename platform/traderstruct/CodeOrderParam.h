#pragma once
// The order parameters of one leg, as the trading services exchange them.
// Plain values, copied by value; a control reads or fills them, the host
// places the order.

#include "bson/Bson.h"
#include "traderstruct/TraderRecords.h"

#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <string>

namespace gqservice {

// Order types (`orderType`); a host may send others, which name further
// algorithm kinds.
enum EOrderType : int {
    KvOrderOrdinary = 0,
    KvOrderAlgorithm = 1,
    KvOrderRandomVolume = 2,
    KvOrderAlgorithmTwap = 7,
    KvOrderSmartAlgorithm = 13,
    KvOrderCustomAlgorithm = 16,
    KvOrderSplitPlus2 = 27, // the extended splitting algorithm (CAlgoPlus2Param)
};

// Price types (`priceType`) are the trading services' codes; the controls
// only pass them on and compare them with the codes their own tables name.
using EPriceType = int;

// The instrument of a leg.
struct CStockInfo {
    std::string market;
    std::string stockCode;
    std::string instrumentName;
};

// The kinds of an over-price setting.
enum EOverPriceKind : int {
    OverPricePriceRatio = 0,  // a ratio of the order price
    OverPriceUnits = 1,       // fixed price units
    OverPriceSpreadRatio = 2, // a ratio of the bid-ask spread
    OverPriceTicks = 3,       // a number of price ticks
};

// An over-price setting. kind: 0 a ratio of the order price, 1 fixed price
// units, 2 a ratio of the bid-ask spread, 3 a number of price ticks. value:
// units for kind 1, ticks for kind 3 (the largest double: none); ratio: for
// kinds 0 and 2.
struct COverPriceParam {
    int kind = 0;
    double value = DBL_MAX;
    double ratio = 0.0;
};

// One leg. The largest double in a double field and INT_MAX in an int field
// mean "none" where the field's reader says so.
struct CCodeOrderParam {
    boost::shared_ptr<CAccountInfo> account; // may be empty
    int hedgeFlag = 0;                       // a character code ('1' = 49 speculation)
    int operationType = 0;                   // EOperationType
    int orderType = KvOrderOrdinary;         // EOrderType
    CStockInfo stockInfo;
    EPriceType priceType = 0;
    double price = 0.0;
    double orderInterval = 0.0;  // seconds
    double cancelInterval = 0.0; // seconds
    int maxOrderCount = 0;
    long long volume = 0; // for a digital-coin account in millionths of a unit
    double overPrice = DBL_MAX; // price units, used when overPriceParam is empty
    int maxVolumePerOrder = 0;
    std::string userName;
    int unfilledHandling = 0;
    std::string combinationId;
    int auxiliaryValue = 0;
    int orderFlags = 0; // bit set
    bson::BSONObj extraParams;
    boost::shared_ptr<COverPriceParam> overPriceParam; // may be empty
};

} // namespace gqservice
