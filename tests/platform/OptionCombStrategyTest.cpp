/*
 * Checks option combination strategies from three sides: reading call or put from an instrument,
 * tying strategy codes to price types, names and leg definitions, and packing a two-leg parameter
 * set into a BSON document of extra parameters. The definitions live in a data centre reached
 * through one process-wide instance, so the test that swaps them puts the shipped set back for
 * whichever test runs next. The packing tests work on local documents instead, and compare whole
 * documents byte for byte where a call must refuse its input.
 */
#include "traderservice/CondHedgeHelper.h"
#include "traderservice/DataHelper.h"
#include "traderservice/StockOptionDataHelper.h"
#include "traderservice/TraderCenter.h"
#include "traderservice/TraderTypes.h"

#include "exchangeclient/ExchangeClient.h"

#include "support/DamagedBson.h"

#include <QFile>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using gqservice::DataHelper;

namespace {

gqservice::IDataCenter* centre()
{
    return gqservice::TraderCenter::instance()->getDataCenter();
}

// Builds a new object on each call, so a test can clear one field of its copy without spoiling the
// other cases. As built it is complete: a market, both leg codes, opposite sides and volume 3 on
// each leg.
boost::shared_ptr<gqservice::COptionCombStrategyParam> params()
{
    auto p = boost::make_shared<gqservice::COptionCombStrategyParam>();
    p->market = "SO";
    p->volume1 = p->volume2 = 3;
    p->firstLegCode = "SO10007103";
    p->firstLegSide = gqservice::KvPositionSideRight;
    p->secondLegCode = "SO10007104";
    p->secondLegSide = gqservice::KvPositionSideObligation;
    return p;
}

} // namespace

