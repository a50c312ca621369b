#pragma once
// The trader service's centre and its data centre.
//
// gqservice::TraderCenter::instance() is the process-wide centre (never
// null); getDataCenter() hands out its data centre (never null, living as
// long as the centre). The data centre answers from the exchange client's
// singleton (exchangeclient/ExchangeClient.h), looked up at each call, so a
// reload or a replaced client is seen at once; it holds the trading day.
//
// Threads: every operation may be called from any thread.

#include "utils/WnPlatformExport.h"

#include <memory>
#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT IDataCenter
{
public:
    virtual ~IDataCenter() = default;

    // The Hong Kong tick of an instrument (market, code inside the market)
    // at a price: the tick of its tick table (priceTickTableId) at that
    // price, its priceTick when it names no known table, 0 for an unknown
    // instrument.
    virtual double getTickByCode(const std::string& market, const std::string& code, double price) const = 0;
    // The same for an instrument of the Hong Kong exchange traded overseas.
    virtual double getOuterHkTickByCode(const std::string& market, const std::string& code, double price) const = 0;
    // The tick of a tick table at a price; 0 for an unknown table.
    virtual double getTickByPrice(int tickTableId, double price) const = 0;

    // The trading day the session trades for, as the digits yyyyMMdd. The
    // service sets it at login; until then, and after an empty text is set,
    // it is the computer's date. A futures night session belongs to the
    // next trading day, so in the evening the trading day is ahead of the
    // calendar.
    virtual std::string getTradingDay() const = 0;
    virtual void setTradingDay(const std::string& day) = 0;
};

class WNPLATFORM_EXPORT TraderCenter
{
public:
    TraderCenter();
    ~TraderCenter();
    TraderCenter(const TraderCenter&) = delete;
    TraderCenter& operator=(const TraderCenter&) = delete;

    // utils::CSingletonT<TraderCenter>::instance().
    static TraderCenter* instance();

    IDataCenter* getDataCenter() const { return m_pDataCenter.get(); }

private:
    std::unique_ptr<IDataCenter> m_pDataCenter;
};

} // namespace gqservice
