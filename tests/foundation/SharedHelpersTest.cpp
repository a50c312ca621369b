/*
 * Checks the shared helpers at their boundaries: string conversion, lists closed by a marker,
 * decimal counts, rounding to a tick, comparison within a tolerance, and checksums of integers.
 * The tests share no state, so they can run in any order. The expectations cluster around an
 * embedded NUL, the ends of the int range, NaN, infinity, DBL_MAX and differences of exactly one
 * tolerance. The loops stream the input on failure, since the line number alone would not tell
 * which row failed.
 */
#include "foundation/SharedHelpers.h"

#include "utils/Crc64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Ends the argument lists of isValueIn. As it is INT_MAX, that number cannot also be searched for.
constexpr int kEnd = 2147483647;

TEST(QsToS, CutsAtEmbeddedNulAndKeepsUtf8)
{
    EXPECT_EQ(qsToS(QString()), "");
    // The NUL is appended as a QChar because a literal with a NUL inside would already be cut
    // there when Qt converts it.
    const QString withNul = QString("ab") + QChar(0) + QString("cd");
    EXPECT_EQ(qsToS(withNul), "ab");
    const std::string chinese = qsToS(QString::fromUtf8("非法值"));
    EXPECT_EQ(chinese.size(), 9u);
    EXPECT_EQ(chinese, "非法值");
}

TEST(IsValueIn, EndMarkerIsTestedBeforeComparison)
{
    EXPECT_FALSE(isValueIn(kEnd, 90, kEnd));
    EXPECT_FALSE(isValueIn(5, kEnd));
    EXPECT_TRUE(isValueIn(91, 90, 91, kEnd));
    EXPECT_TRUE(isValueIn(200, 200, kEnd));
    EXPECT_FALSE(isValueIn(100, 101, 200, 102, kEnd));
    EXPECT_TRUE(isValueIn(102, 90, 91, 101, 100, 200, 400, 102, kEnd));
    // Elements after the marker are never read as matches.
    EXPECT_FALSE(isValueIn(7, 1, kEnd, 7, kEnd));
}

TEST(IsMoneyField, ListedIdsOnly)
{
    for (int id : {54319, 54330, 54333, 54336, 54750, 86707, 87629, 1634712, 1634718, 1634721, 1634728, 1634733,
                   1684208, 1684228})
        EXPECT_TRUE(isMoneyField(id)) << id;
    // Neighbours such as 54318 and 54320 around 54319, and the negated id, rule out a range test
    // or an absolute value.
    for (int id : {0, 54318, 54320, 54329, 54337, 54341, 1634714, 1634717, 1634722, 1634727, 1634734, 1684229, -54319})
        EXPECT_FALSE(isMoneyField(id)) << id;
}

struct DecimalCase {
    double value;
    int expected;
};

