/*
 * Runs the whole option panel inside a recording host and checks how its picker, mode buttons,
 * account combo, grid and status lines act on each other. A code, a hover or a pick enters through
 * the panel, moves the selection and shows in the status lines, while the host records what climbs
 * out, so tests can tell events the panel consumes from those it passes on. Prices and account
 * records come from shared test data: positions are stored before the panel is built, prices may
 * arrive before or after a contract is selected.
 */
#include "marketviews/TBoardManagerWidget.h"

#include "foundation/UiEventId.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardPanel.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/SmallNormalButton.h"
#include "compositewidget/ParameterCell.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace wntest;
using WN::CTBoardManagerTable;
using WN::CTBoardManagerWidget;

namespace {

// The combo entry that adds up the accounts: with 2 and 5 contracts in two accounts the cell shows
// 7. It is missing in the combination modes, which need one single account.
const QString kAll = QStringLiteral("全部账号");

// A child that raises events as a control inside its parent would.
class CRaiser : public QWidget, public QY::CEventDeliverer
{
public:
    using QWidget::QWidget;
    void raise(int id, int a, int b, const QString& text) { deliverEvent(id, a, b, text, nullptr); }
};

// A panel of a trader type in a recording host, built and shown.
class TBoardPanel : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The panel goes first, and what it leaves in the event queue is then worked off while the
        // host and the data still exist.
        panel.reset();
        settle();
    }

    // Events raised while the panel is built and shown are cleared at the end, so a test sees only
    // what it causes itself. A second call replaces the panel, but the new one is constructed
    // before the old one is deleted, so both are children of the host for a moment. Pointers taken
    // from the earlier panel are invalid afterwards.
    CTBoardManagerWidget* make(gqservice::EKvTraderType traderType, bool bPickMode = false)
    {
        host.resize(900, 520);
        panel = std::make_unique<CTBoardManagerWidget>(WN::InferfaceTypeMain, bPickMode, &host);
        panel->initInferface(traderType);
        panel->setGeometry(0, 0, 900, 520);
        showAndWait(&host);
        host.clear();
        return panel.get();
    }
    CTBoardManagerTable* table() const { return tableOf(panel.get()); }
    QY::CComboBox* combo() const { return accountComboOf(panel.get()); }
    // Null when the panel has no such child, which is how the tests find out that the combination
    // controls were not created.
    QWidget* volumeCell() const { return panel->findChild<QY::CParameterCell*>(); }
    QWidget* orderButton() const { return buttonOf(panel.get(), CTBoardManagerWidget::OrderButtonId); }
    void clickMode(int id) { click(buttonOf(panel.get(), id)); }
    QString selectedLine() const { return statusLine(panel.get(), QStringLiteral("当前已选择")); }
    QString priceLine() const { return statusLine(panel.get(), QStringLiteral("最新价")); }
    QString pickerUnderlying() const { return pickerOf(panel.get())->getCurrUnCode(); }

    // Members are destroyed in reverse order, so the panel goes before the host. The host is its
    // Qt parent and would otherwise delete it first, leaving the unique_ptr to delete it a second
    // time. The data comes first so that it outlives both.
    CTBoardPanelData data;
    CRecordingHost host;
    std::unique_ptr<CTBoardManagerWidget> panel;
};

} // namespace

// The button ids double as display modes of the grid, so one number is compared with both. The
// pick mode puts 11 in front and checks it, and it has no combination modes even for stock
// options.
TEST_F(TBoardPanel, ModeButtonsComeInTheirOrderAndThePickModeChecksTheContractNames)
{
    struct Case {
        const char* what;
        gqservice::EKvTraderType traderType;
        bool bPickMode;
        QList<int> ids;
        int checked;
        bool bCombination;
    } cases[] = {
        {"stock options", gqservice::KvTraderStockOption, false, {13, 12, 14, 15, 16}, 13, true},
        {"stock options, pick mode", gqservice::KvTraderStockOption, true, {11, 13, 12, 14}, 11, false},
        {"futures options", gqservice::KvTraderFutureOption, false, {13, 12, 14}, 13, false},
        {"quick trading", gqservice::KvTraderQuickTrade, false, {13, 12, 14, 15, 16}, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.traderType, c.bPickMode);
        QY::CPushButtonGroup* modes = modesOf(panel.get());
        ASSERT_TRUE(modes);
        EXPECT_EQ(modes->ids(), c.ids);
        EXPECT_EQ(modes->checkedID(), c.checked);
        EXPECT_EQ(table()->displayMode(), c.checked);
        // Quick trading gets these controls too, because a stock option may be picked there later.
        // Futures options and the pick mode do without them.
        EXPECT_EQ(volumeCell() != nullptr, c.bCombination);
        EXPECT_EQ(orderButton() != nullptr, c.bCombination);
        // Created hidden; only a mode shows them.
        if (c.bCombination) {
            EXPECT_FALSE(volumeCell()->isVisible());
            EXPECT_FALSE(orderButton()->isVisible());
        }
    }
}

