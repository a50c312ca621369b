#pragma once
// Readers of the trading services' order commands: the condition of a
// conditional hedge out of a command's extra fields, the BSON keys of command
// fields, and the texts of price types.
//
// A command's extra fields carry the condition as
//   "startOrderType" int, "price" number, "conditionOperator" int,
//   "volumePerRound" int, "roundInterval" number, "condParams" object
//   (text fields "str_expr", "str_strategy", "str_priceType"),
// and optionally "slippage" number and "precision" int (the decimals of the
// condition's prices).

#include "traderstruct/OrderCommand.h"
#include "utils/WnPlatformExport.h"

#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT CCondHedgeHelper
{
public:
    // Fills param from a command's extra fields. False, with param as it
    // was, when a required field is missing or of the wrong type, or when
    // the document is damaged.
    static bool getCondHedgeParam(const bson::BSONObj& cmdParams, CCondHedgeParam& param);
};

namespace cond_hedge {
// The decimals of the condition's prices: the record's own (0 to 10), else 2.
WNPLATFORM_EXPORT int getPrecision(const CCondHedgeParam& param);
} // namespace cond_hedge

// Command fields the trading services also carry in a command's extra fields.
enum ECommandField : int {
    KvCommandFieldValidTime = 2009, // int, seconds since 1970
    KvCommandFieldCombinationId = 10000, // text, the combination a release unbinds
};

class WNPLATFORM_EXPORT COrderCommandHelper
{
public:
    // The BSON key of a command field in a command's extra fields; empty for
    // a field that has none.
    static std::string getBsonKeyByFieldData(int fieldId);
    // Sets a text command field in a command's or a leg's extra fields,
    // replacing a field of that key and keeping the others. False, with obj
    // as it was, for a field that has no key or holds no text, and for a
    // damaged document.
    static bool appendBsonFieldData(bson::BSONObj& obj, int fieldId, const std::string& value);
};

class WNPLATFORM_EXPORT CEnumsDataHelper
{
public:
    // The text of a price type code (4 "卖一价", 5 "最新价", 6 "买一价", 11
    // "限价", 13 "挂单价", 14 "对手价", ...); "--" for an unknown code.
    static std::string priceTypeToFormatString(int priceType);
    // The text of an order type (0 "普通", 1 "拆单", 2 "随机量", 7 "TWAP", 13
    // "智能算法", 16 "自定义算法", 27 "拆单2"); "--" for an unknown type.
    static std::string orderTypeToString(int orderType);
};

} // namespace gqservice
