/*
 * Checks the small free helpers that translate between account kinds and trading types, pick
 * exchange rates, label expiry, classify instruments and choose screen colours. Some of them
 * depend on their arguments alone; the exchange rate reads the shared user configuration, and the
 * coin precision reads the exchange client installed as a singleton. Tests that use such shared
 * state therefore set it up before calling a helper and clear it at the end.
 */
#include "user/UserHelpers.h"

#include "exchangeclient/ExchangeClient.h"
#include "traderservice/TraderTypes.h"
#include "traderstruct/TraderRecords.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(UserHelpers, BusinessLineOfEveryAccountKindAndBack)
{
    // Several account kinds share a trading type, so the way back can name just one of them: 16,
    // 17 and 1001 all lead to 64, and 64 leads back to 16. bReverse is false for the kinds that
    // are lost in this way.
    const struct {
        const char* what;
        int brokerType;
        int traderType;
        bool bReverse; // the line gives this kind back
    } cases[] = {
        {"futures", 1, 2, true},
        {"stock", 2, 1, true},
        {"credit", 3, 8, true},
        {"gold", 4, 16, true},
        {"futures options", 5, 1024, true},
        {"stock options", 6, 32, true},
        {"Shanghai-Hong Kong connect", 7, 128, true},
        {"overseas stock", 8, 0x800000, true},
        {"national equities", 10, 256, true},
        {"Shenzhen-Hong Kong connect", 11, 16384, true},
        {"electronic", 14, 2048, true},
        {"electronic spot", 15, 2048, false},
        {"global", 16, 64, true},
        {"digital coin", 17, 64, false},
        {"foreign futures", 1001, 64, false},
        {"interbank", 15002, 32768, true},
        {"off-exchange", 15005, 512, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WN::getTraderTypeByBrokerType(c.brokerType), c.traderType);
        if (c.bReverse) {
            EXPECT_EQ(WN::getBrokerTypeByTraderType(c.traderType), c.brokerType);
        }
    }
    // Unknown input has a different answer in each direction: 0 for no trading type, -1 for no
    // account kind. Trading type 4 has no account kind to go back to.
    EXPECT_EQ(WN::getTraderTypeByBrokerType(12), 0);
    EXPECT_EQ(WN::getTraderTypeByBrokerType(-1), 0);
    EXPECT_EQ(WN::getBrokerTypeByTraderType(4), -1);
    EXPECT_EQ(WN::getBrokerTypeByTraderType(0), -1);
}

TEST(UserHelpers, DisplayExchangeRateComesFromTheUsersConfiguration)
{
    WN::CUserConfig* config = WN::getUserConfig();
    config->resetToDefaults();
    const boost::shared_ptr<gqservice::CAccountInfo> none;
    // DBL_MAX stands for a rate that is not configured, so a caller has to test for it before
    // multiplying. The flag picks the rate: false reads HG, true reads SG. The account makes no
    // difference here, null or not.
    EXPECT_EQ(WN::getDisplayExchangeRate(none, false), DBL_MAX);
    EXPECT_EQ(WN::getDisplayExchangeRate(none, true), DBL_MAX);
    ASSERT_TRUE(config->loadFromData(R"({"display": {"exchangeRates": {"HG": 0.9126, "SG": 0.9128}}})"));
    EXPECT_DOUBLE_EQ(WN::getDisplayExchangeRate(none, false), 0.9126);
    EXPECT_DOUBLE_EQ(WN::getDisplayExchangeRate(boost::make_shared<gqservice::CAccountInfo>(), true), 0.9128);
    config->setDisplayExchangeRate(true, 0.95);
    EXPECT_DOUBLE_EQ(WN::getDisplayExchangeRate(none, true), 0.95);
    EXPECT_FALSE(config->loadFromData(R"({"display": {"exchangeRates": {"HG": "0.9"}}})"));
    config->resetToDefaults();
    EXPECT_EQ(WN::getDisplayExchangeRate(none, true), DBL_MAX);
}

TEST(UserHelpers, ExpiryTextOfAnAgreedRepurchase)
{
    EXPECT_EQ(WN::getThridExpireContinueText(1), "(到期续做)");
    EXPECT_EQ(WN::getThridExpireContinueText(2), "(到期终止)");
    EXPECT_EQ(WN::getThridExpireContinueText(0), "");
    EXPECT_EQ(WN::getThridExpireContinueText(INT_MAX), "");
}