TEST_F(TBoardPanel, WithoutAPickerTheGridStaysEmptyAndOutOfTheWay)
{
    make(gqservice::KvTraderStock);
    EXPECT_FALSE(pickerOf(panel.get()));
    ASSERT_TRUE(table());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_TRUE(table()->strikeRows().isEmpty());
    // The text holds the underlying, the font size and the mode, divided by bars. Without a picker
    // the first part is empty, but its bar stays, so the other two keep their places.
    EXPECT_EQ(panel->param(), QStringLiteral("|12|13"));
    // The refresh and the look-ups find nothing to do.
    panel->setStockCode(QStringLiteral("SO10000001"));
    EXPECT_EQ(panel->getTableSelectedContractCode(), QString());
    panel->updateContent();
}

TEST_F(TBoardPanel, TheParamTextRoundTripsAndAnEmptyTextIsOneEmptyPart)
{
    make(gqservice::KvTraderStockOption);
    EXPECT_EQ(panel->param(), QStringLiteral("SH510050|12|13"));

    // setParam reads the same form that param writes: here size 14 and mode 12. The buttons and
    // the grid each keep the mode for themselves, so both are checked, and reading the text back
    // closes the circle.
    panel->setParam(QStringLiteral("SH510050|14|12"));
    EXPECT_EQ(table()->fontSize(), 14);
    EXPECT_EQ(modesOf(panel.get())->checkedID(), 12);
    EXPECT_EQ(table()->displayMode(), 12);
    EXPECT_EQ(panel->param(), QStringLiteral("SH510050|14|12"));

    // The one empty part still reaches the picker (which keeps its product)
    // and the activation, which forgets the selection; size and mode stay.
    panel->setStockCode(QStringLiteral("SO10000001"));
    // There must be a selection at this point, or finding none after the empty text would prove
    // nothing.
    ASSERT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000001"));
    panel->setParam(QString());
    EXPECT_EQ(panel->getTableSelectedContractCode(), QString());
    EXPECT_EQ(panel->param(), QStringLiteral("SH510050|14|12"));
}

TEST_F(TBoardPanel, ZoomButtonsStepTheFontSizeWithinFiveToSeventeen)
{
    make(gqservice::KvTraderStockOption);
    QY::CPushButton* zoomIn = buttonOf(panel.get(), CTBoardManagerWidget::ZoomInButtonId);
    QY::CPushButton* zoomOut = buttonOf(panel.get(), CTBoardManagerWidget::ZoomOutButtonId);
    ASSERT_TRUE(zoomIn && zoomOut);
    click(zoomIn);
    EXPECT_EQ(table()->fontSize(), 13);
    // From 13 ten more steps would lead to 23, but the size stops at 17. The twenty steps down
    // would end at -3 and stop at 5.
    for (int i = 0; i < 10; ++i)
        click(zoomIn);
    EXPECT_EQ(table()->fontSize(), CTBoardManagerTable::kMaxFontSize);
    for (int i = 0; i < 20; ++i)
        click(zoomOut);
    EXPECT_EQ(table()->fontSize(), CTBoardManagerTable::kMinFontSize);
    // The clicks stay in the panel.
    EXPECT_EQ(host.count(EventButtonClicked), 0);
}

