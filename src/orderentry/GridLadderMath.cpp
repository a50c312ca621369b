/*
 * Works out the numbers behind a price ladder: its row count, the price of each row, a row's side
 * against the book and the volume at its price. The fills write into a list the caller has already
 * sized. The two that step by a difference start at the middle entry, walk outwards and leave
 * entries they do not reach as they were. For that they share CLadderWalk, which tests a price
 * against the limits and, through priceRemainder, against the multiples of the difference.
 */
#include "orderentry/GridLadderMath.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/NumberFormat.h"
#include "quoteclient/PriceData.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace WN {
namespace gridladder {

namespace {

// The prices and limits one fill walks with.
class CLadderWalk
{
public:
    CLadderWalk(const STLadderFrame& frame, double tick, double diff)
        : m_frame(frame)
        , m_dTick(tick)
        , m_dDiff(diff)
    {
    }

    double remainder(double price) const { return priceRemainder(price, m_dDiff, m_dTick); }
    bool onMultiple(double price) const { return std::fabs(remainder(price)) <= m_frame.dCompareStep; }
    bool samePhase(double price, double phase) const
    {
        return std::fabs(remainder(price) - phase) <= m_frame.dCompareStep;
    }
    // An unset limit is never reached, so on that side the row bounds have to end a walk.
    bool upperReached(double price) const
    {
        return isLimitSet(m_frame.dUpperLimit) && price >= m_frame.dUpperLimit - kEpsilon;
    }
    bool lowerReached(double price) const
    {
        return isLimitSet(m_frame.dLowerLimit) && price <= m_frame.dLowerLimit + kEpsilon;
    }

private:
    // Held by reference: a walk must not outlive the frame it was made with.
    const STLadderFrame& m_frame;
    double m_dTick;
    double m_dDiff;
};

// A level is measured against the one directly before it in the snapshot, not the last one kept.
// Of bids 3680, 3679, 3679, 3678 the third is dropped and the fourth kept.
QVector<STDepthLevel> depthLevels(const CPriceData& snapshot, bool bBid)
{
    const auto price = [&](int level) { return bBid ? snapshot.bidPrice(level) : snapshot.askPrice(level); };
    const auto volume = [&](int level) { return bBid ? snapshot.bidVolume(level) : snapshot.askVolume(level); };
    QVector<STDepthLevel> levels;
    levels.reserve(CPriceData::kMaxLevels);
    levels.append({price(1), volume(1)});
    for (int level = 2; level <= CPriceData::kMaxLevels; ++level) {
        const double move = price(level) - price(level - 1);
        const bool bAway = bBid ? move < -kEpsilon : move > kEpsilon;
        if (!bAway || (level >= 6 && isInvalidDouble(price(level))))
            continue;
        levels.append({price(level), volume(level)});
    }
    return levels;
}

// A bid of 0 after a positive one moves down and so enters the list; this test keeps it from
// matching a ladder row at 0.
bool isShownDepthPrice(double price, double compareStep)
{
    return std::fabs(price) > compareStep && !isInvalidDouble(price);
}

} // namespace

int ladderRowCount(double upperLimit, double lowerLimit, double compareStep)
{
    if (!isLimitSet(upperLimit) || !isLimitSet(lowerLimit))
        return kMinRows;
    // Adding 5 * compareStep rounds to the nearest row, and dividing by -10 makes steps negative,
    // hence 1 - steps below. Limits 3800 and 3400 with step 0.1 give 4005 / -10, cut to -400, so
    // 401 rows with both limits included.
    long long steps = 0;
    if (!wn_detail::truncateToInt64((std::fabs(upperLimit - lowerLimit) + 5 * compareStep) / compareStep / -10,
                                    steps))
        return kMaxRows;
    return static_cast<int>(std::clamp(1 - steps, static_cast<long long>(kMinRows), static_cast<long long>(kMaxRows)));
}

// Prices come from the row index, not from repeated addition, so rounding errors do not build up
// along the ladder.
void fillTickRows(QVector<double>& prices, const STLadderFrame& frame, double step)
{
    const int rows = prices.size();
    for (int i = 0; i < rows; ++i) {
        if (!isLimitSet(frame.dUpperLimit) || !isLimitSet(frame.dLowerLimit))
            prices[i] = frame.dReference - (rows / 2) * step + i * step;
        else if (rows == kMaxRows)
            prices[i] = frame.dReference + (i - kMaxRows / 2) * step;
        else
            prices[i] = frame.dLowerLimit + i * step;
    }
}

double priceRemainder(double price, double diff, double tick)
{
    if (std::fabs(tick) <= kEpsilon)
        return 0.0;
    long long scale = 0;
    if (!wn_detail::truncateToInt64(1 / tick, scale))
        return 0.0;
    // A tick above 0.1 would give a grid coarser than tenths, or a scale of 0 for ticks above 1.
    scale = std::max(scale, 10LL);
    // The 0.05 * tick lifts a price stored just under its decimal value over the cut. Price 3683,
    // difference 5 and tick 1 give a = 36830 and b = 50, which leaves 30, so the result is 3.
    long long a = 0;
    long long b = 0;
    if (!wn_detail::truncateToInt64((price + 0.05 * tick) * static_cast<double>(scale), a) ||
        !wn_detail::truncateToInt64(static_cast<double>(scale) * diff, b) || b == 0)
        return 0.0;
    return static_cast<double>(a % b) / static_cast<double>(scale);
}

// Reference 3683, tick 1 and difference 5 give 3684, 3685, 3690, 3695 going up and 3682, 3681,
// 3680, 3675 going down.
void fillPriceDiffRows(QVector<double>& prices, const STLadderFrame& frame, double tick, double diff)
{
    const int rows = prices.size();
    if (rows == 0)
        return;
    const CLadderWalk walk(frame, tick, diff);
    const double ref = frame.dReference;
    const int centre = rows / 2;
    prices[centre] = ref;
    int hi = centre + 1;
    int lo = centre - 1;
    const double phase = walk.remainder(ref);
    const bool bRefOnMultiple = std::fabs(phase) <= frame.dCompareStep;
    // Reference 4000, tick 0.2, difference 1 and grid integer 3 take this case: 4000.2, 4000.4 and
    // 4000.6 come before 4001.
    const bool bTickRows = bRefOnMultiple && tick < 1 - kEpsilon && diff >= 1 - kEpsilon;

    // Tick rows up to the next multiple, or beside a reference on one.
    double p = ref;
    if (bTickRows) {
        for (int written = 0; written < frame.iGridInteger; ++written) {
            // The reference has the phase itself, so without written > 0 the loop would end before
            // its first row.
            if ((written > 0 && walk.samePhase(p, phase)) || hi >= rows || walk.upperReached(p))
                break;
            p += tick;
            prices[hi++] = p;
        }
    } else if (!bRefOnMultiple) {
        while (hi < rows && !walk.upperReached(p)) {
            p += tick;
            prices[hi++] = p;
            if (walk.onMultiple(p))
                break;
        }
    }
    p = ref;
    if (bTickRows) {
        for (int written = 0; written < frame.iGridInteger; ++written) {
            if ((written > 0 && walk.samePhase(p, phase)) || lo < 0 || walk.lowerReached(p))
                break;
            p -= tick;
            prices[lo--] = p;
        }
    } else if (!bRefOnMultiple) {
        while (lo >= 0 && !walk.lowerReached(p)) {
            p -= tick;
            prices[lo--] = p;
            if (walk.onMultiple(p))
                break;
        }
    }

    // Steps of the difference to the ends.
    p = bTickRows ? ref : prices[hi - 1];
    // After tick rows the steps restart from the reference, so 4000.6 is followed by 4001, not
    // 4001.6. Otherwise they go on from the last row written, or from the reference if there was
    // none. The limit is tested before the step, so the last row can lie past it by less than one
    // difference.
    while (hi < rows && !walk.upperReached(p)) {
        p += diff;
        prices[hi++] = p;
    }
    p = bTickRows ? ref : prices[lo + 1];
    while (lo >= 0 && !walk.lowerReached(p)) {
        p -= diff;
        prices[lo--] = p;
    }
}

// Reference 3683 with difference 5 leaves 3, so the middle row holds 3680, with 3685 and 3690
// above and 3675 and 3670 below.
double fillRoundedRows(QVector<double>& prices, const STLadderFrame& frame, double tick, double diff)
{
    const int rows = prices.size();
    if (rows == 0)
        return frame.dReference;
    const CLadderWalk walk(frame, tick, diff);
    const int centre = rows / 2;
    int hi = centre + 1;
    int lo = centre - 1;
    const double r = walk.remainder(frame.dReference);
    const double base = std::fabs(r) > frame.dCompareStep ? frame.dReference - r : frame.dReference;
    prices[centre] = base;
    const bool bBaseOnMultiple = walk.onMultiple(base);

    double p = base;
    if (bBaseOnMultiple) {
        // A difference that does not fit the price grid drifts off its multiples; the first row
        // that does so is still written and ends the walk.
        do {
            if (hi >= rows || walk.upperReached(p))
                break;
            p += diff;
            prices[hi++] = p;
        } while (walk.onMultiple(p));
    }
    p = base;
    if (isLimitSet(frame.dLowerLimit)) {
        if (bBaseOnMultiple) {
            do {
                if (lo < 0 || walk.lowerReached(p))
                    break;
                p -= diff;
                prices[lo--] = p;
            } while (walk.onMultiple(p));
        }
    } else {
        for (; lo >= 0; --lo) {
            p -= diff;
            prices[lo] = p;
        }
    }
    // Reference 3 with difference 5 rounds to 0; the caller then gets 3 back, although the middle
    // row holds 0.
    return std::fabs(base) > frame.dCompareStep ? base : frame.dReference;
}

QVector<STDepthLevel> bidDepthLevels(const CPriceData& snapshot)
{
    return depthLevels(snapshot, true);
}

QVector<STDepthLevel> askDepthLevels(const CPriceData& snapshot)
{
    return depthLevels(snapshot, false);
}

int depthVolumeAt(const QVector<STDepthLevel>& bids, const QVector<STDepthLevel>& asks, double price,
                  double compareStep)
{
    const auto matches = [&](const STDepthLevel& level) {
        return isShownDepthPrice(level.dPrice, compareStep) && std::fabs(level.dPrice - price) <= kEpsilon;
    };
    int volume = 0;
    const auto bid = std::find_if(bids.begin(), bids.end(), matches);
    if (bid != bids.end())
        volume = bid->iVolume;
    const auto ask = std::find_if(asks.begin(), asks.end(), matches);
    if (ask != asks.end())
        volume = ask->iVolume;
    return volume;
}

// With bid 3680 and ask 3682, a price of 3682 is SideAsk, 3681 is SideBetween and 3680 is SideBid.
int priceCellSide(double price, double bid1, double ask1, int rowId, int rowCount)
{
    if (isInvalidDouble(bid1) || bid1 - price < -kEpsilon)
        return price - ask1 < -kEpsilon ? SideBetween : SideAsk;
    if (std::fabs(price) > kEpsilon)
        return SideBid;
    // A price of 0 says nothing about the book, so the row's half decides, with the ask side in
    // the upper half.
    return rowId < rowCount / 2 ? SideAsk : SideBid;
}

bool isInvalidLadderPrice(double price)
{
    double truncated = 0;
    return !std::isfinite(price) || isInvalidDouble(price) || !wn_detail::truncateToInt32(price, truncated) ||
           truncated == static_cast<double>(INT_MAX);
}

double ladderReferencePrice(const CPriceData& snapshot)
{
    if (!isInvalidLadderPrice(snapshot.lastPrice))
        return snapshot.lastPrice;
    const double mean = (snapshot.bidPrice(1) + snapshot.askPrice(1)) / 2;
    if (!isInvalidLadderPrice(mean))
        return mean;
    if (!isInvalidLadderPrice(snapshot.referencePrice))
        return snapshot.referencePrice;
    return snapshot.alternateReferencePrice;
}

double priceOfText(const QString& text)
{
    bool ok = false;
    const double value = QY::parseDoubleNumber(text, &ok);
    return ok ? value : 0.0;
}

QString wholeNumberText(const QString& text)
{
    bool ok = false;
    const double price = QY::parseDoubleNumber(text, &ok);
    long long tenThousandths = 0;
    // Counting in ten-thousandths lets the modulo see the decimals: 3680.2 becomes 36802000,
    // leaves 2000 and keeps its text, while 3680.0 leaves 0 and becomes 3680. Decimals past the
    // fourth are cut off before the test.
    if (!ok || !wn_detail::truncateToInt64(price * 10000, tenThousandths) || tenThousandths % 10000 != 0)
        return text;
    return QY::formatLonglongNumber(tenThousandths / 10000, 0, QY::CNumberFormatFlags());
}

} // namespace gridladder
} // namespace WN
