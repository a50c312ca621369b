/*
 * Converts amounts between currencies by way of yuan, and derives the decimals of an instrument's
 * values from its price tick. Both conversion functions take their rates from yuanPerUnit, which
 * asks the process-wide exchange-rate centre at every call. DBL_MAX marks a missing rate:
 * getExchangeRate passes it on, while getMoneyByExchangeRate gives the amount back unconverted.
 */
#include "traderservice/TraderData.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderCenter.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <cmath>

namespace gqservice {

namespace {

constexpr int kUnknownInstrumentDecimals = 2;

const char* currencyOf(EMoneyType type)
{
    switch (type) {
    case KvMoneyCny:
        return CExchangeRateCenter::kHomeCurrency;
    case KvMoneyUsd:
        return "USD";
    case KvMoneyHkd:
        return "HKD";
    }
    return nullptr;
}

// Yuan per unit of a currency for an account trading in a market: the
// market's reference rate for its own currency on a connect market, else
// the currency's settlement rate.
double yuanPerUnit(const std::string& currency, const std::string& market, EMoneyRate rate)
{
    CExchangeRateCenter* center = TraderCenter::instance()->getExchangeRateCenter();
    // A connect rate applies only to the market's own currency. The other side of a conversion, or
    // a market whose connect rate is DBL_MAX, falls through to the settlement rate.
    if (currency == CExchangeRateCenter::marketCurrency(market)) {
        const double connect = center->getConnectRate(market, rate);
        if (connect != DBL_MAX)
            return connect;
    }
    return center->getRate(currency, CExchangeRateCenter::kHomeCurrency);
}

bool isRateKind(int kind)
{
    return kind == KvMoneyRateSell || kind == KvMoneyRateBuy || kind == KvMoneyRateSettle;
}

} // namespace

int getValuePrecisionByOpt(const TickParameter& option)
{
    const auto instrument = option.m_pInstrument ? option.m_pInstrument
                                                 : utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(
                                                       utils::marketCode(option.m_strMarket), option.m_strCode);
    return instrument ? QY::priceTick2Precision(instrument->priceTick) : kUnknownInstrumentDecimals;
}

double getMoneyByExchangeRate(double amount, const std::string& accountKey, EMoneyRate rate, EMoneyType type,
                              bool bRound, const std::string& market)
{
    const char* target = currencyOf(type);
    // A null target must be caught before the comparison below reads its text. DBL_MAX is finite,
    // so isfinite alone would let it through.
    if (accountKey.empty() || !std::isfinite(amount) || amount == DBL_MAX || !target || !isRateKind(rate))
        return amount;
    const std::string own = CExchangeRateCenter::marketCurrency(market);
    // With HKD as the market's currency at 0.9 yuan, 100 asked for in CNY gives 100 × 0.9 / 1 =
    // 90. Asked for in HKD, the source becomes CNY, and 90 gives 90 × 1 / 0.9 = 100.
    const std::string source = own == target ? CExchangeRateCenter::kHomeCurrency : own;
    if (source == target)
        return amount;
    const double from = yuanPerUnit(source, market, rate);
    const double to = yuanPerUnit(target, market, rate);
    if (from == DBL_MAX || to == DBL_MAX)
        return amount;
    const double converted = amount * from / to;
    return bRound ? std::round(converted * 100) / 100 : converted;
}

double getExchangeRate(const std::string& accountKey, int rateKind, const std::string& market)
{
    if (accountKey.empty() || !isRateKind(rateKind))
        return DBL_MAX;
    // The cast relies on the check above, which admits only the three rate kinds.
    return yuanPerUnit(CExchangeRateCenter::marketCurrency(market), market, static_cast<EMoneyRate>(rateKind));
}

} // namespace gqservice
