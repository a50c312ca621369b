/*
 * Tests an order parameter view that keeps one panel per leg in eight tabs, and the panel by
 * itself. algoLeg() makes a leg of the wanted order type, fillOrderParam() hands legs to the tabs
 * in order, and a panel's loadCodeOrderParam() turns one leg into a checked order type, shown or
 * hidden rows and cell texts. Which choices and cells exist is settled while a panel is built,
 * from the user configuration and the trader type, so the fixture sets the configuration before
 * each test and resets it afterwards.
 */
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "orderentry/CondHedgeParamAlgoWidget.h"
#include "orderentry/CondHedgeParamAlgoSingleWidget.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/LineEdit.h"
#include "basewidget/PushButton.h"
#include "basewidget/WidgetList.h"
#include "compositewidget/ComboParameterCell.h"
#include "compositewidget/RadioButtonGroup.h"
#include "compositewidget/StandardTabControl.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <log4cxx/level.h>

using wntest::CRecordingHost;
using WN::CCondHedgeParamAlgoSingleWidget;

namespace {

// Adds no behaviour; the using-declarations only make the base's members reachable from the tests.
class CAlgoView : public WN::CCondHedgeParamAlgoWidget
{
public:
    using WN::CCondHedgeParamAlgoWidget::CCondHedgeParamAlgoWidget;
    using WN::CCondHedgeParamAlgoWidget::getSameParamType;
    using WN::CCondHedgeParamAlgoWidget::m_pMaxVolumeCheckBox;
    using WN::CCondHedgeParamAlgoWidget::m_pSameParamRadio;
    using WN::CCondHedgeParamAlgoWidget::m_pSetButton;
    using WN::CCondHedgeParamAlgoWidget::m_pTabControl;
    using WN::CCondHedgeParamAlgoWidget::m_vecSingleWidgets;
};

// The values are the same for every order type, so differences between cases come from orderType
// or from what a test changes. The tests expect several back as text: the price type 14 as 对手价,
// the unfilled handling 14 as 按对手价委托.
gqservice::CCodeOrderParam algoLeg(int orderType)
{
    gqservice::CCodeOrderParam leg;
    leg.orderType = orderType;
    leg.operationType = gqservice::KvOpBuy;
    leg.priceType = 14;
    leg.orderInterval = 3;
    leg.cancelInterval = 10.5;
    leg.maxVolumePerOrder = 50;
    leg.unfilledHandling = 14;
    leg.maxOrderCount = 20;
    leg.overPrice = 0.8;
    return leg;
}

// Asks isHidden() and not isVisible(), because most panels here are never shown on screen and
// isVisible() would be false for all their rows. A null widget, a cell the panel did not build,
// counts as not shown.
bool shown(const QWidget* w)
{
    return w && !w->isHidden();
}

// Whether the extended algorithm is on while the views are built.
class AlgoView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WN::getUserConfig()->setKvAlgoPlus2(true);
        m_level = g_GQStdLogger->getLevel();
        // The parse failure that one test captures is logged at info level, so a stricter level
        // could swallow it. The former level is kept and put back in TearDown().
        g_GQStdLogger->setLevel(log4cxx::Level::getInfo());
    }
    void TearDown() override
    {
        // Also undoes a test's own change, such as switching the extended algorithm off.
        WN::getUserConfig()->resetToDefaults();
        g_GQStdLogger->setLevel(m_level);
    }
    log4cxx::LevelPtr m_level;
};

} // namespace

