/*
 * Exercises an instrument store that fills itself from a default JSON resource when constructed
 * and answers look-ups by market and code. Loading new data either replaces the instruments or is
 * refused and leaves the old ones in place. Changes are told in two ways: a Qt signal for stock
 * lists, queued to the receiver's thread, and a boost signal for market status, run on a thread of
 * the client's own. Tests therefore pump the event loop for the first and call
 * waitForNotifications() for the second. Look-ups, reloads and status changes may come from
 * different threads.
 */
#include "exchangeclient/ExchangeClient.h"
#include "support/LogCapture.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using WN::CExchangeClient;

// Reads the resource the client names as its default, so that a test can load the same data again
// or an altered copy. An unreadable resource gives an empty array.
QByteArray defaultJson()
{
    QFile file(QString::fromLatin1(CExchangeClient::kDefaultResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kinds a code answers to, as one letter per has* test in this order:
// stock, future, gold, futureOption, option, hkstock, skstock, neeq, etf,
// code, outerFuture, interBank ('.' for false).
std::string kinds(const CExchangeClient& c, const QString& code)
{
    // The place in the string carries the meaning, so the order of these lines must match the
    // expected strings. SH510050 gives "S.......EC..": stock at index 0, ETF at 8 and known code
    // at 9.
    std::string s;
    s += c.hasStock(code) ? 'S' : '.';
    s += c.hasFuture(code) ? 'F' : '.';
    s += c.hasGold(code) ? 'G' : '.';
    s += c.hasFutureOption(code) ? 'Q' : '.';
    s += c.hasOption(code) ? 'O' : '.';
    s += c.hasHkstock(code) ? 'H' : '.';
    s += c.hasSkstock(code) ? 'K' : '.';
    s += c.hasNeeq(code) ? 'N' : '.';
    s += c.hasEtf(code) ? 'E' : '.';
    s += c.hasCode(code) ? 'C' : '.';
    s += c.hasOuterFuture(code) ? 'W' : '.';
    s += c.hasInterBank(code) ? 'I' : '.';
    return s;
}

TEST(ExchangeClient, EachKindTestAnswersForItsOwnCodesOnly)
{
    const CExchangeClient client;
    // Comparing all twelve letters also catches a code that answers to a kind too many. Kinds can
    // overlap: an ETF is a stock as well, whereas an outer future such as CMES2409 does not count
    // as a future.
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"SH600000", "S........C.."},
        {"SZ300750", "S........C.."},
        {"SH510050", "S.......EC.."},
        {"SZ159915", "S.......EC.."},
        {"SH204001", "S........C.."}, // a repurchase trades as a stock-business code
        {"SH000300", ".........C.."}, // an index is known but not tradable as a stock
        {"CFIF2406", ".F.......C.."},
        {"DCm2409", ".F.......C.."},
        {"GEAu(T+D)", "..G......C.."},
        {"DCm2409-C-3400", "...Q.....C.."},
        {"CFIO2406-P-3550", "...Q.....C.."},
        {"SO10007101", "....O....C.."},
        {"SO10007190", "....O....C.."},
        {"HG00700", ".....H...C.."},
        {"SG00700", "......K..C.."},
        {"NQ430017", ".......N.C.."},
        {"CMES2409", ".........CW."},
        {"IB240011", ".........C.I"},
        // Unknown, market-less, wrong-case and padded codes are not known.
        {"SH999999", "............"},
        {"600000", "............"},
        {"sh600000", "............"},
        {"SH600000 ", "............"},
        {"", "............"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinds(client, QString::fromUtf8(c.code)), c.expected) << c.code;
}

TEST(ExchangeClient, InstrumentsCarryTheirDataFileFields)
{
    const CExchangeClient client;
    // An unknown or null code gives an empty pointer, so callers have to test the result before
    // using it.
    EXPECT_FALSE(client.getInstrument(QStringLiteral("SH999999")));
    EXPECT_FALSE(client.getInstrument(QString()));

    const auto stock = client.getInstrument(QStringLiteral("SH600000"));
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->market, "SH");
    EXPECT_EQ(stock->stockCode, "600000");
    EXPECT_EQ(stock->key(), "SH600000");
    // Names are held as UTF-8 in std::string and are decoded before they are compared with Chinese
    // text.
    EXPECT_EQ(QString::fromStdString(stock->instrumentName), QStringLiteral("浦发银行"));
    EXPECT_DOUBLE_EQ(stock->priceTick, 0.01);
    EXPECT_DOUBLE_EQ(stock->upLimitPrice, 7.83);
    EXPECT_DOUBLE_EQ(stock->downLimitPrice, 6.41);
    EXPECT_EQ(stock->listingDate, "19991110");
    EXPECT_EQ(client.getInstrument("SH", "600000"), stock); // the same shared detail

    const auto future = client.getInstrument(QStringLiteral("CFIF2406"));
    ASSERT_TRUE(future);
    EXPECT_EQ(future->productId, "IF");
    EXPECT_EQ(future->volumeMultiple, 300);
    EXPECT_DOUBLE_EQ(future->priceTick, 0.2);
    // Only the order down limit < base price < up limit is checked here, not the figures.
    EXPECT_GT(future->upLimitPrice, future->basePrice);
    EXPECT_LT(future->downLimitPrice, future->basePrice);
    EXPECT_EQ(future->expireDate, "20240621");

    // An adjusted option has uneven terms, strike 2.404 and multiple 10159, so both have to be
    // read from the instrument and not assumed to be round.
    const auto adjusted = client.getInstrument(QStringLiteral("SO10007190"));
    ASSERT_TRUE(adjusted);
    EXPECT_EQ(QString::fromStdString(adjusted->instrumentName), QStringLiteral("50ETF购6月2404A"));
    EXPECT_DOUBLE_EQ(adjusted->strikePrice, 2.404);
    EXPECT_EQ(adjusted->volumeMultiple, 10159);
    // The underlying is stored as market and code apart. Joined they form "SH510050", the key
    // under which the underlying itself can be looked up.
    EXPECT_EQ(CExchangeClient::instrumentKey(adjusted->underlyingMarket, adjusted->underlyingCode), "SH510050");
    EXPECT_TRUE(client.getInstrument("SH", adjusted->underlyingCode));

    const auto hk = client.getInstrument(QStringLiteral("SG01810"));
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->hkConnectFlags, 4);
    EXPECT_EQ(hk->priceTickTableId, 1);
    EXPECT_EQ(client.getInstrument(QStringLiteral("NQ430017"))->neeqLayer, 1);
    EXPECT_EQ(client.getInstrument(QStringLiteral("SH137801"))->bondInvestorFlag, 1);
    // A convertible bond of the technology board, which asks for the risk disclosure.
    const auto techBond = client.getInstrument(QStringLiteral("SH118031"));
    ASSERT_TRUE(techBond);
    EXPECT_TRUE(isShanghaiTechBoardConvertibleBond(techBond->market, techBond->stockCode));
    // Market SH alone does not make a bond one of the technology board; the code decides between
    // 118031 and 137801.
    EXPECT_FALSE(isShanghaiTechBoardConvertibleBond("SH", "137801"));
    // The quote depth: ten levels unless the data cut it.
    EXPECT_EQ(stock->quoteDepth, 10);
    EXPECT_EQ(hk->quoteDepth, 1);
    EXPECT_EQ(client.getInstrument(QStringLiteral("SH000300"))->quoteDepth, 0);
    // A missing long name is the short one.
    EXPECT_EQ(client.getInstrument(QStringLiteral("CFIF2406"))->longName, future->instrumentName);
    // Prices are in yuan unless the data name another currency.
    EXPECT_EQ(stock->currency, "CNY");
    EXPECT_EQ(hk->currency, "HKD");
    EXPECT_EQ(stock->marketDisplayText, "");
    const auto outer = client.getInstrument(QStringLiteral("CMES2409"));
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->currency, "USD");
    EXPECT_EQ(QString::fromStdString(outer->marketDisplayText), QStringLiteral("芝商所"));
}