TEST_F(TBoardPanel, CombinationModesShowTheirControlsWithSingleAccountsOnly)
{
    make(gqservice::KvTraderStockOption);
    // The first three entries are the one for all accounts and two groups, and the single accounts
    // follow. mid(3) below is therefore the list a combination mode offers.
    const QStringList allAndGroups = {kAll, QStringLiteral("期权组合"), QStringLiteral("期权待加载组"),
                                      QStringLiteral("稳健增长1号-期权"), QStringLiteral("价值精选2号-期权"),
                                      QStringLiteral("自有资金-期权")};
    EXPECT_EQ(comboTexts(combo()), allAndGroups);
    combo()->setCurrentIndex(4);

    // The steps build on each other and must stay in this order. The order button keeps its last
    // text when a combination mode is left, so the two later steps still expect the unbind text
    // although the button is hidden.
    struct Step {
        const char* what;
        int mode;
        bool bShown;
        QString orderText;
        QStringList accounts;
        QString current;
    } steps[] = {
        {"build", 15, true, QStringLiteral("构建组合"), allAndGroups.mid(3), QStringLiteral("价值精选2号-期权")},
        {"unbind", 16, true, QStringLiteral("解除组合"), allAndGroups.mid(3), QStringLiteral("价值精选2号-期权")},
        {"two-sided deals", 14, false, QStringLiteral("解除组合"), allAndGroups, QStringLiteral("价值精选2号-期权")},
        {"net positions", 13, false, QStringLiteral("解除组合"), allAndGroups, QStringLiteral("价值精选2号-期权")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        clickMode(s.mode);
        EXPECT_EQ(table()->displayMode(), s.mode);
        EXPECT_EQ(modesOf(panel.get())->checkedID(), s.mode);
        EXPECT_EQ(volumeCell()->isVisible(), s.bShown);
        EXPECT_EQ(orderButton()->isVisible(), s.bShown);
        EXPECT_EQ(static_cast<QY::CSmallNormalButton*>(orderButton())->text(), s.orderText);
        EXPECT_EQ(comboTexts(combo()), s.accounts);
        // The chosen account survives the change of lists by what it is, not by its index: it is
        // entry 4 in the full list and entry 1 in the shortened one.
        EXPECT_EQ(combo()->currentText(), s.current);
    }

    // A group chosen before a combination mode falls back to the first account.
    combo()->setCurrentIndex(1);
    // The group is not in the shortened list, so the first single account takes its place. Leaving
    // the mode brings the groups back, but not the earlier choice.
    clickMode(15);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("稳健增长1号-期权"));
    clickMode(13);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("稳健增长1号-期权"));
}

TEST_F(TBoardPanel, APickModeClickLeavesTheAccountComboAlone)
{
    make(gqservice::KvTraderStockOption, true);
    combo()->setCurrentIndex(2);
    // Taking an entry out makes a rebuild visible: if the mode click filled the combo again, the
    // count would be back at 6.
    combo()->removeItem(5);
    clickMode(13);
    EXPECT_EQ(table()->displayMode(), 13);
    EXPECT_EQ(combo()->count(), 5);
    EXPECT_EQ(combo()->currentIndex(), 2);
}

TEST_F(TBoardPanel, FuturesAccountsForFuturesOptions)
{
    make(gqservice::KvTraderFutureOption);
    EXPECT_EQ(comboTexts(combo()),
              (QStringList{kAll, QStringLiteral("量化对冲3号-期货期权"), QStringLiteral("稳健增长1号-期货")}));
}

