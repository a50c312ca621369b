#pragma once
// The trader-service core: the process-wide centre the terminal's trading
// services hang from. Only the exchange-rate centre lives here.
//
// TraderCenter::instance() is made on first use and kept for the process;
// every accessor may be called from any thread and never gives null.

#include "traderservice/ExchangeRateCenter.h"
#include "utils/WnPlatformExport.h"

namespace gqservice {

class WNPLATFORM_EXPORT TraderCenter
{
public:
    static TraderCenter* instance();

    TraderCenter() = default;
    TraderCenter(const TraderCenter&) = delete;
    TraderCenter& operator=(const TraderCenter&) = delete;

    CExchangeRateCenter* getExchangeRateCenter() { return &m_exchangeRates; }

private:
    CExchangeRateCenter m_exchangeRates;
};

} // namespace gqservice
