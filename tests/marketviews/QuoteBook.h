#pragma once
// Market snapshots for the quote panel's tests, built level by level.

#include "quoteclient/PriceData.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace wntest {

// A snapshot built level by level.
class CBook
{
public:
    CBook(const char* market, const char* code)
        : m_p(boost::make_shared<WN::CPriceData>())
    {
        m_p->market = market;
        m_p->stockCode = code;
    }
    CBook& bid(double price, int volume)
    {
        m_p->bidPrices.push_back(price);
        m_p->bidVolumes.push_back(volume);
        return *this;
    }
    CBook& ask(double price, int volume)
    {
        m_p->askPrices.push_back(price);
        m_p->askVolumes.push_back(volume);
        return *this;
    }
    // Levels a side one tick apart from the best bid and ask.
    CBook& levels(double bestBid, double bestAsk, double tick, int count)
    {
        for (int i = 0; i < count; ++i) {
            bid(bestBid - i * tick, 100 * (i + 1));
            ask(bestAsk + i * tick, 200 * (i + 1));
        }
        return *this;
    }
    CBook& last(double price, double reference)
    {
        m_p->lastPrice = price;
        m_p->referencePrice = reference;
        m_p->priceChange = price - reference;
        return *this;
    }
    // A last price without its change (nor a reference).
    CBook& lastOnly(double price)
    {
        m_p->lastPrice = price;
        return *this;
    }
    CBook& limits(double up, double down)
    {
        m_p->upLimitPrice = up;
        m_p->downLimitPrice = down;
        return *this;
    }
    CBook& status(double tradingStatus)
    {
        m_p->tradingStatus = tradingStatus;
        return *this;
    }
    operator boost::shared_ptr<WN::CPriceData>() const { return m_p; }

private:
    boost::shared_ptr<WN::CPriceData> m_p;
};

} // namespace wntest
