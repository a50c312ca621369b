/*
 * Tests the small value functions behind the quote display: lot division, volume amounts and their
 * texts, Hong Kong price steps, status texts and the packed security word. Nearly all of it is
 * table driven, with a row's name or input reported on failure, and the rows gather around limits
 * such as band bounds, int extremes and markers for a missing value. The word tests share one
 * helper that turns a word into a short string; it is applied first to words made by hand and then
 * to those of real instruments.
 */
#include "marketviews/QuoteValues.h"

#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderHelpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

namespace {

using WN::CQuoteData;

TEST(QuoteData, HoldsAPriceAndAVolume)
{
    // A default level holds zeros, not the INT_MAX or DBL_MAX that other tests here use for a
    // missing value.
    const CQuoteData empty;
    EXPECT_EQ(empty.price(), 0.0);
    EXPECT_EQ(empty.volume(), 0);
    CQuoteData level(10.25, 300);
    EXPECT_EQ(level.price(), 10.25);
    EXPECT_EQ(level.volume(), 300);
    CQuoteData copy;
    copy = level;
    CQuoteData moved;
    // The source is not read again after the move; the checks below use only the two targets.
    moved = std::move(level);
    EXPECT_EQ(copy.price(), 10.25);
    EXPECT_EQ(moved.volume(), 300);
    // Changing one target and finding 300 still in the other shows that the levels share no
    // storage.
    copy.setVolume(2147483647);
    EXPECT_EQ(copy.volume(), 2147483647);
    EXPECT_EQ(moved.volume(), 300);
}

TEST(QuoteValues, SafeIntDivideKeepsTheNoValueMarkerAndNeverTraps)
{
    // INT_MAX stands for "no value" and must pass through undivided: by 100 it would become
    // 21474836 and look like a real volume. Zero divisors and INT_MIN by -1, whose result
    // 2147483648 does not fit an int, are undefined in C++ and return the value instead.
    const struct {
        const char* what;
        int value;
        int divisor;
        int expected;
    } cases[] = {
        {"no value stays no value", INT_MAX, 100, INT_MAX},
        {"no value by lots of one", INT_MAX, 1, INT_MAX},
        {"a zero divisor gives the value back", 250, 0, 250},
        {"truncates toward zero", -7, 2, -3},
        {"truncates toward zero, negative divisor", 7, -2, -3},
        {"Hong Kong lots", 12345, 100, 123},
        {"less than one lot", 99, 100, 0},
        {"INT_MIN by -1 has no int quotient: unchanged", INT_MIN, -1, INT_MIN},
        {"INT_MIN by 1", INT_MIN, 1, INT_MIN},
        {"INT_MIN by 100", INT_MIN, 100, INT_MIN / 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WN::safeIntDivide(c.value, c.divisor), c.expected);
    }
}

TEST(QuoteValues, VolumeAsValueAndText)
{
    // The value is the volume, times the price if byPrice is set, times the unit if decimals is
    // above zero. So 1234 with unit 0.01 and price 2.5 gives 30.85, while unit 0.5 with no
    // decimals is ignored and 1234 stays. Without decimals the text drops the fraction, as 12.34
    // becomes 12, and an amount beyond the 64-bit range becomes the invalid-value text.
    const struct {
        const char* what;
        int volume;
        int decimals;
        double unit;
        bool byPrice;
        double price;
        double value;
        const char* text;
    } cases[] = {
        {"plain volume", 1234, 0, 0.0, false, 10.0, 1234, "1234"},
        {"an amount is truncated", 1234, 0, 0.0, true, 0.01, 12.34, "12"},
        {"the unit is not used without decimals", 1234, 0, 0.5, false, 1.0, 1234, "1234"},
        {"an amount beyond 2^31 prints whole", 100000, 0, 0.0, true, 30000.0, 3e9, "3000000000"},
        {"a negative amount beyond 2^31", -100000, 0, 0.0, true, 30000.0, -3e9, "-3000000000"},
        {"no grouping", 2000000, 0, 0.0, false, 1.0, 2e6, "2000000"},
        {"coin quantity at the unit's precision", 1234, 2, 0.01, false, 1.0, 12.34, "12.34"},
        {"coin amount", 1234, 2, 0.01, true, 2.5, 30.85, "30.85"},
        {"coin quantity with three decimals", 5, 3, 0.001, false, 1.0, 0.005, "0.005"},
        {"an amount beyond 64 bits", INT_MAX, 0, 0.0, true, 1e10, 2.147483647e19, "非法值"},
        {"an amount at a price without value", 10, 0, 0.0, true, DBL_MAX, 10 * DBL_MAX, "非法值"},
        {"a coin amount at a price without value", 10, 2, 0.01, true, DBL_MAX, 0.1 * DBL_MAX, "非法值"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CQuoteData level(c.price, c.volume);
        // Ten times DBL_MAX overflows to infinity, so that row checks the text alone. A tenth of
        // DBL_MAX is still finite and is compared.
        if (std::isfinite(c.value)) {
            EXPECT_DOUBLE_EQ(WN::volumeValue(level, c.decimals, c.unit, c.byPrice, c.price), c.value);
        }
        EXPECT_EQ(WN::volumeText(level, c.decimals, c.unit, c.byPrice, c.price), QString::fromUtf8(c.text));
    }
}

TEST(QuoteValues, HongKongTicksByBandWithinTheTolerance)
{
    // A bound belongs to the band below it, with 1e-5 of slack for rounding: 0.2500001 still has
    // tick 0.001, while 0.250011 is 1.1e-5 above 0.25 and gets 0.005. The top differs, as 10000
    // itself already has tick 10. A missing price, DBL_MAX, simply falls into the highest band.
    const struct {
        const char* what;
        double price;
        double tick;
    } cases[] = {
        {"zero", 0.0, 0.001},
        {"first bound", 0.25, 0.001},
        {"within 1e-5 above the bound", 0.2500001, 0.001},
        {"past the tolerance", 0.250011, 0.005},
        {"second band", 0.26, 0.005},
        {"second bound", 0.5, 0.005},
        {"third band", 0.51, 0.01},
        {"10", 10.0, 0.01},
        {"10 and a bit", 10.01, 0.02},
        {"20", 20.0, 0.02},
        {"20.05", 20.05, 0.05},
        {"100", 100.0, 0.05},
        {"100.1", 100.1, 0.1},
        {"200", 200.0, 0.1},
        {"370.2", 370.2, 0.2},
        {"500", 500.0, 0.2},
        {"500.5", 500.5, 0.5},
        {"1000", 1000.0, 0.5},
        {"1001", 1001.0, 1.0},
        {"2000", 2000.0, 1.0},
        {"2002", 2002.0, 2.0},
        {"5000", 5000.0, 2.0},
        {"5005", 5005.0, 5.0},
        {"9995", 9995.0, 5.0},
        {"10000", 10000.0, 10.0},
        {"no value", DBL_MAX, 10.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(WN::hkTickSize(c.price), c.tick);
    }
}

TEST(QuoteValues, HongKongStepsTakeTheBandTheyLandIn)
{
    // At a bound the two directions use different ticks. From 10.00 a step up adds 0.02 and a step
    // down takes 0.01; from 20 they are 0.05 and 0.02. In the last row 9995 rises by 10, the tick
    // of 10000, and so reaches 10005.
    const struct {
        const char* what;
        double price;
        bool down;
        double expected;
    } cases[] = {
        {"9.99 up", 9.99, false, 10.00},
        {"10.00 up", 10.00, false, 10.02},
        {"10.00 down", 10.00, true, 9.99},
        {"0.25 up", 0.25, false, 0.255},
        {"0.5 down", 0.5, true, 0.495},
        {"0.5 up", 0.5, false, 0.51},
        {"20 up", 20.0, false, 20.05},
        {"20.05 down", 20.05, true, 20.0},
        {"20 down takes the lower band's tick", 20.0, true, 19.98},
        {"9995 up", 9995.0, false, 10005.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared with a tolerance because ticks such as 0.01 have no exact binary form.
        EXPECT_NEAR(WN::hkNextPrice(c.price, c.down), c.expected, 1e-9);
    }
    // A ladder of five steps from 10.00 each way.
    double up = 10.0;
    // Each result is fed into the next step, so rounding errors could add up; the steps must still
    // stay within 1e-9. Starting on the bound makes the two sides differ, by 0.02 upward and 0.01
    // downward.
    double down = 10.0;
    const double ups[] = {10.02, 10.04, 10.06, 10.08};
    const double downs[] = {9.99, 9.98, 9.97, 9.96};
    for (int i = 0; i < 4; ++i) {
        up = WN::hkNextPrice(up, false);
        down = WN::hkNextPrice(down, true);
        EXPECT_NEAR(up, ups[i], 1e-9) << i;
        EXPECT_NEAR(down, downs[i], 1e-9) << i;
    }
}

TEST(QuoteValues, MarketStatusTexts)
{
    // The leading space is part of each non-empty text. Codes without a text give an empty string,
    // both inside the range, such as 13 and 21, and outside it, such as 0, -1 and INT_MAX.
    const struct {
        int status;
        const char* text;
    } cases[] = {
        {10, ""},        {11, " 开盘前"},   {12, " 集合竞价"}, {13, ""},          {14, " 休市中"},
        {15, " 休市中"}, {16, ""},          {17, ""},          {18, " 集合竞价"}, {19, " 集合竞价"},
        {20, " 非交易"}, {21, ""},          {22, " 盘后定价"}, {23, " 休市中"},   {24, " 休市中"},
        {25, ""},        {0, ""},           {-1, ""},          {INT_MAX, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WN::marketStatusText(c.status), QString::fromUtf8(c.text)) << c.status;
}

// kind, sub-kind, then one letter per predicate and flag in the order kind
// 1, kind 5, sub-kind 2, sub-kind 3, flag 19, 20, 21, low bit 1, low bit 4.
std::string fields(std::uint64_t word)
{
    // One string holds the answers of all the accessors, so a single comparison also checks that
    // the predicates which should be false are false. A dot stands for false and keeps each letter
    // in its fixed place.
    std::string s = std::to_string(WN::securityKind(word)) + "/" + std::to_string(WN::securitySubKind(word)) + " ";
    s += WN::isSecurityKind1(word) ? 'A' : '.';
    s += WN::isSecurityKind5(word) ? 'E' : '.';
    s += WN::isSecuritySubKind2(word) ? '2' : '.';
    s += WN::isSecuritySubKind3(word) ? '3' : '.';
    s += WN::securityFlag19(word) ? 'R' : '.';
    s += WN::securityFlag20(word) ? 'P' : '.';
    s += WN::securityFlag21(word) ? 'L' : '.';
    s += WN::securityLowBit1(word) ? 'p' : '.';
    s += WN::securityLowBit4(word) ? 'v' : '.';
    return s;
}

TEST(QuoteValues, SecurityWordFields)
{
    // In the high half the kind takes bits 26 to 29 and the sub-kind bits 20 to 25, so their
    // largest values are 15 and 63. The value 0xC00FFFFF sets exactly the other bits of that half
    // and must read as 0/0. Kind 15 contains the bits of 1 and 5 but counts as neither, so the
    // predicates compare the whole field. The flags sit in the low half.
    const struct {
        const char* what;
        std::uint32_t high;
        std::uint32_t low;
        const char* expected;
    } cases[] = {
        {"nothing", 0, 0, "0/0 ........."},
        {"kind 1", 1U << 26, 0, "1/0 A........"},
        {"kind 5, sub-kind 2", (5U << 26) | (2U << 20), 0, "5/2 .E2......"},
        {"sub-kind 3", 3U << 20, 0, "0/3 ...3....."},
        {"widest kind and sub-kind", (15U << 26) | (63U << 20), 0, "15/63 ........."},
        {"bits above and below the fields are not theirs", 0xC00FFFFFU, 0, "0/0 ........."},
        {"flags 19 to 21", 0, (1U << 19) | (1U << 20) | (1U << 21), "0/0 ....RPL.."},
        {"low bits 1 and 4", 0, (1U << 1) | (1U << 4), "0/0 .......pv"},
        {"the low half never reads as kind", 0, 0xFFFFFFFFU, "0/0 ....RPLpv"},
        {"the high half never reads as flags", 0xFFFFFFFFU, 0, "15/63 ........."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fields(WN::makeSecurityWord(c.high, c.low)), c.expected);
    }
}

TEST(QuoteValues, ShippedInstrumentsClassifyByTheirWord)
{
    // A client of its own instead of the shared instance. Nothing is loaded here, so the look-ups
    // depend on a newly built client already holding the shipped instruments.
    const WN::CExchangeClient client;
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"SH600000", "1/0 A......p."},      // main board, profitable
        {"SH688981", "5/1 .E..R..p."},      // STAR, registered, profitable
        {"SH688235", "5/2 .E2.RP..."},      // STAR growth tier, unprofitable, protocol control
        {"SZ300750", "6/1 ....R..p."},      // growth-enterprise board
        {"SH000300", "4/0 ........."},      // index
        {"SH204001", "3/2 ..2......"},      // repurchase
        {"IB240011", "3/3 ...3....."},      // interbank bond
        {"SO10007101", "10/1 ........."},   // standard option
        {"SO10007190", "10/2 ..2......"},   // adjusted option
        {"DCm2409-C-3400", "10/3 ...3....."}, // futures option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto detail = client.getInstrument(QString::fromUtf8(c.code));
        // Stops at an unknown code, since the result is dereferenced next.
        ASSERT_TRUE(detail);
        const std::uint64_t word = gqservice::genSecu(*detail);
        // Fixes which half is which: classFlags goes in as the high half with kind and sub-kind,
        // securityFlags as the low half with the flag bits. Swapping them would turn flags into
        // kinds.
        EXPECT_EQ(word, WN::makeSecurityWord(static_cast<std::uint32_t>(detail->classFlags),
                                             static_cast<std::uint32_t>(detail->securityFlags)));
        EXPECT_EQ(fields(word), c.expected);
    }
}

} // namespace