TEST(OptionCombStrategy, RightsFromTheExchangesMark)
{
    WN::CExchangeClient client;
    struct Case {
        const char* what;
        const char* code;
        int right;
    } cases[] = {
        {"a 50ETF call", "SO10007101", gqservice::KvOptionRightCall},
        {"a 50ETF put", "SO10007151", gqservice::KvOptionRightPut},
        {"a futures-option put", "DCm2409-P-3350", gqservice::KvOptionRightPut},
        {"the underlying", "SH510050", gqservice::KvOptionRightNone},
        {"an unknown code", "SO99999999", gqservice::KvOptionRightNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unknown code goes through the same two calls as the real ones, so a failed lookup
        // must end in KvOptionRightNone just as a plain underlying does.
        EXPECT_EQ(DataHelper::isCallOrPut(client.getInstrument(QString::fromLatin1(c.code))), c.right);
    }
    // The table above compares by enumerator name and would still pass if the enumerators were
    // renumbered; these two lines hold the numbers themselves.
    EXPECT_EQ(gqservice::KvOptionRightCall, 38);
    EXPECT_EQ(gqservice::KvOptionRightPut, 39);
}

TEST(OptionCombStrategy, PriceTypesOfTheStrategyCodesNameTheSameStrategies)
{
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {
        {"CNSJC", "认购牛市价差策略"}, {"CXSJC", "认购熊市价差策略"}, {"PNSJC", "认沽牛市价差策略"},
        {"PXSJC", "认沽熊市价差策略"}, {"KS", "跨式空头策略"},       {"KKS", "宽跨式空头策略"},
        {"ZBD", "保证金开仓转备兑开仓"}, {"ZXJ", "备兑开仓转保证金开仓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is turned into a price type and that into a name, so a row passes only when
        // both mappings agree. CNSJC, for example, goes to price type 1 and from there to its bull
        // spread name.
        const int priceType = DataHelper::getOptionCombStrategyPriceType(c.code);
        EXPECT_EQ(gqservice::CStockOptionDataHelper::getStrategyName(gqservice::EBrokerPriceType(priceType)), c.name);
    }
    // Zero is the answer for a code that matches nothing. Matching is case-sensitive, so the
    // lower-case form of a known code counts as unknown.
    EXPECT_EQ(DataHelper::getOptionCombStrategyPriceType(""), 0);
    EXPECT_EQ(DataHelper::getOptionCombStrategyPriceType("cnsjc"), 0);
}

// The data file's definitions, walked in price-type order, each found again
// under its key.
TEST(OptionCombStrategy, TheDataCentreStartsWithTheUsualStrategies)
{
    const auto strategies = centre()->getOptionCombStrategies();
    std::vector<std::string> codes;
    for (const auto& entry : strategies) {
        ASSERT_TRUE(entry.second);
        codes.push_back(entry.second->strategyCode);
        EXPECT_EQ(entry.first.priceType, DataHelper::getOptionCombStrategyPriceType(entry.second->strategyCode));
        EXPECT_EQ(entry.first.exchange, "SO");
        // Pointers are compared here, so the lookup has to return the very object held in the map
        // and not an equal copy.
        EXPECT_EQ(centre()->findOptionCombStrategy(entry.first.priceType, "SO", entry.second->strategyCode),
                  entry.second);
    }
    // Fixes both the set and its order. ZXJ has a price type and a name in the test above but no
    // definition here, so a code known to the mappings need not be known to the data centre.
    EXPECT_EQ(codes, (std::vector<std::string>{"CNSJC", "CXSJC", "PNSJC", "PXSJC", "KS", "KKS", "ZBD"}));

    const auto bull = centre()->findOptionCombStrategy(1, "SO", "CNSJC");
    ASSERT_TRUE(bull);
    EXPECT_EQ(bull->strategyName, "认购牛市价差策略");
    EXPECT_EQ(bull->sameExpiryFlag, gqservice::kCombFlagRequired);
    EXPECT_EQ(bull->sameUnderlyingFlag, gqservice::kCombFlagRequired);
    // An ASSERT, because the lines below index both legs and would read past the end of a shorter
    // list.
    ASSERT_EQ(bull->legDefs.size(), 2u);
    EXPECT_EQ(bull->legDefs[0]->optionKind, gqservice::KvCombOptionCall);
    EXPECT_EQ(bull->legDefs[0]->legSide, gqservice::KvPositionSideRight);
    // Ranks run against strikes: the larger strikeRank belongs to the lower strike.
    EXPECT_GT(bull->legDefs[0]->strikeRank, bull->legDefs[1]->strikeRank) << "the long call has the lower strike";
    // Price type, exchange and code must all fit. The lookup with 1, SO and CNSJC succeeded above,
    // and changing just one of the first two gives null.
    EXPECT_EQ(centre()->findOptionCombStrategy(2, "SO", "CNSJC"), nullptr) << "another price type";
    EXPECT_EQ(centre()->findOptionCombStrategy(1, "SH", "CNSJC"), nullptr) << "another exchange";
}

TEST(OptionCombStrategy, TheServicesReplaceTheDefinitions)
{
    // Taken before anything is replaced, since this is what the data centre gets back at the end.
    const auto shipped = centre()->getOptionCombStrategies();
    // Both entries have the exchange SO and the code KS and so share one key. The JSON gives no
    // price type; the 5 expected below is derived from the code. The first entry has another name
    // and no legs, so the name and leg checks show which of the two was kept.
    const auto read = gqservice::readOptionCombStrategies(R"({"strategies": [
        {"exchange": "SO", "strategyCode": "KS", "strategyName": "旧名", "legDefs": []},
        {"exchange": "SO", "strategyCode": "KS", "strategyName": "跨式空头策略", "sameExpiryFlag": 49,
         "legDefs": [{"optionKind": 48, "legSide": 49, "strikeRank": 1}, {"optionKind": 49, "legSide": 49, "strikeRank": 1}]}]})");
    ASSERT_EQ(read.size(), 1u) << "a later definition under a key replaces the earlier";
    const auto straddle = read.begin()->second;
    EXPECT_EQ(read.begin()->first.priceType, 5);
    EXPECT_EQ(straddle->strategyName, "跨式空头策略");
    // The JSON leaves this flag out, and a missing flag reads as 0.
    EXPECT_EQ(straddle->sameUnderlyingFlag, 0);
    ASSERT_EQ(straddle->legDefs.size(), 2u);
    EXPECT_EQ(straddle->legDefs[1]->optionKind, gqservice::KvCombOptionPut);
    // Text that cannot be parsed gives an empty set, the same result as a file without
    // definitions.
    EXPECT_TRUE(gqservice::readOptionCombStrategies("not json").empty());

    // Setting replaces the whole set and does not merge: with only KS loaded, CNSJC can no longer
    // be found. Up to the restoring call there are only EXPECT checks, which do not leave the
    // function, so a failed one cannot keep the shipped definitions from coming back.
    centre()->setOptionCombStrategies(read);
    EXPECT_EQ(centre()->getOptionCombStrategies().size(), 1u);
    EXPECT_EQ(centre()->findOptionCombStrategy(1, "SO", "CNSJC"), nullptr);
    centre()->setOptionCombStrategies(shipped);
    EXPECT_EQ(centre()->getOptionCombStrategies().size(), shipped.size());
}

