#pragma once
// The exchange-rate centre of the trader-service core: what one unit of each
// currency the accounts trade in is worth in yuan (CNY, the home currency),
// and the reference rates by which the Hong Kong connect markets turn Hong
// Kong dollars into yuan and back.
//
// Reached through gqservice::TraderCenter::instance()->getExchangeRateCenter().
// A new centre holds the rates of its data file in the resources
// (kDefaultResource; see exchangerates.json for the layout); loadFile and
// loadData replace them.
//
// Markets are the exchange client's two letters; the long names ("HGT",
// "SGT") name the same markets (utils::marketCode).
//
// Threads: every operation may be called from any thread; a reload swaps the
// rates whole, so a reader sees the old ones or the new ones.

#include "traderservice/TraderTypes.h"
#include "utils/WnPlatformExport.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT CExchangeRateCenter
{
public:
    static const char* const kDefaultResource;
    // "CNY".
    static const char* const kHomeCurrency;

    CExchangeRateCenter();
    CExchangeRateCenter(const CExchangeRateCenter&) = delete;
    CExchangeRateCenter& operator=(const CExchangeRateCenter&) = delete;

    // What one unit of currency is worth in base ("HKD" against "CNY":
    // 0.9126); 1 for a currency against itself; the largest double when
    // either is unknown.
    double getRate(const std::string& currency, const std::string& base) const;
    // A reference rate of a Hong Kong connect market ("HG" or "SG"), yuan
    // per Hong Kong dollar; the largest double for any other market.
    double getConnectRate(const std::string& market, EMoneyRate rate) const;
    // The currency a market trades in: "HKD" for the connect markets and
    // Hong Kong, "USD" for the overseas US and futures markets, "CNY"
    // everywhere else.
    static std::string marketCurrency(const std::string& market);

    // Replace the rates with those of a data file or text. False, and
    // nothing changed, when the text cannot be read, a currency is not three
    // capital letters, a market not two, or a rate is not a positive finite
    // number.
    bool loadFile(const QString& path);
    bool loadData(const QByteArray& json);
    // The rates of the data file in the resources again (none when it is
    // refused).
    void resetToDefaults();

private:
    struct STConnectRates {
        double dSell = 0;
        double dBuy = 0;
        double dSettle = 0;
    };
    struct STRates {
        std::map<std::string, double> mapCurrencies; // currency -> yuan per unit
        std::map<std::string, STConnectRates> mapConnect; // market -> its reference rates
    };
    static bool parse(const QByteArray& json, STRates& out, QString& problem);
    std::shared_ptr<const STRates> rates() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const STRates> m_pRates;
};

} // namespace gqservice
