// The trader-service, user and market helpers that value an order leg: the
// spread of a book, account and enumeration texts, the overseas futures
// multiple, the agreed repurchase terms.
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/DataHelper.h"
#include "traderservice/TraderHelpers.h"
#include "traderstruct/RepurchaseAgreementParam.h"
#include "user/Account.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"
#include "utils/Markets.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>

namespace {

// Takes prices in level order, best first, and gives each level a volume of 10, so that the price
// and volume lists of a side have equal length. An empty list leaves that side without levels.
boost::shared_ptr<WN::CPriceData> book(std::vector<double> bids, std::vector<double> asks)
{
    auto p = boost::make_shared<WN::CPriceData>();
    for (double bid : bids) {
        p->bidPrices.push_back(bid);
        p->bidVolumes.push_back(10);
    }
    for (double ask : asks) {
        p->askPrices.push_back(ask);
        p->askVolumes.push_back(10);
    }
    return p;
}

TEST(OrderConfirmHelpers, SpreadIsAskOneLessBidOneAndZeroWithoutASide)
{
    // The spread uses the first level alone: 10.03 less 10.00 gives 0.03, while the second level
    // would give 0.05. DBL_MAX marks a price that is not there; taken as a number it would give a
    // huge negative spread, so it has to count as a missing side.
    const struct {
        const char* what;
        boost::shared_ptr<WN::CPriceData> snapshot;
        double spread;
    } cases[] = {
        {"a book", book({10.00, 9.99}, {10.03, 10.04}), 0.03},
        {"no snapshot", nullptr, 0.0},
        {"no bids", book({}, {10.03}), 0.0},
        {"no asks", book({10.0}, {}), 0.0},
        {"a side without a price", book({DBL_MAX}, {10.03}), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A tolerance is needed because 10.03 less 10.00 in binary floating point is not exactly
        // 0.03.
        EXPECT_NEAR(gqservice::COrderParamHelper::getSpreadPrice(c.snapshot), c.spread, 1e-12);
    }
}

TEST(OrderConfirmHelpers, AccountDisplayIdIsTheNumberOrTheKey)
{
    // A null account gives an empty text, so a caller may ask before an account is chosen.
    EXPECT_EQ(gqservice::accountDisplayID(boost::shared_ptr<gqservice::CAccountInfo>()), "");
    const auto numbered = boost::make_shared<WN::CAccount>("2_0010012345", QStringLiteral("0010012345"),
                                                           QStringLiteral("稳健增长1号-普通"), gqservice::KvBrokerStock);
    EXPECT_EQ(gqservice::accountDisplayID(numbered), "0010012345");
    // With an empty account number the display falls back to the key, the first constructor
    // argument, including its prefix.
    const auto bare = boost::make_shared<WN::CAccount>("2_0010099999", QString(), QString(), gqservice::KvBrokerStock);
    EXPECT_EQ(gqservice::accountDisplayID(bare), "2_0010099999");
    // This variant adds the account name in brackets after the number.
    EXPECT_EQ(WN::accountDisplayIDQs(*numbered), QStringLiteral("0010012345(稳健增长1号-普通)"));
}

TEST(OrderConfirmHelpers, AnAccountsProductAndANullAccount)
{
    // The account and product looked up below come from the sample, so a failed load ends the test
    // here.
    ASSERT_TRUE(WN::getUserConfig()->loadFromFile(QString::fromLatin1(WN::CUserConfig::kSampleResource)));
    const boost::shared_ptr<gqservice::CAccountInfo> coin = WN::getUserConfig()->getAccountData(QStringLiteral("17_DG700001"));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->brokerType(), gqservice::KvBrokerDigicoin);
    const auto product = WN::getUserConfig()->getAccountProduct(coin);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->getName(), QStringLiteral("价值精选2号"));
    // A null account gives a null product, which callers have to check before using it.
    EXPECT_FALSE(WN::getUserConfig()->getAccountProduct(boost::shared_ptr<gqservice::CAccountInfo>()));
}

TEST(OrderConfirmHelpers, OperationAndOrderTypeTexts)
{
    const struct {
        int operation;
        // Known operations have their own text, and 4711, which is not one of them, gives two
        // dashes instead of an empty text. Order types answer the same way for -3.
        const char* text;
    } operations[] = {{18, "买入"}, {19, "卖出"}, {32, "买入开仓"}, {26, "申购"}, {1170, "协议回购融资"}, {4711, "--"}};
    for (const auto& c : operations)
        EXPECT_EQ(gqservice::operationValueToString(c.operation), c.text) << c.operation;
    EXPECT_EQ(gqservice::CEnumsDataHelper::orderTypeToString(0), "普通");
    EXPECT_EQ(gqservice::CEnumsDataHelper::orderTypeToString(27), "拆单2");
    EXPECT_EQ(gqservice::CEnumsDataHelper::orderTypeToString(-3), "--");
}

