#pragma once
// One level of a quote ladder: a price and the volume standing at it.

#include "foundation/WnExport.h"

namespace WN {

class WNCONTROLS_EXPORT CQuoteData
{
public:
    CQuoteData() = default;
    CQuoteData(double price, int volume)
        : m_dPrice(price)
        , m_iVolume(volume)
    {
    }

    double price() const { return m_dPrice; }
    int volume() const { return m_iVolume; }
    void setPrice(double price) { m_dPrice = price; }
    void setVolume(int volume) { m_iVolume = volume; }

private:
    double m_dPrice = 0.0;
    int m_iVolume = 0;
};

} // namespace WN
