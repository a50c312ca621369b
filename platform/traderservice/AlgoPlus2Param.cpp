/*
 * Reads the three algorithm settings out of a BSON object in two passes: it first checks that each
 * is a number, then assigns them all, so a refused object changes no setting.
 */
#include "traderservice/AlgoPlus2Param.h"

namespace gqservice {

bool CAlgoPlus2Param::parseBson(const bson::BSONObj& obj, std::string& error)
{
    try {
        const bson::BSONElement period = obj.getField("averagePeriod");
        const bson::BSONElement ratio = obj.getField("limitSpreadRatio");
        const bson::BSONElement flags = obj.getField("strategyFlags");
        // The checks run in this order, so with both averagePeriod and strategyFlags absent the
        // error reads "missing averagePeriod".
        for (const auto& [element, key] : {std::pair{&period, "averagePeriod"}, std::pair{&ratio, "limitSpreadRatio"},
                                           std::pair{&flags, "strategyFlags"}}) {
            if (!element->isNumber()) {
                error = element->eoo() ? std::string("missing ") + key : std::string("bad type of ") + key;
                return false;
            }
        }
        averagePeriod = period.numberInt();
        limitSpreadRatio = ratio.numberDouble();
        strategyFlags = flags.numberInt();
        return true;
    } catch (const bson::DBException& e) {
        error = e.what();
        return false;
    }
}

} // namespace gqservice