TEST(ExchangeClient, OptionMapGroupsCodesByUnderlyingAndExpiry)
{
    const CExchangeClient client;
    CExchangeClient::OptionMap stock;
    // The map goes from underlying to expiry date to codes. An outer key is the product, "_" and
    // the underlying's own key, as in "510050_SH510050".
    client.getOptionMap(gqservice::KvTraderStockOption, stock);
    ASSERT_EQ(stock.keys(), (QList<std::string>{"510050_SH510050", "510300_SH510300"}));
    const QMap<std::string, QStringList>& dates = stock.first();
    EXPECT_EQ(dates.keys(), (QList<std::string>{"20240626", "20240724", "20240925"}));
    // 9 strikes x 2 sides = 18, plus 2 adjusted pairs x 2 = 4, makes 22. The July expiry below has
    // no adjusted pairs and stays at 18.
    EXPECT_EQ(dates.value("20240626").size(), 22); // nine strikes a side and two adjusted pairs
    EXPECT_TRUE(dates.value("20240626").contains(QStringLiteral("SO10007190")));
    EXPECT_EQ(dates.value("20240724").size(), 18);
    EXPECT_EQ(stock.value("510300_SH510300").keys(), (QList<std::string>{"20240626", "20240724"}));

    CExchangeClient::OptionMap futures;
    client.getOptionMap(gqservice::KvTraderFutureOption, futures);
    // QMap sorts std::string keys by byte value, so the upper-case "IO" comes before "cu" and "m".
    EXPECT_EQ(futures.keys(), (QList<std::string>{"IO_SH000300", "cu_SFcu2408", "m_DCm2409", "m_DCm2501"}));
    EXPECT_EQ(futures.value("m_DCm2409").keys(), QList<std::string>{"20240807"});
    EXPECT_EQ(futures.value("m_DCm2409").value("20240807").size(), 8);
    EXPECT_EQ(futures.value("cu_SFcu2408").value("20240725").size(), 6);
    // Neither the product nor the underlying may contain "_" itself, or the entry would split into
    // more than two parts.
    for (const std::string& entry : futures.keys()) // each entry splits in two at "_"
        EXPECT_EQ(QString::fromStdString(entry).split('_').size(), 2) << entry;

    // The map is added to: both kinds in one map, nothing listed twice, and
    // other trader types add nothing.
    CExchangeClient::OptionMap both = stock;
    client.getOptionMap(gqservice::KvTraderFutureOption, both);
    client.getOptionMap(gqservice::KvTraderStockOption, both);
    client.getOptionMap(gqservice::KvTraderStock, both);
    // Two stock underlyings and four futures ones make 6. The stock options were added a second
    // time, yet their June list keeps its 22 codes.
    EXPECT_EQ(both.size(), 6);
    EXPECT_EQ(both.value("510050_SH510050").value("20240626").size(), 22);
}

