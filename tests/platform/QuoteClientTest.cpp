/*
 * Tests the quote client on three levels: the snapshot record, the feed played round by round, and
 * the feed running on the client's own thread. A client takes its instruments from an exchange
 * client, and each round moves their prices and delivers snapshots to requests and bars to
 * subscriptions. Most tests call advance, which plays rounds on the calling thread and makes
 * results repeatable; the thread tests use start and stop and meet the callbacks through locked
 * collectors and signals. A handle must be kept for as long as deliveries are wanted, since
 * releasing it ends the request.
 */
#include "quoteclient/QuoteClient.h"

#include "dynamicrecord/FieldDes.h"
#include "utils/Crc64.h"
#include "utils/Singleton.h"

#include <QFile>

#include <boost/make_shared.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using WN::CExchangeClient;
using WN::CPriceData;
using WN::CQuoteClient;
using WN::CQuoteRequest;
using Snapshot = boost::shared_ptr<CPriceData>;
using Bars = CQuoteClient::QuoterRecords;

// Every field of a snapshot as text, so that two snapshots compare equal
// exactly when their values do, and a difference prints.
std::string describe(const Snapshot& p)
{
    // An empty snapshot gets a text of its own, so that a missing one can be compared and printed
    // as well.
    if (!p)
        return "(none)";
    std::string s = p->getKey();
    // Seventeen significant digits are enough to tell any two different doubles apart, so equal
    // texts mean equal numbers.
    const auto number = [&s](double v) { s += ' ' + fmt::format("{:.17g}", v); };
    for (double v : {p->lastPrice, p->priceChange, p->changeRatio, p->referencePrice, p->tradingStatus,
                     p->alternateReferencePrice, p->upLimitPrice, p->downLimitPrice})
        number(v);
    s += " | bids";
    // The volumes are read by the index of the price, so a snapshot must hold a volume for each of
    // its prices.
    for (std::size_t i = 0; i < p->bidPrices.size(); ++i)
        s += fmt::format(" {:.17g}x{}", p->bidPrices[i], p->bidVolumes[i]);
    s += " | asks";
    for (std::size_t i = 0; i < p->askPrices.size(); ++i)
        s += fmt::format(" {:.17g}x{}", p->askPrices[i], p->askVolumes[i]);
    s += " | " + std::to_string(p->stockStatus);
    return s;
}

// Collects what a request receives.
struct CCollector {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Snapshot> lstSnapshots;
    // The threads that made deliveries, from which a test tells whether rounds ran on its own
    // thread or on the client's.
    std::set<std::thread::id> setThreads;

    // The returned function captures this collector by address. The collector must therefore
    // outlive the request that holds the function, which the tests get by declaring the collector
    // first.
    CQuoteRequest::Callback callback()
    {
        return [this](const Snapshot& p) {
            // A delivery may come on the client's thread while the test thread counts or waits.
            std::lock_guard<std::mutex> lock(mutex);
            lstSnapshots.push_back(p);
            setThreads.insert(std::this_thread::get_id());
            cv.notify_all();
        };
    }
    std::size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lstSnapshots.size();
    }
    // Waits (bounded) until at least n snapshots came.
    bool waitFor(std::size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is checked again at each wake-up, and snapshots that came before the call
        // count too. After 20 seconds without enough of them the result is false, so a stalled
        // feed fails the test instead of hanging it.
        return cv.wait_for(lock, std::chrono::seconds(20), [&] { return lstSnapshots.size() >= n; });
    }
    std::vector<std::string> texts(std::size_t n)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> out;
        // Gives fewer than n texts when fewer snapshots came, so a caller that needs exactly n has
        // to check the size.
        for (std::size_t i = 0; i < n && i < lstSnapshots.size(); ++i)
            out.push_back(describe(lstSnapshots[i]));
        return out;
    }
};

// A flag that one thread raises and another waits for (bounded).
class CSignal
{
public:
    void raise()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is never lowered, so a wait that begins after the raise returns at once.
        m_bRaised = true;
        m_cv.notify_all();
    }
    bool wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Returns false when 20 seconds pass without a raise.
        return m_cv.wait_for(lock, std::chrono::seconds(20), [this] { return m_bRaised; });
    }
    bool raised()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bRaised;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bRaised = false;
};

// A bar callback that does nothing.
void noBars(int, int, const Bars&) {}

// Describes the one kind of series that the client serves: K-line records with the daily period,
// for one market and code.
quoter::TSMetaInfo dailyBars(const std::string& market, const std::string& code)
{
    quoter::TSMetaInfo meta;
    meta.market = market;
    meta.stockCode = code;
    meta.dataType = quoter::QuoterDataKLine;
    meta.period = quoter::kDailyPeriodMs;
    return meta;
}

// The quotient is compared with its nearest whole number, because a decimal price and tick are
// rarely exact in binary. A price of 7.15 on a tick of 0.01 gives about 715 and passes, while
// 7.155 gives about 715.5 and fails.
bool onGrid(double price, double tick)
{
    const double ticks = price / tick;
    return std::fabs(ticks - std::round(ticks)) < 1e-6;
}

// ---------------------------------------------------------------------------
// The snapshot record

