/*
 * Checks the arithmetic behind a price ladder with literal inputs and expected numbers. The stages
 * are tested separately: choosing a reference price from a book, counting the rows, filling the
 * prices in one of three ways, then finding the volume, side or text for a price. The fill
 * functions write into a vector that the caller has already sized and preset to kNoPrice, with the
 * lowest price at entry 0, so rows they leave alone stay recognisable. The tests keep their cases
 * in local tables and share only constants and small helpers, so they do not depend on running
 * order.
 */
#include "orderentry/GridLadderMath.h"

#include "quoteclient/PriceData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace WN::gridladder;

namespace {

// NaN makes ordered comparisons false, so a range check that only rejects values too large or too
// small would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A limit of 0 stands for no limit. The upper limit comes before the lower one, and both are plain
// doubles, so the compiler will not notice a swap. The grid integer matters to the
// price-difference ladders, where it caps the tick rows on each side.
STLadderFrame frameOf(double ref, double upper = 0, double lower = 0, double compareStep = 0.001, int grid = 3)
{
    STLadderFrame frame;
    frame.dReference = ref;
    frame.dUpperLimit = upper;
    frame.dLowerLimit = lower;
    frame.dCompareStep = compareStep;
    frame.iGridInteger = grid;
    return frame;
}

// The prices from the top row down, `count` rows each side of the middle.
std::vector<double> topDown(const QVector<double>& prices, int count)
{
    std::vector<double> rows;
    // With an odd size this is the true middle: entry 30 of 61. There is no range check, so count
    // may be at most 30 for such a vector.
    const int centre = prices.size() / 2;
    for (int i = centre + count; i >= centre - count; --i)
        rows.push_back(prices[i]);
    return rows;
}

void expectPrices(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // The fatal check leaves this helper before the loop could index past the shorter vector. It
    // does not end the calling test, which goes on to its next case.
    ASSERT_EQ(actual.size(), expected.size());
    // Expected kNoPrice rows pass through the same comparison, which works as long as that
    // constant is finite, since the difference is then 0.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "row " << i;
}

} // namespace

// The count is the span of the limits divided by ten comparison steps, plus one: (10 - 9) / 0.01 +
// 1 = 101. The result is held between 61 and 1001. With a step of 0.0016 the sum is 62.5 + 1 =
// 63.5, which rounds to 64.
TEST(GridLadderMath, RowCountFollowsTheLimitsWithinItsBounds)
{
    // The last case needs the clamp to happen while the count is still a double, because
    // converting a double outside the integer's range is undefined behaviour.
    struct {
        const char* what;
        double upper, lower, step;
        int rows;
    } cases[] = {
        {"limits 10.00 and 9.00, tick 0.01", 10.0, 9.0, 0.001, 101},
        {"limits given the other way round", 9.0, 10.0, 0.001, 101},
        {"no limits", 0.0, 0.0, 0.001, 61},
        {"only an upper limit", 10.0, 0.0, 0.001, 61},
        {"a narrow range is padded to 61", 10.2, 10.0, 0.001, 61},
        {"no instrument: both limits 0.001", 0.001, 0.001, 0.001, 61},
        {"limits 2000 ticks apart are clamped to 1001", 3000.0, 1000.0, 0.1, 1001},
        {"1000 ticks apart give exactly 1001", 2000.0, 1000.0, 0.1, 1001},
        {"half a step rounds up", 10.0, 9.0, 0.0016, 64},
        {"a range beyond 64 bits of rows", 1e300, -1e300, 0.001, 1001},
    };
    for (const auto& c : cases) {
        // Adds the case's description to any failure message, since the checks in the loop all
        // share one source line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ladderRowCount(c.upper, c.lower, c.step), c.rows);
    }
}