TEST(ExchangeClient, MarketStatusByProductWithTheMarketAsFallback)
{
    CExchangeClient client;
    // The value -1 shows whether a call wrote to status: a look-up that fails must return false
    // and leave it alone. It is set again before the calls that follow a success.
    int status = -1;
    EXPECT_TRUE(client.getMarketStatus("SF", "cu", status, false));
    EXPECT_EQ(status, 14);
    // A stock has no product of its own: the market's entry answers.
    status = -1;
    EXPECT_TRUE(client.getMarketStatus("SH", "", status, false));
    EXPECT_EQ(status, 13);
    status = -1;
    EXPECT_FALSE(client.getMarketStatus("SF", "zn", status, false));
    EXPECT_EQ(status, -1);
    EXPECT_FALSE(client.getMarketStatus("XX", "", status, true));
    EXPECT_EQ(status, -1);
    // An empty product stores a status for the whole market. "zn" has no entry of its own yet and
    // so gets 13 from it; once its own 20 is stored, that one wins.
    client.setMarketStatus("SF", "", 13);
    EXPECT_TRUE(client.getMarketStatus("SF", "zn", status, true));
    EXPECT_EQ(status, 13);
    client.setMarketStatus("SF", "zn", 20);
    EXPECT_TRUE(client.getMarketStatus("SF", "zn", status, true));
    EXPECT_EQ(status, 20);

    // The key is market and product joined by "|", with a third part added only if it is not
    // empty. With the last argument true the product is dropped but the separator stays, giving
    // "DC|".
    EXPECT_EQ(client.getExchangeStatusKey("DC", "m", "", false), "DC|m");
    EXPECT_EQ(client.getExchangeStatusKey("DC", "m", "night", false), "DC|m|night");
    EXPECT_EQ(client.getExchangeStatusKey("DC", "m", "", true), "DC|");
    EXPECT_EQ(client.getMaxTradingDay(), "20241231");
    // Lets the notifications of the status changes above finish before the client is destroyed.
    client.waitForNotifications();
}