TEST(PriceData, ReadsItsFieldsByIdAsARecord)
{
    CPriceData p;
    p.market = "SH";
    p.stockCode = "600000";
    p.lastPrice = 7.15;
    p.priceChange = 0.03;
    p.changeRatio = 0.42;
    p.referencePrice = 7.12;
    p.tradingStatus = 13;
    p.alternateReferencePrice = 7.1;
    p.upLimitPrice = 7.83;
    p.downLimitPrice = 6.41;
    // Three bid levels against two ask levels, so that bid 4 and ask 3 are the first missing ones
    // on their sides.
    p.bidPrices = {7.15, 7.14, 7.13};
    p.bidVolumes = {100, 200, 300};
    p.askPrices = {7.16, 7.17};
    p.askVolumes = {400, 500};
    p.stockStatus = 6;

    EXPECT_EQ(p.getKey(), "SH|600000");
    EXPECT_EQ(p.getBaseId(), CPriceData::kKind);
    EXPECT_EQ(p.getKindPair(), std::make_pair(CPriceData::kKind, -1));
    EXPECT_EQ(p.getHashKey(), utils::hash(std::string("SH|600000")));
    // A hash taken with an argument must differ from the plain hash of the key.
    EXPECT_NE(p.getHashKey(7), p.getHashKey());

    using F = CPriceData;
    // DBL_MAX is the answer for no value. It covers a level that the book lacks, a field of
    // another type and an unknown id alike, so a reader cannot tell these cases apart by the
    // result.
    const struct {
        const char* what;
        int field;
        double value; // read with getDouble
    } doubles[] = {
        {"last", F::FieldLastPrice, 7.15},
        {"change", F::FieldPriceChange, 0.03},
        {"ratio", F::FieldChangeRatio, 0.42},
        {"reference", F::FieldReferencePrice, 7.12},
        {"status", F::FieldTradingStatus, 13},
        {"alternate reference", F::FieldAlternateReferencePrice, 7.1},
        {"up limit", F::FieldUpLimitPrice, 7.83},
        {"down limit", F::FieldDownLimitPrice, 6.41},
        {"bid 1", F::levelField(1, F::LevelBidPrice), 7.15},
        {"bid 3", F::levelField(3, F::LevelBidPrice), 7.13},
        {"ask 2", F::levelField(2, F::LevelAskPrice), 7.17},
        {"a missing bid level", F::levelField(4, F::LevelBidPrice), DBL_MAX},
        {"a missing ask level", F::levelField(3, F::LevelAskPrice), DBL_MAX},
        {"level 6", F::levelField(6, F::LevelBidPrice), DBL_MAX},
        {"a volume through the wrong getter", F::levelField(1, F::LevelBidVolume), DBL_MAX},
        {"an unknown field", F::FieldLast + 1, DBL_MAX},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(p.getDouble(c.field), c.value);
    }
    // The same rule for whole numbers, with INT_MAX as the mark for no value.
    const struct {
        const char* what;
        int field;
        int value; // read with getInt
    } ints[] = {
        {"bid volume 1", F::levelField(1, F::LevelBidVolume), 100},
        {"bid volume 3", F::levelField(3, F::LevelBidVolume), 300},
        {"ask volume 2", F::levelField(2, F::LevelAskVolume), 500},
        {"a missing level", F::levelField(3, F::LevelAskVolume), INT_MAX},
        {"stock status", F::FieldStockStatus, 6},
        {"a price through the wrong getter", F::FieldLastPrice, INT_MAX},
        {"a text through the wrong getter", F::FieldMarket, INT_MAX},
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(p.getInt(c.field), c.value);
    }
    EXPECT_EQ(p.getString(F::FieldMarket), "SH");
    EXPECT_EQ(p.getString(F::FieldStockCode), "600000");
    // The getters do not convert: a price read as text is empty, and the whole-number status read
    // as a long gives that type's own no-value mark.
    EXPECT_EQ(p.getString(F::FieldLastPrice), "");
    EXPECT_EQ(p.getLong(F::FieldStockStatus), LLONG_MAX);
    EXPECT_FALSE(p.getBool(F::FieldStockStatus));
    EXPECT_FALSE(p.getIData(F::FieldMarket));

    // Level fields run 1 to 5, the stock status, then 6 to 10.
    EXPECT_EQ(F::levelField(1, F::LevelBidPrice), F::FieldFirstLevel);
    // The status field sits between levels 5 and 6, so the ids of the ten levels are not one even
    // run and must be computed with levelField.
    EXPECT_EQ(F::levelField(5, F::LevelAskVolume) + 1, F::FieldStockStatus);
    EXPECT_EQ(F::levelField(6, F::LevelBidPrice), F::FieldSixthLevel);
    EXPECT_EQ(F::levelField(10, F::LevelAskVolume), F::FieldLast);
    // Levels count from 1 to 10; anything outside gives -1, which is no field id.
    EXPECT_EQ(F::levelField(0, F::LevelBidPrice), -1);
    EXPECT_EQ(F::levelField(11, F::LevelBidPrice), -1);

    // A snapshot never changes through the record interface.
    EXPECT_FALSE(p.setData(F::FieldLastPrice, 1.0));
    EXPECT_FALSE(p.setData(F::FieldStockStatus, 1));
    EXPECT_FALSE(p.setData(F::FieldMarket, std::string("SZ")));
    // The refused writes must also have left the members untouched.
    EXPECT_EQ(p.lastPrice, 7.15);
    EXPECT_EQ(p.market, "SH");
}

TEST(PriceData, DescribesItsFieldsThroughTheRegistry)
{
    const CPriceData p;
    using F = CPriceData;
    // The field ids run without a gap from the market to the last level, so last minus first plus
    // one is their number.
    EXPECT_EQ(p.getFieldDes().size(), static_cast<std::size_t>(F::FieldLast - F::FieldMarket + 1));
    const struct {
        int field;
        gqservice::EKV_DATA_TYPE type;
        const char* name;
    } cases[] = {
        {F::FieldMarket, gqservice::KV_DATA_STRING, "市场"},
        {F::FieldLastPrice, gqservice::KV_DATA_DOUBLE, "最新价"},
        {F::FieldTradingStatus, gqservice::KV_DATA_DOUBLE, "交易状态"},
        {F::levelField(1, F::LevelBidPrice), gqservice::KV_DATA_DOUBLE, "买一价"},
        {F::levelField(5, F::LevelAskVolume), gqservice::KV_DATA_INT, "卖五量"},
        {F::FieldStockStatus, gqservice::KV_DATA_INT, "证券状态"},
        {F::levelField(6, F::LevelBidPrice), gqservice::KV_DATA_DOUBLE, "买六价"},
        {F::levelField(10, F::LevelAskVolume), gqservice::KV_DATA_INT, "卖十量"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const gqservice::FieldDes* descriptor = p.getFieldDes(c.field);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->dataType(), c.type);
        EXPECT_EQ(descriptor->name(), c.name);
        // The look-up by id and the full map must hand out the same descriptor object, not merely
        // an equal one.
        EXPECT_EQ(p.getFieldDes().at(c.field), descriptor);
    }
    // An id past the last field has no descriptor.
    EXPECT_EQ(p.getFieldDes(F::FieldLast + 1), nullptr);

    auto other = boost::make_shared<CPriceData>();
    other->market = "SH";
    other->stockCode = "600001";
    // A separate object with the same key and no prices set, to show that the comparison looks at
    // the key alone.
    auto same = boost::make_shared<CPriceData>();
    CPriceData mine;
    mine.market = "SH";
    mine.stockCode = "600000";
    same->market = "SH";
    same->stockCode = "600000";
    // The key with 600000 sorts before the one with 600001, which gives -1. A missing record sorts
    // before any real one, so comparing with it gives 1.
    EXPECT_EQ(mine.compareKey(other), -1);
    EXPECT_EQ(mine.compareKey(same), 0);
    EXPECT_EQ(mine.compareKey(boost::shared_ptr<gqservice::IData>()), 1);
}

