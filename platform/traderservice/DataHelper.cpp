/*
 * Classifies operations and instruments by their codes and writes a combination's parameters into
 * an order leg. The classifiers are plain lookups that accept a null detail and answer false or
 * none for it. The writer builds a new BSON object from the old fields and the new ones and
 * assigns it last.
 */
#include "traderservice/DataHelper.h"

#include "traderservice/TraderTypes.h"

#include <set>
#include <utility>

namespace gqservice {

bool DataHelper::isBuy(int operationType)
{
    switch (operationType) {
    case KvOpBuy:
    case KvOpBuyOpen:
    case KvOpBuyClose:
    // Closing a covered position buys back the option that was sold, so it belongs with the buys
    // although its name does not say so.
    case KvOpCoveredClose:
    case KvOpNetBuy:
        return true;
    default:
        return false;
    }
}

bool DataHelper::isCallCode(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    return detail && detail->callPut == 'C';
}

int DataHelper::isCallOrPut(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    if (!detail)
        return KvOptionRightNone;
    switch (detail->callPut) {
    case 'C':
        return KvOptionRightCall;
    case 'P':
        return KvOptionRightPut;
    default:
        return KvOptionRightNone;
    }
}

int DataHelper::getOptionCombStrategyPriceType(const std::string& strategyCode)
{
    // The numbers are those of EBrokerPriceType, so both lists must change together. Codes match
    // exactly, including case.
    static const std::pair<const char*, int> kCodes[] = {
        {"CNSJC", 1}, {"CXSJC", 2}, {"PNSJC", 3}, {"PXSJC", 4}, {"KS", 5}, {"KKS", 6}, {"ZBD", 7}, {"ZXJ", 8},
    };
    for (const auto& code : kCodes)
        if (strategyCode == code.first)
            return code.second;
    return 0;
}

bool DataHelper::fillExtraParam(bson::BSONObj& extraParams, int type,
                                const boost::shared_ptr<COptionCombStrategyParam>& parameters)
{
    // Only the market and the two leg codes are checked; volumes and sides are written as they
    // come, zero included.
    if (type != KvExtraParamOptionComb || !parameters || parameters->market.empty()
        || parameters->firstLegCode.empty() || parameters->secondLegCode.empty())
        return false;
    // Must name every key appended below. One left out would be copied from the old object and
    // then appended again, giving the leg two fields of the same name on a second call.
    static const std::set<std::string> kKeys = {"str_market",       "int64_volume1",    "int64_volume2",
                                                "str_firstLegCode", "int_firstLegSide", "str_secondLegCode",
                                                "int_secondLegSide"};
    try {
        bson::BSONObjBuilder builder;
        for (bson::BSONObjIterator it(extraParams); it.more();) {
            const bson::BSONElement element = it.next();
            if (!kKeys.count(element.fieldName()))
                builder.append(element);
        }
        builder.append("str_market", parameters->market);
        builder.append("int64_volume1", parameters->volume1);
        builder.append("int64_volume2", parameters->volume2);
        builder.append("str_firstLegCode", parameters->firstLegCode);
        builder.append("int_firstLegSide", parameters->firstLegSide);
        builder.append("str_secondLegCode", parameters->secondLegCode);
        builder.append("int_secondLegSide", parameters->secondLegSide);
        // Assigned as the last step, so an exception while reading a damaged document leaves
        // extraParams as it was.
        extraParams = builder.obj();
        return true;
    } catch (const bson::DBException&) {
        return false;
    }
}

bool DataHelper::isNewRuleMainBoard(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    return detail && detail->hasMark("newRuleMainBoard");
}

} // namespace gqservice
