#include "utils/Markets.h"

#include "exchangeclient/ExchangeClient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One letter per market predicate, in this order: stock, future, HGT, SGT,
// HK, stock option, Shanghai stock option, NEEQ, BJ ('.' for false).
std::string markets(const std::string& m)
{
    std::string s;
    s += isStockMarket(m) ? 'S' : '.';
    s += isFutureMarket(m) ? 'F' : '.';
    s += isHGTMarket(m) ? 'H' : '.';
    s += isSGTMarket(m) ? 'G' : '.';
    s += isHKMarket(m) ? 'K' : '.';
    s += isStockOptionMarket(m) ? 'O' : '.';
    s += isShanghaiStockOption(m) ? 'o' : '.';
    s += isNew3BoardMarket(m) ? 'N' : '.';
    s += isBJMarket(m) ? 'B' : '.';
    return s;
}

TEST(Markets, EachMarketAnswersItsOwnPredicates)
{
    const struct {
        const char* market;
        const char* expected;
    } cases[] = {
        {"SH", "S........"}, {"SZ", "S........"}, {"NQ", "S......N."}, {"BJ", "S.......B"},
        {"HG", "..H......"}, {"SG", "...G....."}, {"HK", "....K...."}, {"SO", ".....Oo.."},
        {"ZO", ".....O..."}, {"CF", ".F......."}, {"SF", ".F......."}, {"DC", ".F......."},
        {"ZC", ".F......."}, {"IN", ".F......."}, {"GE", "........."}, {"CM", "........."},
        {"IB", "........."}, {"sh", "........."}, {"SH ", "........."}, {"", "........."},
        {"SHSE", "........."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markets(c.market), c.expected) << "market \"" << c.market << "\"";
}

// The kinds of the exchange client fall into the markets the predicates name.
TEST(Markets, ShippedInstrumentsSitInTheMarketsOfTheirKind)
{
    const WN::CExchangeClient client;
    const auto instruments = client.getInstruments();
    ASSERT_FALSE(instruments.isEmpty());
    for (const auto& detail : instruments) {
        SCOPED_TRACE(detail->key());
        const std::string& m = detail->market;
        switch (client.getInstrumentKind(QString::fromStdString(detail->key()))) {
        case WN::InstrumentStock:
        case WN::InstrumentEtf:
        case WN::InstrumentIndex:
        case WN::InstrumentBond:
        case WN::InstrumentNeeq:
            EXPECT_TRUE(isStockMarket(m));
            break;
        case WN::InstrumentFuture:
            EXPECT_TRUE(isFutureMarket(m));
            break;
        case WN::InstrumentOption:
            EXPECT_TRUE(isStockOptionMarket(m));
            break;
        case WN::InstrumentFutureOption:
            EXPECT_TRUE(isFutureMarket(m));
            break;
        case WN::InstrumentHkConnect:
            EXPECT_TRUE(isHGTMarket(m) || isSGTMarket(m));
            break;
        default:
            EXPECT_EQ(markets(m), ".........");
            break;
        }
    }
}

TEST(Markets, CodeAndNamePredicates)
{
    const struct {
        const char* what;
        const char* market;
        const char* code;
        bool gem;
        bool pledge;
    } cases[] = {
        {"growth-enterprise board 300", "SZ", "300750", true, false},
        {"growth-enterprise board 301", "SZ", "301269", true, false},
        {"Shenzhen main board", "SZ", "000001", false, false},
        {"300 on Shanghai is an index", "SH", "000300", false, false},
        {"a 300 code of another length", "SZ", "3007500", false, false},
        {"Shanghai pledge repurchase", "SH", "204001", false, true},
        {"Shenzhen pledge repurchase", "SZ", "131810", false, true},
        {"204 on Shenzhen", "SZ", "204001", false, false},
        {"a Shanghai bond", "SH", "137801", false, false},
        {"letters after the prefix", "SH", "2040AB", false, false},
        {"empty", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isShenzhenGemBoard(c.market, c.code), c.gem);
        EXPECT_EQ(isLoanRepurchaseImpawn(c.market, c.code), c.pledge);
    }

    const struct {
        const char* name;
        bool adjusted;
    } names[] = {
        {"50ETF购6月2404A", true},
        {"50ETF沽6月2404B", true},
        {"50ETF购6月2400", false},
        {"50ETF", false},
        {"A", false},
        {"", false},
        {"50ETF购6月2404a", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(isAdjustStockOption(n.name), n.adjusted) << n.name;
}

TEST(Markets, StockKeyIsMarketThenCode)
{
    EXPECT_EQ(utils::kvStockKey("SH", "600000"), "SH600000");
    EXPECT_EQ(utils::kvStockKey("DC", "m2409-C-3400"), "DCm2409-C-3400");
    EXPECT_EQ(utils::kvStockKey("", ""), "");
    EXPECT_EQ(WN::CExchangeClient::instrumentKey("SO", "10007101"), utils::kvStockKey("SO", "10007101"));
}

} // namespace