// ---------------------------------------------------------------------------
// The feed, played with advance on the test's thread

TEST(QuoteClient, ANewClientStandsAtRoundZero)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    EXPECT_EQ(client.round(), 0);
    EXPECT_FALSE(client.isRunning());
    EXPECT_EQ(client.seed(), CQuoteClient::kDefaultSeed);
    EXPECT_EQ(client.rate(), CQuoteClient::kDefaultRate);
    // DBL_MAX in a limit column means that the instrument has no such limit. The depth is the
    // number of levels expected on each side of the book.
    const struct {
        const char* code;
        double up;
        double down;
        double status;
        int depth;
    } cases[] = {
        {"SH600000", 7.83, 6.41, 13, 10},
        {"SH204001", DBL_MAX, DBL_MAX, 13, 10}, // its product's own status
        {"HG00700", DBL_MAX, DBL_MAX, 13, 1},  // no limits; one level
        {"SH000300", DBL_MAX, DBL_MAX, 13, 0}, // an index has no book
        {"SFcu2408", 85730, 74510, 14, 10},
        {"CMES2409", DBL_MAX, DBL_MAX, 20, 10},
        {"SO10007101", 0.3204, 0.0001, 13, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        const auto detail = exchange.getInstrument(code);
        ASSERT_TRUE(detail);
        const Snapshot p = client.getStockPrice(code, false);
        ASSERT_TRUE(p);
        // Two spellings are in use: look-ups take market and code run together, as in SH600000,
        // while the snapshot's key has the splitter between them.
        EXPECT_EQ(p->getKey(), detail->market + gqservice::KEY_SPLITTER + detail->stockCode);
        // Before the first round nothing has walked, so the last price and both reference prices
        // equal the base price and the change is zero.
        EXPECT_DOUBLE_EQ(p->lastPrice, detail->basePrice);
        EXPECT_DOUBLE_EQ(p->referencePrice, detail->basePrice);
        EXPECT_DOUBLE_EQ(p->alternateReferencePrice, detail->basePrice);
        EXPECT_NEAR(p->priceChange, 0.0, 1e-9);
        EXPECT_NEAR(p->changeRatio, 0.0, 1e-9);
        EXPECT_EQ(p->upLimitPrice, c.up);
        EXPECT_EQ(p->downLimitPrice, c.down);
        EXPECT_EQ(p->tradingStatus, c.status);
        EXPECT_EQ(p->stockStatus, 0);
        EXPECT_EQ(static_cast<int>(p->bidPrices.size()), c.depth);
        EXPECT_EQ(static_cast<int>(p->askPrices.size()), c.depth);
        // Asked again in the same round: the same snapshot.
        EXPECT_EQ(client.getStockPrice(code), p);
    }
    // An unknown code, an empty one and one with the splitter in it all give no snapshot.
    EXPECT_FALSE(client.getStockPrice(QStringLiteral("SH999999")));
    EXPECT_FALSE(client.getStockPrice(QString()));
    EXPECT_FALSE(client.getStockPrice(QStringLiteral("SH|600000")));
}

// Bids fall and asks rise one tick apart on the tick grid, inside the limits,
// one side at the last price, every round of every instrument.
TEST(QuoteClient, BooksStandOnTheTickGridInsideTheLimits)
{
    // The exchange client is declared before the client that points to it, so it is destroyed
    // after it.
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    const auto instruments = exchange.getInstruments();
    // Gathered over all the rounds, since the checks on movement and full depth can only be made
    // at the end.
    std::map<std::string, std::set<double>> lastPrices;
    std::map<std::string, int> deepest;
    for (int round = 0; round < 150; ++round) {
        for (const auto& detail : instruments) {
            const std::string key = detail->key();
            SCOPED_TRACE(key + " round " + std::to_string(round));
            const Snapshot p = client.getStockPrice(QString::fromStdString(key));
            ASSERT_TRUE(p);
            ASSERT_EQ(p->market, detail->market);
            ASSERT_EQ(p->stockCode, detail->stockCode);
            const double tick = detail->priceTick;
            // A limit of zero or less means there is none. The bound then becomes DBL_MAX above
            // and 0 below, so the checks further down need no special case.
            const double up = detail->upLimitPrice > 0 ? detail->upLimitPrice : DBL_MAX;
            const double down = detail->downLimitPrice > 0 ? detail->downLimitPrice : 0.0;
            ASSERT_TRUE(onGrid(p->lastPrice, tick)) << p->lastPrice;
            ASSERT_GT(p->lastPrice, 0.0);
            ASSERT_LE(p->lastPrice, up + 1e-9);
            ASSERT_GE(p->lastPrice, down - 1e-9);
            EXPECT_NEAR(p->priceChange, p->lastPrice - detail->basePrice, 1e-9);
            // The ratio is in percent: a rise of 0.03 on a base of 7.12 is about 0.42.
            EXPECT_NEAR(p->changeRatio, p->priceChange / detail->basePrice * 100.0, 1e-9);
            ASSERT_EQ(p->bidPrices.size(), p->bidVolumes.size());
            ASSERT_EQ(p->askPrices.size(), p->askVolumes.size());
            ASSERT_LE(static_cast<int>(p->bidPrices.size()), detail->quoteDepth);
            ASSERT_LE(static_cast<int>(p->askPrices.size()), detail->quoteDepth);
            for (std::size_t i = 0; i < p->bidPrices.size(); ++i) {
                ASSERT_TRUE(onGrid(p->bidPrices[i], tick));
                ASSERT_GE(p->bidPrices[i], down - 1e-9);
                ASSERT_GT(p->bidVolumes[i], 0);
                // INT_MAX is the mark for no value, so it must not appear as a real volume.
                ASSERT_LT(p->bidVolumes[i], INT_MAX);
                // The best level has no neighbour before it.
                if (i > 0) {
                    // The tolerance is a fraction of the tick, so the check is equally strict for
                    // small and large ticks.
                    ASSERT_NEAR(p->bidPrices[i - 1] - p->bidPrices[i], tick, tick * 1e-6);
                }
            }
            for (std::size_t i = 0; i < p->askPrices.size(); ++i) {
                ASSERT_TRUE(onGrid(p->askPrices[i], tick));
                ASSERT_LE(p->askPrices[i], up + 1e-9);
                ASSERT_GT(p->askVolumes[i], 0);
                if (i > 0) {
                    ASSERT_NEAR(p->askPrices[i] - p->askPrices[i - 1], tick, tick * 1e-6);
                }
            }
            // An index has a depth of 0 and so no side that could stand at the last price.
            if (detail->quoteDepth > 0) {
                // Compared exactly, so the best price must be the very same double as the last
                // price, not just one close to it.
                const bool atBid = !p->bidPrices.empty() && p->bidPrices[0] == p->lastPrice;
                const bool atAsk = !p->askPrices.empty() && p->askPrices[0] == p->lastPrice;
                ASSERT_TRUE(atBid || atAsk);
                if (!p->bidPrices.empty() && !p->askPrices.empty()) {
                    // Best bid and best ask lie one or two ticks apart. With a tick of 0.01 and a
                    // bid of 7.12, the ask is 7.13 or 7.14. When a limit leaves one side empty
                    // there is no spread to check.
                    const double spread = (p->askPrices[0] - p->bidPrices[0]) / tick;
                    ASSERT_TRUE(std::fabs(spread - 1) < 1e-6 || std::fabs(spread - 2) < 1e-6) << spread;
                }
            }
            lastPrices[key].insert(p->lastPrice);
            deepest[key] = std::max(deepest[key], static_cast<int>(p->bidPrices.size()));
        }
        // Played after the checks, so the loop looks at round 0, where nothing has moved yet, up
        // to round 149.
        ASSERT_TRUE(client.advance(1));
    }
    EXPECT_EQ(client.round(), 150);
    for (const auto& detail : instruments) {
        SCOPED_TRACE(detail->key());
        // Every instrument walks, and its book reaches the depth it has.
        EXPECT_GE(lastPrices[detail->key()].size(), 4u);
        // In single rounds a limit may cut the book short, so only the deepest one seen has to
        // reach the full depth.
        EXPECT_EQ(deepest[detail->key()], detail->quoteDepth);
    }
}

