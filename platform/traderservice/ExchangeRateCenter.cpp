/*
 * Keeps currency and connect-market rates as one immutable snapshot behind a shared pointer.
 * Loading parses the JSON into a fresh snapshot without the lock, and the mutex is held only to
 * swap the pointer. Readers copy the pointer under the same mutex and then look up without it, so
 * a lookup in progress keeps its rates through a reload. DBL_MAX stands for an unknown rate
 * throughout, which is why it is refused as input.
 */
#include "traderservice/ExchangeRateCenter.h"

#include "utils/JsonReader.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <cmath>

namespace gqservice {

const char* const CExchangeRateCenter::kDefaultResource = ":/traderservice/exchangerates.json";
const char* const CExchangeRateCenter::kHomeCurrency = "CNY";

namespace {

// Compares plain char values, so lower case, digits and the bytes of non-ASCII letters are all
// refused.
bool isCapitals(const std::string& text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// DBL_MAX is finite and positive but marks an unknown rate in the lookups, so a file may not
// supply it.
bool isRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate != DBL_MAX;
}

} // namespace

CExchangeRateCenter::CExchangeRateCenter()
{
    resetToDefaults();
}

// The returned pointer keeps its snapshot alive after a reload. A method needing several rates
// should call this once, or it could mix old and new ones.
std::shared_ptr<const CExchangeRateCenter::STRates> CExchangeRateCenter::rates() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pRates;
}

// Converts through yuan: with USD at 7.2 and HKD at 0.9, one USD is worth 7.2 / 0.9 = 8 HKD. Equal
// names give 1 before any lookup, even for a currency that is not in the table.
double CExchangeRateCenter::getRate(const std::string& currency, const std::string& base) const
{
    if (currency == base)
        return 1;
    const std::shared_ptr<const STRates> all = rates();
    const auto inYuan = [&all](const std::string& name) {
        // The home currency is the unit of the table, so it is worth 1 whatever the file says
        // about it.
        if (name == kHomeCurrency)
            return 1.0;
        const auto it = all->mapCurrencies.find(name);
        return it == all->mapCurrencies.end() ? DBL_MAX : it->second;
    };
    const double from = inYuan(currency);
    const double to = inYuan(base);
    // Checked before dividing, since DBL_MAX in the quotient would give a number that no longer
    // equals the marker for unknown.
    if (from == DBL_MAX || to == DBL_MAX)
        return DBL_MAX;
    return from / to;
}

double CExchangeRateCenter::getConnectRate(const std::string& market, EMoneyRate rate) const
{
    const std::shared_ptr<const STRates> all = rates();
    const auto it = all->mapConnect.find(utils::marketCode(market));
    if (it == all->mapConnect.end())
        return DBL_MAX;
    switch (rate) {
    case KvMoneyRateSell:
        return it->second.dSell;
    case KvMoneyRateBuy:
        return it->second.dBuy;
    case KvMoneyRateSettle:
        return it->second.dSettle;
    }
    return DBL_MAX;
}

// The name is first reduced to its two-letter code, so "HGT" and "HG" both give "HKD". Markets
// that match no test count as domestic.
std::string CExchangeRateCenter::marketCurrency(const std::string& market)
{
    const std::string code = utils::marketCode(market);
    if (isHGTMarket(code) || isSGTMarket(code) || isHKMarket(code))
        return "HKD";
    if (isUSMarket(code) || code == "CM")
        return "USD";
    return kHomeCurrency;
}

bool CExchangeRateCenter::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        GQ_LOG_WARN(this, "exchange rates refused: {} cannot be read", path.toStdString());
        return false;
    }
    return loadData(file.readAll());
}

// Fills out as it goes, so on false it may hold part of the rates; loadData passes a fresh object
// and drops it on failure.
bool CExchangeRateCenter::parse(const QByteArray& json, STRates& out, QString& problem)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        problem = QStringLiteral("not a JSON object: %1 at offset %2").arg(error.errorString()).arg(error.offset);
        return false;
    }
    utils::CJsonReader r;
    const QJsonObject root = doc.object();
    const QJsonArray currencies = r.readArray(root, "currencies");
    for (int i = 0; i < currencies.size() && r.m_bOk; ++i) {
        const QJsonObject obj = r.asObject(currencies.at(i));
        const std::string currency = r.readStdString(obj, "currency");
        // The default 0 is itself not a valid rate, so it cannot slip through as a real one.
        const double rate = r.readDouble(obj, "rate", 0);
        if (!r.m_bOk || !isCapitals(currency, 3) || !isRate(rate)) {
            problem = QStringLiteral("currency %1 lacks its name or a positive rate").arg(i);
            return false;
        }
        // A currency listed twice keeps its last rate; connect markets below behave the same.
        out.mapCurrencies[currency] = rate;
    }
    const QJsonArray connect = r.readArray(root, "connect");
    for (int i = 0; i < connect.size() && r.m_bOk; ++i) {
        const QJsonObject obj = r.asObject(connect.at(i));
        const std::string market = r.readStdString(obj, "market");
        STConnectRates rates;
        rates.dSell = r.readDouble(obj, "sell", 0);
        rates.dBuy = r.readDouble(obj, "buy", 0);
        rates.dSettle = r.readDouble(obj, "settle", 0);
        if (!r.m_bOk || !isCapitals(market, 2) || !isRate(rates.dSell) || !isRate(rates.dBuy)
            || !isRate(rates.dSettle)) {
            problem = QStringLiteral("connect market %1 lacks its name or a positive rate").arg(i);
            return false;
        }
        out.mapConnect[market] = rates;
    }
    // Catches what ends or skips the loops without a message of its own, such as a list that is
    // not an array.
    if (!r.m_bOk) {
        problem = QStringLiteral("a value has the wrong type");
        return false;
    }
    return true;
}

bool CExchangeRateCenter::loadData(const QByteArray& json)
{
    auto fresh = std::make_shared<STRates>();
    QString problem;
    if (!parse(json, *fresh, problem)) {
        GQ_LOG_WARN(this, "exchange rates refused: {}", problem.toStdString());
        return false;
    }
    // Locked only after parsing, so readers do not wait for it, and a refused text leaves the
    // current snapshot in place.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pRates = std::move(fresh);
    return true;
}

void CExchangeRateCenter::resetToDefaults()
{
    if (loadFile(QString::fromLatin1(kDefaultResource)))
        return;
    GQ_LOG_WARN(this, "no exchange rates: the data file {} was refused", kDefaultResource);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Installs an empty snapshot rather than none: the lookups dereference m_pRates without a null
    // check, and the constructor relies on this to leave it set.
    m_pRates = std::make_shared<STRates>();
}

} // namespace gqservice
