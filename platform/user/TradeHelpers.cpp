/*
 * Answers yes-or-no questions on a screen style or an instrument, the two market tests sharing
 * marketOf to pick the market text they compare.
 */
#include "user/TradeHelpers.h"

#include "exchangeclient/InstrumentDetail.h"
#include "utils/Markets.h"

namespace WN {

namespace {

const char* const kUSMarket = "US";

// The result refers to one of the two arguments, so it is good just while both live; "HK" given
// for a "US" instrument yields "HK".
const std::string& marketOf(const gqservice::CInstrumentDetail& instrument, const std::string& market)
{
    return market.empty() ? instrument.market : market;
}

} // namespace

bool isShowBackgroundColor(int uiStyle, int)
{
    return uiStyle == TradeUiDirectionColour;
}

bool isOuterUSStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& market)
{
    return instrument && marketOf(*instrument, market) == kUSMarket;
}

bool isOutterHkStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& market)
{
    return instrument && isHKMarket(marketOf(*instrument, market));
}

bool isDigicoinStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument)
{
    return instrument && !instrument->coinQuoteUnit.empty();
}

} // namespace WN
