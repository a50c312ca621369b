/*
 * Checks how the lot size and the unit word are picked for an instrument. The exchange client's
 * listing is asked through market and code, some unlisted codes are still judged by market and
 * code alone, and the rest give 0 and an empty word.
 */
#include "traderservice/TradeUnits.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TradeUnits, LotAndUnitByInstrumentKind)
{
    // A lot of 0 together with an empty unit means that nothing can be traded, as for the index
    // 000300. The unlisted SZ 002594 still gets 100, but the unlisted HG 99999 does not.
    const struct {
        const char* what;
        const char* market;
        const char* code;
        int lot;
        const char* unit;
    } cases[] = {
        {"stock", "SH", "600000", 100, "股"},
        {"fund", "SH", "510050", 100, "份"},
        {"bond", "SH", "137801", 10, "张"},
        {"connect stock", "HG", "00700", 100, "股"},
        {"national equities stock", "NQ", "430017", 100, "股"},
        {"future", "CF", "IF2406", 1, "手"},
        {"stock option", "SO", "10007101", 1, "张"},
        {"gold contract", "GE", "Au(T+D)", 1, "手"},
        {"index", "SH", "000300", 0, ""},
        // Codes the exchange client does not list.
        {"unlisted A share", "SZ", "002594", 100, "股"},
        {"Shanghai subscription", "SH", "730001", 100, "股"},
        {"unlisted connect code", "HG", "99999", 0, ""},
        {"no code", "", "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gqservice::getStockTradeUnit(c.market, c.code, 0), c.lot);
        EXPECT_EQ(gqservice::getStockUnit(c.market, c.code, {}, -1), c.unit);
    }
}

// The code 600000 alone would give the stock's unit, yet the bond handed in wins. The lookup is
// asserted first, because a null instrument would test the code path instead.
TEST(TradeUnits, AGivenInstrumentDecidesTheUnit)
{
    const auto bond = utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument("SH", "137801");
    ASSERT_TRUE(bond);
    EXPECT_EQ(gqservice::getStockUnit("SH", "600000", bond, -1), "张");
}

} // namespace
