/*
 * Checks how hedge conditions and algorithm parameters are read from BSON, and how small enum,
 * settings and config helpers map their values. condition() builds a complete document and
 * conditionWith() derives a variant that differs in a single field, so a refused case can be
 * traced to that field. The table-driven tests run one assertion block over all rows and name the
 * current row with SCOPED_TRACE. The tests share no fixture or objects; each builds its own
 * records.
 */
#include "support/DamagedBson.h"

#include "env/Config.h"
#include "traderservice/AlgoPlus2Param.h"
#include "traderservice/CondHedgeHelper.h"
#include "user/EnumHelper.h"
#include "user/UserConfig.h"
#include "user/UserHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// The first test repeats these values literally in its expectations, so a change here needs the
// same change there.
bson::BSONObj condition()
{
    bson::BSONObjBuilder b;
    b.append("startOrderType", 3);
    b.append("price", 3512.5);
    b.append("conditionOperator", 4);
    b.append("volumePerRound", 10);
    b.append("roundInterval", 2.9);
    b.append("slippage", 1.0);
    // Nested document, with the price type stored as text rather than as a number.
    b.append("condParams", BSON("str_expr" << "a-b" << "str_priceType" << "11"));
    return b.obj();
}

// condition() without one field, or with it of another type.
bson::BSONObj conditionWith(const char* key, bool bDrop)
{
    bson::BSONObjBuilder b;
    // The iterated elements point into this object's buffer, so it has to stay alive for the whole
    // loop.
    const bson::BSONObj base = condition();
    for (bson::BSONObjIterator it(base); it.more();) {
        const bson::BSONElement e = it.next();
        // fieldName() yields a C string; wrapping it in std::string compares the contents instead
        // of the addresses.
        if (std::string(e.fieldName()) != key)
            b.append(e);
        else if (!bDrop)
            b.append(key, "text");
    }
    // A key that condition() does not contain gives an unchanged copy, which the reader would
    // accept, so a misspelt key shows up as a failing row.
    return b.obj();
}

} // namespace