// Limits two ticks each side of the base price: under a few seeds the walk
// presses on both, and the book is cut there.
TEST(QuoteClient, TheWalkStaysInsideNarrowLimits)
{
    CExchangeClient exchange;
    // Loading replaces the instruments that the exchange client held, so this one stock is the
    // whole market here.
    ASSERT_TRUE(exchange.loadData(R"({"instruments": [
        {"kind": "stock", "market": "SZ", "stockCode": "000001", "priceTick": 0.01,
         "basePrice": 10.0, "upLimitPrice": 10.02, "downLimitPrice": 9.98}]})"));
    // Shared by the ten seeds, since a single walk need not touch both limits.
    std::set<double> seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        CQuoteClient client(&exchange);
        client.setSeed(seed);
        for (int round = 0; round < 300; ++round) {
            const Snapshot p = client.getStockPrice(QStringLiteral("SZ000001"));
            ASSERT_TRUE(p);
            SCOPED_TRACE(describe(p));
            seen.insert(p->lastPrice);
            ASSERT_GE(p->lastPrice, 9.98 - 1e-9);
            ASSERT_LE(p->lastPrice, 10.02 + 1e-9);
            // Only five grid prices lie from 9.98 to 10.02, and none can be bid and ask at once.
            // With the last price 10.00 on the bid side, the bids can be 10.00, 9.99 and 9.98 and
            // the asks 10.01 and 10.02.
            ASSERT_LE(p->bidPrices.size() + p->askPrices.size(), 5u);
            for (double bid : p->bidPrices)
                ASSERT_GE(bid, 9.98 - 1e-9);
            for (double ask : p->askPrices)
                ASSERT_LE(ask, 10.02 + 1e-9);
            client.advance(1);
        }
    }
    // An exact comparison of doubles: each price must come out as the double nearest to its
    // decimal form. A sum of many small steps would drift away from it. Equality also proves that
    // both limits were reached.
    EXPECT_EQ(seen, (std::set<double>{9.98, 9.99, 10.0, 10.01, 10.02}));
}

TEST(QuoteClient, AnInstrumentWithoutABasePriceCarriesNoPrices)
{
    CExchangeClient exchange;
    // Either a base price of 0 or a tick of 0 is enough to keep an instrument from walking.
    ASSERT_TRUE(exchange.loadData(R"({"instruments": [
        {"kind": "stock", "market": "SZ", "stockCode": "000002", "basePrice": 0},
        {"kind": "stock", "market": "SZ", "stockCode": "000003", "basePrice": 5, "priceTick": 0}]})"));
    CQuoteClient client(&exchange);
    client.advance(3);
    for (const char* code : {"SZ000002", "SZ000003"}) {
        SCOPED_TRACE(code);
        const Snapshot p = client.getStockPrice(QString::fromLatin1(code));
        // The instrument is known, so there is a snapshot, unlike for an unknown code; its prices
        // carry the no-value mark.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->lastPrice, DBL_MAX);
        // Also holds for the second stock, although it has a base price of 5.
        EXPECT_EQ(p->referencePrice, DBL_MAX);
        EXPECT_EQ(p->priceChange, DBL_MAX);
        EXPECT_TRUE(p->bidPrices.empty());
        EXPECT_TRUE(p->askPrices.empty());
    }
}

