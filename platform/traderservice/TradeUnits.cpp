/*
 * Derives lot size and unit text from the kind the exchange client gives an instrument. Both
 * functions look the kind up through kindOf. For a bare code of unknown kind both fall back on the
 * same code patterns, so a code that gets the lot of 100 also gets the unit of shares.
 */
#include "traderservice/TradeUnits.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QString>

namespace gqservice {

namespace {

WN::EInstrumentKind kindOf(const std::string& market, const std::string& code)
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrumentKind(
        QString::fromStdString(utils::kvStockKey(market, code)));
}

// A code the exchange client does not list that reads as a stock code.
bool isStockPattern(const std::string& market, const std::string& code)
{
    return isStockA(market, code) || isStockB(market, code) || isShanghaiStockIPO(market, code);
}

} // namespace

int getStockTradeUnit(const std::string& market, const std::string& code, int)
{
    switch (kindOf(market, code)) {
    case WN::InstrumentStock:
    case WN::InstrumentEtf:
    case WN::InstrumentHkConnect:
    case WN::InstrumentNeeq:
        return 100;
    case WN::InstrumentBond:
        return 10;
    case WN::InstrumentFuture:
    case WN::InstrumentOption:
    case WN::InstrumentFutureOption:
    case WN::InstrumentOuterFuture:
    case WN::InstrumentGold:
        return 1;
    case WN::InstrumentUnknown:
        return isStockPattern(market, code) ? 100 : 0;
    // Kinds without a case have no lot. A caller that divides a volume by the lot must test for 0
    // first.
    default:
        return 0;
    }
}

std::string getStockUnit(const std::string& market, const std::string& code,
                         const boost::shared_ptr<CInstrumentDetail>& instrument, int)
{
    // A given instrument is looked up by its own market and code, and the market and code
    // arguments are then ignored.
    const WN::EInstrumentKind kind = instrument ? kindOf(instrument->market, instrument->stockCode) : kindOf(market, code);
    switch (kind) {
    case WN::InstrumentStock:
    case WN::InstrumentHkConnect:
    case WN::InstrumentNeeq:
        return "股";
    case WN::InstrumentEtf:
        return "份";
    case WN::InstrumentBond:
    case WN::InstrumentOption:
        return "张";
    case WN::InstrumentFuture:
    case WN::InstrumentFutureOption:
    case WN::InstrumentOuterFuture:
    case WN::InstrumentGold:
        return "手";
    case WN::InstrumentUnknown:
        // The pattern guess serves bare codes only; an instrument that was passed in but has an
        // unknown kind gets an empty unit.
        return !instrument && isStockPattern(market, code) ? "股" : std::string();
    default:
        return {};
    }
}

} // namespace gqservice
