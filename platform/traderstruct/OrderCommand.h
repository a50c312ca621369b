#pragma once
// An order command of the trading services, the condition of a conditional
// hedge and the order setting of one leg. Plain values; a control reads
// them, the host and the services fill them.

#include "bson/Bson.h"
#include "traderstruct/CodeOrderParam.h"

#include <vector>

namespace gqservice {

// The comparison of a command's condition.
enum ECommandConditionOperator : int {
    KvConditionNone = 0,
    KvConditionGreater = 2,
    KvConditionGreaterEqual = 3,
    KvConditionLess = 4,
    KvConditionLessEqual = 5,
};

// One command: its legs and its own extra fields.
struct COrderCommand {
    int commandId = 0;
    int validTime = 0; // seconds since 1970
    std::vector<CCodeOrderParam> legs;
    bson::BSONObj cmdParams;
};

// The condition of a conditional hedge, read from a command's extra fields
// (CCondHedgeHelper::getCondHedgeParam).
struct CCondHedgeParam {
    int startOrderType = 0;
    double price = 0.0;
    double slippage = 0.0;
    int conditionOperator = KvConditionNone; // ECommandConditionOperator
    int volumePerRound = 0;
    double roundInterval = 0.0; // seconds
    // Decimals of the condition's prices; -1 when the command names none.
    int precision = -1;
    // Text fields "str_expr", "str_strategy", "str_priceType".
    bson::BSONObj condParams;
};

// The setting of a leg's order as the order panels keep it
// (WN::orderParamToSetting).
struct COrderSetting {
    int orderType = KvOrderOrdinary;
    int operationType = 0;
    bson::BSONObj extraParams;
};

} // namespace gqservice