TEST(ExchangeClient, TickTablesGiveTheTickOfThePricesBand)
{
    const CExchangeClient client;
    // Bounds belong to the band below them, with a small tolerance for rounding: 0.25 and
    // 0.2500001 both give 0.001, while 0.26 gives 0.005. DBL_MAX lies beyond every bound and lands
    // in the open last band. An unknown table gives 0, so callers must check the tick before
    // dividing by it.
    const struct {
        const char* what;
        int table;
        double price;
        double tick;
    } cases[] = {
        {"the lowest band", 1, 0.1, 0.001},
        {"a price on a bound is in the lower band", 1, 0.25, 0.001},
        {"a hair above a bound still is", 1, 0.2500001, 0.001},
        {"past the bound", 1, 0.26, 0.005},
        {"a Hong Kong blue chip", 1, 370.2, 0.2},
        {"the last bounded band", 1, 9995, 5},
        {"beyond every bound", 1, 10000, 10},
        {"no price: the last band", 1, DBL_MAX, 10},
        {"an unknown table", 2, 10, 0},
        {"no table", 0, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(client.getTableTick(c.table, c.price), c.tick);
    }

    const auto hk = client.getInstrument(QStringLiteral("HG00700"));
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->priceTickTableId, 1);
    EXPECT_FALSE(hk->priceIn32nds);
    const auto notes = client.getInstrument(QStringLiteral("CMZN2409"));
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->priceIn32nds);
    // The tick is half of a 32nd, 0.015625, which a double holds exactly.
    EXPECT_DOUBLE_EQ(notes->priceTick, 1.0 / 64);
    EXPECT_TRUE(client.hasOuterFuture(QStringLiteral("CMZF2409")));
    // The 32nds flag belongs to the instrument and not to its market: this one shares the CM
    // prefix with the notes above but is priced in decimals.
    EXPECT_FALSE(client.getInstrument(QStringLiteral("CMES2409"))->priceIn32nds);
}

TEST(ExchangeClient, RefusedDataKeepsTheInstrumentsItHad)
{
    CExchangeClient client;
    // The capture has to be in place before the first load, since the warnings are counted at the
    // end.
    const wntest::CLogCapture log;
    // Each entry stands for one rule of the loader. Types are strict, so a number in quotes is
    // refused; a market and code pair may occur once even across kinds; and quote depth must lie
    // within 0 to 10.
    const QByteArray bad[] = {
        "not json",
        "[]",
        R"({"instruments": [{"kind": "stock", "market": "S", "stockCode": "1"}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": ""}]})",
        R"({"instruments": [{"kind": "shares", "market": "SH", "stockCode": "1"}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "1", "priceTick": "0.01"}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "1"},
                            {"kind": "etf", "market": "SH", "stockCode": "1"}]})",
        R"({"instruments": {}})",
        // The key splitter would make a snapshot key ambiguous.
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "60|0000"}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "1", "quoteDepth": 11}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "1", "quoteDepth": -1}]})",
        R"({"statuses": [{"market": "SH", "status": 1.5}]})",
        // Tick tables: an id of its own, bands with a tick and rising bounds,
        // only the last one unbounded.
        R"({"tickTables": [{"id": 0, "bands": [{"tick": 1}]}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"tick": 1}]}, {"id": 1, "bands": [{"tick": 2}]}]})",
        R"({"tickTables": [{"id": 1, "bands": []}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"upTo": 1, "tick": 0}, {"tick": 1}]}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"upTo": 2, "tick": 1}, {"upTo": 1, "tick": 2}, {"tick": 5}]}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"upTo": 1, "tick": 0.5}]}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"tick": 0.5}, {"tick": 1}]}]})",
        R"({"tickTables": [{"id": 1, "bands": [{"upTo": 1, "tick": "0.5"}, {"tick": 1}]}]})",
        R"({"instruments": [{"kind": "stock", "market": "SH", "stockCode": "1", "priceIn32nds": 1}]})",
    };
    for (const QByteArray& json : bad) {
        EXPECT_FALSE(client.loadData(json)) << json.constData();
        // None of the refused entries contains SH600000, so finding it shows that the earlier
        // instruments are still there and were not cleared before the check.
        EXPECT_TRUE(client.hasStock(QStringLiteral("SH600000"))) << json.constData();
    }
    // One warning for each refused load. The missing file below comes after the count and is not
    // part of it.
    EXPECT_EQ(log.count(utils::LogWarn, "instruments refused"), static_cast<int>(std::size(bad)));
    EXPECT_FALSE(client.loadFile(QStringLiteral("/nonexistent/instruments.json")));
    EXPECT_TRUE(client.hasCode(QStringLiteral("CFIF2406")));
}

