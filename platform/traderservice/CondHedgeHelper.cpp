/*
 * Reads a hedge condition out of BSON, writes text fields into BSON and turns codes into display
 * texts. The condition is read through two typed readers into a fresh record, which replaces the
 * caller's only when every check has passed. Text fields are set by rebuilding the object without
 * the old field and then assigning the result. The functions keep no state between calls and need
 * no order of calls.
 */
#include "traderservice/CondHedgeHelper.h"

#include <exception>
#include <utility>

namespace gqservice {
namespace {

// An absent field comes back as an element that is not a number, so it is refused like one of the
// wrong type; on false, value is untouched.
bool readNumber(const bson::BSONObj& obj, const char* key, double& value)
{
    const bson::BSONElement element = obj.getField(key);
    if (!element.isNumber())
        return false;
    value = element.numberDouble();
    return true;
}

bool readInt(const bson::BSONObj& obj, const char* key, int& value)
{
    const bson::BSONElement element = obj.getField(key);
    if (!element.isNumber())
        return false;
    value = element.numberInt();
    return true;
}

} // namespace

bool CCondHedgeHelper::getCondHedgeParam(const bson::BSONObj& cmdParams, CCondHedgeParam& param)
{
    try {
        CCondHedgeParam read;
        if (!readInt(cmdParams, "startOrderType", read.startOrderType) || !readNumber(cmdParams, "price", read.price)
            || !readInt(cmdParams, "conditionOperator", read.conditionOperator)
            || !readInt(cmdParams, "volumePerRound", read.volumePerRound)
            || !readNumber(cmdParams, "roundInterval", read.roundInterval))
            return false;
        const bson::BSONElement cond = cmdParams.getField("condParams");
        if (cond.type() != mongo::Object)
            return false;
        // Obj() is only a view into the buffer of cmdParams; getOwned copies it, so the record
        // stays valid after that buffer is gone.
        read.condParams = cond.Obj().getOwned();
        // An absent optional field leaves the default of CCondHedgeParam, but one that is present
        // with the wrong type refuses the whole condition.
        if (cmdParams.hasField("slippage") && !readNumber(cmdParams, "slippage", read.slippage))
            return false;
        if (cmdParams.hasField("precision") && !readInt(cmdParams, "precision", read.precision))
            return false;
        param = std::move(read);
        return true;
    } catch (const bson::DBException&) {
        return false;
    }
}

namespace cond_hedge {
// A precision outside the range counts as unset: 3 gives 3, while -1 and 11 both give 2.
int getPrecision(const CCondHedgeParam& param)
{
    return param.precision >= 0 && param.precision <= 10 ? param.precision : 2;
}
} // namespace cond_hedge

// The key's prefix names the type of its value, and appendBsonFieldData decides by it, so a key
// for a new text field must start with "str_".
std::string COrderCommandHelper::getBsonKeyByFieldData(int fieldId)
{
    switch (fieldId) {
    case KvCommandFieldValidTime:
        return "int_validTime";
    case KvCommandFieldCombinationId:
        return "str_combinationId";
    default:
        return std::string();
    }
}

bool COrderCommandHelper::appendBsonFieldData(bson::BSONObj& obj, int fieldId, const std::string& value)
{
    const std::string key = getBsonKeyByFieldData(fieldId);
    // Refuses "int_validTime" as well as the empty key of an unknown field, since neither starts
    // with the text prefix.
    if (key.compare(0, 4, "str_") != 0)
        return false;
    try {
        bson::BSONObjBuilder builder;
        for (bson::BSONObjIterator it(obj); it.more();) {
            const bson::BSONElement element = it.next();
            if (key != element.fieldName())
                builder.append(element);
        }
        // Added after the kept fields, so a replaced field moves to the end of the object. obj is
        // assigned only once the build has succeeded.
        builder.append(key, value);
        obj = builder.obj();
        return true;
    } catch (const bson::DBException&) {
        return false;
    }
}

std::string CEnumsDataHelper::orderTypeToString(int orderType)
{
    switch (orderType) {
    case KvOrderOrdinary:
        return "普通";
    case KvOrderAlgorithm:
        return "拆单";
    case KvOrderRandomVolume:
        return "随机量";
    case KvOrderAlgorithmTwap:
        return "TWAP";
    case KvOrderSmartAlgorithm:
        return "智能算法";
    case KvOrderCustomAlgorithm:
        return "自定义算法";
    case KvOrderSplitPlus2:
        return "拆单2";
    default:
        return "--";
    }
}

std::string CEnumsDataHelper::priceTypeToFormatString(int priceType)
{
    switch (priceType) {
    case 1:
        return "市价";
    case 4:
        return "卖一价";
    case 5:
        return "最新价";
    case 6:
        return "买一价";
    case 11:
        return "限价";
    case 13:
        return "挂单价";
    case 14:
        return "对手价";
    case 66:
        return "挂单价超1价差";
    default:
        return "--";
    }
}

} // namespace gqservice