// Two anchors are covered. When the rows span the limits, entry 0 is the lower limit; otherwise
// the reference sits on the middle row, so 61 rows of step 1 around 3680 start at 3680 - 30 =
// 3650. The 1001-row case has limits too, but they span 2001 prices, so it is centred: 2000 - 500
// = 1500.
TEST(GridLadderMath, TickModeRunsAroundTheReferenceFromTheLowerLimitOrCentred)
{
    struct {
        const char* what;
        STLadderFrame frame;
        int rows;
        double step;
        int probe;
        double price;
    } cases[] = {
        {"limits 10/9: entry 0 is the lower limit", frameOf(9.5, 10.0, 9.0), 101, 0.01, 0, 9.0},
        {"limits 10/9: the last entry is the upper limit", frameOf(9.5, 10.0, 9.0), 101, 0.01, 100, 10.0},
        {"no limits: the reference on the middle row", frameOf(3680, 0, 0), 61, 1, 30, 3680},
        {"no limits: the lowest entry 30 steps below", frameOf(3680, 0, 0), 61, 1, 0, 3650},
        {"1001 rows: the reference on entry 500", frameOf(2000, 3000, 1000), 1001, 1, 500, 2000},
        {"1001 rows: entry 0 is 500 steps below", frameOf(2000, 3000, 1000), 1001, 1, 0, 1500},
        {"no instrument: upward from 0.001", frameOf(3680, 0.001, 0.001), 61, 1, 2, 2.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector's length is the only way the row count reaches fillTickRows.
        QVector<double> prices(c.rows, kNoPrice);
        fillTickRows(prices, c.frame, c.step);
        EXPECT_NEAR(prices[c.probe], c.price, 1e-9);
    }
}

// The remainder is taken on whole grid units rather than on doubles: 10.37 at 0.01 is 1037 units,
// a difference of 0.5 is 50, and 1037 mod 50 leaves 37, or 0.37. A difference that comes to 0
// units must be caught first, since an integer modulo by zero is undefined. 300000.5 at 0.0001 is
// 3000005000 units, too many for 32 bits.
TEST(GridLadderMath, PriceRemainderOnTheTickGrid)
{
    struct {
        const char* what;
        double price, diff, tick, remainder;
    } cases[] = {
        {"a price above a multiple", 10.3, 1, 0.1, 0.3},
        {"a price on a multiple", 11.0, 1, 0.1, 0.0},
        {"tenths at least: a tick of 0.2 counts in tenths", 10.2, 1, 0.2, 0.2},
        {"hundredths", 10.37, 0.5, 0.01, 0.37},
        {"binary noise below the tick is absorbed", 10.3 + 0.1 * 7, 1, 0.1, 0.0},
        {"a negative price takes the sign of the price", -10.3, 1, 0.1, -0.2},
        {"no tick", 10.3, 1, 0.0, 0.0},
        {"a difference below the grid has no multiple", 10.3, 0.001, 0.01, 0.0},
        {"a difference of 0 has no multiple", 10.3, 0.0, 0.01, 0.0},
        {"past 2^31 on the grid: 64 bits", 300000.5, 1, 0.0001, 0.5},
        {"beyond 64 bits", 1e300, 1, 0.0001, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(priceRemainder(c.price, c.diff, c.tick), c.remainder, 1e-9);
    }
}

// Near the reference the rows move by one tick, further out by the whole difference. From 10.3 the
// tick rows climb to 11 and fall to 10, then steps of 1 follow. A reference already on a multiple
// gets at most grid-integer tick rows instead: 10.2, 10.4, 10.6, then 11, because the whole steps
// count from 10 and not from the last tick row.
TEST(GridLadderMath, PriceDifferenceLadders)
{
    struct {
        const char* what;
        STLadderFrame frame;
        double tick, diff;
        int count;
        std::vector<double> rows;
    } cases[] = {
        {"tick rows up and down to the next multiples", frameOf(10.3, 0, 0, 0.01), 0.1, 1, 10,
         {14, 13, 12, 11, 10.9, 10.8, 10.7, 10.6, 10.5, 10.4, 10.3, 10.2, 10.1, 10, 9, 8, 7, 6, 5, 4, 3}},
        {"tick-row case: grid integer rows each side, then whole steps from the reference",
         frameOf(10, 0, 0, 0.02, 3), 0.2, 1, 6, {13, 12, 11, 10.6, 10.4, 10.2, 10, 9.8, 9.6, 9.4, 9, 8, 7}},
        {"tick-row case: the phase test stops on the multiple, which stands twice",
         frameOf(10, 0, 0, 0.05, 3), 0.5, 1, 4, {12, 11, 11, 10.5, 10, 9.5, 9, 9, 8}},
        {"a reference on a multiple with a difference below 1: no tick rows", frameOf(10, 0, 0, 0.01), 0.1, 0.5, 2,
         {11, 10.5, 10, 9.5, 9}},
        {"a difference below the grid: steps of it, no crash", frameOf(10, 0, 0, 0.001), 0.01, 0.001, 2,
         {10.002, 10.001, 10, 9.999, 9.998}},
        {"the upper limit stops the steps after the row that reaches it", frameOf(10.3, 11.5, 0, 0.01), 0.1, 1, 10,
         {kNoPrice, kNoPrice, 12, 11, 10.9, 10.8, 10.7, 10.6, 10.5, 10.4, 10.3, 10.2, 10.1, 10, 9, 8, 7, 6, 5, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The preset shows where filling stopped. With an upper limit of 11.5 the row at 12 is
        // still written, and the rows above it keep kNoPrice.
        QVector<double> prices(61, kNoPrice);
        fillPriceDiffRows(prices, c.frame, c.tick, c.diff);
        expectPrices(topDown(prices, c.count), c.rows);
    }
}

// The centre is the reference less its remainder: 10.37 - 0.37 = 10.0, with steps of 0.5 either
// way. The return value is the new reference, except that 0.3 rounds down to 0: the rows are then
// centred on 0 while 0.3 is returned.
TEST(GridLadderMath, RoundedLaddersCentreOnTheMultipleAtOrBelowTheReference)
{
    struct {
        const char* what;
        STLadderFrame frame;
        double tick, diff;
        std::vector<double> rows;
        double reference;
    } cases[] = {
        {"10.37 in steps of 0.5", frameOf(10.37, 0, 0, 0.001), 0.01, 0.5, {11.5, 11, 10.5, 10, 9.5, 9, 8.5}, 10.0},
        {"with a lower limit the downward rows stop there", frameOf(10.37, 0, 9.2, 0.001), 0.01, 0.5,
         {11.5, 11, 10.5, 10, 9.5, 9, kNoPrice}, 10.0},
        {"a reference on a multiple stays", frameOf(3680, 0, 0, 0.1), 1, 10, {3710, 3700, 3690, 3680, 3670, 3660, 3650},
         3680},
        {"a rounded price of 0 keeps the real reference", frameOf(0.3, 0, 0, 0.001), 0.01, 0.5,
         {1.5, 1, 0.5, 0, -0.5, -1, -1.5}, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<double> prices(61, kNoPrice);
        EXPECT_NEAR(fillRoundedRows(prices, c.frame, c.tick, c.diff), c.reference, 1e-9);
        expectPrices(topDown(prices, 3), c.rows);
    }
}

// A bid level is listed when its price is below the level before, an ask level when it is above.
// Missing levels read as DBL_MAX, which is why the two sides end differently: it can never be
// below a bid, but it is above ask 3681 and gets listed once.
TEST(GridLadderMath, DepthLevelsListPricesThatMoveAwayFromTheLevelBefore)
{
    WN::CPriceData book;
    book.bidPrices = {3680, 3679, 3679, 3677, 3676, 3675};
    book.bidVolumes = {10, 20, 30, 40, 50, 60};
    book.askPrices = {3681};
    book.askVolumes = {7};
    const QVector<STDepthLevel> bids = bidDepthLevels(book);
    // Fatal, because the checks below index into the list.
    ASSERT_EQ(bids.size(), 5) << "level 3 repeats level 2; levels 7 to 10 have no price";
    EXPECT_EQ(bids[1].iVolume, 20);
    EXPECT_DOUBLE_EQ(bids[2].dPrice, 3677);
    EXPECT_EQ(bids[2].iVolume, 40) << "a listed level shows its own volume";

    const QVector<STDepthLevel> asks = askDepthLevels(book);
    ASSERT_EQ(asks.size(), 2) << "the missing level 2 lies above level 1 and is listed";
    // This entry stays in the list, so depthVolumeAt has to refuse DBL_MAX itself; a case below
    // checks that it returns 0 and not INT_MAX.
    EXPECT_EQ(asks[1].dPrice, DBL_MAX);
    EXPECT_EQ(asks[1].iVolume, INT_MAX);

    struct {
        const char* what;
        double price;
        int volume;
    } cases[] = {
        {"a bid level", 3677, 40},
        {"the ask level", 3681, 7},
        {"no level at the price", 3678, 0},
        {"the no-value price is never shown", DBL_MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(depthVolumeAt(bids, asks, c.price, 0.1), c.volume);
    }
    const QVector<STDepthLevel> crossed = {{3681, 99}};
    EXPECT_EQ(depthVolumeAt(crossed, asks, 3681, 0.1), 7) << "an ask level overrides a bid level";
    const QVector<STDepthLevel> tiny = {{0.05, 99}};
    EXPECT_EQ(depthVolumeAt(tiny, {}, 0.05, 0.1), 0) << "a price within the comparison step counts as none";
}

// Row ids count from the top here, so row 10 of 61 is in the upper half, the reverse of the price
// vectors. The row matters when the price is 0 and cannot be compared with the book. An absent bid
// 1 arrives as DBL_MAX and needs its own test, or every price would count as at or below it.
TEST(GridLadderMath, SideOfAPriceAgainstTheBook)
{
    struct {
        const char* what;
        double price, bid1, ask1;
        int rowId;
        int side;
    } cases[] = {
        {"at bid 1", 3680, 3680, 3681, 10, SideBid},
        {"below bid 1", 3670, 3680, 3681, 10, SideBid},
        {"at ask 1", 3681, 3680, 3681, 10, SideAsk},
        {"strictly between", 3680.5, 3680, 3681, 10, SideBetween},
        {"a zero price in the upper half", 0, 3680, 3681, 10, SideAsk},
        {"a zero price in the lower half", 0, 3680, 3681, 40, SideBid},
        {"no bids: nothing lies at or below bid 1", 3670, DBL_MAX, 3681, 10, SideBetween},
        {"no bids, at ask 1", 3681, DBL_MAX, 3681, 10, SideAsk},
        {"no asks: above bid 1 is between", 3690, 3680, DBL_MAX, 10, SideBetween},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(priceCellSide(c.price, c.bid1, c.ask1, c.rowId, 61), c.side);
    }
}

// Sources are tried in order: last price, mean of bid 1 and ask 1, reference price, alternate. A
// value whose whole part does not fit below 2147483647 is passed over, which also rejects half of
// DBL_MAX from a one-sided book. Negative prices within the range are accepted, as -3600 shows.
TEST(GridLadderMath, ReferenceFallsBackThroughTheBookAndTheReferencePrices)
{
    struct {
        const char* what;
        double last;
        std::vector<double> bids, asks;
        double reference, alternate;
        double expected;
    } cases[] = {
        {"the last price", 3680, {3679}, {3681}, 3600, 3500, 3680},
        {"no last price: the mean of bid 1 and ask 1", DBL_MAX, {3679}, {3682}, 3600, 3500, 3680.5},
        {"a one-sided book: its mean (about 9e307) is no price", DBL_MAX, {3679}, {}, 3600, 3500, 3600},
        {"no book: the reference price", DBL_MAX, {}, {}, 3600, 3500, 3600},
        {"no reference price either: the alternate, untested", DBL_MAX, {}, {}, DBL_MAX, DBL_MAX, DBL_MAX},
        {"NaN and infinity count as no price", kNaN, {kInf}, {3681}, 3600, 3500, 3600},
        {"a last price that truncates to 2147483647", 2147483647.5, {3679}, {3681}, 3600, 3500, 3680},
        {"a last price beyond the int range", 5e9, {}, {}, 3600, 3500, 3600},
        {"a negative price beyond the int range", -5e9, {}, {}, -3600, 3500, -3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh book for each case keeps levels from piling up, and sides left empty stand for a
        // missing bid or ask.
        WN::CPriceData book;
        book.lastPrice = c.last;
        for (double bid : c.bids) {
            book.bidPrices.push_back(bid);
            book.bidVolumes.push_back(1);
        }
        for (double ask : c.asks) {
            book.askPrices.push_back(ask);
            book.askVolumes.push_back(1);
        }
        book.referencePrice = c.reference;
        book.alternateReferencePrice = c.alternate;
        // Exact equality works because the expected values, 3680.5 included, have exact binary
        // forms.
        EXPECT_EQ(ladderReferencePrice(book), c.expected);
    }
}

// A text is shortened when its value is whole to four decimals: 10.00001 is 100000 ten-thousandths
// and becomes 10, while 10.50 keeps its trailing zero. 300000.00 is 3000000000 ten-thousandths,
// which overflows 32 bits. Text that is not a number is returned unchanged.
TEST(GridLadderMath, WholeNumberTextAndPriceTexts)
{
    struct {
        const char* what;
        QString text;
        QString whole;
    } cases[] = {
        {"a whole price", QStringLiteral("3680.00"), QStringLiteral("3680")},
        {"a whole price with a tick of 0.0001", QStringLiteral("12.0000"), QStringLiteral("12")},
        {"a fraction stays", QStringLiteral("10.50"), QStringLiteral("10.50")},
        {"a fraction below four decimals counts as whole", QStringLiteral("10.00001"), QStringLiteral("10")},
        {"past 2^31 ten-thousandths: 64 bits", QStringLiteral("300000.00"), QStringLiteral("300000")},
        {"a negative whole price", QStringLiteral("-2.00"), QStringLiteral("-2")},
        {"an empty text stays empty", QString(), QString()},
        {"the invalid text stays", QStringLiteral("非法值"), QStringLiteral("非法值")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wholeNumberText(c.text), c.whole);
    }
    // Unreadable and empty texts give 0, the same value priceCellSide settles by row position, so
    // a caller cannot tell them from a real price of 0.
    EXPECT_EQ(priceOfText(QStringLiteral("3680.5")), 3680.5);
    EXPECT_EQ(priceOfText(QStringLiteral("非法值")), 0.0) << "a text that is no number reads 0";
    EXPECT_EQ(priceOfText(QString()), 0.0);
}
