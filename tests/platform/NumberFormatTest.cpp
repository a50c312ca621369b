/*
 * Fixes the texts that numbers and prices are printed as, and checks that parseDoubleNumber reads
 * them back. Precision and grouping can come from the shared user configuration, so the fixture
 * resets it around each test. DBL_MAX is the marker for no value in both directions: the
 * formatters print it as the invalid text, and the parser returns it with ok false for text it
 * refuses. The last test changes the configuration while four threads format.
 */
#include "commonhelper/NumberFormat.h"
#include "user/UserConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

std::string u8(const QString& text) { return text.toStdString(); }

using utils::FormatNumberChineseUnit;
using utils::FormatNumberNoSegment;
using utils::FormatNumberPercent;
using utils::FormatNumberPlusSign;
using utils::FormatNumberRatioPercent;
using utils::FormatNumberSegmented;
using utils::FormatNumberSegmentedCount;
using utils::FormatNumberTrimZero;
using utils::FormatNumberUserSegmented;

const char* const kInvalid = "非法值";

// The formatters read the user's defaults: every test starts from them.
class NumberFormat : public ::testing::Test
{
protected:
    // The configuration is shared, so settings left by an earlier test would change grouping and
    // the decimals used for a negative precision.
    void SetUp() override { WN::getUserConfig()->resetToDefaults(); }
    void TearDown() override
    {
        WN::getUserConfig()->resetToDefaults();
    }
};

TEST_F(NumberFormat, NoValueMarkersAndNonFiniteGiveTheInvalidText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {DBL_MAX, nan, inf, -inf}) {
        EXPECT_EQ(u8(QY::formatDoubleNumber(v, 2)), kInvalid) << v;
        EXPECT_EQ(u8(QY::formatDoubleNumberSpace(v, 2, FormatNumberSegmented)), kInvalid) << v;
        EXPECT_EQ(u8(QY::formatDoubleNumber(v, 2, 0, false, QStringLiteral("--"))), "--") << v;
        EXPECT_EQ(u8(QY::formatPriceDoubleNumber(v, 0.01)), kInvalid) << v;
    }
    // A given empty invalid text stays empty (it is not the default).
    EXPECT_EQ(u8(QY::formatDoubleNumber(DBL_MAX, 2, 0, false, QString())), "");
    EXPECT_EQ(u8(QY::formatIntNumber(INT_MAX)), kInvalid);
    EXPECT_EQ(u8(QY::formatLonglongNumber(LLONG_MAX)), kInvalid);
    // Only the marker of its own width is invalid.
    EXPECT_EQ(u8(QY::formatLonglongNumber(INT_MAX)), "2147483647");
    EXPECT_EQ(u8(QY::formatIntNumber(INT_MIN)), "-2147483648");
    EXPECT_EQ(u8(QY::formatLonglongNumber(LLONG_MIN)), "-9223372036854775808");
}