TEST(DecimalPlaces, TableOfCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and DBL_MAX of either sign give 2. Infinity and values above the int range give 11, even
    // 3e9, which has no decimals.
    const DecimalCase cases[] = {
        {DBL_MAX, 2}, {0.0, 0},    {-0.05, 2},       {3e9, 11},  {5e-6, 6}, {0.1234567, 7}, {0.01, 2},
        {0.2, 1},     {1.0, 0},    {0.005, 3},       {12.345, 3}, {1e-7, 7}, {nan, 2},       {inf, 11},
        {-12.345, 3}, {-100.1, 1}, {-DBL_MAX, 2},    {2147483647.5, 11}, {1e300, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalPlaces(c.value), c.expected) << c.value;
}

TEST(DecimalPlacesByText, ReadsThePrintedForm)
{
    EXPECT_EQ(decimalPlacesByText(0.0), 0);
    EXPECT_EQ(decimalPlacesByText(-0.05), 2);
    EXPECT_EQ(decimalPlacesByText(1e-7), 7);
    EXPECT_EQ(decimalPlacesByText(std::numeric_limits<double>::quiet_NaN()), 2);
}

struct RoundCase {
    double value;
    double tick;
    double expected;
};

TEST(RoundToTick, RoundsHalfUpAndTruncatesTowardZero)
{
    // The expected values follow from dividing by the tick, adding 0.5 and dropping the fraction.
    // 10.26 / 0.05 is 205.2, plus 0.5 is 205.7, cut to 205, hence 10.25. Below zero the cut goes
    // upwards: -2.6 + 0.5 is -2.1, which becomes -2.
    const RoundCase cases[] = {
        {10.26, 0.05, 10.25}, {-0.03, 0.05, 0.0}, {10.275, 0.05, 10.3}, {3.0, 1.0, 3.0}, {2.5, 1.0, 3.0},
        {-2.6, 1.0, -2.0},    {0.0, 0.01, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(roundToTick(c.value, c.tick), c.expected, 1e-9) << c.value << " / " << c.tick;
}

TEST(RoundToTick, UnusableTickOrValueGivesTheValueBack)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(roundToTick(10.26, 0.0), 10.26);
    EXPECT_EQ(roundToTick(10.26, -0.05), 10.26);
    EXPECT_EQ(roundToTick(10.26, nan), 10.26);
    EXPECT_EQ(roundToTick(10.26, inf), 10.26);
    EXPECT_EQ(roundToTick(DBL_MAX, 0.01), DBL_MAX);
    EXPECT_EQ(roundToTick(inf, 0.01), inf);
    EXPECT_TRUE(std::isnan(roundToTick(nan, 0.01)));
    // The quotient 1e20 lies beyond the 64-bit range.
    EXPECT_EQ(roundToTick(1e18, 0.01), 1e18);
    EXPECT_EQ(roundToTick(-1e18, 0.01), -1e18);
}

TEST(EpsilonComparisons, StrictAndLooseDifferExactlyAtEpsilon)
{
    // Sits exactly on the tolerance: isEqualWithin excludes that difference, while isEqual, isZero
    // and isZeroWithin include it.
    const double a = 1e-5;
    const double b = 0.0;
    EXPECT_FALSE(isEqualWithin(a, b, 1e-5));
    EXPECT_TRUE(isEqual(a, b));
    EXPECT_TRUE(isZero(a));
    EXPECT_TRUE(isZeroWithin(a, 1e-5));
    EXPECT_FALSE(isPositive(a));
    EXPECT_FALSE(isNegative(-a));
    EXPECT_FALSE(isGreater(a, b));
    EXPECT_TRUE(isGreaterOrEqual(b, a));
    EXPECT_FALSE(isLess(b, a));
    EXPECT_TRUE(isLessOrEqual(a, b));
    EXPECT_TRUE(isGreaterBy(1.0, 0.5, 0.1));
    EXPECT_FALSE(isGreaterBy(1.0, 0.95, 0.1));
    EXPECT_TRUE(isLessBy(0.5, 1.0, 0.1));
    EXPECT_TRUE(isZero(0));
    EXPECT_FALSE(isZero(1));
    // The absolute value of INT_MIN does not fit an int, hence the double result.
    EXPECT_EQ(absAsDouble(-2147483647 - 1), 2147483648.0);
}

TEST(EpsilonComparisons, IntegerTestsStayDefinedOutsideTheIntRange)
{
    EXPECT_TRUE(isInteger(3.0));
    EXPECT_TRUE(isInteger(-3.000001));
    EXPECT_FALSE(isInteger(3.5));
    EXPECT_FALSE(isInteger(3e9));
    EXPECT_FALSE(isInteger(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(isInteger(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(isIntegerWithin(2147483647.0, 1e-5));
    EXPECT_TRUE(isIntegerWithin(-2147483648.0, 1e-5));
    EXPECT_FALSE(isIntegerWithin(2147483648.0, 1e-5));
    EXPECT_FALSE(isIntegerWithin(5.0001, 1e-5));
}

TEST(InvalidDouble, MarkerTests)
{
    EXPECT_EQ(invalidDouble(), DBL_MAX);
    EXPECT_TRUE(isInvalidDouble(DBL_MAX));
    EXPECT_TRUE(isInvalidDoubleExact(DBL_MAX));
    EXPECT_FALSE(isInvalidDouble(1e300));
    EXPECT_FALSE(isInvalidDoubleExact(std::nextafter(DBL_MAX, 0.0)));
}

TEST(Crc64Int, FoldsTheDecimalText)
{
    const std::uint64_t seeds[] = {0, 0x123456789ABCDEFULL};
    for (std::uint64_t c : seeds) {
        EXPECT_EQ(crc64Int(c, 0), crc64(c, "0", 1));
        EXPECT_EQ(crc64Int(c, -12), crc64(c, "-12", 3));
        EXPECT_EQ(crc64Int(c, 9223372036854775807LL), crc64(c, "9223372036854775807", 19));
        // Negating this value first would overflow, as it has no positive counterpart in 64 bits.
        const char* smallest = "-9223372036854775808";
        EXPECT_EQ(crc64Int(c, std::numeric_limits<std::int64_t>::min()), crc64(c, smallest, std::strlen(smallest)));
    }
    // Nothing is folded in between two calls, so 1 followed by 23 equals the text 123.
    EXPECT_EQ(crc64Int(crc64Int(0, 1), 23), crc64(0, "123", 3));
}

} // namespace
