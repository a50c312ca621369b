#pragma once
// The simulated market of one instrument, as the quote client's feed plays
// it: the snapshot of any round is a pure function of the seed, the
// instrument's static data and the round, so rounds repeat under a seed
// whatever else is asked, on whichever thread they are played.
//
// The last price walks on the instrument's tick grid from its basePrice
// (round 0 is the base price itself), as a sum of three smooth random waves
// of a few rounds, a few tens and a few hundreds, inside the limit prices
// (and above zero). The book stands one or two ticks wide around it, one
// side at the last price, with up to quoteDepth levels a side one tick apart
// and cut at the limits; a level's volume holds for a few rounds at its
// price, in the lots the instrument trades. An instrument without a
// positive base price and tick does not walk: its snapshots carry no prices.
//
// Immutable once made; any thread may use it.

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace WN {

class WNPLATFORM_EXPORT CSimulatedInstrument
{
public:
    CSimulatedInstrument(std::uint64_t seed, CExchangeClient::InstrumentPtr pDetail, EInstrumentKind eKind);

    const CExchangeClient::InstrumentPtr& detail() const { return m_pDetail; }
    std::uint64_t seed() const { return m_uSeed; }
    bool walks() const { return m_bWalks; }

    // The last price at a round (round >= 0), in ticks, and a price in
    // ticks as a price (as exact as the tick allows: 712 ticks of 0.01 is
    // 7.12). Meaningful only when the instrument walks.
    long long lastTicks(long long round) const;
    double priceOf(long long ticks) const;

    // The snapshot of a round, with the trading status given (a status code,
    // or the largest double for none).
    boost::shared_ptr<CPriceData> snapshot(long long round, double tradingStatus) const;

private:
    double wave(int octave, long long round) const;
    double offsetAt(long long round) const;
    int volumeAt(bool bBid, long long priceTicks, long long round, int level) const;

    std::uint64_t m_uSeed;
    std::uint64_t m_uStream; // the instrument's own random stream
    CExchangeClient::InstrumentPtr m_pDetail;
    bool m_bWalks = false;
    double m_dTick = 0.0;
    long long m_llTicksPerUnit = 0; // k when the tick is 1/k, else 0
    long long m_llBaseTicks = 0;
    long long m_llLowTicks = 0;
    long long m_llHighTicks = 0;
    double m_arrAmplitudes[3] = {};
    double m_dOffsetAtZero = 0.0; // the waves' sum at round 0, which stands at the base price
    int m_iLot = 1;
    int m_iMaxLots = 100;
};

} // namespace WN