TEST(QuoteClient, TheSameSeedGivesTheSameSnapshotsWhateverElseIsAsked)
{
    const QString code = QStringLiteral("CFIF2406");
    const int rounds = 60;
    CExchangeClient exchange;

    CQuoteClient plain(&exchange);
    CCollector alone;
    // The handle is not used again, but it has to stay alive: releasing it would end the
    // deliveries.
    auto request = plain.request(code, alone.callback());
    plain.advance(rounds);

    // Other codes, a bar subscription and look-ups between the rounds.
    CQuoteClient busy(&exchange);
    CCollector crowded;
    std::vector<boost::shared_ptr<CQuoteRequest>> others;
    for (const char* other : {"SH600000", "DCm2409", "CFIF2409", "SO10007101"})
        others.push_back(busy.request(QString::fromLatin1(other), [](const Snapshot&) {}));
    auto crowdedRequest = busy.request(code, crowded.callback());
    const long long bars = busy.subscribeQuoter(dailyBars("CF", "IF2406"), noBars);
    ASSERT_NE(bars, 0);
    for (int i = 0; i < rounds; ++i) {
        // Look-ups between rounds must not move any walk, neither that of the code under test nor
        // that of another.
        busy.getStockPrice(QStringLiteral("SFcu2408"));
        busy.getStockPrice(code);
        busy.advance(1);
    }

    // A client that joins half-way.
    CQuoteClient late(&exchange);
    // Plays 30 rounds without any request for the code. Its walk must go on regardless, or the
    // snapshots delivered later would be those of earlier rounds.
    late.advance(rounds / 2);
    CCollector joined;
    auto lateRequest = late.request(code, joined.callback());
    late.advance(rounds / 2);

    CQuoteClient otherSeed(&exchange);
    // The next seed must already give another walk, which shows that the equal results above are
    // not simply a constant feed.
    otherSeed.setSeed(CQuoteClient::kDefaultSeed + 1);
    CCollector reseeded;
    auto otherRequest = otherSeed.request(code, reseeded.callback());
    otherSeed.advance(rounds);

    const std::vector<std::string> expected = alone.texts(rounds);
    // Checked first, because texts returns fewer entries when deliveries are missing, and the half
    // taken below needs the full list.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(rounds));
    EXPECT_EQ(crowded.texts(rounds), expected);
    // Entry 0 belongs to round 1, so the client that joined after 30 rounds receives what stands
    // from entry 30 on, the snapshot of round 31.
    const std::vector<std::string> second(expected.begin() + rounds / 2, expected.end());
    EXPECT_EQ(joined.texts(rounds), second);
    EXPECT_NE(reseeded.texts(rounds), expected);
    // The getter hands out what the round delivered.
    EXPECT_EQ(plain.getStockPrice(code), alone.lstSnapshots.back());
    // Delivered on the thread that played the rounds.
    EXPECT_EQ(alone.setThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(QuoteClient, APublishedSnapshotReachesTheGetterAndTheRequestsUntilTheNextRound)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    // Plays the same seed without any publishing, and so shows what the other client's walk must
    // give.
    CQuoteClient twin(&exchange);
    CCollector collector;
    auto request = client.request(QStringLiteral("SH600000"), collector.callback());

    auto mine = boost::make_shared<CPriceData>();
    mine->market = "SH";
    mine->stockCode = "600000";
    mine->lastPrice = 7.77;
    client.publish(mine);
    EXPECT_EQ(client.getStockPrice(QStringLiteral("SH600000")), mine);
    // Publishing delivers at once, without waiting for a round.
    ASSERT_EQ(collector.count(), 1u);
    EXPECT_EQ(collector.lstSnapshots[0], mine);

    // The next round's own snapshot replaces it.
    client.advance(1);
    twin.advance(1);
    const Snapshot next = client.getStockPrice(QStringLiteral("SH600000"));
    EXPECT_NE(next, mine);
    // Equal to the twin's snapshot, so the published price of 7.77 did not become a point of the
    // walk.
    EXPECT_EQ(describe(next), describe(twin.getStockPrice(QStringLiteral("SH600000"))));
    EXPECT_EQ(collector.count(), 2u);

    // A code the exchange client does not know keeps what was published.
    CCollector unknown;
    auto unknownRequest = client.request(QStringLiteral("XX123"), unknown.callback());
    auto foreign = boost::make_shared<CPriceData>();
    foreign->market = "XX";
    foreign->stockCode = "123";
    client.publish(foreign);
    client.advance(2);
    // This code has no walk, so the two rounds neither replace the published snapshot nor deliver
    // it again.
    EXPECT_EQ(client.getStockPrice(QStringLiteral("XX123")), foreign);
    ASSERT_EQ(unknown.count(), 1u);
    EXPECT_EQ(unknown.lstSnapshots[0], foreign);

    // An empty snapshot is ignored and reaches no request.
    client.publish(Snapshot());
    EXPECT_EQ(collector.count(), 4u); // two more rounds, nothing for the empty one
}

TEST(QuoteClient, RequestsEndWhenReleased)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    CCollector first;
    CCollector second;
    auto one = client.request(QStringLiteral("SH600000"), first.callback());
    // Two requests for one code are independent of each other: releasing the first after two
    // rounds leaves the second to receive all five.
    auto two = client.request(QStringLiteral("SH600000"), second.callback());
    EXPECT_EQ(one->getCode(), QStringLiteral("SH600000"));
    client.advance(2);
    one.reset();
    client.advance(3);
    EXPECT_EQ(first.count(), 2u);
    EXPECT_EQ(second.count(), 5u);

    // Released inside its own callback: that call is the last.
    int calls = 0;
    // Declared before the request is made, so that the callback can reach its own handle by
    // reference.
    boost::shared_ptr<CQuoteRequest> self;
    self = client.request(QStringLiteral("SZ000001"), [&](const Snapshot&) {
        ++calls;
        // Drops the last handle while the request is in the middle of its call, so the client must
        // cope with a request that ends during delivery.
        self.reset();
    });
    client.advance(3);
    // Three rounds were played, yet only the first found the request alive.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self);

    // A request without a callback is a handle that is never called.
    auto silent = client.request(QStringLiteral("SH600000"), CQuoteRequest::Callback());
    ASSERT_TRUE(silent);
    client.advance(1);
}

