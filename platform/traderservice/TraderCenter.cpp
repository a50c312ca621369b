#include "traderservice/TraderCenter.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

#include <QDate>

#include <mutex>

namespace gqservice {

namespace {

WN::CExchangeClient* exchange()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

class CDataCenter : public IDataCenter
{
public:
    double getTickByCode(const std::string& market, const std::string& code, double price) const override
    {
        const WN::CExchangeClient::InstrumentPtr instrument = exchange()->getInstrument(market, code);
        if (!instrument)
            return 0.0;
        const double tick = exchange()->getTableTick(instrument->priceTickTableId, price);
        return tick > 0.0 ? tick : instrument->priceTick;
    }

    double getOuterHkTickByCode(const std::string& market, const std::string& code, double price) const override
    {
        // Both ways of trading a Hong Kong stock follow the exchange's table.
        return getTickByCode(market, code, price);
    }

    double getTickByPrice(int tickTableId, double price) const override
    {
        return exchange()->getTableTick(tickTableId, price);
    }

    std::string getTradingDay() const override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_strTradingDay.empty())
                return m_strTradingDay;
        }
        return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    }

    void setTradingDay(const std::string& day) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strTradingDay = day;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_strTradingDay;
};

} // namespace

TraderCenter::TraderCenter()
    : m_pDataCenter(std::make_unique<CDataCenter>())
{
}

TraderCenter::~TraderCenter() = default;

TraderCenter* TraderCenter::instance()
{
    return utils::CSingletonT<TraderCenter>::instance();
}

} // namespace gqservice
