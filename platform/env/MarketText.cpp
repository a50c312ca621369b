/*
 * Picks the texts shown for a market and for an instrument, where an instrument of the national
 * equities exchange may replace the plain name by its layer or its full name.
 */
#include "env/MarketText.h"

#include "exchangeclient/InstrumentDetail.h"
#include "utils/Markets.h"

namespace WN {

std::string kvMarketIdToString(const std::string& market,
                               const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument)
{
    const std::string code = utils::marketCode(market);
    if (isNew3BoardMarket(code) && instrument) {
        switch (instrument->neeqLayer) {
        case 1:
            return "股转创新层";
        case 2:
            return "股转基础层";
        case 3:
            return getMarketName("BJ");
        // A layer outside 1 to 3 leaves the switch for the market's own name.
        default:
            break;
        }
    }
    return getMarketName(code);
}

std::string kvMarketNameToString(const std::string& name,
                                 const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument)
{
    if (!instrument || !isNew3BoardMarket(instrument->market) || instrument->longName.empty())
        return name;
    return instrument->longName;
}

} // namespace WN
