/*
 * Pins down how market ids and stock codes are classified: which predicates accept a market, which
 * board or bond type a code belongs to, and how long market names, display names and instrument
 * keys are formed. Tables of literal rows drive the predicate tests, so a row also shows what must
 * be refused. One test instead walks the instruments of a default-constructed CExchangeClient and
 * checks that their kinds and markets agree.
 */
#include "utils/Markets.h"

#include "exchangeclient/ExchangeClient.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One letter per market predicate, in this order: stock, future, HGT, SGT,
// HK, stock option, Shanghai stock option, NEEQ, BJ ('.' for false).
std::string markets(const std::string& m)
{
    // Each predicate owns a fixed position, so one string comparison checks hits and misses
    // together: "SO" gives ".....Oo.." because it is a stock option market and also the Shanghai
    // one, while "ZO" sets only the capital O. Adding a predicate changes every expected string,
    // including the nine dots in the kind test below.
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
    // Ids match exactly: "sh", "SH " with a trailing blank, the longer "SHSE" and the empty string
    // satisfy no predicate. NQ and BJ count as stock markets besides having their own predicate,
    // whereas HG, SG and HK do not.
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
    // An empty list would let the loop pass without checking anything, so it ends the test here.
    ASSERT_FALSE(instruments.isEmpty());
    for (const auto& detail : instruments) {
        SCOPED_TRACE(detail->key());
        const std::string& m = detail->market;
        // The kind is looked up by key while the market is read from the detail, so the two
        // answers have to agree.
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
        // Options on futures belong to the future markets; only InstrumentOption needs a stock
        // option market.
        case WN::InstrumentFutureOption:
            EXPECT_TRUE(isFutureMarket(m));
            break;
        case WN::InstrumentHkConnect:
            EXPECT_TRUE(isHGTMarket(m) || isSGTMarket(m));
            break;
        // A kind not listed above must sit in a market that none of the nine predicates accepts. A
        // new kind whose market is accepted by one of them needs its own case.
        default:
            EXPECT_EQ(markets(m), ".........");
            break;
        }
    }
}