TEST(OptionCombStrategy, TheStrategyParametersReadBackFromTheExtraParameters)
{
    // Starts with one field the parameters do not own and one they do, the latter holding 99 so
    // that a value left over would show.
    bson::BSONObjBuilder kept;
    kept.append("str_remark", "套利");
    kept.append("int64_volume1", 99LL);
    bson::BSONObj extra = kept.obj();
    ASSERT_TRUE(DataHelper::fillExtraParam(extra, gqservice::KvExtraParamOptionComb, params()));
    EXPECT_EQ(extra.getStringField("str_remark"), std::string("套利")) << "other fields stay";
    EXPECT_EQ(extra.getStringField("str_market"), std::string("SO"));
    EXPECT_EQ(extra.getField("int64_volume1").numberLong(), 3) << "its own fields are replaced, not doubled";
    EXPECT_EQ(extra.getField("int64_volume2").numberLong(), 3);
    EXPECT_EQ(extra.getStringField("str_firstLegCode"), std::string("SO10007103"));
    // Sides are stored as their enumerator numbers, 48 for the right side and 49 for the
    // obligation side.
    EXPECT_EQ(extra.getIntField("int_firstLegSide"), 48);
    EXPECT_EQ(extra.getStringField("str_secondLegCode"), std::string("SO10007104"));
    EXPECT_EQ(extra.getIntField("int_secondLegSide"), 49);
    // One foreign field plus seven of the parameters: market, two volumes, two codes and two
    // sides. Had int64_volume1 been appended beside the old one, the count would be 9.
    EXPECT_EQ(extra.nFields(), 8);

    // Written twice with different ids. The second call must replace the first value, so the count
    // rises by one only, from 8 to 9.
    ASSERT_TRUE(gqservice::COrderCommandHelper::appendBsonFieldData(extra, gqservice::KvCommandFieldCombinationId,
                                                                    "20240612000118"));
    ASSERT_TRUE(gqservice::COrderCommandHelper::appendBsonFieldData(extra, gqservice::KvCommandFieldCombinationId,
                                                                    "20240613000352"));
    EXPECT_EQ(extra.getStringField("str_combinationId"), std::string("20240613000352"));
    EXPECT_EQ(extra.nFields(), 9);
}

TEST(OptionCombStrategy, RefusedParametersLeaveTheExtraParametersAlone)
{
    bson::BSONObjBuilder kept;
    kept.append("str_remark", "套利");
    const bson::BSONObj before = kept.obj();
    // Each broken set lacks just one thing, so a refusal can be put down to that field alone.
    auto noLeg = params();
    noLeg->secondLegCode.clear();
    auto noMarket = params();
    noMarket->market.clear();
    struct Case {
        const char* what;
        int type;
        boost::shared_ptr<gqservice::COptionCombStrategyParam> p;
    } cases[] = {
        {"another type", gqservice::KvExtraParamClose, params()},
        {"no parameters", gqservice::KvExtraParamOptionComb, nullptr},
        {"a leg without code", gqservice::KvExtraParamOptionComb, noLeg},
        {"no market", gqservice::KvExtraParamOptionComb, noMarket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same document, so a change made by one cannot reach the next.
        bson::BSONObj extra = before;
        EXPECT_FALSE(DataHelper::fillExtraParam(extra, c.type, c.p));
        // Compares raw bytes, so even rewriting the same fields in another order would count as a
        // change.
        EXPECT_TRUE(extra.binaryEqual(before));
    }
    bson::BSONObj extra = before;
    EXPECT_FALSE(gqservice::COrderCommandHelper::appendBsonFieldData(extra, 1, "x")) << "no key";
    EXPECT_FALSE(gqservice::COrderCommandHelper::appendBsonFieldData(extra, gqservice::KvCommandFieldValidTime, "x"))
        << "no text field";
    EXPECT_TRUE(extra.binaryEqual(before));

    // The parameters and the id are valid here, so it is the document that gets both calls
    // refused. It must also keep its bytes, which is checked against a newly made damaged
    // document.
    bson::BSONObj damaged = wntest::damagedBson();
    EXPECT_FALSE(DataHelper::fillExtraParam(damaged, gqservice::KvExtraParamOptionComb, params()));
    EXPECT_FALSE(gqservice::COrderCommandHelper::appendBsonFieldData(damaged, gqservice::KvCommandFieldCombinationId,
                                                                     "20240612000118"));
    EXPECT_TRUE(damaged.binaryEqual(wntest::damagedBson()));
}
