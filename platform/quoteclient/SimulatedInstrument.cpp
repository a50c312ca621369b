/*
 * Computes an instrument's prices and order book by hashing the round number instead of stepping a
 * generator, so a round needs none of the rounds before it. The constructor turns prices into
 * whole ticks, bounds them and sizes the waves; if it returns early, m_bWalks stays false and
 * snapshot() leaves out prices and book. Otherwise snapshot() takes the last price from
 * lastTicks(), builds the book around it and asks volumeAt() for the size of each level.
 */
#include "quoteclient/SimulatedInstrument.h"

#include "utils/Crc64.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace WN {

namespace {

// Knot spacing of the three waves, in rounds.
constexpr long long kWaveLengths[3] = {3, 24, 200};
// Rounds a volume holds at its price.
constexpr long long kVolumeHold = 6;
// Tags that keep the draws of different purposes apart.
enum EDraw : std::uint64_t { DrawWave = 1, DrawBook, DrawVolume, DrawVolumePhase };

// The splitmix64 finaliser: a cheap, well-mixed 64-bit hash.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The nesting makes an argument's position count: a = 1, b = 2 draws another value than a = 2, b =
// 1. Changing the nesting or a tag's value changes the simulated market of every seed.
std::uint64_t draw(std::uint64_t stream, EDraw tag, std::uint64_t a, std::uint64_t b = 0)
{
    return mix(stream ^ mix(tag ^ mix(a ^ mix(b))));
}

// In [0, 1).
double unitOf(std::uint64_t bits)
{
    // Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to
    // 1.0.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

struct STLots {
    int iLot;
    int iMaxLots;
};

STLots lotsOf(EInstrumentKind eKind)
{
    switch (eKind) {
    case InstrumentStock:
    case InstrumentNeeq:
    case InstrumentHkConnect:
    case InstrumentIndex:
        return {100, 800};
    case InstrumentEtf:
        return {100, 3000};
    case InstrumentBond:
        return {10, 500};
    case InstrumentFuture:
        return {1, 200};
    case InstrumentOption:
    case InstrumentFutureOption:
        return {1, 80};
    case InstrumentGold:
        return {1, 150};
    case InstrumentOuterFuture:
        return {1, 60};
    case InstrumentInterBank:
        return {1, 40};
    case InstrumentDigicoin:
        return {1, 50};
    case InstrumentUnknown:
        break;
    }
    return {1, 100};
}

double limitOrNone(double limit)
{
    return limit > 0.0 && std::isfinite(limit) ? limit : DBL_MAX;
}

} // namespace

// pDetail must not be null. m_uStream is declared before m_pDetail, so the key is read before the
// move; swapping those members would break this.
CSimulatedInstrument::CSimulatedInstrument(std::uint64_t seed, CExchangeClient::InstrumentPtr pDetail,
                                           EInstrumentKind eKind)
    : m_uSeed(seed)
    , m_uStream(mix(seed ^ utils::hash(pDetail->key())))
    , m_pDetail(std::move(pDetail))
{
    const gqservice::CInstrumentDetail& d = *m_pDetail;
    const STLots lots = lotsOf(eKind);
    m_iLot = lots.iLot;
    m_iMaxLots = lots.iMaxLots;
    m_dTick = d.priceTick;
    // Far enough from the 64-bit range that no sum below overflows.
    constexpr double kMaxTicks = 1e15;
    // The negated comparisons also turn away NaN, which would pass a plain "<= 0" test.
    if (!(m_dTick > 0.0) || !std::isfinite(m_dTick) || !(d.basePrice > 0.0) || d.basePrice / m_dTick > kMaxTicks)
        return;
    // A tick of 0.01 gives 100 ticks per unit; a tick of 0.03 gives 33, but 33 * 0.03 is 0.99, so
    // the count stays 0 and priceOf() multiplies instead.
    const double perUnit = std::round(1.0 / m_dTick);
    if (perUnit > 1.0 && std::fabs(perUnit * m_dTick - 1.0) < 1e-9)
        m_llTicksPerUnit = static_cast<long long>(perUnit);
    m_llBaseTicks = std::max(1LL, std::llround(d.basePrice / m_dTick));
    m_llLowTicks = 1;
    m_llHighTicks = static_cast<long long>(kMaxTicks);
    // Limits round inwards to whole ticks, and the 1e-6 absorbs division error: a quotient of
    // 905.0000001 gives 905, not 906.
    if (d.downLimitPrice > 0.0 && d.downLimitPrice / m_dTick < kMaxTicks)
        m_llLowTicks = std::max(1LL, static_cast<long long>(std::ceil(d.downLimitPrice / m_dTick - 1e-6)));
    if (d.upLimitPrice > 0.0 && d.upLimitPrice / m_dTick < kMaxTicks)
        m_llHighTicks = static_cast<long long>(std::floor(d.upLimitPrice / m_dTick + 1e-6));
    // std::clamp in lastTicks() requires low <= high, so crossed limits leave the instrument
    // without a walk.
    if (m_llLowTicks > m_llHighTicks)
        return;
    // The waves' sizes follow a span of 2.5 % of the price, at least a few ticks.
    const double span = std::max(6.0, 0.025 * static_cast<double>(m_llBaseTicks));
    // A base of 1000 ticks has a span of 25 and amplitudes of 4, 8.75 and 20 ticks.
    m_arrAmplitudes[0] = 0.1 * span + 1.5;
    m_arrAmplitudes[1] = 0.35 * span;
    m_arrAmplitudes[2] = 0.8 * span;
    // Needs the amplitudes set above; lastTicks() subtracts this value so that the walk starts at
    // the base price.
    m_dOffsetAtZero = offsetAt(0);
    m_bWalks = true;
}

double CSimulatedInstrument::offsetAt(long long round) const
{
    double offset = 0.0;
    for (int octave = 0; octave < 3; ++octave)
        offset += m_arrAmplitudes[octave] * wave(octave, round);
    return offset;
}

// Blends the random values of the two knots around the round, giving a result in [-1, 1). With a
// length of 24, round 30 lies after knot 1 at t = 0.25, where smooth is 0.15625. The curve is flat
// at each knot, so neighbouring stretches join without a kink.
double CSimulatedInstrument::wave(int octave, long long round) const
{
    const long long length = kWaveLengths[octave];
    const long long knot = round / length;
    const double t = static_cast<double>(round % length) / static_cast<double>(length);
    const double smooth = t * t * (3.0 - 2.0 * t);
    const auto knotValue = [this, octave](long long k) {
        return unitOf(draw(m_uStream, DrawWave, static_cast<std::uint64_t>(octave), static_cast<std::uint64_t>(k)));
    };
    const double from = knotValue(knot);
    const double to = knotValue(knot + 1);
    return 2.0 * (from + (to - from) * smooth) - 1.0;
}

long long CSimulatedInstrument::lastTicks(long long round) const
{
    // Only the result is clamped, so the price rests at a limit until the waves come back inside.
    const double offset = offsetAt(round) - m_dOffsetAtZero;
    return std::clamp(m_llBaseTicks + std::llround(offset), m_llLowTicks, m_llHighTicks);
}

double CSimulatedInstrument::priceOf(long long ticks) const
{
    // Dividing whole numbers rounds once, whereas multiplying would carry the error of an inexact
    // tick into the price.
    if (m_llTicksPerUnit > 0)
        return static_cast<double>(ticks) / static_cast<double>(m_llTicksPerUnit);
    return static_cast<double>(ticks) * m_dTick;
}

int CSimulatedInstrument::volumeAt(bool bBid, long long priceTicks, long long round, int level) const
{
    // The lowest bit holds the side, so a bid and an ask at the same price draw separate volumes.
    const std::uint64_t where = (static_cast<std::uint64_t>(priceTicks) << 1) | (bBid ? 1U : 0U);
    // Each price changes its volume at rounds of its own, not all at once.
    const long long phase = static_cast<long long>(draw(m_uStream, DrawVolumePhase, where) % kVolumeHold);
    // With phase 2, rounds 4 to 9 share hold 1 and round 10 starts hold 2.
    const std::uint64_t hold = static_cast<std::uint64_t>((round + phase) / kVolumeHold);
    const double u = unitOf(draw(m_uStream, DrawVolume, where, hold));
    // Squaring u favours small volumes, and deeper levels scale up: u = 0.5, 800 lots and level 4
    // give 401 lots.
    const double lots = 1.0 + std::floor(u * u * m_iMaxLots * (1.0 + 0.25 * level));
    return static_cast<int>(std::min(lots * m_iLot, static_cast<double>(INT_MAX - 1)));
}

boost::shared_ptr<CPriceData> CSimulatedInstrument::snapshot(long long round, double tradingStatus) const
{
    const gqservice::CInstrumentDetail& d = *m_pDetail;
    auto p = boost::make_shared<CPriceData>();
    p->market = d.market;
    p->stockCode = d.stockCode;
    p->tradingStatus = tradingStatus;
    p->upLimitPrice = limitOrNone(d.upLimitPrice);
    p->downLimitPrice = limitOrNone(d.downLimitPrice);
    p->stockStatus = 0;
    if (!m_bWalks)
        return p;
    p->referencePrice = d.basePrice;
    p->alternateReferencePrice = d.basePrice;
    const long long last = lastTicks(round);
    p->lastPrice = priceOf(last);
    p->priceChange = p->lastPrice - d.basePrice;
    p->changeRatio = p->priceChange / d.basePrice * 100.0;

    // One draw decides both: the low two bits give a spread of two ticks in about one round of
    // four, the third bit puts the last price on the ask or the bid.
    const std::uint64_t book = draw(m_uStream, DrawBook, static_cast<std::uint64_t>(round));
    const long long spread = (book & 3U) == 0 ? 2 : 1;
    const bool bLastAtAsk = (book & 4U) != 0;
    const long long bestAsk = bLastAtAsk ? last : last + spread;
    const long long bestBid = bLastAtAsk ? last - spread : last;
    const int depth = std::clamp(d.quoteDepth, 0, CPriceData::kMaxLevels);
    for (int level = 0; level < depth; ++level) {
        const long long bid = bestBid - level;
        // Further levels lie lower still, so the loop can end here. With the last price on the ask
        // at the down limit, the bid side is empty.
        if (bid < m_llLowTicks)
            break;
        p->bidPrices.push_back(priceOf(bid));
        p->bidVolumes.push_back(volumeAt(true, bid, round, level));
    }
    for (int level = 0; level < depth; ++level) {
        const long long ask = bestAsk + level;
        if (ask > m_llHighTicks)
            break;
        p->askPrices.push_back(priceOf(ask));
        p->askVolumes.push_back(volumeAt(false, ask, round, level));
    }
    return p;
}

} // namespace WN
