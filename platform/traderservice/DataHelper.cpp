#include "traderservice/DataHelper.h"

namespace gqservice {

bool DataHelper::isCallCode(const boost::shared_ptr<CInstrumentDetail>& detail)
{
    return detail && detail->callPut == 'C';
}

} // namespace gqservice