TEST(ExchangeClient, ReachedThroughTheManualSingleton)
{
    CExchangeClient* client = utils::CManualSingletonT<CExchangeClient>::instance();
    ASSERT_NE(client, nullptr);
    // Both calls must lead to one object, because instruments and statuses are kept per client.
    EXPECT_EQ(client, utils::CManualSingletonT<CExchangeClient>::instance());
    EXPECT_TRUE(client->hasStock(QStringLiteral("SZ000001")));
    EXPECT_EQ(client->thread(), qApp->thread());
}

// A receiver on the GUI thread of the stock-list signal.
class CListReceiver : public QObject
{
public:
    // Both vectors grow together, so equal indexes belong to the same call. They need no lock: the
    // slot runs on the GUI thread, which also reads them.
    std::vector<std::set<std::string>> m_lstChanges;
    std::vector<QThread*> m_lstThreads;
    void onChange(const std::set<std::string>& markets)
    {
        m_lstChanges.push_back(markets);
        m_lstThreads.push_back(QThread::currentThread());
    }
};

TEST(ExchangeClientThreads, StockListChangeFromAWorkerReachesTheGuiThreadQueued)
{
    CExchangeClient client;
    CListReceiver receiver;
    // The default connection type compares threads when the signal is emitted. The worker is not
    // the receiver's thread, so the call is queued there with a copy of the set.
    QObject::connect(&client, &CExchangeClient::sigStockListChange, &receiver, &CListReceiver::onChange);

    // Drop the futures of one exchange and add a market: both are named, the
    // markets whose lists are unchanged are not.
    QByteArray json = defaultJson();
    // This moves every instrument of ZC to ZZ: one market loses its list and the other gains one,
    // and ZCSR409 becomes ZZSR409. The search text must match the spacing in the resource exactly.
    json.replace(R"("market": "ZC")", R"("market": "ZZ")");
    std::thread worker([&] { EXPECT_TRUE(client.loadData(json)); });
    // After the join loadData() has returned, so the empty list checked next means the signal is
    // waiting in the event queue.
    worker.join();
    EXPECT_TRUE(receiver.m_lstChanges.empty()); // queued, not yet delivered
    QElapsedTimer timer;
    timer.start();
    // Queued calls arrive only while events are processed. The loop ends at the first change or
    // after two seconds, so a lost signal fails the test and does not hang it.
    while (receiver.m_lstChanges.empty() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(receiver.m_lstChanges.size(), 1u);
    EXPECT_EQ(receiver.m_lstChanges[0], (std::set<std::string>{"ZC", "ZZ"}));
    EXPECT_EQ(receiver.m_lstThreads[0], qApp->thread());
    EXPECT_TRUE(client.hasFuture(QStringLiteral("ZZSR409")));
    EXPECT_FALSE(client.hasCode(QStringLiteral("ZCSR409")));

    // The same data again changes no list: no signal.
    EXPECT_TRUE(client.loadData(json));
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.m_lstChanges.size(), 1u);
}

TEST(ExchangeClientThreads, StatusNotificationRunsOnTheClientsOwnThread)
{
    CExchangeClient client;
    std::mutex mutex;
    std::vector<std::string> keys;
    std::vector<std::thread::id> threads;
    std::vector<int> statuses;
    // Declared after the mutex and the vectors, so it is destroyed first and disconnects the
    // handler before the things it refers to go away.
    boost::signals2::scoped_connection connection =
        client.sigExchangeStatusChanged.connect([&](const std::string& key) {
            int status = -1;
            // The key is usable on this thread, and the status is already stored.
            client.getMarketStatus("DC", "m", status, true);
            std::lock_guard<std::mutex> lock(mutex);
            keys.push_back(key);
            threads.push_back(std::this_thread::get_id());
            statuses.push_back(status);
        });
    client.setMarketStatus("DC", "m", 14);
    // Raises a notification for a key without storing any status.
    client.raiseExchangeStatus(client.getExchangeStatusKey("SF", "au", "", false));
    std::thread other([&] { client.setMarketStatus("DC", "m", 13); });
    // Joining before the wait makes sure the third notification is already raised, which fixes the
    // order of the three keys.
    other.join();
    ASSERT_TRUE(client.waitForNotifications());
    // Taken only after the wait: the handlers need this mutex, so holding it while waiting for
    // them would block both threads.
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], "DC|m");
    EXPECT_EQ(keys[1], "SF|au");
    EXPECT_EQ(keys[2], "DC|m");
    // Only the last status is certain. The handlers run later than the calls, so the first one may
    // already read 13 where 14 was set.
    EXPECT_EQ(statuses[2], 13);
    for (const std::thread::id& id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads[0]); // one thread of the client's own
    }
}

