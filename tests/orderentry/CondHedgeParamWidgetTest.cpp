/*
 * Loads hand-built hedge commands into the condition hedge view and checks what its widgets then
 * show. Small leg and condition structs with defaults pass through makeLeg, conditionBson and
 * command into loadHedgeParam, and the results are read from the view's members, which a subclass
 * brings into reach. The fixture keeps one view on a recording host and raises the shared logger
 * to debug level for the length of a test. Several table-driven tests build a new view for each
 * case, because a load can leave rows of the load before it on show.
 */
#include "support/DamagedBson.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "orderentry/CondHedgeParamWidget.h"
#include "orderentry/CondHedgeParamItemWidget.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/LineEdit.h"
#include "compositewidget/ParameterCell.h"
#include "keyboard/SoftCalendarLineEdit.h"
#include "keyboard/StockCodeLineEdit.h"
#include "traderservice/CondHedgeHelper.h"
#include "traderstruct/TraderRecords.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <log4cxx/level.h>

#include <QDateTime>

using wntest::CRecordingHost;
using Commands = std::vector<boost::shared_ptr<gqservice::COrderCommand>>;

namespace {

// The view with its members in reach.
class CView : public WN::CCondHedgeParamWidget
{
public:
    using WN::CCondHedgeParamWidget::CCondHedgeParamWidget;
    using WN::CCondHedgeParamWidget::_getOperatorName;
    using WN::CCondHedgeParamWidget::m_pFormulaEdit;
    using WN::CCondHedgeParamWidget::m_pIntervalCell;
    using WN::CCondHedgeParamWidget::m_pOperatorCombo;
    using WN::CCondHedgeParamWidget::m_pPriceEdit;
    using WN::CCondHedgeParamWidget::m_pSlippageCheckBox;
    using WN::CCondHedgeParamWidget::m_pSlippageEdit;
    using WN::CCondHedgeParamWidget::m_pStartOrderCombo;
    using WN::CCondHedgeParamWidget::m_pStrategyEdit;
    using WN::CCondHedgeParamWidget::m_pTypeCombo;
    using WN::CCondHedgeParamWidget::m_pValidTimeEdit;
    using WN::CCondHedgeParamWidget::m_pVolumePerRoundCell;
    using WN::CCondHedgeParamWidget::m_vecItemWidgets;
};

// An aggregate, so that cases can list legs in braces. Left at its defaults, a leg is a futures
// leg without flags, which the view shows as "开仓"; KvExtraParamCloseToday in flags turns that into
// "平今".
struct STLeg {
    const char* market;
    const char* code;
    int operation;
    long long volume;
    int brokerType = gqservice::KvBrokerFuture;
    int flags = 0;
};

// Gives each leg an account object of its own. Legs that merge into one row therefore do so
// without sharing an account pointer.
gqservice::CCodeOrderParam makeLeg(const STLeg& l)
{
    gqservice::CCodeOrderParam leg;
    leg.account = boost::make_shared<gqservice::CAccountInfo>();
    // The broker type decides two things in a row: a futures leg has an open/close text and counts
    // in "手", a stock leg leaves that text empty and counts in "股".
    leg.account->setData(gqservice::CAccountInfo::FieldBrokerType, l.brokerType);
    leg.stockInfo.market = l.market;
    leg.stockInfo.stockCode = l.code;
    leg.operationType = l.operation;
    leg.volume = l.volume;
    leg.orderFlags = l.flags;
    return leg;
}

// The defaults form a condition that parses as it stands, so a test sets just the field it is
// about. The interval of 2.9 is deliberately not whole: cutting gives 2, rounding would give 3.
struct STCondition {
    const char* priceType = "11";
    int conditionOperator = gqservice::KvConditionLess;
    int startOrderType = 1;
    double price = 3512.5;
    double slippage = 0;
    double roundInterval = 2.9;
    int volumePerRound = 10;
};

// Numbers go to the top level and texts into the nested condParams object, the two places the view
// reads from. Without bWithValidity the validity key is left out altogether, which differs from
// storing a 0 and makes the view fall back to the command's validTime.
bson::BSONObj conditionBson(const STCondition& c, bool bWithValidity = false, int validity = 0)
{
    bson::BSONObjBuilder b;
    b.append("startOrderType", c.startOrderType);
    b.append("price", c.price);
    b.append("slippage", c.slippage);
    b.append("conditionOperator", c.conditionOperator);
    b.append("volumePerRound", c.volumePerRound);
    b.append("roundInterval", c.roundInterval);
    bson::BSONObjBuilder cond;
    cond.append("str_expr", "a-b");
    cond.append("str_strategy", "螺纹跨期");
    // A null priceType leaves the key out, so a missing text can be tested apart from one that is
    // no number.
    if (c.priceType)
        cond.append("str_priceType", c.priceType);
    b.append("condParams", cond.obj());
    if (bWithValidity)
        b.append(gqservice::COrderCommandHelper::getBsonKeyByFieldData(gqservice::KvCommandFieldValidTime), validity);
    return b.obj();
}

// Callers that care about legs alone can omit params and get a sound condition. An empty leg list
// is allowed too and loads the condition fields on their own.
boost::shared_ptr<gqservice::COrderCommand> command(int id, const std::vector<STLeg>& legs,
                                                    const bson::BSONObj& params = conditionBson({}))
{
    auto cmd = boost::make_shared<gqservice::COrderCommand>();
    cmd->commandId = id;
    // Built from local time and shown as local time, so the text "2024-07-15 15:00" comes out in
    // whatever time zone the test runs.
    cmd->validTime = int(QDateTime(QDate(2024, 7, 15), QTime(15, 0)).toSecsSinceEpoch());
    for (const STLeg& l : legs)
        cmd->legs.push_back(makeLeg(l));
    cmd->cmdParams = params;
    return cmd;
}

// Row texts: code, direction, open/close, volume.
QStringList rowTexts(const WN::CCondHedgeParamItemWidget* row)
{
    return {row->codeEdit()->text(), row->directionCombo()->currentText(), row->openCloseEdit()->text(),
            row->volumeEdit()->text()};
}

class CondHedgeView : public ::testing::Test
{
protected:
    // The host is the view's parent and, by Qt's ownership rule, deletes it; that is why the
    // fixture has no delete of its own.
    CondHedgeView()
    {
        m_pView = new CView(&m_host);
        m_host.resize(420, 460);
        m_pView->setGeometry(0, 0, 400, 440);
    }
    void SetUp() override
    {
        // The logger is shared by the whole process. Its level is kept here for TearDown to put
        // back, and debug is needed because the failed text reads are logged at that level.
        m_level = g_GQStdLogger->getLevel();
        g_GQStdLogger->setLevel(log4cxx::Level::getDebug());
    }
    void TearDown() override { g_GQStdLogger->setLevel(m_level); }

