#include "traderservice/TraderHelpers.h"

#include "exchangeclient/InstrumentDetail.h"

namespace gqservice {

std::uint64_t genSecu(const CInstrumentDetail& instrument)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(instrument.classFlags)) << 32) |
           static_cast<std::uint32_t>(instrument.securityFlags);
}

} // namespace gqservice