// Reading is all or nothing: a missing or mistyped required field returns false and leaves the
// caller's record untouched. Slippage may be absent, but if present it must be a number.
TEST(CondHedgeHelper, ReadsTheConditionAndFailsWithoutItsFields)
{
    gqservice::CCondHedgeParam param;
    ASSERT_TRUE(gqservice::CCondHedgeHelper::getCondHedgeParam(condition(), param));
    EXPECT_EQ(param.startOrderType, 3);
    EXPECT_DOUBLE_EQ(param.price, 3512.5);
    // The stored number 4 has to come out as KvConditionLess.
    EXPECT_EQ(param.conditionOperator, gqservice::KvConditionLess);
    EXPECT_EQ(param.volumePerRound, 10);
    EXPECT_DOUBLE_EQ(param.roundInterval, 2.9);
    EXPECT_DOUBLE_EQ(param.slippage, 1.0);
    EXPECT_EQ(param.condParams.getStringField("str_expr"), std::string("a-b"));
    EXPECT_EQ(gqservice::cond_hedge::getPrecision(param), 2) << "no precision named: 2";

    struct Case {
        const char* what;
        bson::BSONObj doc;
    } cases[] = {
        {"an empty document", bson::BSONObj()},
        {"no start-order type", conditionWith("startOrderType", true)},
        {"no price", conditionWith("price", true)},
        {"a price of text", conditionWith("price", false)},
        {"no condition texts", conditionWith("condParams", true)},
        {"a slippage of text", conditionWith("slippage", false)},
        {"a damaged document", wntest::damagedBson()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gqservice::CCondHedgeParam kept;
        // 77 differs from the 10 that condition() carries, so a reader that stored the volume
        // before failing on a later field would be noticed.
        kept.volumePerRound = 77;
        EXPECT_FALSE(gqservice::CCondHedgeHelper::getCondHedgeParam(c.doc, kept));
        EXPECT_EQ(kept.volumePerRound, 77) << "the record stays as it was";
    }

    // An absent slippage is accepted and read as 0.0, unlike the slippage of text in the table
    // above.
    gqservice::CCondHedgeParam noSlippage;
    EXPECT_TRUE(gqservice::CCondHedgeHelper::getCondHedgeParam(conditionWith("slippage", true), noSlippage));
    EXPECT_EQ(noSlippage.slippage, 0.0);

    gqservice::CCondHedgeParam precise;
    precise.precision = 4;
    EXPECT_EQ(gqservice::cond_hedge::getPrecision(precise), 4);
    // A precision of 4 is taken as given, while 40 is out of range and falls back to the same 2 as
    // when none is named.
    precise.precision = 40;
    EXPECT_EQ(gqservice::cond_hedge::getPrecision(precise), 2);

    EXPECT_EQ(gqservice::COrderCommandHelper::getBsonKeyByFieldData(gqservice::KvCommandFieldValidTime), "int_validTime");
    // A field id without a key yields an empty string, and an unknown price type below yields
    // "--"; callers get a value in both cases.
    EXPECT_EQ(gqservice::COrderCommandHelper::getBsonKeyByFieldData(1), "");
    EXPECT_EQ(gqservice::CEnumsDataHelper::priceTypeToFormatString(14), "对手价");
    EXPECT_EQ(gqservice::CEnumsDataHelper::priceTypeToFormatString(999), "--");
}

// parseBson names the first problem in the error text and writes nothing to the parameters unless
// the whole document is good.
TEST(AlgoPlus2Param, ParsesOrNamesWhatIsWrong)
{
    gqservice::CAlgoPlus2Param param;
    std::string error;
    ASSERT_TRUE(param.parseBson(BSON("averagePeriod" << 8 << "limitSpreadRatio" << 2.5 << "strategyFlags" << 2), error));
    EXPECT_EQ(param.averagePeriod, 8);
    EXPECT_DOUBLE_EQ(param.limitSpreadRatio, 2.5);
    EXPECT_EQ(param.strategyFlags, 2);

    struct Case {
        const char* what;
        bson::BSONObj doc;
        const char* error;
    } cases[] = {
        {"an empty document", bson::BSONObj(), "missing averagePeriod"},
        {"a ratio of text", BSON("averagePeriod" << 8 << "limitSpreadRatio" << "x" << "strategyFlags" << 2),
         "bad type of limitSpreadRatio"},
        {"no flags", BSON("averagePeriod" << 8 << "limitSpreadRatio" << 2.5), "missing strategyFlags"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gqservice::CAlgoPlus2Param kept;
        // Emptied for each row so that a message left by the previous row cannot satisfy the
        // comparison.
        error.clear();
        EXPECT_FALSE(kept.parseBson(c.doc, error));
        EXPECT_EQ(error, c.error);
        // Two of the rows carry a valid averagePeriod of 8; finding 5 shows that it was not stored
        // before the later field failed.
        EXPECT_EQ(kept.averagePeriod, 5) << "the defaults stay";
    }
    error.clear();
    EXPECT_FALSE(param.parseBson(wntest::damagedBson(), error));
    // For a damaged document some message is required, but its wording is left open.
    EXPECT_FALSE(error.empty());
}

// The rows fix the precedence of the flags: auto open/close beats close, and close-today beats a
// plain close. The option operations carry their own kind, so KvOpSellOpen stays an opening even
// with the close flag set.
TEST(EnumHelper, OpenCloseKindsByOperationAndFlags)
{
    using namespace gqservice;
    struct Case {
        const char* what;
        int operation;
        int flags;
        bool bKnown;
        bool bBuy;
        const char* text;
    } cases[] = {
        {"a futures buy opens", KvOpBuy, KvExtraParamNone, true, true, "开仓"},
        {"a futures sell closing today", KvOpSell, KvExtraParamClose | KvExtraParamCloseToday, true, false, "平今"},
        {"closing yesterday's position", KvOpBuy, KvExtraParamCloseYesterday, true, true, "平昨"},
        {"a plain close", KvOpSell, KvExtraParamClose, true, false, "平仓"},
        {"auto open/close wins", KvOpBuy, KvExtraParamAutoOpenClose | KvExtraParamClose, true, true, "自动开平"},
        {"an option sell to open", KvOpSellOpen, KvExtraParamClose, true, false, "开仓"},
        {"an option buy to close", KvOpBuyClose, KvExtraParamNone, true, true, "平仓"},
        {"an unknown operation keeps the kind", 999, KvExtraParamNone, false, false, "开仓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row with operation 999 depends on these starting values: the call returns false and
        // has to leave the kind at MultiCodeOpen, hence the expected 开仓.
        bool bBuy = false;
        WN::EMultiCodeOpenCloseType kind = WN::MultiCodeOpen;
        // Flags joined with | are a plain int, which C++ does not convert back to the enum without
        // a cast.
        EXPECT_EQ(WN::enum_helper::transOpt2HedgeParam(c.operation, EKvExtraOrderParamType(c.flags), bBuy, kind), c.bKnown);
        EXPECT_EQ(bBuy, c.bBuy);
        EXPECT_EQ(WN::enum_helper::getMultiCodeOpenCloseName(kind), QString::fromUtf8(c.text));
        EXPECT_EQ(WN::isBuy(c.operation), c.bBuy);
    }
}

// Covers the copying of an order leg into a setting, a user switch that is off until loaded data
// turns it on, and a config value that returns to its default of 0.5 on reset.
TEST(UserHelpers, OrderSettingAndSwitches)
{
    gqservice::CCodeOrderParam leg;
    leg.orderType = 27;
    leg.operationType = gqservice::KvOpSell;
    leg.extraParams = BSON("averagePeriod" << 3);
    gqservice::COrderSetting setting;
    WN::orderParamToSetting(setting, leg, leg.operationType);
    EXPECT_EQ(setting.orderType, 27);
    EXPECT_EQ(setting.operationType, gqservice::KvOpSell);
    EXPECT_EQ(setting.extraParams.getIntField("averagePeriod"), 3);

    WN::CUserConfig config;
    EXPECT_FALSE(config.hasKvAlgoPlus2());
    ASSERT_TRUE(config.loadFromData(QByteArray(R"({"platform": {"kvAlgoPlus2": true}})")));
    EXPECT_TRUE(config.hasKvAlgoPlus2());

    WN::CConfig env;
    EXPECT_DOUBLE_EQ(env.getFuturesMinInterval(), 0.5);
    env.setFuturesMinInterval(1.0);
    EXPECT_DOUBLE_EQ(env.getFuturesMinInterval(), 1.0);
    env.resetToDefaults();
    EXPECT_DOUBLE_EQ(env.getFuturesMinInterval(), 0.5);
}