TEST_F(TBoardPanel, SetStockCodeSelectsTheOptionWithItsUnderlyingAndPrice)
{
    make(gqservice::KvTraderQuickTrade);
    // Both prices are published before either contract is selected, so the price line has to show
    // the last known price and not wait for the next one.
    CTBoardPanelData::publish("DCm2409-C-3500", 123.5);
    CTBoardPanelData::publish("SO10000003", 0.0523);

    struct Case {
        const char* what;
        QString code;
        QString underlying;
        QString selected;
        QString price;
        bool bCombination;
    } cases[] = {
        {"a futures option: one decimal", QStringLiteral("DCm2409-C-3500"), QStringLiteral("DCm2409"),
         QStringLiteral("当前已选择 豆粕2409购3500[DCm2409-C-3500]"), QStringLiteral("最新价：123.5"), false},
        {"a stock option: four decimals", QStringLiteral("SO10000003"), QStringLiteral("SH510050"),
         QStringLiteral("当前已选择 50ETF购6月2950[SO10000003]"), QStringLiteral("最新价：0.0523"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case brings a new underlying, and clearing first makes sure that the event counted
        // below belongs to this change and not to the one before.
        host.clear();
        panel->setStockCode(c.code);
        EXPECT_EQ(pickerUnderlying(), c.underlying);
        EXPECT_EQ(panel->getTableSelectedContractCode(), c.code);
        EXPECT_EQ(selectedLine(), c.selected);
        EXPECT_EQ(priceLine(), c.price);
        // The panel's own 1418 carries no text; the picker's stay inside.
        ASSERT_GE(host.count(EventUnderlyingChanged), 1);
        for (const STRecordedEvent& e : host.eventsWithId(EventUnderlyingChanged))
            EXPECT_EQ(e.text, QString());
        // Quick trading follows the product: combination modes for stock options.
        EXPECT_EQ(table()->traderType(), c.bCombination ? gqservice::KvTraderStockOption : gqservice::KvTraderFutureOption);
        // The grid takes the trader type of the product, and the two combination buttons follow
        // it. In quick trading they can therefore appear and disappear while the panel is open.
        EXPECT_EQ(modesOf(panel.get())->isVisibleByID(15), c.bCombination);
        EXPECT_EQ(modesOf(panel.get())->isVisibleByID(16), c.bCombination);
    }
    // The same underlying again: no activation, only the selection.
    host.clear();
    // SO10000001 has the same underlying as the contract before it, so only the selection moves.
    // Without an event the host has no reason to load anything again.
    panel->setStockCode(QStringLiteral("SO10000001"));
    EXPECT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000001"));
    EXPECT_EQ(host.count(EventUnderlyingChanged), 0);
}

TEST_F(TBoardPanel, QuickTradingShowsTheCombinationControlsForStockOptionsOnly)
{
    make(gqservice::KvTraderQuickTrade);
    WN::COptionUnCodeSelectWidget* picker = pickerOf(panel.get());
    for (const QString& underlying : {QStringLiteral("SH510050"), QStringLiteral("DCm2409")}) {
        SCOPED_TRACE(underlying.toStdString());
        // The underlying is changed at the picker itself and not through setStockCode, so the
        // panel has to learn of it from the picker.
        picker->setCurrUnCode(underlying);
        const bool bStock = underlying == QStringLiteral("SH510050");
        EXPECT_EQ(picker->getCurrUnCode(), underlying);
        EXPECT_EQ(modesOf(panel.get())->isVisibleByID(15), bStock);
        // The controls themselves wait for a combination mode.
        clickMode(bStock ? 15 : 13);
        EXPECT_EQ(volumeCell()->isVisible(), bStock);
        EXPECT_EQ(orderButton()->isVisible(), bStock);
        // Back to net positions, so that the change to the futures product does not start from a
        // combination mode.
        clickMode(13);
    }
}

// The codes tried are a futures option, a stock option that is not in the data, and an empty text.
// A valid contract is selected first, because without one it would not show whether a failed
// look-up clears the selection.
TEST_F(TBoardPanel, UnknownCodesAndUnderlyingsChangeNothing)
{
    make(gqservice::KvTraderStockOption);
    panel->setStockCode(QStringLiteral("SO10000001"));
    const QString selected = selectedLine();
    host.clear();
    for (const QString& code : {QStringLiteral("DCy2409-C-8000"), QStringLiteral("SO19999999"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        panel->setStockCode(code);
        EXPECT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000001"));
        EXPECT_EQ(selectedLine(), selected);
        EXPECT_EQ(pickerUnderlying(), QStringLiteral("SH510050"));
    }
    EXPECT_EQ(host.count(EventUnderlyingChanged), 0);
}

TEST_F(TBoardPanel, OnlySnapshotsOfTheSelectedContractReachThePriceLine)
{
    make(gqservice::KvTraderStockOption);
    CTBoardPanelData::publish("SO10000001", 0.0815);
    panel->setStockCode(QStringLiteral("SO10000001"));
    EXPECT_EQ(priceLine(), QStringLiteral("最新价：0.0815"));

    CTBoardPanelData::publish("SO10000002", 0.0333);
    CTBoardPanelData::publish("SO10000001", DBL_MAX);
    // Neither the price of the other contract nor DBL_MAX, which marks a missing price, replaces
    // the last valid one.
    EXPECT_EQ(priceLine(), QStringLiteral("最新价：0.0815"));
    CTBoardPanelData::publish("SO10000001", 0.0901);
    EXPECT_EQ(priceLine(), QStringLiteral("最新价：0.0901"));

    // Another contract ends the request of the first.
    panel->setStockCode(QStringLiteral("SO10000002"));
    CTBoardPanelData::publish("SO10000001", 0.0777);
    EXPECT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000002"));
    // 0.0333 was published while the first contract was still selected. It shows up now because
    // the last price is read again on selection, while the later 0.0777 of the first contract no
    // longer reaches the line.
    EXPECT_EQ(priceLine(), QStringLiteral("最新价：0.0333"));
}

TEST_F(TBoardPanel, HoveringACellSelectsItsContractAndTheGridsRowHoverDoesNot)
{
    make(gqservice::KvTraderStockOption, true);
    const auto rows = table()->strikeRows();
    int row = -1;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        if (it->strikeText == QStringLiteral("2.9000"))
            row = it.key();
    // The row stays -1 if the strike text is not found, and the look-up of the cell would then go
    // nowhere.
    ASSERT_GE(row, 0);
    WN::CTBoardQuickCellWidget* cell = table()->cellAt({row, 1});
    ASSERT_TRUE(cell);
    enter(cell, QPoint(5, 5));
    EXPECT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000001"));
    EXPECT_EQ(selectedLine(), QStringLiteral("当前已选择 50ETF购6月2900[SO10000001]"));

    // The grid's own row hover names no column.
    CRaiser grid(table());
    // The event names the next row, so a panel that took it for a hover over a cell would move the
    // selection away from SO10000001. The raiser lives on the stack and is destroyed before the
    // grid, its parent, which then no longer tries to delete it.
    grid.raise(EventRowHovered, 0, row + 1, QString());
    EXPECT_EQ(panel->getTableSelectedContractCode(), QStringLiteral("SO10000001"));
    EXPECT_EQ(host.count(EventRowHovered), 0);
}

TEST_F(TBoardPanel, TheAccountChosenByTheUserGoesToTheGrid)
{
    // The positions are stored before the panel is built, so they are part of its first load.
    // Accounts with 2 and 5 contracts make each possible sum different: 2, 5 or 7.
    ASSERT_TRUE(CTBoardAccounts::centre()->putRecord(
        "6_9000010001", CTBoardAccounts::position("6_9000010001", "SO10000001", '0', 2, 0, 0)));
    ASSERT_TRUE(CTBoardAccounts::centre()->putRecord(
        "6_9000020002", CTBoardAccounts::position("6_9000020002", "SO10000001", '0', 5, 0, 0)));
    make(gqservice::KvTraderStockOption);
    settle();
    int row = -1;
    const auto rows = table()->strikeRows();
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        if (it->strikeText == QStringLiteral("2.9000"))
            row = it.key();
    // The cell is looked up again on each call, so the check still holds if the grid replaces its
    // cells in between.
    const auto netOfJuneCall = [&] { return table()->cellAt({row, 1})->statisticValue(); };
    // "全部账号" at first.
    EXPECT_EQ(netOfJuneCall(), 7);

    // A user's choice of the second account (the combo's 73); a change by
    // code alone hands nothing over.
    QY::CComboBox* box = combo();
    box->setCurrentIndex(3);
    settle();
    // Entry 3 is the account with 2 contracts. The sum stays at 7 because the combo changed
    // without the user, and only the key press below hands an account to the grid.
    EXPECT_EQ(netOfJuneCall(), 7);
    key(box, Qt::Key_Down);
    settle();
    ASSERT_EQ(box->currentIndex(), 4);
    EXPECT_EQ(netOfJuneCall(), 5);
    EXPECT_EQ(host.count(EventComboEvent73), 0);
}

TEST_F(TBoardPanel, CtrlClickedLegsInBuildModeGoToTheHostAsABuildOrder)
{
    // Long 2900 and short 2950 June calls the first account can build with.
    const std::string account = "6_9000010001";
    // Both contracts get a position in both directions, so either side of either cell can be
    // picked and the test alone decides which legs come about.
    for (const char* code : {"SO10000001", "SO10000003"})
        for (const char direction : {'0', '1'})
            ASSERT_TRUE(CTBoardAccounts::centre()->putRecord(
                account, CTBoardAccounts::position(account, code, direction, 6, 6, 0)));
    make(gqservice::KvTraderStockOption);
    clickMode(CTBoardManagerTable::ModeBuildCombination);
    settle();
    // The combo stood on all accounts, which a combination mode does not offer, so it has moved to
    // the first single account. The order must later carry this one.
    ASSERT_EQ(combo()->currentData().toString().toStdString(), account);
    // Four is below the six contracts held in each position, so the volume does not stand in the
    // way of the order.
    static_cast<QY::CParameterCell*>(volumeCell())->setInt(4);

    click(orderButton());
    EXPECT_EQ(host.count(EventOptionCombOrder), 0) << "no legs, no order";

    // The short leg first: the definition's long lower strike comes first
    // all the same.
    const auto ctrlClick = [&](const char* code, bool longSide) {
        WN::CTBoardQuickCellWidget* cell = table()->cellAt(table()->rowOfCode(QString::fromLatin1(code)));
        // ASSERT leaves only the lambda, not the test, and it compiles here because the lambda
        // returns nothing. The left edge of a cell picks the long side, the right edge the short
        // one.
        ASSERT_TRUE(cell) << code;
        click(cell, QPoint(longSide ? 2 : cell->width() - 3, cell->height() / 2), Qt::LeftButton,
              Qt::ControlModifier);
    };
    ctrlClick("SO10000003", false);
    ctrlClick("SO10000001", true);
    const QString first = statusLine(panel.get(), QStringLiteral("SO10000003"));
    const QString second = statusLine(panel.get(), QStringLiteral("SO10000001"));
    const QString strategy = statusLine(panel.get(), QStringLiteral("认购牛市价差策略"));
    // The status row shows the legs in the order they were clicked, short leg first. The order
    // built from them further down is sorted by the strategy's definition, so the two sequences
    // differ on purpose.
    EXPECT_EQ(first, QStringLiteral("SO10000003-义务仓"));
    EXPECT_EQ(second, QStringLiteral("SO10000001-权利仓"));
    EXPECT_EQ(strategy, QStringLiteral("认购牛市价差策略"));
    // The leg row reads first leg, strategy, second leg from the left.
    const auto xOf = [&](const QString& text) {
        // The texts may sit in different parent widgets, so their positions are converted to the
        // panel's coordinates before they are compared. -1 means that no visible widget shows the
        // text.
        for (const QY::CSimpleTextWidget* w : panel->findChildren<QY::CSimpleTextWidget*>())
            if (w->text() == text && w->isVisible())
                return w->mapTo(panel.get(), QPoint()).x();
        return -1;
    };
    EXPECT_LT(xOf(first), xOf(strategy));
    EXPECT_LT(xOf(strategy), xOf(second));
    EXPECT_EQ(host.count(EventCellPressed), 0) << "the panel consumes the cells' presses";

    host.clear();
    click(orderButton());
    ASSERT_EQ(host.count(EventOptionCombOrder), 1) << host.dump();
    const STRecordedEvent order = host.eventsWithId(EventOptionCombOrder).front();
    EXPECT_EQ(order.a, 0);
    // The event carries only the kind of operation. The host hands it back to fillStockParams to
    // get the details, which is what the test does next.
    EXPECT_EQ(order.b, gqservice::KvOpBuildCombination);

    // What the host then reads: one order of the pair in the definition's
    // order, for the chosen account and volume.
    std::vector<gqservice::CCodeOrderParam> legs;
    QString error;
    // This text and the flag start with values the panel would hardly write itself, so any write
    // to these two outputs would be noticed.
    QString untouched = QStringLiteral("留");
    bool untouchedFlag = true;
    ASSERT_TRUE(panel->fillStockParams(legs, gqservice::EOperationType(order.b), error, untouched, untouchedFlag))
        << error.toStdString();
    EXPECT_EQ(untouched, QStringLiteral("留"));
    EXPECT_TRUE(untouchedFlag);
    // The pair is one entry with one volume, not an entry for each leg. Its code joins both
    // contracts with a slash, the long leg first although it was clicked second.
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].operationType, gqservice::KvOpBuildCombination);
    EXPECT_EQ(legs[0].stockInfo.stockCode, "SO10000001/SO10000003");
    EXPECT_EQ(legs[0].account, CTBoardAccounts::account(account));
    EXPECT_EQ(legs[0].volume, 4);
    // A reference into legs[0], valid only until the list is cleared below.
    const bson::BSONObj& extra = legs[0].extraParams;
    EXPECT_EQ(extra.getStringField("str_firstLegCode"), std::string("SO10000001"));
    EXPECT_EQ(extra.getIntField("int_firstLegSide"), gqservice::KvPositionSideRight);
    EXPECT_EQ(extra.getStringField("str_secondLegCode"), std::string("SO10000003"));
    EXPECT_EQ(extra.getIntField("int_secondLegSide"), gqservice::KvPositionSideObligation);

    // Leaving the mode forgets the legs: the host gets an honest error.
    clickMode(CTBoardManagerTable::ModeNetPositions);
    // The list is emptied first, so that finding it empty after the failed call shows that nothing
    // was added. The caller learns of the failure from the return value and the error text.
    legs.clear();
    EXPECT_FALSE(panel->fillStockParams(legs, gqservice::KvOpBuildCombination, error, untouched, untouchedFlag));
    EXPECT_EQ(error, QStringLiteral("当前策略有误"));
    EXPECT_TRUE(legs.empty());
}