TEST_F(AlgoView, BuiltWithEightTabsAndTheSameParameterChoice)
{
    CAlgoView view(gqservice::KvTraderFuture, nullptr);
    EXPECT_EQ(view.objectName(), "CCondHedgeParamWidget");
    ASSERT_EQ(view.m_pTabControl->tabCount(), 8);
    EXPECT_EQ(view.m_pTabControl->tabText(0), "合约A");
    EXPECT_EQ(view.m_pTabControl->tabText(7), "合约H");
    ASSERT_EQ(view.m_vecSingleWidgets.size(), 8u);
    // 1 is the state as built; fillOrderParam() takes it to 0, even when given no legs.
    EXPECT_EQ(view.getSameParamType(), 1);
    EXPECT_FALSE(view.m_pSameParamRadio->isEnabled());
    EXPECT_TRUE(view.m_pMaxVolumeCheckBox->isHidden());
    EXPECT_TRUE(view.m_pSetButton->isHidden());

    CCondHedgeParamAlgoSingleWidget* panel = view.m_vecSingleWidgets[0];
    QStringList choices;
    for (auto* button : panel->orderTypeRadio()->buttons())
        choices << button->text();
    EXPECT_EQ(choices, (QStringList{"拆单", "拆单2", "融卖", "普通"}));
    EXPECT_EQ(panel->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplit);
    EXPECT_EQ(panel->overPriceCell()->unit(), "价差");
    // This 1 in 价差 is also what an over-price record of unknown kind leaves in place.
    EXPECT_EQ(panel->overPriceCell()->toString(), "1");
    EXPECT_EQ(panel->unfilledCombo()->count(), 7);
    EXPECT_EQ(panel->avgPeriodCell()->toString(), "5");
    EXPECT_EQ(panel->limitSpreadCell()->toString(), "5.0");
    EXPECT_EQ(panel->baseVolumeRatioCell(), nullptr) << "stock only";

    CAlgoView stock(gqservice::KvTraderStock, nullptr);
    // Only the stock panel builds this cell, with 10.0 in it; for a future the accessor returns
    // null, which callers have to expect.
    ASSERT_NE(stock.m_vecSingleWidgets[0]->baseVolumeRatioCell(), nullptr);
    EXPECT_EQ(stock.m_vecSingleWidgets[0]->baseVolumeRatioCell()->toString(), "10.0");
}

TEST_F(AlgoView, RowsFollowTheOrderType)
{
    // Each flag stands for a group of rows that show or hide together. A type without a choice of
    // its own, such as 13, gets the rows of the ordinary one.
    struct Case {
        const char* what;
        int orderType;
        int choice;
        bool bExtended;
        bool bSplitRows;
        bool bLimitRows;
        bool bQuoteRows;
    } cases[] = {
        {"split", 1, CCondHedgeParamAlgoSingleWidget::ChoiceSplit, false, true, true, true},
        {"split 2", 27, CCondHedgeParamAlgoSingleWidget::ChoiceSplitPlus2, true, true, true, true},
        {"short sell keeps the limits as built", 29, CCondHedgeParamAlgoSingleWidget::ChoiceShortSell, false, false,
         true, false},
        {"ordinary", 0, CCondHedgeParamAlgoSingleWidget::ChoiceOrdinary, false, false, false, true},
        {"another algorithm is ordinary here", 13, CCondHedgeParamAlgoSingleWidget::ChoiceOrdinary, false, false, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new panel for each case, since rows hidden by one leg can stay hidden for the next, as
        // the end of this test shows. It is a stock panel because a futures one has no base volume
        // ratio cell to check.
        CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderStock, nullptr);
        EXPECT_TRUE(panel.loadCodeOrderParam(algoLeg(c.orderType)));
        EXPECT_EQ(panel.orderTypeRadio()->checkedId(), c.choice);
        EXPECT_EQ(shown(panel.avgPeriodCell()), c.bExtended);
        EXPECT_EQ(shown(panel.limitSpreadCell()), c.bExtended);
        EXPECT_EQ(shown(panel.execStrategyList()), c.bExtended);
        EXPECT_EQ(shown(panel.orderIntervalCell()), c.bSplitRows);
        EXPECT_EQ(shown(panel.cancelIntervalCell()), c.bSplitRows);
        EXPECT_EQ(shown(panel.unfilledList()), c.bSplitRows);
        EXPECT_EQ(shown(panel.baseVolumeList()), c.bSplitRows);
        EXPECT_EQ(shown(panel.baseVolumeRatioCell()), c.bSplitRows);
        // isHidden() tells only of a widget's own flag and not of a hidden parent, so the row
        // holding the cell is asked instead of the cell.
        EXPECT_EQ(shown(panel.maxVolumeCell()->parentWidget()), c.bLimitRows);
        EXPECT_EQ(shown(panel.maxOrderCountCell()), c.bLimitRows);
        EXPECT_EQ(shown(panel.quoteModeList()), c.bQuoteRows);
        EXPECT_EQ(shown(panel.overPriceCell()), c.bQuoteRows);
    }

    // The rows a short-sell leg hid stay hidden for a later leg of the tab.
    CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderFuture, nullptr);
    panel.loadCodeOrderParam(algoLeg(29));
    // Loading type 1 shows the split rows again but not the quote rows. On a new panel these are
    // visible for type 1 only because nothing has hidden them yet.
    panel.loadCodeOrderParam(algoLeg(1));
    EXPECT_FALSE(shown(panel.quoteModeList()));
    EXPECT_FALSE(shown(panel.overPriceCell()));
    EXPECT_TRUE(shown(panel.orderIntervalCell()));
}