TEST(ExchangeClientThreads, LookUpsRaceWithReloadsSafely)
{
    CExchangeClient client;
    const QByteArray json = defaultJson();
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                // The detail is shared, so the reader's own reference keeps it alive even if a
                // reload replaces the instruments meanwhile.
                const auto detail = client.getInstrument(QStringLiteral("CFIF2406"));
                if (detail && detail->volumeMultiple == 300)
                    ++found;
                int status = 0;
                client.getMarketStatus("CF", "IF", status, true);
                client.getExchangeStatusKey("CF", "IF", "", false);
            }
        });
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(client.loadData(json));
    // Has to come before the joins, because the readers loop until they see it.
    stop = true;
    for (std::thread& t : readers)
        t.join();
    // Guards against a run in which the readers never found the instrument and so tested nothing.
    EXPECT_GT(found.load(), 0);
}

} // namespace

// A status handler may end the client: the rest of the emission and the
// thread's own bookkeeping must not touch what the client took with it.
TEST(ExchangeClientThreads, AStatusHandlerMayEndTheClient)
{
    struct {
        const char* what;
        int iDroppedBefore; // handlers connected and disconnected again first
        bool bHandlerAfter; // one more handler after the one that ends it
    } cases[] = {
        {"the only handlers", 0, false},
        // One is swept before the emission; three stay listed, which makes
        // the emission sweep the list once it is over.
        {"after four dropped handlers", 4, false},
        {"before another handler", 0, true},
        {"after dropped handlers and before another", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shared with the handlers, which may run after this scope.
        struct STSeen {
            std::atomic<int> iBefore{0};
            std::atomic<int> iAfter{0};
            std::atomic<bool> bEnded{false};
            std::atomic<bool> bAfterDropped{false};
        };
        // The handlers hold copies of this pointer, so the flags stay valid even if a failed
        // assertion leaves the test while a handler has yet to run.
        const auto seen = std::make_shared<STSeen>();
        // Not owned by a smart pointer, since the handler deletes it.
        auto* client = new CExchangeClient;
        std::vector<boost::signals2::connection> dropped;
        for (int i = 0; i < c.iDroppedBefore; ++i)
            dropped.push_back(client->sigExchangeStatusChanged.connect([](const std::string&) {}));
        // Boost calls the handlers in the order they were connected, so this one has counted
        // before the next one deletes the client.
        client->sigExchangeStatusChanged.connect([seen](const std::string&) { ++seen->iBefore; });
        auto afterToken = std::make_shared<int>(0);
        const std::weak_ptr<int> afterAlive = afterToken;
        client->sigExchangeStatusChanged.connect([client, seen, afterAlive](const std::string&) {
            // This runs on the client's own notification thread, in the middle of an emission, so
            // the destructor cannot wait for that thread to end. From here on the handler may use
            // only its other captures.
            delete client;
            // The handlers after this one went with the client.
            seen->bAfterDropped = afterAlive.expired();
            // Set last, because the test reads the other flags as soon as it sees this one.
            seen->bEnded = true;
        });
        if (c.bHandlerAfter)
            client->sigExchangeStatusChanged.connect([seen, afterToken](const std::string&) { ++seen->iAfter; });
        // Gives up the test's own reference. Only the handler connected last can still hold the
        // token, so the weak pointer expires when that handler is destroyed; without such a
        // handler it expires here.
        afterToken.reset();
        // Dropped after the others were connected, which would have swept them.
        for (auto& connection : dropped)
            connection.disconnect();

        // The last use of the client in this round: the handler may delete it at any moment from
        // now on.
        client->raiseExchangeStatus("SF|au");
        QElapsedTimer timer;
        timer.start();
        // The flag is polled because waitForNotifications() would need a client that may already
        // be gone. The limit of five seconds turns a missing notification into a failure.
        while (!seen->bEnded && timer.elapsed() < 5000)
            std::this_thread::yield();
        ASSERT_TRUE(seen->bEnded);
        EXPECT_EQ(seen->iBefore, 1);
        EXPECT_TRUE(seen->bAfterDropped);
        // The handler connected after the deleting one must be skipped, although the emission had
        // begun with it in the list.
        EXPECT_EQ(seen->iAfter, 0);
    }
}
