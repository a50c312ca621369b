/*
 * Decides by exact, case-sensitive match against two market codes.
 */
#include "traderservice/FuturesRules.h"

namespace gqservice {

bool isDistinguishDay(const std::string& market)
{
    return market == "SF" || market == "IN";
}

} // namespace gqservice
