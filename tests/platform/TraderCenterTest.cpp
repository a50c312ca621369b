#include "traderservice/FuturesRules.h"
#include "traderservice/StockOptionDataHelper.h"
#include "traderservice/TraderCenter.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TraderCenter, TradingDayIsTheSessionsOrTheComputersDate)
{
    gqservice::CDataCenter* center = gqservice::TraderCenter::instance()->getDataCenter();
    ASSERT_EQ(center, gqservice::TraderCenter::instance()->getDataCenter());
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    center->setTradingDay("20240619");
    EXPECT_EQ(center->getTradingDay(), "20240619");
    center->setTradingDay(std::string());
    // Read twice around midnight, the date may move on between the reads.
    const std::string after = center->getTradingDay();
    EXPECT_TRUE(after == today || after == QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString());
}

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
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(static_cast<gqservice::EBrokerPriceType>(0)), "");
    EXPECT_EQ(CStockOptionDataHelper::getStrategyName(static_cast<gqservice::EBrokerPriceType>(99)), "");
}

} // namespace