TEST(Markets, CodeAndNamePredicates)
{
    // Both predicates need market and code together: 300750 is on the growth-enterprise board in
    // SZ, but 000300 in SH is not, and 204001 is a pledge repurchase in SH but not in SZ. The
    // prefix alone is not enough either, since 3007500 and 2040AB are refused.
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

    // An adjusted contract is told by a capital A or B at the end of a longer name. The lone "A"
    // shows that the letter by itself does not suffice, and the last row that case counts.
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

TEST(Markets, GoldUsAndOffExchangeMarkets)
{
    const struct {
        const char* market;
        bool gold;
        bool us;
        bool otc;
    } cases[] = {
        {"GE", true, false, false}, {"US", false, true, false}, {"OT", false, false, true},
        {"SH", false, false, false}, {"ge", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(isGoldMarket(c.market), c.gold);
        EXPECT_EQ(isUSMarket(c.market), c.us);
        EXPECT_EQ(isOtcMarket(c.market), c.otc);
    }
}

TEST(Markets, StockCodesByBoard)
{
    // A row sets at most one of the four flags, so the classes must not overlap. The fund, index
    // and bond rows set none, and neither does 600000 on HG, with a digit missing or with a letter
    // in it.
    const struct {
        const char* what;
        const char* market;
        const char* code;
        bool a;
        bool b;
        bool ipo;
        bool repurchase;
    } cases[] = {
        {"Shanghai main board", "SH", "600000", true, false, false, false},
        {"STAR board", "SH", "688981", true, false, false, false},
        {"Shenzhen main board", "SZ", "000001", true, false, false, false},
        {"Shenzhen small and medium board", "SZ", "002594", true, false, false, false},
        {"growth-enterprise board", "SZ", "300750", true, false, false, false},
        {"Beijing 8", "BJ", "830799", true, false, false, false},
        {"Beijing 43", "BJ", "430047", true, false, false, false},
        {"Beijing 92", "BJ", "920001", true, false, false, false},
        {"Shanghai B share", "SH", "900901", false, true, false, false},
        {"Shenzhen B share", "SZ", "200002", false, true, false, false},
        {"Shanghai subscription", "SH", "730001", false, false, true, false},
        {"STAR subscription", "SH", "787981", false, false, true, false},
        {"Shanghai government repurchase", "SH", "204001", false, false, false, true},
        {"Shenzhen government repurchase", "SZ", "131810", false, false, false, true},
        {"Shanghai fund", "SH", "510050", false, false, false, false},
        {"Shanghai index", "SH", "000300", false, false, false, false},
        {"Shanghai bond", "SH", "137801", false, false, false, false},
        {"a stock code on another market", "HG", "600000", false, false, false, false},
        {"five digits", "SH", "60000", false, false, false, false},
        {"letters", "SH", "60000A", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isStockA(c.market, c.code), c.a);
        EXPECT_EQ(isStockB(c.market, c.code), c.b);
        EXPECT_EQ(isShanghaiStockIPO(c.market, c.code), c.ipo);
        EXPECT_EQ(isGovernmentLoanRepurchase(c.market, c.code), c.repurchase);
    }
}

TEST(Markets, StocksAndBonds)
{
    // The stock flag is wider than isStockA: it also covers B shares such as 200002 and national
    // equities. NQ codes need their full length, so 430017 passes and 43001 does not.
    const struct {
        const char* what;
        const char* market;
        const char* code;
        bool stock;
        bool bond;
        bool withRepurchase;
    } cases[] = {
        {"A share", "SH", "600000", true, false, false},
        {"B share", "SZ", "200002", true, false, false},
        {"Beijing stock", "BJ", "830799", true, false, false},
        {"national equities stock", "NQ", "430017", true, false, false},
        {"national equities code of five digits", "NQ", "43001", false, false, false},
        {"Shanghai government bond", "SH", "019547", false, true, true},
        {"Shanghai corporate bond", "SH", "137801", false, true, true},
        {"Shanghai convertible bond", "SH", "113050", false, true, true},
        {"Shenzhen corporate bond", "SZ", "112345", false, true, true},
        {"Shenzhen convertible bond", "SZ", "128001", false, true, true},
        {"Shanghai repurchase", "SH", "204001", false, false, true},
        {"Shenzhen repurchase", "SZ", "131810", false, false, true},
        {"Shanghai fund", "SH", "510050", false, false, false},
        {"Shenzhen fund", "SZ", "159915", false, false, false},
        {"Shanghai index", "SH", "000300", false, false, false},
        {"a bond code on another market", "HG", "137801", false, false, false},
        {"letters", "SH", "13780A", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isStock(c.market, c.code), c.stock);
        // The third argument decides whether repurchases count: SH 204001 is false with 0 and true
        // with 1, while a bond such as 019547 is true with both.
        EXPECT_EQ(isLoan(c.market, c.code, 0), c.bond);
        EXPECT_EQ(isLoan(c.market, c.code, 1), c.withRepurchase);
    }
}

// The trading rules' long market names and the two letters of the data
// name the same markets.
TEST(Markets, LongMarketNamesMeetTheirTwoLetters)
{
    // Long names are translated; two-letter ids, lower-case "neeq" and the empty string come back
    // unchanged.
    EXPECT_EQ(utils::marketCode("HGT"), "HG");
    EXPECT_EQ(utils::marketCode("SGT"), "SG");
    EXPECT_EQ(utils::marketCode("NEEQ"), "NQ");
    EXPECT_EQ(utils::marketCode("NQ"), "NQ");
    EXPECT_EQ(utils::marketCode("SH"), "SH");
    EXPECT_EQ(utils::marketCode("neeq"), "neeq");
    EXPECT_EQ(utils::marketCode(""), "");
    EXPECT_TRUE(utils::isSameMarket("NQ", "NEEQ"));
    EXPECT_TRUE(utils::isSameMarket("HGT", "HG"));
    EXPECT_TRUE(utils::isSameMarket("SG", "SG"));
    EXPECT_FALSE(utils::isSameMarket("HG", "SGT"));
    EXPECT_FALSE(utils::isSameMarket("SH", "SZ"));
    EXPECT_TRUE(isHGTMarket(utils::marketCode("HGT")));
    EXPECT_TRUE(isNew3BoardMarket(utils::marketCode("NEEQ")));
}

TEST(Markets, MarketNames)
{
    EXPECT_EQ(getMarketName("SH"), "上交所");
    EXPECT_EQ(getMarketName("HG"), "沪港通");
    EXPECT_EQ(getMarketName("SF"), "上期所");
    EXPECT_EQ(getMarketName("OT"), "场外");
    // A market without a name keeps its own text.
    EXPECT_EQ(getMarketName("XX"), "XX");
    EXPECT_EQ(getMarketName(""), "");
}

TEST(Markets, StockKeyIsMarketThenCode)
{
    // Market and code are joined without a separator, and two empty parts give an empty key. The
    // last check ties the client's instrumentKey to the same format.
    EXPECT_EQ(utils::kvStockKey("SH", "600000"), "SH600000");
    EXPECT_EQ(utils::kvStockKey("DC", "m2409-C-3400"), "DCm2409-C-3400");
    EXPECT_EQ(utils::kvStockKey("", ""), "");
    EXPECT_EQ(WN::CExchangeClient::instrumentKey("SO", "10007101"), utils::kvStockKey("SO", "10007101"));
}

} // namespace
