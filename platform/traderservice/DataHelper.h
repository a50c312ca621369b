#pragma once
// Instrument helpers of the trader-service data library.

#include "exchangeclient/InstrumentDetail.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

namespace gqservice {

class WNPLATFORM_EXPORT DataHelper
{
public:
    // A call option, as the exchange lists its right (callPut 'C'); false for
    // a put, an instrument that is no option, and an empty detail.
    static bool isCallCode(const boost::shared_ptr<CInstrumentDetail>& detail);
    // A main-board stock listed under the new (registration-era) rules: the
    // "newRuleMainBoard" mark of its data-file entry; false for an empty
    // detail.
    static bool isNewRuleMainBoard(const boost::shared_ptr<CInstrumentDetail>& detail);
};

} // namespace gqservice