TEST(UserHelpers, DigitalCoinsAndOverseasStocks)
{
    auto* client = new WN::CExchangeClient;
    ASSERT_TRUE(client->loadData(R"({"instruments": [
        {"kind": "stock", "market": "DG", "stockCode": "BTCUSDT", "instrumentName": "比特币", "coinQuantityDecimals": 6},
        {"kind": "stock", "market": "US", "stockCode": "AAPL", "instrumentName": "苹果"},
        {"kind": "stock", "market": "HK", "stockCode": "00700", "instrumentName": "腾讯控股"}
    ]})"));
    // getDigicoinQuantityPrec takes no client, so the loaded one must be installed before the
    // call. An unlisted coin gives 0, which looks the same as a coin without decimals.
    utils::CManualSingletonT<WN::CExchangeClient>::setInstance(client);
    EXPECT_EQ(WN::getDigicoinQuantityPrec("DG", "BTCUSDT"), 6);
    EXPECT_EQ(WN::getDigicoinQuantityPrec("DG", "ETHUSDT"), 0);

    // Kinds 17 and 16 share trading type 64, so the check for a coin account has to look at the
    // broker type.
    auto coin = boost::make_shared<gqservice::CAccountInfo>();
    coin->setData(gqservice::CAccountInfo::FieldBrokerType, 17);
    auto global = boost::make_shared<gqservice::CAccountInfo>();
    global->setData(gqservice::CAccountInfo::FieldBrokerType, 16);
    EXPECT_TRUE(WN::isDigicoinAcc(coin));
    EXPECT_FALSE(WN::isDigicoinAcc(global));
    EXPECT_FALSE(WN::isDigicoinAcc(boost::shared_ptr<gqservice::CAccountInfo>()));

    const auto us = client->getInstrument("US", "AAPL");
    const auto hk = client->getInstrument("HK", "00700");
    EXPECT_TRUE(WN::isOuterUSStock(us, "AAPL"));
    EXPECT_FALSE(WN::isOuterUSStock(hk, "00700"));
    EXPECT_TRUE(WN::isOutterHkStock(hk, "00700"));
    EXPECT_FALSE(WN::isOutterHkStock(us, "AAPL"));
    // The code alone does not make a US stock: without an instrument the answer is false.
    EXPECT_FALSE(WN::isOuterUSStock({}, "AAPL"));
    utils::CManualSingletonT<WN::CExchangeClient>::reset();
}

TEST(UserHelpers, CoinsOverseasStocksAndTheDirectionColourByInstrument)
{
    const boost::shared_ptr<gqservice::CInstrumentDetail> none;
    EXPECT_FALSE(WN::isOuterUSStock(none, "US"));
    EXPECT_FALSE(WN::isOutterHkStock(none, "HK"));
    EXPECT_FALSE(WN::isDigicoinStock(none));

    // Other fields keep their defaults, so the market and the quote unit decide the results below.
    // The empty code passed to the stock checks shows that they can answer without it.
    auto make = [](const char* market, const char* quoteUnit) {
        auto detail = boost::make_shared<gqservice::CInstrumentDetail>();
        detail->market = market;
        detail->coinQuoteUnit = quoteUnit;
        return detail;
    };
    const struct {
        const char* what;
        const char* market;
        const char* quoteUnit;
        bool bUS;
        bool bHK;
        bool bCoin;
    } cases[] = {
        {"a US stock", "US", "", true, false, false},
        {"a Hong Kong stock", "HK", "", false, true, false},
        {"a Hong Kong connect stock is neither", "HG", "", false, false, false},
        {"markets compare exactly", "us", "", false, false, false},
        {"a coin has a quote unit", "DG", "USDT", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto detail = make(c.market, c.quoteUnit);
        EXPECT_EQ(WN::isOuterUSStock(detail, std::string()), c.bUS);
        EXPECT_EQ(WN::isOutterHkStock(detail, std::string()), c.bHK);
        EXPECT_EQ(WN::isDigicoinStock(detail), c.bCoin);
    }

    // The direction colour is tied to the mode, not to the trading type: stock and futures both
    // have it, while the normal mode and the value 6 turn it off.
    EXPECT_TRUE(WN::isShowBackgroundColor(WN::TradeUiDirectionColour, gqservice::KvTraderStock));
    EXPECT_TRUE(WN::isShowBackgroundColor(WN::TradeUiDirectionColour, gqservice::KvTraderFuture));
    EXPECT_FALSE(WN::isShowBackgroundColor(WN::TradeUiNormal, gqservice::KvTraderStock));
    EXPECT_FALSE(WN::isShowBackgroundColor(6, gqservice::KvTraderStock));
}

TEST(UserHelpers, TheScreenBackgroundKeyAndTheLiteQuoteLines)
{
    const QString fallback = QStringLiteral("clr_bidoffer_price_background");
    // The result is the name of a colour entry, not a colour. In normal mode the fallback comes
    // back as given; in the direction mode 18 and 32 lead to the buy entry and 19 to the sell
    // entry, and a stock option shares the entry of stocks.
    EXPECT_EQ(WN::getBackgroundColor(WN::TradeUiNormal, 18, gqservice::KvTraderStock, fallback), fallback);
    EXPECT_EQ(WN::getBackgroundColor(WN::TradeUiDirectionColour, 18, gqservice::KvTraderStock, fallback),
              QStringLiteral("clr_order_direction_widget_stock_buy"));
    EXPECT_EQ(WN::getBackgroundColor(WN::TradeUiDirectionColour, 32, gqservice::KvTraderStockOption, fallback),
              QStringLiteral("clr_order_direction_widget_stock_buy"));
    EXPECT_EQ(WN::getBackgroundColor(WN::TradeUiDirectionColour, 19, gqservice::KvTraderStock, fallback),
              QStringLiteral("clr_order_direction_widget_stock_sell"));

    EXPECT_TRUE(WN::isTradeTypeSurpportLiteModel(gqservice::KvTraderStock));
    EXPECT_TRUE(WN::isTradeTypeSurpportLiteModel(gqservice::KvTraderCredit));
    EXPECT_FALSE(WN::isTradeTypeSurpportLiteModel(gqservice::KvTraderFuture));
    EXPECT_FALSE(WN::isTradeTypeSurpportLiteModel(gqservice::KvTraderHGT));
}

} // namespace
