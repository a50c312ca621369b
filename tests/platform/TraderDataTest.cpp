// The exchange-rate centre, money conversion at an account's rates, the
// decimals of an instrument's values and the failing-formatter seam.
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderData.h"

#include "commonhelper/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <string>

namespace {

using gqservice::CExchangeRateCenter;

// Lends the shared rate centre. The conversion functions under test are not handed a centre, so
// changes made through this pointer reach them too.
CExchangeRateCenter* rates()
{
    return gqservice::TraderCenter::instance()->getExchangeRateCenter();
}

// Every test starts from the shipped rates and leaves them.
class TraderData : public ::testing::Test
{
protected:
    // The reset before each test also covers changes left behind by tests that do not use this
    // fixture.
    void SetUp() override { rates()->resetToDefaults(); }
    // Runs even when an ASSERT ends a test early, so replaced rates cannot leak into the next one.
    void TearDown() override { rates()->resetToDefaults(); }
};

// Each currency has one rate against the yuan and other pairs are derived from two of them: USD in
// HKD is 7.1268 / 0.9126, about 7.809. DBL_MAX stands for "no rate", so a caller has to test for
// it before multiplying.
TEST_F(TraderData, ShippedRatesOfTheSampleAccountsCurrencies)
{
    // EUR against itself is 1 although EUR has no rate, so equal currencies are settled before a
    // rate is needed.
    const struct {
        const char* what;
        const char* currency;
        const char* base;
        double rate;
    } cases[] = {
        {"Hong Kong dollar in yuan", "HKD", "CNY", 0.9126},
        {"US dollar in yuan", "USD", "CNY", 7.1268},
        {"yuan in Hong Kong dollars", "CNY", "HKD", 1 / 0.9126},
        {"US dollar in Hong Kong dollars", "USD", "HKD", 7.1268 / 0.9126},
        {"a currency against itself", "EUR", "EUR", 1},
        {"an unknown currency", "EUR", "CNY", DBL_MAX},
        {"against an unknown currency", "CNY", "EUR", DBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(rates()->getRate(c.currency, c.base), c.rate);
    }
    // Connect markets carry rates of their own for buying, selling and settling, apart from the
    // currency table. The short and the long market name reach the same entry.
    EXPECT_DOUBLE_EQ(rates()->getConnectRate("HG", gqservice::KvMoneyRateBuy), 0.94);
    EXPECT_DOUBLE_EQ(rates()->getConnectRate("HGT", gqservice::KvMoneyRateSell), 0.8852);
    EXPECT_DOUBLE_EQ(rates()->getConnectRate("SGT", gqservice::KvMoneyRateSettle), 0.9128);
    // A market outside the connect scheme gives the marker and not 1. Treating it as a yuan market
    // is left to the functions above this one.
    EXPECT_EQ(rates()->getConnectRate("SH", gqservice::KvMoneyRateSettle), DBL_MAX);
}

// Only some markets trade in a foreign currency, and the rest, an empty name included, count as
// yuan. A new foreign market that is not added to the mapping would therefore be taken for a yuan
// one without any error.
TEST_F(TraderData, MarketsTradeInTheirOwnCurrency)
{
    const struct {
        const char* market;
        const char* currency;
    } cases[] = {
        {"HG", "HKD"}, {"SGT", "HKD"}, {"HK", "HKD"}, {"US", "USD"}, {"CM", "USD"},
        {"SH", "CNY"}, {"CF", "CNY"}, {"", "CNY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(CExchangeRateCenter::marketCurrency(c.market), c.currency);
    }
}

// A load is all or nothing: one bad entry refuses the whole text and the rates in use stay. Zero
// and negative rates are refused as well, since amounts are also divided by a rate.
TEST_F(TraderData, RefusedRatesChangeNothing)
{
    // The rows cover broken syntax, values out of range, a missing field, names of the wrong
    // length and a number given as text. HGT is refused here although lookups accept it, so data
    // has to use the short name.
    const struct {
        const char* what;
        const char* json;
    } cases[] = {
        {"not JSON", "{"},
        {"a rate of 0", R"({"currencies": [{"currency": "HKD", "rate": 0}]})"},
        {"a negative rate", R"({"connect": [{"market": "HG", "sell": -1, "buy": 0.9, "settle": 0.9}]})"},
        {"a missing rate", R"({"connect": [{"market": "HG", "sell": 0.9, "buy": 0.9}]})"},
        {"a currency of two letters", R"({"currencies": [{"currency": "HK", "rate": 0.9}]})"},
        {"a market of a long name", R"({"connect": [{"market": "HGT", "sell": 0.9, "buy": 0.9, "settle": 0.9}]})"},
        {"a rate as a text", R"({"currencies": [{"currency": "HKD", "rate": "0.9"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(rates()->loadData(c.json));
        // The shipped 0.9126 must survive each refusal, not just the last.
        EXPECT_DOUBLE_EQ(rates()->getRate("HKD", "CNY"), 0.9126);
    }
    // A good load replaces everything and does not merge. This text has no connect section, so the
    // HG buy rate is gone afterwards and reads DBL_MAX.
    ASSERT_TRUE(rates()->loadData(R"({"currencies": [{"currency": "HKD", "rate": 0.9}]})"));
    EXPECT_DOUBLE_EQ(rates()->getRate("HKD", "CNY"), 0.9);
    EXPECT_EQ(rates()->getConnectRate("HG", gqservice::KvMoneyRateBuy), DBL_MAX);
}

TEST_F(TraderData, MoneyTurnsIntoTheCurrencyAsked)
{
    const std::string key = "7_0010023456";
    // US dollars take two steps: 100 times 0.9126 is 91.26 yuan, and divided by 7.1268 that is
    // about 12.81. The DBL_MAX row must pass untouched, because a scaled marker would look like a
    // real amount.
    const struct {
        const char* what;
        double amount;
        const char* key;
        gqservice::EMoneyRate rate;
        gqservice::EMoneyType type;
        const char* market;
        double expected;
    } cases[] = {
        // A connect price in Hong Kong dollars, shown in yuan at the rate of its side.
        {"to yuan, buy rate", 100, key.c_str(), gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny, "HG", 94},
        {"to yuan, sell rate", 100, key.c_str(), gqservice::KvMoneyRateSell, gqservice::KvMoneyCny, "HG", 88.52},
        {"long market name", 100, key.c_str(), gqservice::KvMoneyRateSettle, gqservice::KvMoneyCny, "HGT", 91.26},
        {"shenzhen connect", 100, key.c_str(), gqservice::KvMoneyRateSettle, gqservice::KvMoneyCny, "SG", 91.28},
        // A settled amount in yuan, shown in Hong Kong dollars.
        {"to Hong Kong dollars", 94, key.c_str(), gqservice::KvMoneyRateBuy, gqservice::KvMoneyHkd, "HG", 100},
        {"to US dollars, by way of yuan", 100, key.c_str(), gqservice::KvMoneyRateSettle, gqservice::KvMoneyUsd,
         "HG", 100 * 0.9126 / 7.1268},
        {"a yuan market", 100, key.c_str(), gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny, "SH", 100},
        {"no account", 100, "", gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny, "HG", 100},
        {"the no-value marker", DBL_MAX, key.c_str(), gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny, "HG", DBL_MAX},
        {"a money type without a currency", 100, key.c_str(), gqservice::KvMoneyRateBuy,
         static_cast<gqservice::EMoneyType>(51), "HG", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag before the market asks for rounding. It is off here so that the exact product
        // is compared.
        EXPECT_DOUBLE_EQ(gqservice::getMoneyByExchangeRate(c.amount, c.key, c.rate, c.type, false, c.market),
                         c.expected);
    }
    // 1.234 times 0.94 is 1.15996, which the rounding flag turns into 1.16.
    EXPECT_DOUBLE_EQ(gqservice::getMoneyByExchangeRate(1.234, key, gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny,
                                                       true, "HG"),
                     1.16);
    // Without a rate for the market the amount stays.
    ASSERT_TRUE(rates()->loadData("{}"));
    EXPECT_DOUBLE_EQ(gqservice::getMoneyByExchangeRate(100, key, gqservice::KvMoneyRateBuy, gqservice::KvMoneyCny,
                                                       false, "HG"),
                     100);
}

// Connect markets use their own rate for the side asked, CM uses the US dollar rate 7.1268, and a
// yuan market gives 1. An empty account key or a rate kind without a meaning gives DBL_MAX, so the
// caller can tell "no rate" from "no conversion needed".
TEST_F(TraderData, ExchangeRateOfAnAccountsMarket)
{
    EXPECT_DOUBLE_EQ(gqservice::getExchangeRate("7_0010023456", gqservice::KvMoneyRateSettle, "HGT"), 0.9126);
    EXPECT_DOUBLE_EQ(gqservice::getExchangeRate("7_0010023456", gqservice::KvMoneyRateBuy, "SG"), 0.9402);
    EXPECT_DOUBLE_EQ(gqservice::getExchangeRate("1_88001001", gqservice::KvMoneyRateSettle, "CM"), 7.1268);
    EXPECT_DOUBLE_EQ(gqservice::getExchangeRate("2_0010012345", gqservice::KvMoneyRateSettle, "SH"), 1);
    EXPECT_EQ(gqservice::getExchangeRate("", gqservice::KvMoneyRateSettle, "HG"), DBL_MAX);
    EXPECT_EQ(gqservice::getExchangeRate("7_0010023456", 3, "HG"), DBL_MAX);
}

// The decimals follow from the instrument's tick, so a tick of 0.2 as for IF2406 needs 1. An
// unknown or empty instrument falls back on 2.
TEST_F(TraderData, ValuesShowTheDecimalsOfTheirInstrumentsTick)
{
    const struct {
        const char* what;
        const char* market;
        const char* code;
        int decimals;
    } cases[] = {
        {"A share", "SH", "600000", 2},
        {"rebar future", "SF", "rb2410", 0},
        {"ETF", "SH", "510050", 3},
        {"stock option", "SO", "10007101", 4},
        {"index future", "CF", "IF2406", 1},
        {"connect stock, long market name", "HGT", "00700", 1},
        {"unknown instrument", "SH", "999999", 2},
        {"no instrument", "", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh parameter for every row keeps values of the row before from leaking in.
        gqservice::TickParameter option;
        option.m_strMarket = c.market;
        option.m_strCode = c.code;
        EXPECT_EQ(gqservice::getValuePrecisionByOpt(option), c.decimals);
    }
    // Untouched fields have to be recognisable as unset: DBL_MAX marks a missing value because 0
    // could be a real one, and -1 does the same for the operation type.
    const gqservice::TickParameter defaults;
    EXPECT_EQ(defaults.m_iOperationType, -1);
    EXPECT_EQ(defaults.m_iPriceType, 0);
    EXPECT_FALSE(defaults.m_bFicc);
    EXPECT_EQ(defaults.m_dValue, DBL_MAX);
    EXPECT_EQ(defaults.m_llVolume, 0);
    EXPECT_EQ(defaults.m_llAmount, 0);
    EXPECT_EQ(defaults.m_iKind, 49);
}

// The fault is a predicate asked with the value to be formatted. It makes both double formatters
// throw, while 12.25 and whole numbers still come through.
TEST(DoubleFormatFault, TheFormatterFailsForThePickedValuesOnly)
{
    // 12.5 has an exact binary form, so comparing with == is reliable here.
    QY::setDoubleFormatFault([](double value) { return value == 12.5; });
    EXPECT_THROW(QY::formatDoubleNumber(12.5, 2), std::runtime_error);
    EXPECT_THROW(QY::formatDoubleNumberSpace(12.5, 2), std::runtime_error);
    EXPECT_EQ(QY::formatDoubleNumber(12.25, 2).toStdString(), "12.25");
    EXPECT_EQ(QY::formatIntNumber(12).toStdString(), "12");
    // The hook outlives this test unless it is cleared, and a later test that formats 12.5 would
    // then throw. The last line proves that the formatter works again.
    QY::setDoubleFormatFault(nullptr);
    EXPECT_EQ(QY::formatDoubleNumber(12.5, 2).toStdString(), "12.50");
}

} // namespace