TEST(QuoteClient, DailyBarsFollowTheRounds)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    const quoter::TSMetaInfo meta = dailyBars("SH", "600000");
    std::vector<double> closes;
    int calls = 0;
    // The callback takes client, closes and calls by reference, so the subscription may be served
    // only while these live.
    const long long id = client.subscribeQuoter(meta, [&](int type, int count, const Bars& records) {
        ++calls;
        ASSERT_EQ(type, quoter::QuoterDataKLine);
        // A round delivers one bar, the current day's in its latest state, and not a history.
        ASSERT_EQ(count, 1);
        ASSERT_EQ(records.size(), 1u);
        const auto bar = boost::dynamic_pointer_cast<quoter::KLineData>(records.back());
        ASSERT_TRUE(bar);
        // The round's snapshot is already in place when the bar is delivered, and the callback may
        // call back into the client.
        const Snapshot now = client.getStockPrice(QStringLiteral("SH600000"));
        closes.push_back(now->lastPrice);
        // The open stays at the base price for all 40 rounds, since rounds move within one day and
        // start no new bar.
        EXPECT_DOUBLE_EQ(bar->open, 7.12);
        EXPECT_DOUBLE_EQ(bar->close, now->lastPrice);
        // The open counts towards high and low, because closes begins only with round 1. After
        // closes of 7.10 and 7.13 the high is 7.13 and the low 7.10; after 7.13 alone the low is
        // still the open, 7.12.
        EXPECT_DOUBLE_EQ(bar->high, std::max(7.12, *std::max_element(closes.begin(), closes.end())));
        EXPECT_DOUBLE_EQ(bar->low, std::min(7.12, *std::min_element(closes.begin(), closes.end())));
    });
    ASSERT_NE(id, 0);
    client.advance(40);
    EXPECT_EQ(calls, 40);
    // Guards against a flat feed, on which the checks of high and low would pass without showing
    // anything.
    EXPECT_GT(std::set<double>(closes.begin(), closes.end()).size(), 3u);

    quoter::TSMetaInfo other = meta;
    other.stockCode = "600519";
    // The id and the description must both match. A refused attempt leaves the subscription in
    // place, as the successful call below shows, and ending it a second time is refused.
    EXPECT_FALSE(client.unsubQuoter(id, other));
    EXPECT_FALSE(client.unsubQuoter(id + 1, meta));
    EXPECT_TRUE(client.unsubQuoter(id, meta));
    EXPECT_FALSE(client.unsubQuoter(id, meta));
    client.advance(2);
    EXPECT_EQ(calls, 40);

    // Only daily bars of known instruments are served.
    quoter::TSMetaInfo wrongType = meta;
    wrongType.dataType = 3000;
    quoter::TSMetaInfo minutes = meta;
    minutes.period = 60000;
    // An id of 0 means that the subscription was refused.
    EXPECT_EQ(client.subscribeQuoter(wrongType, noBars), 0);
    EXPECT_EQ(client.subscribeQuoter(minutes, noBars), 0);
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SH", "999999"), noBars), 0);
}

TEST(QuoteClient, AnInstrumentThatDoesNotWalkGetsAnEmptyBarList)
{
    CExchangeClient exchange;
    ASSERT_TRUE(exchange.loadData(R"({"instruments": [
        {"kind": "stock", "market": "SZ", "stockCode": "000002", "basePrice": 0}]})"));
    CQuoteClient client(&exchange);
    std::vector<int> counts;
    const long long id = client.subscribeQuoter(dailyBars("SZ", "000002"),
                                                [&](int, int count, const Bars& records) {
                                                    counts.push_back(count);
                                                    EXPECT_TRUE(records.empty());
                                                });
    // The subscription is accepted although the instrument has no prices to form a bar from.
    ASSERT_NE(id, 0);
    client.advance(2);
    // The callback still comes once per round, with a count of 0, so a subscriber must check for
    // an empty list before it takes the last record.
    EXPECT_EQ(counts, (std::vector<int>{0, 0}));
}

TEST(QuoteClient, SubscriptionIdsAre64Bit)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    // Ids start at 1, which leaves 0 free to mean none.
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SH", "600000"), noBars), 1);
    // This is 2147483653, just above the int range. An id passed through an int anywhere would
    // come back changed.
    const long long big = (1LL << 31) + 5;
    client.setNextSubscriptionId(big);
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SH", "600000"), noBars), big);
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SZ", "000001"), noBars), big + 1);
    // Ending the subscription must also look up the full id, without cutting it.
    EXPECT_TRUE(client.unsubQuoter(big, dailyBars("SH", "600000")));
    // The holders' "none" and no-value markers are never handed out.
    client.setNextSubscriptionId(INT_MAX);
    // INT_MAX itself is skipped, so the next id is 2147483648.
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SH", "600000"), noBars), 1LL + INT_MAX);
    // A next id of 0 is skipped in the same way and gives 1.
    client.setNextSubscriptionId(0);
    EXPECT_EQ(client.subscribeQuoter(dailyBars("SH", "600000"), noBars), 1);
}

// A record kind of the quote-record library other than a bar.
class CTickRecord : public quoter::QuoterBase
{
public:
    int dataType() const override { return 1001; }
};

TEST(QuoteClient, PublishedBarsReachTheirSubscriptionsOnly)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    std::vector<Bars> mine;
    std::vector<Bars> theirs;
    const quoter::TSMetaInfo meta = dailyBars("SH", "600000");
    ASSERT_NE(client.subscribeQuoter(meta, [&](int, int, const Bars& r) { mine.push_back(r); }), 0);
    ASSERT_NE(client.subscribeQuoter(dailyBars("SZ", "000001"),
                                     [&](int, int, const Bars& r) { theirs.push_back(r); }),
              0);
    // One bar and one record of another kind, so that the list is seen to pass through without
    // being filtered by type.
    const Bars records = {boost::make_shared<quoter::KLineData>(),
                          boost::make_shared<CTickRecord>()};
    client.publish(meta, records);
    ASSERT_EQ(mine.size(), 1u);
    // Compares the record pointers, so the subscriber must get the very objects that were
    // published, in their order.
    EXPECT_EQ(mine[0], records);
    EXPECT_TRUE(theirs.empty());
}

TEST(QuoteClient, TheFeedFollowsReloads)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    CCollector removed;
    auto request = client.request(QStringLiteral("SZ000001"), removed.callback());
    client.advance(5);
    ASSERT_EQ(removed.count(), 5u);
    // Looked up before the reload, so that a snapshot kept from the old data would show up below.
    ASSERT_TRUE(client.getStockPrice(QStringLiteral("SH600000")));

    ASSERT_TRUE(exchange.loadData(R"({"instruments": [
        {"kind": "stock", "market": "SH", "stockCode": "600000", "basePrice": 8.0, "priceTick": 0.01},
        {"kind": "stock", "market": "SH", "stockCode": "600036", "basePrice": 35.5, "priceTick": 0.01}]})"));
    // No round is played between the reload and this look-up, so the new base price has to take
    // effect on the look-up itself.
    const Snapshot moved = client.getStockPrice(QStringLiteral("SH600000"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->referencePrice, 8.0);
    // Only near the base price, because five rounds have been played and the walk need not stand
    // at its start.
    EXPECT_NEAR(moved->lastPrice, 8.0, 0.5);
    ASSERT_TRUE(client.getStockPrice(QStringLiteral("SH600036")));
    EXPECT_EQ(client.getStockPrice(QStringLiteral("SH600036"))->referencePrice, 35.5);
    EXPECT_FALSE(client.getStockPrice(QStringLiteral("SZ000001")));
    // The request for the removed code is still held, but with no instrument behind it the two
    // rounds deliver nothing, and its count stays 5.
    client.advance(2);
    EXPECT_EQ(removed.count(), 5u);
}