TEST(OrderConfirmHelpers, DirectionsAndKinds)
{
    // Both isBuy helpers and isLong have to agree on these operations, as each library has its own
    // function for the question.
    for (int op : {18, 32, 35, 37, 1154}) {
        EXPECT_TRUE(gqservice::DataHelper::isBuy(op)) << op;
        EXPECT_TRUE(WN::isLong(op)) << op;
        EXPECT_EQ(WN::isBuy(op), gqservice::DataHelper::isBuy(op));
    }
    // 26 stands among the sells although its text above is a subscription: it is not long either.
    for (int op : {19, 33, 34, 36, 1155, 26})
        EXPECT_FALSE(WN::isLong(op)) << op;
    EXPECT_TRUE(WN::isAgreementRepurchase(1170));
    EXPECT_TRUE(WN::isAgreementRepurchase(1171));
    EXPECT_FALSE(WN::isAgreementRepurchase(18));
    EXPECT_TRUE(gqservice::isMarketPrice(1));
    EXPECT_FALSE(gqservice::isMarketPrice(11));
    // Foreign is decided by the exact market code: CM, the prefix of the overseas contracts below,
    // counts, while CF, the prefix of the domestic index future, does not.
    EXPECT_TRUE(isForeignFuture("CM"));
    EXPECT_FALSE(isForeignFuture("CF"));
    EXPECT_TRUE(isIBStockMarket("IB"));
    EXPECT_FALSE(isIBStockMarket("SH"));
}

TEST(OrderConfirmHelpers, FuturesCodesMultiplesAndPrices)
{
    const WN::CExchangeClient client; // the shipped instruments
    const auto future = client.getInstrument(QStringLiteral("CFIF2409"));
    const auto option = client.getInstrument(QStringLiteral("DCm2409-C-3400"));
    const auto stock = client.getInstrument(QStringLiteral("SH600000"));
    const auto corn = client.getInstrument(QStringLiteral("CMZC2409"));
    const auto dow = client.getInstrument(QStringLiteral("CMMYM2409"));
    const auto bond = client.getInstrument(QStringLiteral("CMZN2409"));
    const auto coin = client.getInstrument(QStringLiteral("DGBTCUSDT"));
    // The option is left out of this condition and checked on its own below. The others are
    // dereferenced without a further test, so a missing one must stop the test here.
    ASSERT_TRUE(future && stock && corn && dow && bond && coin);
    EXPECT_TRUE(gqservice::isFutureCode(*future));
    if (option) {
        EXPECT_FALSE(gqservice::isFutureCode(*option));
    }
    EXPECT_FALSE(gqservice::isFutureCode(*stock));
    EXPECT_FALSE(gqservice::isFutureCode(*corn)); // an overseas future is no domestic one
    // Corn gives a multiple of 0.01, but the Dow contract gives 1.0 although its volumeMultiple is
    // -50. A negative volumeMultiple is thus not handed on as the multiple.
    EXPECT_DOUBLE_EQ(gqservice::COutterFutureHelper::getMultiple(*corn, false), 0.01);
    EXPECT_DOUBLE_EQ(gqservice::COutterFutureHelper::getMultiple(*dow, false), 1.0);
    EXPECT_EQ(dow->volumeMultiple, -50);
    EXPECT_EQ(coin->coinQuantityDecimals, 4);
    // Found by market and code given apart, the precision has to equal the one on the instrument
    // itself, here 4.
    EXPECT_EQ(WN::getDigicoinQuantityPrec("DG", "BTCUSDT"), 4);
    // A price quoted in 32nds goes to its grid; others stay.
    double price = 110.51;
    // The price is changed in place. The fraction 0.51 is 32.64 sixty-fourths and the result
    // 0.515625 is exactly 33 of them, so this bond's grid is half a 32nd and the price goes to the
    // nearest step.
    gqservice::COutterFutureHelper::calcPrice(*bond, price);
    EXPECT_DOUBLE_EQ(price, 110.515625);
    price = 412.6;
    gqservice::COutterFutureHelper::calcPrice(*corn, price);
    EXPECT_DOUBLE_EQ(price, 412.6);
}

TEST(OrderConfirmHelpers, RepurchaseTermsFromExtraParameters)
{
    // A refused document must leave the terms at their starting values, DBL_MAX and 0. The row
    // without an amount does hold 7 days, yet days stays 0; the row with a text rate holds a good
    // amount, yet the amount stays DBL_MAX. Integers are accepted for the amount, but the text
    // "300000" is not converted.
    const struct {
        const char* what;
        bson::BSONObj obj;
        bool ok;
        double amount;
        int days;
    } cases[] = {
        {"the amount alone", BSON("repurchaseAmount" << 2500000.0), true, 2500000.0, 0},
        {"an int amount and days", BSON("repurchaseAmount" << 300000 << "repurchaseDays" << 7), true, 300000.0, 7},
        {"no amount", BSON("repurchaseDays" << 7), false, DBL_MAX, 0},
        {"a text amount", BSON("repurchaseAmount" << "300000"), false, DBL_MAX, 0},
        {"a text rate", BSON("repurchaseAmount" << 1.0 << "repurchaseRate" << "2.1"), false, DBL_MAX, 0},
        {"an empty document", bson::BSONObj(), false, DBL_MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gqservice::CRepurchaseAgreementParam terms;
        std::string error;
        EXPECT_EQ(terms.bsonValueFromObj(c.obj, true, &error), c.ok);
        // The error text is filled exactly when the call fails, so an empty one can be read as
        // success.
        EXPECT_EQ(error.empty(), c.ok);
        // Exact comparison is right for these doubles, since they are taken over without
        // arithmetic.
        EXPECT_EQ(terms.repurchaseAmount, c.amount);
        EXPECT_EQ(terms.repurchaseDays, c.days);
        // Without a place for the error it answers the same.
        gqservice::CRepurchaseAgreementParam again;
        // Uses a second object, so values left by the first call cannot influence the answer.
        EXPECT_EQ(again.bsonValueFromObj(c.obj, true, nullptr), c.ok);
    }
}

} // namespace