    // Asks isHidden and not isVisible: the host is not shown in most tests, so isVisible would be
    // false even for rows the view has switched on.
    QVector<QStringList> shownRows() const
    {
        QVector<QStringList> rows;
        for (auto* row : m_pView->m_vecItemWidgets)
            if (!row->isHidden())
                rows << rowTexts(row);
        return rows;
    }

    CRecordingHost m_host;
    CView* m_pView;
    log4cxx::LevelPtr m_level;
};

} // namespace

// The eight rows exist from construction and are merely hidden; a load fills and shows them.
TEST_F(CondHedgeView, BuiltEmptyWithEightHiddenRows)
{
    EXPECT_EQ(m_pView->objectName(), "CCondHedgeParamWidget");
    // An assertion that stops the test, since row 7 is indexed below.
    ASSERT_EQ(m_pView->m_vecItemWidgets.size(), 8u);
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(m_pView->m_pTypeCombo->count(), 3);
    EXPECT_EQ(m_pView->m_pStartOrderCombo->itemText(0), "比例优先");
    EXPECT_EQ(m_pView->m_pStartOrderCombo->itemText(1), "完全优先");
    EXPECT_EQ(m_pView->m_pStartOrderCombo->itemText(2), "同时报单");
    EXPECT_EQ(m_pView->m_pVolumePerRoundCell->toString(), "0");
    EXPECT_EQ(m_pView->m_pValidTimeEdit->dateTime().date(), QDate::currentDate());
    EXPECT_EQ(m_pView->m_vecItemWidgets[7]->codeEdit()->id(), 407);
    EXPECT_EQ(m_pView->m_vecItemWidgets[7]->volumeEdit()->curLabel(), "手");

    // 1 is a value without a text of its own. It has to give an empty text, not the "无" that
    // belongs to 0.
    struct Case {
        const char* what;
        int op;
        const char* text;
    } operators[] = {
        {"none", 0, "无"}, {"greater", 2, ">"}, {"at least", 3, "≥"}, {"less", 4, "<"}, {"at most", 5, "≤"}, {"other", 1, ""},
    };
    for (const Case& c : operators) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_pView->_getOperatorName(gqservice::ECommandConditionOperator(c.op)), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(WN::getHedgeOrderType(WN::ExeStartRatioFirst, false), "主动腿比例优先");
    EXPECT_EQ(WN::getHedgeOrderType(WN::ExeStartCompleteFirst, false), "主动腿完全优先");
    EXPECT_EQ(WN::getHedgeOrderType(WN::ExeStartSimultaneous, false), "同时报单");
    // A start type outside the known ones gives an empty text, also with the second argument true.
    EXPECT_EQ(WN::getHedgeOrderType(WN::EExeStartOrderType(7), true), "");
}