TEST_F(NumberFormat, RoundsHalfAwayFromZeroAndDropsTheSignOfZero)
{
    // The rows expect rounding of the decimal number as written, not of its binary form: 2.675 and
    // 1.005 are stored slightly too low, yet give 2.68 and 1.01. The exact tie 0.125 gives 0.13,
    // where rounding to even would give 0.12. The sign is settled after rounding, so -0.004999
    // prints 0.00 and not -0.00.
    struct Case {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.675, 2, "2.68"},  {1.005, 2, "1.01"},   {0.125, 2, "0.13"},       {-0.125, 2, "-0.13"},
        {9.995, 2, "10.00"}, {999.9996, 3, "1000.000"}, {0.5, 0, "1"},     {-0.5, 0, "-1"},
        {1234.4, 0, "1234"}, {2.95, 4, "2.9500"},  {0.1, 15, "0.100000000000000"},
        {-0.0, 2, "0.00"},   {-0.001, 2, "0.00"},  {-0.004999, 2, "0.00"},   {1e-7, 2, "0.00"},
        {5e-324, 3, "0.000"}, {-99.995, 2, "-100.00"}, {0.0, 0, "0"},
        // More decimals than a formatter prints: kMaxFormatDecimals.
        {1.0, 40, "1.000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u8(QY::formatDoubleNumber(c.value, c.decimals)), c.expected)
            << c.value << " with " << c.decimals;
}

TEST_F(NumberFormat, GroupingFlagsAndSeparators)
{
    // Rounding comes before grouping: 999.999 becomes 1000.00 and only then gets its separator,
    // giving 1,000.00. FormatNumberNoSegment overrides FormatNumberSegmented when both are set.
    struct Case {
        double value;
        int decimals;
        int flags;
        const char* comma;
        const char* space;
    } cases[] = {
        {1234567.891, 2, FormatNumberSegmented, "1,234,567.89", "1 234 567.89"},
        {-1234.5, 2, FormatNumberSegmented, "-1,234.50", "-1 234.50"},
        {999.999, 2, FormatNumberSegmented, "1,000.00", "1 000.00"},
        {123, 0, FormatNumberSegmented, "123", "123"},
        {100000, 0, FormatNumberSegmentedCount, "100,000", "100 000"},
        {1234567.891, 2, FormatNumberSegmented | FormatNumberNoSegment, "1234567.89", "1234567.89"},
        {1234567.891, 2, 0, "1234567.89", "1234567.89"},
        {1e20, 0, FormatNumberSegmented, "100,000,000,000,000,000,000", "100 000 000 000 000 000 000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u8(QY::formatDoubleNumber(c.value, c.decimals, c.flags)), c.comma) << c.value;
        EXPECT_EQ(u8(QY::formatDoubleNumberSpace(c.value, c.decimals, c.flags)), c.space) << c.value;
    }
    EXPECT_EQ(u8(QY::formatIntNumber(-1234567, 0, FormatNumberSegmented)), "-1,234,567");
    // The magnitude of LLONG_MIN does not fit in a long long, so the sign cannot be removed by
    // plain negation before grouping.
    EXPECT_EQ(u8(QY::formatLonglongNumber(LLONG_MIN, 0, CFlag(FormatNumberSegmented))), "-9,223,372,036,854,775,808");
    EXPECT_EQ(u8(QY::formatIntNumber(1234, 0, FormatNumberSegmented | FormatNumberNoSegment)), "1234");
}

TEST_F(NumberFormat, OtherFlags)
{
    // The unit divides before rounding: 12345678 / 10000 = 1234.5678 prints 1234.57万, while 9999
    // stays without a unit. Both percent flags append the sign without multiplying by 100. The
    // plus sign depends on the rounded value, so 0.01 with one decimal is 0.0 without a plus.
    struct Case {
        double value;
        int decimals;
        int flags;
        const char* expected;
    } cases[] = {
        {1.234, 2, FormatNumberRatioPercent, "1.23%"},
        {-0.5, 1, FormatNumberPercent, "-0.5%"},
        {1.5, 2, FormatNumberTrimZero, "1.5"},
        {2.0, 2, FormatNumberTrimZero, "2"},
        {1200.0, 2, FormatNumberTrimZero | FormatNumberSegmented, "1,200"},
        {1.2, 1, FormatNumberPlusSign, "+1.2"},
        {-1.2, 1, FormatNumberPlusSign, "-1.2"},
        {0.01, 1, FormatNumberPlusSign, "0.0"},
        {12345678, 2, FormatNumberChineseUnit, "1234.57万"},
        {123456789012.0, 2, FormatNumberChineseUnit, "1234.57亿"},
        {-25000, 1, FormatNumberChineseUnit, "-2.5万"},
        {9999, 0, FormatNumberChineseUnit, "9999"},
        {2.5, 2, FormatNumberPlusSign | FormatNumberRatioPercent, "+2.50%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u8(QY::formatDoubleNumber(c.value, c.decimals, c.flags)), c.expected) << c.value;
    EXPECT_EQ(u8(QY::formatIntNumber(25000, 0, FormatNumberChineseUnit)), "3万");
    EXPECT_EQ(u8(QY::formatIntNumber(12, 2)), "12.00");
    EXPECT_EQ(u8(QY::formatIntNumber(12, 2, FormatNumberTrimZero)), "12");
    EXPECT_EQ(u8(QY::formatIntNumber(30, 0, FormatNumberPlusSign)), "+30");
}

TEST_F(NumberFormat, EmptyIfZeroLooksAtThePrintedValue)
{
    // At two decimals 0.001 prints as 0.00 and so becomes empty; at three it prints 0.001 and
    // stays.
    EXPECT_EQ(u8(QY::formatDoubleNumber(0.001, 2, 0, true)), "");
    EXPECT_EQ(u8(QY::formatDoubleNumber(-0.0, 2, 0, true)), "");
    EXPECT_EQ(u8(QY::formatDoubleNumber(0.01, 2, 0, true)), "0.01");
    EXPECT_EQ(u8(QY::formatDoubleNumber(0.001, 3, 0, true)), "0.001");
}

TEST_F(NumberFormat, NegativePrecisionAndUserGroupingFollowTheUser)
{
    WN::CUserConfig* user = WN::getUserConfig();
    // Both -1 and -5 mean the user's precision, for integers too; with the user's precision at 0,
    // 1.5 rounds to 2.
    user->setPrecisionFormatFlag(3);
    EXPECT_EQ(u8(QY::formatDoubleNumber(1.23456, -1)), "1.235");
    EXPECT_EQ(u8(QY::formatIntNumber(7, -1)), "7.000");
    user->setPrecisionFormatFlag(0);
    EXPECT_EQ(u8(QY::formatDoubleNumber(1.5, -5)), "2");

    // FormatNumberNoSegment beats the user's choice, and FormatNumberSegmented groups even when
    // the user has grouping off.
    user->setSegmentedFormat(true);
    EXPECT_EQ(u8(QY::formatDoubleNumber(1234.5, 1, FormatNumberUserSegmented)), "1,234.5");
    EXPECT_EQ(u8(QY::formatDoubleNumberSpace(1234.5, 1, FormatNumberUserSegmented)), "1 234.5");
    EXPECT_EQ(u8(QY::formatDoubleNumber(1234.5, 1, FormatNumberUserSegmented | FormatNumberNoSegment)), "1234.5");
    user->setSegmentedFormat(false);
    EXPECT_EQ(u8(QY::formatDoubleNumber(1234.5, 1, FormatNumberUserSegmented)), "1234.5");
    EXPECT_EQ(u8(QY::formatDoubleNumber(1234.5, 1, FormatNumberUserSegmented | FormatNumberSegmented)), "1,234.5");
    // The flag as callers build it from the user's choice.
    user->setSegmentedFormat(true);
    EXPECT_EQ(u8(QY::formatDoubleNumberSpace(1234.5, 1, CFlag(0) | user->getSegmentedFormatFlag())), "1 234.5");
}

TEST_F(NumberFormat, LargeValuesPrintInFull)
{
    EXPECT_EQ(u8(QY::formatDoubleNumber(1e20, 2)), "100000000000000000000.00");
    const QString nearMarker = QY::formatDoubleNumber(std::nextafter(DBL_MAX, 0.0), 0);
    EXPECT_EQ(nearMarker.size(), 309);
    EXPECT_TRUE(nearMarker.startsWith(QStringLiteral("17976931348623155")));
    // The negative of the marker is a number, not the marker.
    const QString lowest = QY::formatDoubleNumber(-DBL_MAX, 2, FormatNumberSegmented);
    EXPECT_TRUE(lowest.startsWith(QStringLiteral("-179,769,313,486,231,57"))) << lowest.left(40).toStdString();
    EXPECT_TRUE(lowest.endsWith(QStringLiteral(".00")));
    // The literal is 2^53 + 1, which a double cannot hold; it is already 9007199254740992 when the
    // call is made.
    EXPECT_EQ(u8(QY::formatDoubleNumber(9007199254740993.0, 0)), "9007199254740992");
}

TEST_F(NumberFormat, TickDecimals)
{
    // The result is the number of decimals needed to write the tick: 0.005 needs 3 and 0.03125
    // needs 5. Binary noise must not count, since 0.1 * 3 is slightly above 0.3 and still gives 1.
    // The count stops at 10, and a tick that is zero, negative, non-finite or the marker falls
    // back to 2.
    struct Case {
        double tick;
        int decimals;
    } cases[] = {
        {0.01, 2},  {0.001, 3}, {0.005, 3},     {1, 0},     {5, 0},     {100, 0},
        {0.5, 1},   {0.2, 1},   {0.03125, 5},   {0.1 * 3, 1}, {0.0001, 4}, {1e-10, 10},
        {1e-12, 10}, {0, 2},    {-0.01, 2},     {DBL_MAX, 2}, {std::numeric_limits<double>::quiet_NaN(), 2},
        {std::numeric_limits<double>::infinity(), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QY::priceTick2Precision(c.tick), c.decimals) << c.tick;
}

TEST_F(NumberFormat, PricesTakeTheTickDecimalsAndNeverGroup)
{
    // Grouping is switched on so that the ungrouped 1234567.5 proves that prices ignore the user's
    // choice.
    WN::getUserConfig()->setSegmentedFormat(true);
    struct Case {
        double value;
        double tick;
        const char* expected;
    } cases[] = {
        {10.5, 0.01, "10.50"},       {1234567.5, 0.5, "1234567.5"}, {3.14159, 0.001, "3.142"},
        {2.675, 0.01, "2.68"},       {-0.0, 0.01, "0.00"},          {12.3, 0, "12.30"},
        {3500, 1, "3500"},           {0.0001, 0.0001, "0.0001"},    {-12.25, 0.05, "-12.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u8(QY::formatPriceDoubleNumber(c.value, c.tick)), c.expected) << c.value;
}

TEST_F(NumberFormat, PriceTextsReadBackToTheSameText)
{
    for (double tick : {0.01, 0.001, 0.2, 0.5, 1.0, 0.0001, 0.03125, 0.05}) {
        for (int i = -600; i <= 600; ++i) {
            // 3000 / 7 is about 428.571, off the tick grid, so printing has to round. With tick
            // 1.0 the steps go down to about -171.43, which covers negative prices.
            const double price = 3000.0 / 7 + i * tick;
            const QString text = QY::formatPriceDoubleNumber(price, tick);
            ASSERT_FALSE(text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(' '))) << text.toStdString();
            bool ok = false;
            const double back = QY::parseDoubleNumber(text, &ok);
            ASSERT_TRUE(ok) << text.toStdString();
            // Texts are compared, not doubles, because rounding has already dropped digits;
            // printing the parsed value must change nothing more.
            ASSERT_EQ(QY::formatPriceDoubleNumber(back, tick), text);
            ASSERT_LE(std::fabs(back - price), tick / 2 + 1e-9) << text.toStdString();
        }
    }
    // The marker comes back as the marker.
    bool ok = true;
    EXPECT_EQ(QY::parseDoubleNumber(QY::formatPriceDoubleNumber(DBL_MAX, 0.01), &ok), DBL_MAX);
    EXPECT_FALSE(ok);
}

TEST_F(NumberFormat, ParseAcceptsWhatTheFormattersPrint)
{
    // Unit characters multiply, and the percent sign is dropped without dividing: -2.5万% is -2.5 *
    // 10000 = -25000, and 1.23% is 1.23. That matches the percent flags of the formatters, which
    // do not scale either.
    struct Case {
        const char* text;
        double value;
    } good[] = {
        {"1,234,567.89", 1234567.89}, {"1 234 567.89", 1234567.89}, {" -12.5 ", -12.5}, {"+3", 3},
        {"1.5万", 15000},             {"2亿", 2e8},                 {"1.23%", 1.23},    {"-2.5万%", -25000},
        {"1e-5", 1e-5},               {"0.00", 0},                  {".5", 0.5},        {"123", 123},
        {"-9,223,372,036,854,775,808", -9223372036854775808.0},
    };
    for (const auto& c : good) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(QY::parseDoubleNumber(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
    for (double v : {1234567.891, -0.5, 1e15, 42.0})
        for (int flags : {0, int(FormatNumberSegmented), int(FormatNumberChineseUnit), int(FormatNumberRatioPercent)}) {
            // Four decimals after 万 keep only whole units: 1234567.891 prints 123.4568万 and reads
            // back as 1234568. That is 0.109 off, well inside the tolerance of about 123.
            const QString text = QY::formatDoubleNumber(v, 4, flags);
            EXPECT_NEAR(QY::parseDoubleNumber(text), v, std::fabs(v) * 1e-4) << text.toStdString();
            EXPECT_NEAR(QY::parseDoubleNumber(QY::formatDoubleNumberSpace(v, 4, flags)), v, std::fabs(v) * 1e-4);
        }
}

TEST_F(NumberFormat, ParseReadsBackTheLongestTextsTheFormattersWrite)
{
    const double largest = std::nextafter(DBL_MAX, 0.0);
    // The longest text here has 1 sign, 309 digits, 102 separators, 1 point, 15 decimals and 1
    // percent sign, 429 characters in all. A length limit in the parser must leave room for that,
    // and raising kMaxFormatDecimals lengthens it.
    struct {
        const char* what;
        double value;
        int flags;
    } cases[] = {
        {"the largest value, grouped", largest, int(FormatNumberSegmented)},
        {"the most negative, grouped with its sign", -largest, int(FormatNumberSegmented)},
        {"a plus sign and a percent", largest, int(FormatNumberSegmented | FormatNumberPlusSign | FormatNumberPercent)},
        {"just above 1e297", 1.5e297, int(FormatNumberSegmented)},
        {"ungrouped", largest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& text : {QY::formatDoubleNumber(c.value, QY::kMaxFormatDecimals, c.flags),
                                    QY::formatDoubleNumberSpace(c.value, QY::kMaxFormatDecimals, c.flags)}) {
            ASSERT_NE(text, kInvalid);
            bool ok = false;
            // Exact equality is possible because all integer digits are printed, far more than the
            // 17 significant digits that identify a double.
            EXPECT_EQ(QY::parseDoubleNumber(text, &ok), c.value) << text.size() << " characters";
            EXPECT_TRUE(ok);
            // Blanks around are no part of the length.
            EXPECT_EQ(QY::parseDoubleNumber("  " + text + "  "), c.value);
        }
    }
}

TEST_F(NumberFormat, ParseRefusesAnythingElse)
{
    // A decimal comma must not read as a thousands separator: "1,5" is not 15.
    for (const char* text : {"", "   ", "非法值", "--", "1,5", "12,34", "1,234,56", "1,234 567", ",123", "1,,234",
                             "1.2.3", "abc", "12abc", "inf", "nan", "1e400", "1e", "+-1", "1,234.5,6", "%",
                             "1%%", "万", "1.5万亿"}) {
        // Refusal has two parts, the marker as the result and ok set to false; starting from true
        // proves that the parser wrote it.
        bool ok = true;
        EXPECT_EQ(QY::parseDoubleNumber(QString::fromUtf8(text), &ok), DBL_MAX) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_EQ(QY::parseDoubleNumber(QString(500, QLatin1Char('1'))), DBL_MAX);
}

TEST(NumberFormatThreads, UserDefaultsChangeWhileCellsFormat)
{
    WN::CUserConfig* user = WN::getUserConfig();
    // The readers start before the first change, so the defaults too must give one of the four
    // accepted texts. This test is outside the fixture and has to reset the settings itself.
    user->resetToDefaults();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!stop.load()) {
                const QString text = QY::formatDoubleNumber(1234.5, -1, FormatNumberUserSegmented);
                if (text != QStringLiteral("1,234.50") && text != QStringLiteral("1234.500") &&
                    text != QStringLiteral("1,234.500") && text != QStringLiteral("1234.50"))
                    ++bad;
                ++reads;
            }
        });
    // Change the settings until the readers have formatted a fair number of
    // cells under the changes (bounded in time, should they be starved).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 2000 || (reads.load() < 4000 && std::chrono::steady_clock::now() < deadline); ++i) {
        // A reader may see the two settings from different moments; every
        // text must still be one of the four whole ones.
        user->setPrecisionFormatFlag(i % 2 ? 3 : 2);
        user->setSegmentedFormat(i % 2 == 0);
    }
    // The readers loop until this is set, so joining them before it would never return.
    stop = true;
    for (auto& t : readers)
        t.join();
    user->resetToDefaults();
    EXPECT_EQ(bad.load(), 0);
    // Rules out a pass in which the readers hardly ran; if they are starved until the ten-second
    // limit, the test fails here.
    EXPECT_GE(reads.load(), 4000);
}

} // namespace
