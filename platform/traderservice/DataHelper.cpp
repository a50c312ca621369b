#include "traderservice/DataHelper.h"

namespace gqservice {

bool DataHelper::isCallCode(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    return detail && detail->callPut == 'C';
}

bool DataHelper::isNewRuleMainBoard(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    return detail && detail->hasMark("newRuleMainBoard");
}

} // namespace gqservice