TEST_F(AlgoView, TheLegsValues)
{
    CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderFuture, nullptr);
    panel.loadCodeOrderParam(algoLeg(1));
    EXPECT_EQ(panel.quoteModeEdit()->text(), "对手价");
    // The intervals come out with one decimal, so 3 reads 3.0, while the volume and the order
    // count stay whole numbers.
    EXPECT_EQ(panel.orderIntervalCell()->toString(), "3.0");
    EXPECT_EQ(panel.cancelIntervalCell()->toString(), "10.5");
    EXPECT_EQ(panel.maxVolumeCell()->toString(), "50");
    EXPECT_EQ(panel.unfilledCombo()->currentText(), "按对手价委托");
    EXPECT_EQ(panel.maxOrderCountCell()->toString(), "20");
}

TEST_F(AlgoView, OverPriceKinds)
{
    // The kind decides which field counts. Kinds 0 and 2 use the ratio times 100, so 0.125 reads
    // 12.50, and the combo shows with the base 1 or 2. Kinds 1 and 3 use the value and hide the
    // combo. Price units get two decimals for trader type 2 but four for type 32, where 0.0012
    // would otherwise read 0.00.
    struct Case {
        const char* what;
        int traderType;
        int kind; // -1: no over-price record
        double value;
        double ratio;
        const char* unit;
        bool bBase;
        int base;
        const char* text;
    } cases[] = {
        {"a ratio of the price", 2, 0, 0, 0.05, "%", true, 1, "5.00"},
        {"a ratio of the spread", 2, 2, 0, 0.125, "%", true, 2, "12.50"},
        {"price units", 2, 1, 1.5, 0, "点", false, -1, "1.50"},
        {"price units of a stock option", 32, 1, 0.0012, 0, "点", false, -1, "0.0012"},
        {"ticks cut to a whole number", 2, 3, 2.7, 0, "价差", false, -1, "2"},
        {"no record: the leg's over-price in units", 2, -1, 0, 0, "点", false, -1, "0.80"},
        {"an unknown kind leaves the cell as built", 2, 9, 4, 0.3, "价差", true, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCondHedgeParamAlgoSingleWidget panel(gqservice::EKvTraderType(c.traderType), nullptr);
        gqservice::CCodeOrderParam leg = algoLeg(1);
        // For -1 no record is attached, and the panel falls back to the leg's own overPrice, 0.8.
        if (c.kind >= 0) {
            leg.overPriceParam = boost::make_shared<gqservice::COverPriceParam>();
            leg.overPriceParam->kind = c.kind;
            leg.overPriceParam->value = c.value;
            leg.overPriceParam->ratio = c.ratio;
        }
        panel.loadCodeOrderParam(leg);
        QY::CComboParameterCell* cell = panel.overPriceCell();
        EXPECT_EQ(cell->unit(), QString::fromUtf8(c.unit));
        EXPECT_EQ(cell->isComboVisible(), c.bBase);
        // The base is compared only while the combo shows; the -1 of the other cases is not looked
        // at.
        if (c.bBase) {
            EXPECT_EQ(cell->currentComboData(), c.base);
        }
        EXPECT_EQ(cell->toString(), QString::fromUtf8(c.text));
    }
}

TEST_F(AlgoView, ExtendedSettingsParsedOrDefaulted)
{
    // The bit of value 2 in strategyFlags selects 绩效优先; 5 is binary 101 and lacks it, so it gives
    // 进度优先. The settings are taken all or none: without averagePeriod the valid ratio 2.5 is
    // dropped as well and the cell reads 5.0.
    struct Case {
        const char* what;
        bson::BSONObj extra;
        const char* period;
        const char* ratio;
        const char* strategy;
        const char* logged; // null: no line
    } cases[] = {
        {"performance first", BSON("averagePeriod" << 8 << "limitSpreadRatio" << 2.5 << "strategyFlags" << 2), "8",
         "2.5", "绩效优先", nullptr},
        {"other bits: progress first", BSON("averagePeriod" << 8 << "limitSpreadRatio" << 2.5 << "strategyFlags" << 5),
         "8", "2.5", "进度优先", nullptr},
        {"a setting that does not parse", BSON("limitSpreadRatio" << 2.5), "5", "5.0", "进度优先",
         "[WN::CCondHedgeParamAlgoSingleWidget::parseExtraData] [missing averagePeriod] parse plus2param failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderFuture, nullptr);
        gqservice::CCodeOrderParam leg = algoLeg(27);
        leg.extraParams = c.extra;
        // Started after the panel is built, so that only lines logged while loading the leg are
        // captured.
        wntest::CLogCapture log;
        panel.loadCodeOrderParam(leg);
        EXPECT_EQ(panel.avgPeriodCell()->toString(), c.period);
        EXPECT_EQ(panel.limitSpreadCell()->toString(), c.ratio);
        EXPECT_EQ(panel.execStrategyCombo()->currentText(), QString::fromUtf8(c.strategy));
        if (c.logged) {
            // An assertion and not an expectation, because the next line indexes the first entry.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], std::make_pair(int(utils::LogInfo), std::string(c.logged)));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }

    // A leg of another type leaves the extended settings alone.
    CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderFuture, nullptr);
    gqservice::CCodeOrderParam leg = algoLeg(1);
    // The setting is well formed, so the period staying at 5 shows that type 1 does not read it.
    leg.extraParams = BSON("averagePeriod" << 8);
    panel.loadCodeOrderParam(leg);
    EXPECT_EQ(panel.avgPeriodCell()->toString(), "5");
}

TEST_F(AlgoView, WithoutTheExtendedAlgorithmATypeTwentySevenLegIsSafe)
{
    WN::getUserConfig()->setKvAlgoPlus2(false);
    auto* modules = utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
    // The module has to be off while the panel is built. It is set back straight after, since the
    // controller is a singleton that outlives the test and TearDown() restores only the user
    // configuration and the log level.
    modules->setModule("mdl_auth", "mdl_auth_multihedge_slo_single", false);
    CCondHedgeParamAlgoSingleWidget panel(gqservice::KvTraderFuture, nullptr);
    modules->setModule("mdl_auth", "mdl_auth_multihedge_slo_single", true);
    EXPECT_EQ(panel.avgPeriodCell(), nullptr);
    EXPECT_EQ(panel.execStrategyCombo(), nullptr);
    QStringList choices;
    for (auto* button : panel.orderTypeRadio()->buttons())
        choices << button->text();
    // Two of the four choices are gone, and with them the cells of the extended algorithm, whose
    // accessors return null.
    EXPECT_EQ(choices, (QStringList{"拆单", "普通"}));

    gqservice::CCodeOrderParam leg = algoLeg(27);
    // Given on purpose: a panel that applied this period would reach for the cell that was not
    // built.
    leg.extraParams = BSON("averagePeriod" << 8);
    EXPECT_TRUE(panel.loadCodeOrderParam(leg));
    EXPECT_TRUE(shown(panel.orderIntervalCell()));
    EXPECT_EQ(panel.orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplit)
        << "without its choice the mode stays as it was";
}

TEST_F(AlgoView, FillsOneTabPerLeg)
{
    CAlgoView view(gqservice::KvTraderFuture, nullptr);
    // An empty list is accepted and still changes the same-parameter choice from 1 to 0.
    EXPECT_TRUE(view.fillOrderParam({}));
    EXPECT_EQ(view.getSameParamType(), 0);

    std::vector<gqservice::CCodeOrderParam> legs{algoLeg(1), algoLeg(27), algoLeg(0)};
    EXPECT_TRUE(view.fillOrderParam(legs));
    EXPECT_EQ(view.m_vecSingleWidgets[0]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplit);
    EXPECT_EQ(view.m_vecSingleWidgets[1]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplitPlus2);
    EXPECT_EQ(view.m_vecSingleWidgets[2]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceOrdinary);
    // The quote text tells a filled tab from one left as built. The order type cannot do so for
    // the first tab, because the split choice of its leg is also the one a new panel starts with.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(view.m_vecSingleWidgets[i]->quoteModeEdit()->text(), "对手价");
    for (std::size_t i = 3; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.m_vecSingleWidgets[i]->quoteModeEdit()->text(), "") << "as built";
        EXPECT_EQ(view.m_vecSingleWidgets[i]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplit);
    }

    // Legs 0 to 7 fill the tabs and the last two are dropped without failing the call. The eighth
    // tab was still on the split choice after the three legs, so finding it ordinary shows that
    // this call reached it.
    std::vector<gqservice::CCodeOrderParam> ten(10, algoLeg(0));
    EXPECT_TRUE(view.fillOrderParam(ten)) << "legs past the eighth are not shown";
    EXPECT_EQ(view.m_vecSingleWidgets[7]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceOrdinary);
}

TEST_F(AlgoView, ClicksAndKeysRaiseNothing)
{
    CRecordingHost host;
    // Allocated with the host as parent, which deletes it, so the test must not.
    auto* view = new CAlgoView(gqservice::KvTraderFuture, &host);
    host.resize(460, 520);
    view->setGeometry(0, 0, 440, 500);
    // Type 27 goes first because it shows the extended rows as well, which gives the clicks and
    // keys more children to reach.
    view->fillOrderParam({algoLeg(27), algoLeg(1)});
    wntest::showAndWait(&host);
    host.activateWindow();
    // Keyboard input needs an active window, so the test stops here if the host does not become
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    for (int tab = 0; tab < 2; ++tab) {
        // Children on a tab that is not in front are not visible, so each filled tab is brought
        // forward before its children are tried.
        view->m_pTabControl->activateTab(tab);
        wntest::tryEveryVisibleChild(view, "7");
    }
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
    // The input must not alter the loaded leg either: clicks on the order types leave split 2
    // checked, and typing 7 leaves the maximum volume at 50.
    EXPECT_EQ(view->m_vecSingleWidgets[0]->orderTypeRadio()->checkedId(), CCondHedgeParamAlgoSingleWidget::ChoiceSplitPlus2);
    EXPECT_EQ(view->m_vecSingleWidgets[0]->maxVolumeCell()->toString(), "50");
    EXPECT_EQ(view->getSameParamType(), 0);
}