// Legs are one row when market, code and operation agree, within a command or across commands;
// their volumes add up. A different operation on the same instrument starts another row.
TEST_F(CondHedgeView, LegsMergeByInstrumentAndOperation)
{
    using namespace gqservice;
    // Nine different instruments, one more than there are rows, so the ninth, au2408, has to be
    // dropped and sc2408 is the last one shown.
    const std::vector<STLeg> nine{{"SF", "rb2410", KvOpBuy, 1}, {"SF", "cu2408", KvOpBuy, 1}, {"DC", "m2409", KvOpBuy, 1},
                                  {"DC", "m2501", KvOpBuy, 1},  {"CF", "IF2406", KvOpBuy, 1}, {"CF", "IF2409", KvOpBuy, 1},
                                  {"ZC", "SR409", KvOpBuy, 1},  {"IN", "sc2408", KvOpBuy, 1}, {"SF", "au2408", KvOpBuy, 1}};
    // Each case is a list of commands, each command a list of legs. Two cases pass 2147483647, the
    // largest 32-bit int: 2147483647 + 2 must show as 2147483649, which needs 64 bits both in the
    // leg and in the running sum.
    struct Case {
        const char* what;
        std::vector<std::vector<STLeg>> commands;
        QVector<QStringList> rows;
    } cases[] = {
        {"one buy leg in two commands sums",
         {{{"SF", "rb2410", KvOpBuy, 100}}, {{"SF", "rb2410", KvOpBuy, 200}}},
         {{"SFrb2410", "买入", "开仓", "300"}}},
        {"a buy and a sell of one instrument take two rows",
         {{{"SF", "rb2410", KvOpBuy, 5}, {"SF", "rb2410", KvOpSell, 7, KvBrokerFuture, KvExtraParamCloseToday}}},
         {{"SFrb2410", "买入", "开仓", "5"}, {"SFrb2410", "卖出", "平今", "7"}}},
        {"rows in the order of first occurrence",
         {{{"DC", "m2501", KvOpSell, 1}, {"DC", "m2409", KvOpBuy, 2}}, {{"DC", "m2409", KvOpBuy, 3}, {"DC", "m2501", KvOpSell, 4}}},
         {{"DCm2501", "卖出", "开仓", "5"}, {"DCm2409", "买入", "开仓", "5"}}},
        {"a sum across 2^31 stays whole",
         {{{"SF", "rb2410", KvOpBuy, 2147483647LL}}, {{"SF", "rb2410", KvOpBuy, 2}}},
         {{"SFrb2410", "买入", "开仓", "2147483649"}}},
        {"one leg past 2^31",
         {{{"SF", "rb2410", KvOpBuy, 3000000000LL}}},
         {{"SFrb2410", "买入", "开仓", "3000000000"}}},
        {"an instrument the exchange client does not know shows its key",
         {{{"SF", "zz0000", KvOpBuy, 1}}},
         {{"SFzz0000", "买入", "开仓", "1"}}},
        {"a stock leg shows no open/close text",
         {{{"SH", "600000", KvOpBuy, 300, KvBrokerStock}}},
         {{"SH600000", "买入", "", "300"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, as rows of a longer case would stay visible in a shorter one
        // after it.
        CView view;
        Commands commands;
        for (std::size_t i = 0; i < c.commands.size(); ++i)
            commands.push_back(command(int(i + 1), c.commands[i]));
        view.loadHedgeParam(commands);
        QVector<QStringList> rows;
        for (auto* row : view.m_vecItemWidgets)
            if (!row->isHidden())
                rows << rowTexts(row);
        EXPECT_EQ(rows, c.rows);
    }

    m_pView->loadHedgeParam({command(1, nine)});
    const QVector<QStringList> rows = shownRows();
    // Stops here on a wrong count, because front() and back() need a row to read.
    ASSERT_EQ(rows.size(), 8) << "more than eight distinct legs: the first eight";
    EXPECT_EQ(rows.front().front(), "SFrb2410");
    EXPECT_EQ(rows.back().front(), "INsc2408");
    EXPECT_EQ(m_pView->m_vecItemWidgets[0]->volumeEdit()->curLabel(), "手");

    // The unit starts as "手", so only a stock leg can prove that loading changes it.
    CView stock;
    stock.loadHedgeParam({command(1, {{"SH", "600000", KvOpBuy, 300, KvBrokerStock}})});
    EXPECT_EQ(stock.m_vecItemWidgets[0]->volumeEdit()->curLabel(), "股");
}

// The price type arrives as text and is read as a number. "11" and "5" have an operator and a
// price; "12", a missing text and "x11" all end as "立即执行", with the operator hidden and "-" for
// the price.
TEST_F(CondHedgeView, ConditionTypesAndTheOperator)
{
    struct Case {
        const char* what;
        const char* priceType;
        int op;
        const char* type;
        bool bOperator;
        const char* operatorText;
        const char* price;
    } cases[] = {
        {"a given price with less", "11", gqservice::KvConditionLess, "指定价", true, "<", "3512.50"},
        {"a follow price with at least", "5", gqservice::KvConditionGreaterEqual, "跟盘价", true, "≥", "3512.50"},
        {"immediate", "12", gqservice::KvConditionLess, "立即执行", false, nullptr, "-"},
        {"no price type counts as 0", nullptr, gqservice::KvConditionLess, "立即执行", false, nullptr, "-"},
        {"a text that is no number", "x11", gqservice::KvConditionLess, "立即执行", false, nullptr, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a new view, an operator combo hidden by one case cannot pass for the result of the
        // next.
        CView view;
        STCondition condition;
        condition.priceType = c.priceType;
        condition.conditionOperator = c.op;
        view.loadHedgeParam({command(1, {{"SF", "rb2410", gqservice::KvOpBuy, 1}}, conditionBson(condition))});
        // The combo is built with three entries; loading leaves the one that applies.
        ASSERT_EQ(view.m_pTypeCombo->count(), 1);
        EXPECT_EQ(view.m_pTypeCombo->currentText(), QString::fromUtf8(c.type));
        EXPECT_EQ(!view.m_pOperatorCombo->isHidden(), c.bOperator);
        // A null text marks the cases where the combo is hidden and its content does not matter.
        if (c.operatorText) {
            EXPECT_EQ(view.m_pOperatorCombo->currentText(), QString::fromUtf8(c.operatorText));
        }
        EXPECT_EQ(view.m_pPriceEdit->text(), QString::fromUtf8(c.price));
        EXPECT_EQ(view.m_pFormulaEdit->text(), "a-b");
        EXPECT_EQ(view.m_pStrategyEdit->text(), "螺纹跨期");
    }
}

// Stored start types and shown texts are not one to one: 1 and 2 both read "比例优先", and 0 is the
// simultaneous order.
TEST_F(CondHedgeView, StartOrderValidityIntervalAndSlippage)
{
    struct Case {
        const char* what;
        int stored;
        const char* shown;
    } cases[] = {
        {"0 sends all at once", 0, "同时报单"},
        {"1 is ratio first", 1, "比例优先"},
        {"2 is ratio first", 2, "比例优先"},
        {"3 is complete first", 3, "完全优先"},
    };
    // The cases share the fixture's view, so each load also has to replace the choice made by the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        STCondition condition;
        condition.startOrderType = c.stored;
        m_pView->loadHedgeParam({command(1, {}, conditionBson(condition))});
        EXPECT_EQ(m_pView->m_pStartOrderCombo->currentText(), QString::fromUtf8(c.shown));
    }

    // Still the view of the last case above. The cases differ in the start type alone, so the
    // other fields hold the defaults of STCondition.
    EXPECT_EQ(m_pView->m_pIntervalCell->toString(), "2") << "2.9 s is cut to 2";
    EXPECT_EQ(m_pView->m_pVolumePerRoundCell->toString(), "10");
    EXPECT_EQ(m_pView->m_pValidTimeEdit->text(), "2024-07-15 15:00") << "the command's validity";
    EXPECT_FALSE(m_pView->m_pSlippageCheckBox->isChecked());
    EXPECT_EQ(m_pView->m_pSlippageEdit->text(), "0.00");

    // The check box follows the amount: 0 leaves it clear, 1.5 ticks it.
    STCondition slipping;
    slipping.slippage = 1.5;
    const int later = int(QDateTime(QDate(2024, 7, 16), QTime(9, 30)).toSecsSinceEpoch());
    // The command still carries 2024-07-15 15:00 in validTime, so the two sources disagree and the
    // text shows which one is taken.
    m_pView->loadHedgeParam({command(1, {}, conditionBson(slipping, true, later))});
    EXPECT_EQ(m_pView->m_pValidTimeEdit->text(), "2024-07-16 09:30") << "field 2009 wins over validTime";
    EXPECT_TRUE(m_pView->m_pSlippageCheckBox->isChecked());
    EXPECT_EQ(m_pView->m_pSlippageEdit->text(), "1.50");
}

// Rows are filled from the top and the rest are left as they were: the single leg of command 2
// replaces row 0, while row 1 still shows the 20 of cu2408 from command 1.
TEST_F(CondHedgeView, ASecondLoadWithFewerLegsKeepsTheOldRows)
{
    using namespace gqservice;
    m_pView->loadHedgeParam({command(1, {{"SF", "rb2410", KvOpBuy, 10}, {"SF", "cu2408", KvOpSell, 20}})});
    m_pView->loadHedgeParam({command(2, {{"DC", "m2409", KvOpBuy, 30}})});
    const QVector<QStringList> expected{{"DCm2409", "买入", "开仓", "30"}, {"SFcu2408", "卖出", "开仓", "20"}};
    EXPECT_EQ(shownRows(), expected);
}

TEST_F(CondHedgeView, AConditionThatDoesNotParseChangesNothing)
{
    using namespace gqservice;
    m_pView->loadHedgeParam({command(1, {{"SF", "rb2410", KvOpBuy, 10}})});
    const QVector<QStringList> before = shownRows();
    wntest::CLogCapture log;
    // The params hold a price and nothing else, so parsing fails. Command 77 brings two other
    // legs, which would show if the rows were touched before the condition had been read.
    m_pView->loadHedgeParam({command(77, {{"DC", "m2409", KvOpBuy, 30}, {"DC", "m2501", KvOpBuy, 30}},
                                     BSON("price" << 1.0))});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], std::make_pair(int(utils::LogInfo), std::string("[condpatch] [cmd|77] parse param failed 0")));
    EXPECT_EQ(shownRows(), before);
    EXPECT_EQ(m_pView->m_pTypeCombo->currentText(), "指定价");

    // Cleared so that the next check sees just the empty load, which has to return without a log
    // line.
    log.clear();
    m_pView->loadHedgeParam({});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(shownRows(), before) << "no command: nothing changes";

    // Condition texts damaged in transit: each read gives nothing and says so.
    bson::BSONObjBuilder damaged;
    // Kept in a variable because the iterator and its elements point into this object's buffer; a
    // temporary would be gone while the loop reads it.
    const bson::BSONObj sound = conditionBson({});
    for (bson::BSONObjIterator it(sound); it.more();) {
        const bson::BSONElement e = it.next();
        if (std::string(e.fieldName()) != "condParams")
            damaged.append(e);
    }
    // Only the nested object is damaged. The top-level numbers stay readable, so this load goes
    // through, unlike command 77: the texts become empty and the missing price type counts as
    // "立即执行".
    damaged.append("condParams", wntest::damagedBson());
    const bson::BSONObj params = damaged.obj();
    m_pView->loadHedgeParam({command(3, {}, params)});
    EXPECT_EQ(log.count(utils::LogDebug, "parserBsonParam key str_expr failure."), 1);
    EXPECT_EQ(log.count(utils::LogDebug, "parserBsonParam key str_priceType failure."), 1);
    EXPECT_EQ(m_pView->m_pFormulaEdit->text(), "");
    EXPECT_EQ(m_pView->m_pTypeCombo->currentText(), "立即执行");
}

// The view only displays: input must neither reach the host as an event nor alter the command
// objects it was given.
TEST_F(CondHedgeView, ClicksAndKeysRaiseNothingAndTheCommandsStay)
{
    using namespace gqservice;
    auto cmd = command(1, {{"SF", "rb2410", KvOpBuy, 10}, {"SF", "cu2408", KvOpSell, 20}});
    // copy() makes a buffer of its own. Plain assignment would share the bytes, and a change made
    // in place would then go unnoticed in the comparison at the end.
    const bson::BSONObj params = cmd->cmdParams.copy();
    m_pView->loadHedgeParam({cmd});
    // Keys go to the active window, so the host is shown and activated before any child is tried.
    wntest::showAndWait(&m_host);
    m_host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
    wntest::tryEveryVisibleChild(m_pView, "9");
    EXPECT_TRUE(m_host.events().isEmpty()) << m_host.dump();
    // findChildren searches the whole tree, so the edits and combos inside the eight rows are
    // covered too.
    for (QWidget* w : m_pView->findChildren<QY::CLineEdit*>())
        EXPECT_FALSE(w->isEnabled());
    for (QWidget* w : m_pView->findChildren<QY::CComboBox*>())
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(m_pView->m_pSlippageCheckBox->isEnabled());
    EXPECT_EQ(rowTexts(m_pView->m_vecItemWidgets[0]), (QStringList{"SFrb2410", "买入", "开仓", "10"}));
    ASSERT_EQ(cmd->legs.size(), 2u);
    EXPECT_EQ(cmd->legs[0].volume, 10);
    EXPECT_EQ(cmd->legs[1].operationType, KvOpSell);
    EXPECT_TRUE(cmd->cmdParams.binaryEqual(params));
}
