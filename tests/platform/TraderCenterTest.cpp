/*
 * Exercises the trading centre and its helpers: price ticks, the trading day, position rules and
 * strategy names. Tick questions go from the data centre to the exchange client, which picks a
 * band of the instrument's tick table by price or falls back on the instrument's own tick. The
 * centre and the exchange client are shared by the whole process, so a test that changes one has
 * to put it back before it ends.
 */
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/FuturesRules.h"
#include "traderservice/StockOptionDataHelper.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderHelpers.h"
#include "utils/Singleton.h"

#include <QDate>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>
#include <string>

namespace {

using gqservice::TraderCenter;

// The pointer is borrowed from the shared centre and must not be deleted.
gqservice::IDataCenter* dataCenter()
{
    return TraderCenter::instance()->getDataCenter();
}

// A tick depends on the price as well as the code: HG 00700 moves by 0.2 at 370.2 but by 0.01 at
// 9.99. An unknown instrument gives 0, which callers must not divide by.
TEST(TraderCenter, TheDataCenterReadsTicksFromTheExchangesTables)
{
    ASSERT_NE(dataCenter(), nullptr);
    EXPECT_EQ(TraderCenter::instance(), utils::CSingletonT<TraderCenter>::instance());
    const struct {
        const char* what;
        const char* market;
        const char* code;
        double price;
        double tick;
    } cases[] = {
        {"a connect stock by its table", "HG", "00700", 370.2, 0.2},
        {"the same stock at a low price", "HG", "00700", 9.99, 0.01},
        {"the band's bound belongs to it", "SG", "01810", 20.0, 0.02},
        {"no table: the instrument's tick", "CF", "IF2406", 3500.0, 0.2},
        {"an unknown instrument", "HG", "99999", 10.0, 0.0},
        {"the market is part of the key", "SZ", "00700", 10.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lookups have to agree for every row, including CF, which has no table.
        EXPECT_DOUBLE_EQ(dataCenter()->getTickByCode(c.market, c.code, c.price), c.tick);
        EXPECT_DOUBLE_EQ(dataCenter()->getOuterHkTickByCode(c.market, c.code, c.price), c.tick);
    }
    // Here the table is named by its number instead of an instrument. Table 1 gives 2.0 at 5000
    // and 0.005 at 0.3, and a number without a table gives 0.
    EXPECT_DOUBLE_EQ(dataCenter()->getTickByPrice(1, 5000.0), 2.0);
    EXPECT_DOUBLE_EQ(dataCenter()->getTickByPrice(1, 0.3), 0.005);
    EXPECT_DOUBLE_EQ(dataCenter()->getTickByPrice(7, 5000.0), 0.0);
}

// Guards against ticks being remembered across a change of the exchange client.
TEST(TraderCenter, AReplacedExchangeClientIsSeenAtOnce)
{
    // The new client is loaded before it is installed, so the data centre never sees it half
    // filled.
    auto* exchange = new WN::CExchangeClient;
    ASSERT_TRUE(exchange->loadData(R"({
        "tickTables": [{"id": 3, "bands": [{"upTo": 1, "tick": 0.001}, {"tick": 0.05}]}],
        "instruments": [{"kind": "stock", "market": "HK", "stockCode": "00005", "priceTickTableId": 3}]})"));
    utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
    // The first band ends at 1, so 0.8 takes 0.001. The last band has no upper bound and takes
    // 60.0 with 0.05.
    EXPECT_DOUBLE_EQ(dataCenter()->getOuterHkTickByCode("HK", "00005", 0.8), 0.001);
    EXPECT_DOUBLE_EQ(dataCenter()->getOuterHkTickByCode("HK", "00005", 60.0), 0.05);
    // The new client does not list this stock, so 0 proves that the old answer of 0.2 was not
    // kept.
    EXPECT_DOUBLE_EQ(dataCenter()->getTickByCode("HG", "00700", 370.2), 0.0);
    // Without this reset the tests that follow would look up their instruments in the one-stock
    // client. The next line shows that the usual data is back.
    utils::CManualSingletonT<WN::CExchangeClient>::reset();
    EXPECT_DOUBLE_EQ(dataCenter()->getTickByCode("HG", "00700", 370.2), 0.2);
}

// The order of sources is the instrument carried, then market and code, then 0.01. Unlike the data
// centre's lookup this one never gives 0 for the unknown cases here.
TEST(TraderHelpers, AnOrdersTickIsItsInstrumentsTick)
{
    gqservice::TickParameter parameter;
    EXPECT_DOUBLE_EQ(gqservice::getValueTickByOpt(parameter), 0.01) << "nothing known";
    parameter.market = "CF";
    parameter.stockCode = "IF2406";
    EXPECT_DOUBLE_EQ(gqservice::getValueTickByOpt(parameter), 0.2) << "by market and code";
    // Market and code still name IF2406 with its tick of 0.2, so the answer 0.5 can only come from
    // the detail.
    auto detail = boost::make_shared<gqservice::CInstrumentDetail>();
    detail->priceTick = 0.5;
    parameter.instrument = detail;
    parameter.operationType = gqservice::KvOpSell;
    parameter.price = 3500.0;
    parameter.flag = '1';
    EXPECT_DOUBLE_EQ(gqservice::getValueTickByOpt(parameter), 0.5) << "the detail carried wins";
    // The carried detail has to go first, or it would answer again and the unknown code would not
    // be tried.
    parameter.instrument.reset();
    parameter.stockCode = "IF9999";
    EXPECT_DOUBLE_EQ(gqservice::getValueTickByOpt(parameter), 0.01) << "an unknown code";
}

// The mark belongs to the instrument and not to its market: three codes with the same CM prefix
// differ. A null instrument gives false, so the result of a failed lookup can be passed straight
// in.
TEST(TraderHelpers, OnlyInstrumentsMarkedSoShowPricesIn32nds)
{
    const WN::CExchangeClient* exchange = utils::CManualSingletonT<WN::CExchangeClient>::instance();
    EXPECT_TRUE(gqservice::COutterFutureHelper::is32HexDisplay(exchange->getInstrument(QStringLiteral("CMZN2409"))));
    EXPECT_TRUE(gqservice::COutterFutureHelper::is32HexDisplay(exchange->getInstrument(QStringLiteral("CMZF2409"))));
    EXPECT_FALSE(gqservice::COutterFutureHelper::is32HexDisplay(exchange->getInstrument(QStringLiteral("CMES2409"))));
    EXPECT_FALSE(gqservice::COutterFutureHelper::is32HexDisplay(nullptr));
}

TEST(TraderCenter, TradingDayIsTheSessionsOrTheComputersDate)
{
    gqservice::IDataCenter* center = dataCenter();
    ASSERT_EQ(center, dataCenter());
    // Read before the centre is asked, so that a change of date in between is caught by the second
    // read below.
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    center->setTradingDay("20240619");
    EXPECT_EQ(center->getTradingDay(), "20240619");
    // An empty day withdraws the session's one, which makes the centre fall back on the computer's
    // date. It also leaves the shared centre without a fixed day for later tests.
    center->setTradingDay(std::string());
    // Read twice around midnight, the date may move on between the reads.
    const std::string after = center->getTradingDay();
    EXPECT_TRUE(after == today || after == QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString());
}

// Of the markets listed only SF and IN separate positions opened today from older ones. An empty
// market counts as one that does not.
TEST(TraderCenter, FuturesMarketsThatTellTodaysPositionsApart)
{
    const struct {
        const char* market;
        bool expected;
    } cases[] = {
        {"SF", true}, {"IN", true}, {"CF", false}, {"DC", false}, {"ZC", false}, {"SH", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gqservice::isDistinguishDay(c.market), c.expected) << c.market;
}

TEST(TraderCenter, CombinationStrategyNames)
{
    using gqservice::CStockOptionDataHelper;
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(gqservice::KvPriceCallBullSpread), "认购牛市价差策略");
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(gqservice::KvPriceFromCovered), "备兑开仓转保证金开仓");
    // Values outside the known strategies give an empty name, below the range as well as above it.
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(static_cast<gqservice::EBrokerPriceType>(0)), "");
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(static_cast<gqservice::EBrokerPriceType>(99)), "");
}

} // namespace
