#pragma once
// Free helpers of the user library on trading screens and instruments.
// Stateless; any thread.

#include <boost/shared_ptr.hpp>

#include <string>

namespace gqservice {
class CInstrumentDetail;
}

namespace WN {

// The kind of trading screen that hosts a control; the terminal numbers its
// screens and a control passes the number on as it stands.
enum ETradeUi : int {
    TradeUiNormal = 0,
    // A screen that colours the area behind its prices by the order
    // direction (buy or sell).
    TradeUiDirectionColour = 1,
};

// Whether a screen of this style colours the area behind its prices by the
// order direction: true for TradeUiDirectionColour, whatever the trader type.
bool isShowBackgroundColor(int uiStyle, int tradeType);

// Overseas stocks, by market: a US stock trades on "US", a Hong Kong stock on
// the Hong Kong exchange itself ("HK", see utils/Markets.h). A market text
// that is not empty is tested in place of the instrument's own market. False
// for a null instrument.
bool isOuterUSStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& market);
bool isOutterHkStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument, const std::string& market);

// A digital coin: an instrument with a quote unit of its own (coinQuoteUnit,
// such as "USDT"). False for a null instrument.
bool isDigicoinStock(const boost::shared_ptr<gqservice::CInstrumentDetail>& instrument);

} // namespace WN
