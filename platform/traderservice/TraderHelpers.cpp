#include "traderservice/TraderHelpers.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

namespace gqservice {

namespace {
constexpr double kDefaultTick = 0.01;
} // namespace

std::uint64_t genSecu(const CInstrumentDetail& instrument)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(instrument.classFlags)) << 32) |
           static_cast<std::uint32_t>(instrument.securityFlags);
}

double getValueTickByOpt(const TickParameter& parameter)
{
    boost::shared_ptr<CInstrumentDetail> instrument = parameter.instrument;
    if (!instrument)
        instrument = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(parameter.market,
                                                                                             parameter.stockCode);
    return instrument ? instrument->priceTick : kDefaultTick;
}

bool COutterFutureHelper::is32HexDisplay(const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    return instrument && instrument->priceIn32nds;
}

} // namespace gqservice