TEST(QuoteClient, SettingsRefuseWhatTheyCannotDo)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    // Zero, a negative rate, not a number, infinity and a rate above the maximum are refused, and
    // a refusal leaves the rate as it was.
    for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL, CQuoteClient::kMaxRate * 2}) {
        EXPECT_FALSE(client.setRate(bad)) << bad;
        EXPECT_EQ(client.rate(), CQuoteClient::kDefaultRate);
    }
    // The maximum itself is still allowed.
    EXPECT_TRUE(client.setRate(CQuoteClient::kMaxRate));
    EXPECT_TRUE(client.setRate(0.5));
    EXPECT_EQ(client.rate(), 0.5);
    client.setSeed(42);
    EXPECT_EQ(client.seed(), 42u);
    // Zero rounds are a valid request that succeeds and changes nothing.
    EXPECT_TRUE(client.advance(0));
    EXPECT_EQ(client.round(), 0);
    client.stop(); // stopping a stopped feed does nothing
    EXPECT_TRUE(client.advance(1));
    EXPECT_EQ(client.round(), 1);
}

TEST(QuoteClient, ReachedThroughTheManualSingleton)
{
    using Singleton = utils::CManualSingletonT<CQuoteClient>;
    // Has to come before makeRequest, which is given no client and so depends on the instance set
    // here.
    Singleton::setInstance(new CQuoteClient);
    CQuoteClient* client = Singleton::instance();
    EXPECT_EQ(client, Singleton::instance());
    CCollector collector;
    auto request = CQuoteRequest::makeRequest(QStringLiteral("SH600519"), collector.callback(), false,
                                              WN::SubscribeSnapshot);
    ASSERT_TRUE(request);
    client->advance(2);
    EXPECT_EQ(collector.count(), 2u);
    EXPECT_EQ(collector.lstSnapshots.back(), client->getStockPrice(QStringLiteral("SH600519")));
    // A handle may outlive its client.
    Singleton::reset();
    request.reset();
}

// ---------------------------------------------------------------------------
// The client's own thread

TEST(QuoteClientThreads, TheThreadPlaysTheRoundsOfAdvance)
{
    CExchangeClient exchange;
    const QString code = QStringLiteral("SO10007101");
    const std::size_t rounds = 40;

    CQuoteClient threaded(&exchange);
    ASSERT_TRUE(threaded.setRate(CQuoteClient::kMaxRate));
    CCollector collector;
    // Requested before the start, so that the collector also receives round 1 and its texts line
    // up with those of the played client.
    auto request = threaded.request(code, collector.callback());
    // Every instrument moves on the client's thread.
    std::vector<std::unique_ptr<CCollector>> all;
    std::vector<boost::shared_ptr<CQuoteRequest>> requests;
    for (const auto& detail : exchange.getInstruments()) {
        all.push_back(std::make_unique<CCollector>());
        requests.push_back(threaded.request(QString::fromStdString(detail->key()), all.back()->callback()));
    }
    threaded.start();
    EXPECT_TRUE(threaded.isRunning());
    EXPECT_FALSE(threaded.advance(1)); // not while the thread plays
    // Waits for at least 40 rounds; the thread may have played more by the time it stops.
    ASSERT_TRUE(collector.waitFor(rounds));
    for (auto& each : all)
        ASSERT_TRUE(each->waitFor(3));
    // Stopped before the sets of thread ids are read directly below, since those reads take no
    // lock.
    threaded.stop();
    EXPECT_FALSE(threaded.isRunning());

    std::set<std::thread::id> threads;
    for (auto& each : all)
        threads.insert(each->setThreads.begin(), each->setThreads.end());
    // One thread made the deliveries for all the instruments, and it was not the test's.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());

    CQuoteClient played(&exchange);
    CCollector expected;
    auto playedRequest = played.request(code, expected.callback());
    played.advance(static_cast<int>(rounds));
    // Only the first 40 are compared, because how many rounds the thread played beyond them
    // depends on timing.
    EXPECT_EQ(collector.texts(rounds), expected.texts(rounds));

    // Stopped, the calling thread plays on from where the thread left.
    const std::size_t before = collector.count();
    // One delivery per round from the first one on, so the count of deliveries equals the round
    // reached.
    EXPECT_EQ(threaded.round(), static_cast<long long>(before));
    EXPECT_TRUE(threaded.advance(1));
    EXPECT_EQ(collector.count(), before + 1);
    EXPECT_EQ(collector.setThreads.count(std::this_thread::get_id()), 1u);
}

// A callback that, on its first call, holds on until a release is waiting
// for it, so that the release is seen to return only after the call ended.
struct CHeldCall {
    // Raised by the callback once it runs, so that the test releases only while a call is under
    // way.
    CSignal entered;
    // Raised through the client's hook when a release has to wait for a running call.
    CSignal waiting;
    std::atomic<bool> bFinished{false};
    std::atomic<int> iCalls{0};

    explicit CHeldCall(CQuoteClient& client)
    {
        client.setRate(CQuoteClient::kMaxRate);
        client.setReleaseWaitHook([this] { waiting.raise(); });
    }
    void call()
    {
        // Later calls leave at once but are still counted, which lets the final check notice a
        // call that came after the release.
        if (iCalls++ > 0)
            return;
        entered.raise();
        // Holds the call open until the release is known to be waiting. If the release returned
        // without waiting, the signal would not come and this would fail after 20 seconds.
        EXPECT_TRUE(waiting.wait());
        bFinished = true;
    }
    // After the release returned: it waited, the call had ended, and no call
    // followed, also once the feed stopped.
    void expectReleasedAfterTheCall(CQuoteClient& client)
    {
        EXPECT_TRUE(waiting.raised());
        EXPECT_TRUE(bFinished.load());
        // Stopping first makes the count final, as no round can add to it afterwards.
        client.stop();
        EXPECT_EQ(iCalls.load(), 1);
    }
};

TEST(QuoteClientThreads, ARequestReleasedWhileItsCallbackRunsWaitsForIt)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    CHeldCall held(client);
    auto request = client.request(QStringLiteral("SH600000"), [&](const Snapshot&) { held.call(); });
    client.start();
    // Without this wait the release could come before the first call, and then there would be
    // nothing for it to wait for.
    ASSERT_TRUE(held.entered.wait());
    request.reset();
    held.expectReleasedAfterTheCall(client);
}

