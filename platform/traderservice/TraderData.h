#pragma once
// Money and precision helpers of the trader-service data library: amounts
// turned into another currency at an account's rates, and the decimals a
// value of an instrument shows with. Every helper may be called from any
// thread.
//
// Markets are the exchange client's two letters; the long names ("HGT",
// "SGT") name the same markets (utils::marketCode).

#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <cfloat>
#include <string>

namespace gqservice {

class CInstrumentDetail;

// What the tick and precision helpers are asked about: a value of an
// instrument (by detail, or else by market and code) in an order. A new
// parameter holds the defaults below; callers set what they know.
struct TickParameter {
    std::string m_strMarket;   // the instrument's market
    std::string m_strCode;     // its code inside the market
    int m_iOperationType = -1; // EOperationType of the order the value belongs to; -1 none
    int m_iPriceType = 0;      // the order's price type; 0 none
    bool m_bFicc = false;      // asked by a fixed-income table
    double m_dValue = DBL_MAX; // the value or price; the largest double when not given
    long long m_llVolume = 0;  // the order's volume; 0 none
    long long m_llAmount = 0;  // the order's amount; 0 none
    int m_iKind = '1';         // the kind of value ('1' a price)
    boost::shared_ptr<CInstrumentDetail> m_pInstrument; // the instrument's detail when the caller has it
};

// The decimals a value of the option's instrument (its detail when given,
// else the exchange client's of market and code) shows with: those of the
// instrument's price tick (two for an A-share, none for a rebar future,
// three for an ETF, four for a stock option), two for an instrument the
// exchange client does not know. The operation and price types, the
// fixed-income flag, the volumes and the kind leave the answer as it is here.
WNPLATFORM_EXPORT int getValuePrecisionByOpt(const TickParameter& option);

// An amount turned into the currency of a money type at the rates of an
// account trading in a market. The amount is taken in the market's currency
// (CExchangeRateCenter::marketCurrency), or in yuan when the money type is
// that currency itself: the trading services settle connect trades in yuan
// and quote them in Hong Kong dollars. The connect markets use their
// reference rate of the kind asked for, other markets the settlement rate
// of their currency. bRound rounds the result to cents. The amount comes
// back unchanged for an empty account key, an amount that is not finite or
// is the no-value marker, a money type without a currency, or a currency
// without a rate.
WNPLATFORM_EXPORT double getMoneyByExchangeRate(double amount, const std::string& accountKey, EMoneyRate rate,
                                                EMoneyType type, bool bRound, const std::string& market);

// What one unit of the market's currency is worth in yuan for an account,
// at a rate kind (EMoneyRate) for the connect markets and at the settlement
// rate elsewhere; 1 for a market trading in yuan. The largest double for an
// empty account key, an unknown rate kind or a currency without a rate.
WNPLATFORM_EXPORT double getExchangeRate(const std::string& accountKey, int rateKind, const std::string& market);

} // namespace gqservice