TEST(QuoteClientThreads, ABarSubscriptionEndedWhileItsCallbackRunsWaitsForIt)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    CHeldCall held(client);
    const quoter::TSMetaInfo meta = dailyBars("DC", "m2409");
    const long long id =
        client.subscribeQuoter(meta, [&](int, int, const Bars&) { held.call(); });
    ASSERT_NE(id, 0);
    client.start();
    ASSERT_TRUE(held.entered.wait());
    // Ending a subscription follows the same rule as releasing a request: it returns only after
    // the running call has ended.
    EXPECT_TRUE(client.unsubQuoter(id, meta));
    held.expectReleasedAfterTheCall(client);
}

TEST(QuoteClientThreads, ReleasedInsideItsOwnCallbackOnTheClientsThread)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    client.setRate(CQuoteClient::kMaxRate);
    // Guards the handle, which the test thread assigns and the callback takes away on the client's
    // thread.
    std::mutex mutex;
    boost::shared_ptr<CQuoteRequest> request;
    std::atomic<int> calls{0};
    std::atomic<int> barCalls{0};
    CSignal released;
    CSignal unsubscribed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        request = client.request(QStringLiteral("SH600000"), [&](const Snapshot&) {
            ++calls;
            boost::shared_ptr<CQuoteRequest> mine;
            {
                std::lock_guard<std::mutex> inner(mutex);
                // The handle is moved out under the lock and released after it, so that the
                // release, which runs code of the client, does not happen with this mutex held.
                mine.swap(request);
            }
            mine.reset(); // the last handle, released here
            released.raise();
        });
    }
    const quoter::TSMetaInfo meta = dailyBars("SH", "600000");
    // Atomic because the test thread writes it and the callback reads it on the client's thread.
    // It is assigned before the start, so the callback finds the real id.
    std::atomic<long long> id{0};
    id = client.subscribeQuoter(meta, [&](int, int, const Bars&) {
        ++barCalls;
        // Ending the subscription from its own call must not wait for that call, or the thread
        // would wait for itself.
        EXPECT_TRUE(client.unsubQuoter(id.load(), meta));
        unsubscribed.raise();
    });
    client.start();
    ASSERT_TRUE(released.wait());
    ASSERT_TRUE(unsubscribed.wait());
    // After the stop no more rounds come, so the two counts are final and each must still be 1.
    client.stop();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(barCalls.load(), 1);
}

TEST(QuoteClientThreads, StopReturnsOnceNoRoundRuns)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    client.setRate(CQuoteClient::kMaxRate);
    std::atomic<bool> stopped{false};
    // Counts deliveries that come from another thread while the feed is said to be stopped.
    std::atomic<int> late{0};
    const std::thread::id self = std::this_thread::get_id();
    CCollector collector;
    auto request = client.request(QStringLiteral("SH600000"), [&](const Snapshot& p) {
        if (stopped.load() && std::this_thread::get_id() != self)
            ++late;
        collector.callback()(p);
    });
    // Three turns show that a stopped client can be started again.
    for (int i = 0; i < 3; ++i) {
        client.start();
        ASSERT_TRUE(collector.waitFor(collector.count() + 5));
        client.stop();
        // Raised only after stop has returned, so a round that ends while stop is still waiting is
        // not counted as late.
        stopped = true;
        const std::size_t count = collector.count();
        // Stopped: rounds come only from advance, on this thread.
        client.advance(1);
        EXPECT_EQ(collector.count(), count + 1);
        // Lowered before the next start, whose deliveries on the client's thread are expected.
        stopped = false;
    }
    EXPECT_EQ(late.load(), 0);
}

TEST(QuoteClientThreads, AClientEndedInsideItsOwnCallback)
{
    CExchangeClient exchange;
    // Made with new because the callback deletes it; the test itself must not delete it again.
    auto* client = new CQuoteClient(&exchange);
    client->setRate(CQuoteClient::kMaxRate);
    CSignal ended;
    std::atomic<int> calls{0};
    auto request = client->request(QStringLiteral("SH600000"), [&](const Snapshot&) {
        if (calls++ == 0) {
            // The destructor runs here on the thread that the client itself owns, so it cannot
            // wait for that thread to end. The callback goes on to raise a signal after this line,
            // so its captured state has to outlive the client as well.
            delete client;
            ended.raise();
        }
    });
    client->start();
    // The handle is released only once the client is known to be gone, so that the release meets a
    // client that no longer exists.
    ASSERT_TRUE(ended.wait());
    request.reset(); // outlives its client
    EXPECT_GE(calls.load(), 1);
}

TEST(QuoteClientThreads, LookUpsRaceWithRoundsAndReloadsSafely)
{
    CExchangeClient exchange;
    CQuoteClient client(&exchange);
    client.setRate(CQuoteClient::kMaxRate);
    CCollector collector;
    auto request = client.request(QStringLiteral("CFIF2406"), collector.callback());
    const long long bars = client.subscribeQuoter(dailyBars("CF", "IF2406"), noBars);
    ASSERT_NE(bars, 0);
    client.start();
    QFile file(QString::fromLatin1(CExchangeClient::kDefaultResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read once up front, so the reloading thread loads the same default data over and over and
    // the code under test stays known.
    const QByteArray json = file.readAll();
    std::thread reloader([&] {
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(exchange.loadData(json));
    });
    for (int i = 0; i < 200; ++i) {
        const Snapshot p = client.getStockPrice(QStringLiteral("CFIF2406"));
        // A look-up may find no snapshot while a reload is under way, so none is accepted, but a
        // snapshot of another instrument is not.
        EXPECT_TRUE(!p || p->stockCode == "IF2406");
        // Made and released in each turn, so the list of requests changes while the client's
        // thread is delivering.
        auto extra = client.request(QStringLiteral("SH600000"), [](const Snapshot&) {});
        auto mine = boost::make_shared<CPriceData>();
        mine->market = "XX";
        // A new unknown code each turn, so the published snapshots grow in number while rounds and
        // look-ups use them.
        mine->stockCode = std::to_string(i);
        client.publish(mine);
    }
    reloader.join();
    // Three more deliveries after the last reload show that the feed survived and that the request
    // still works.
    ASSERT_TRUE(collector.waitFor(collector.count() + 3));
    client.stop();
    // The subscription also outlived the reloads and can still be ended by its id.
    EXPECT_TRUE(client.unsubQuoter(bars, dailyBars("CF", "IF2406")));
}

} // namespace
