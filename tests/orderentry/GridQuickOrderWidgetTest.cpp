/*
 * Drives the whole quick-order panel, with its ladder, boxes, combos and settings text, under a
 * recording parent. Snapshots wait in the panel after updatePriceData until slotUpdatePriceTimeout
 * applies the newest one to the ladder; the tests call that slot themselves. Clicks climb from a
 * cell through the table to the panel, which turns them into order or cancel events for the
 * parent. The exchange and quote clients are process-wide singletons that must be installed before
 * a panel is built and outlive it, since its destructor ends a subscription. The last tests feed
 * panels from other threads or at full rate.
 */
#include "orderentry/GridQuickOrderWidget.h"

#include "orderentry/GridQuickOrderTable.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/ExpandButton.h"
#include "foundation/UiEventId.h"
#include "marketviews/OpSelectCodeWidget.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ComboBox.h"
#include "basewidget/MediumNormalButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "compositewidget/ParameterCell.h"
#include "dialog/DialogTestHook.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/SoftCalendarLineEdit.h"
#include "quoteclient/PriceData.h"
#include "quoteclient/QuoteClient.h"
#include "traderstruct/PlaceCommandParameter.h"
#include "uiresource/UiResource.h"
#include "user/UserConfig.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

using namespace wntest;
using WN::CGridQuickCellWidget;
using WN::CGridQuickOrderTable;
using WN::CGridQuickOrderWidget;

namespace {

constexpr int kBuy = CGridQuickCellWidget::ColumnBuy;
constexpr int kPrice = CGridQuickCellWidget::ColumnPrice;
constexpr int kSell = CGridQuickCellWidget::ColumnSell;

// The instruments, with the last trading day given.
QByteArray instruments(const QString& maxDay)
{
    // An empty maxDay makes the last trading day unknown. SR409 and au2408 have no limits, so
    // their ladders are short and lie around the last price, while the rows of the others are tied
    // to their limits.
    return QStringLiteral(R"({
    "maxTradingDay": "%1",
    "instruments": [
        {"kind": "future", "market": "SF", "stockCode": "rb2410", "priceTick": 1, "basePrice": 3680,
         "upLimitPrice": 3938, "downLimitPrice": 3422},
        {"kind": "future", "market": "CF", "stockCode": "IF2409", "priceTick": 0.2, "basePrice": 3530.4,
         "upLimitPrice": 3883.4, "downLimitPrice": 3177.4},
        {"kind": "future", "market": "DC", "stockCode": "m2409", "priceTick": 1, "basePrice": 2000,
         "upLimitPrice": 3000, "downLimitPrice": 1000},
        {"kind": "future", "market": "ZC", "stockCode": "SR409", "priceTick": 1, "basePrice": 6000},
        {"kind": "future", "market": "SF", "stockCode": "au2408", "priceTick": 0.02, "basePrice": 560}
    ]})")
        .arg(maxDay)
        .toUtf8();
}

boost::shared_ptr<WN::CPriceData> rebarBook(double last = 3680)
{
    auto book = boost::make_shared<WN::CPriceData>();
    book->market = "SF";
    book->stockCode = "rb2410";
    book->lastPrice = last;
    book->referencePrice = 3650;
    // The levels move with the last price: 6010 gives a bid 1 of 6009 and an ask 1 of 6011, with
    // volumes of 10 and 5.
    for (int level = 0; level < 5; ++level) {
        book->bidPrices.push_back(last - 1 - level);
        book->bidVolumes.push_back(10 * (level + 1));
        book->askPrices.push_back(last + 1 + level);
        book->askVolumes.push_back(5 * (level + 1));
    }
    return book;
}

// The exchange client with these instruments and a quote client on it.
WN::CQuoteClient* installClients(const QString& maxDay)
{
    auto* exchange = new WN::CExchangeClient;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. The exchange client comes first, since the quote client is built on it.
    EXPECT_TRUE(exchange->loadData(instruments(maxDay)));
    utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
    auto* quotes = new WN::CQuoteClient(exchange);
    utils::CManualSingletonT<WN::CQuoteClient>::setInstance(quotes);
    return quotes;
}

void resetClients()
{
    // The reverse of the order of installation, so the quote client does not outlast the exchange
    // client it was built on.
    utils::CManualSingletonT<WN::CQuoteClient>::reset();
    utils::CManualSingletonT<WN::CExchangeClient>::reset();
}

// The first child of a class without a meta-object of its own.
template <class T>
T* findWidget(QWidget* root)
{
    // findChildren<T> matches by meta-object, and a class without its own would be matched as its
    // base, so the real type is tested with dynamic_cast. The result is null when no widget fits.
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(w))
            return found;
    return nullptr;
}

quoter::TSMetaInfo dailyBars(const char* market, const char* code)
{
    // These fields have to equal those the panel subscribes with, since publishing and
    // unsubscribing both find the subscription by them.
    quoter::TSMetaInfo meta;
    meta.market = market;
    meta.stockCode = code;
    meta.dataType = quoter::QuoterDataKLine;
    meta.period = quoter::kDailyPeriodMs;
    return meta;
}

WN::CQuoteClient::QuoterRecords barRecords(double open, double high, double low, double close)
{
    auto bar = boost::make_shared<quoter::KLineData>();
    bar->open = open;
    bar->high = high;
    bar->low = low;
    bar->close = close;
    return {bar};
}

class GridQuickOrderPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUpClients(QDate::currentDate().addDays(3).toString(QStringLiteral("yyyyMMdd")));
        QCursor::setPos(QPoint(-500, -500));
        host.resize(400, 900);
    }

    static void setUpClients(const QString& maxDay) { installClients(maxDay); }

    void TearDown() override
    {
        // The panel goes before the clients because its destructor unsubscribes at the quote
        // client. The two settings live in the shared user configuration and would otherwise carry
        // over into the next test.
        delete panel;
        resetClients();
        WN::getUserConfig()->setShowValidity(false);
        WN::getUserConfig()->setRoundTrading(false);
    }

    WN::CQuoteClient* quotes() const { return utils::CManualSingletonT<WN::CQuoteClient>::instance(); }

    void makePanel(gqservice::EKvTraderType traderType = gqservice::KvTraderFuture, bool bShow = true)
    {
        // May be called several times in a test; the old panel goes first, and its ladder with it,
        // so pointers to old cells or boxes must not be kept. Clearing the host at the end drops
        // the strategy event that construction delivers. The ASSERT leaves this helper alone and
        // does not stop the calling test.
        delete panel;
        panel = new CGridQuickOrderWidget(traderType, &host);
        panel->setGeometry(0, 0, 400, 900);
        table = panel->findChild<CGridQuickOrderTable*>();
        ASSERT_NE(table, nullptr);
        if (bShow) {
            panel->show();
            showAndWait(&host);
        }
        host.clear();
    }

    // The panel on rebar with its first snapshot applied.
    void showRebar()
    {
        makePanel();
        // The code comes before the snapshot, since one for another instrument is not applied. The
        // snapshot then just waits; tick() calls the timer's slot directly, so no test depends on
        // real time. The slot is named in a string, so renaming it still compiles but makes tick()
        // do nothing.
        panel->setStockCode(QStringLiteral("SFrb2410"));
        panel->updatePriceData(rebarBook());
        tick();
        settle();
    }

    // One tick of the snapshot timer.
    void tick() { QMetaObject::invokeMethod(panel, "slotUpdatePriceTimeout", Qt::DirectConnection); }

    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The id is compared within one widget class, so a box and a button may share a number. Null
    // means the panel has no such control, which is how the futures panel shows that it lacks
    // combo 16.
    template <class T>
    T* child(int id) const
    {
        for (T* w : panel->findChildren<T*>())
            if (w->id() == id)
                return w;
        return nullptr;
    }
    QY::CCheckBox* box(int id) const { return child<QY::CCheckBox>(id); }
    QY::CComboBox* combo(int id) const { return child<QY::CComboBox>(id); }
    QY::CPushButton* button(int id) const { return child<QY::CPushButton>(id); }

    int rowOf(const char* price) const { return table->rowOfPrice(QString::fromLatin1(price)); }
    CGridQuickCellWidget* cellAt(const char* price, int column) const { return table->cell(rowOf(price), column); }
    static QPoint centreOf(QWidget* w) { return QRect(QPoint(), w->size()).center(); }

    CRecordingHost host;
    CGridQuickOrderWidget* panel = nullptr;
    CGridQuickOrderTable* table = nullptr;
};

} // namespace

TEST_F(GridQuickOrderPanel, ConstructionDeliversTheStrategyEventOnceAndStartsBlank)
{
    CRecordingHost fresh;
    auto* p = new CGridQuickOrderWidget(gqservice::KvTraderFuture, &fresh);
    EXPECT_TRUE(fresh.matches({{EventGridStrategyToggled, 0, 0, QString()}})) << fresh.dump();
    EXPECT_TRUE(p->getStockCode().isEmpty());
    EXPECT_FALSE(p->isUseStrategy());
    EXPECT_FALSE(p->isUseAllAccount());
    delete p;
}

TEST_F(GridQuickOrderPanel, ButtonsDeliverOrdersAndCancels)
{
    // The expected b is the operation, and -1 there cancels both sides. The options numbers follow
    // no simple step from buy to sell: 开仓 gives 32 and 34, 平仓 35 and 33. A change has to keep them
    // pair by pair. The text is empty because the buttons, unlike the ladder, name no price.
    struct {
        const char* what;
        gqservice::EKvTraderType traderType;
        int openCloseIndex; // -1: no open/close combo
        int buttonId;
        STEv expected;
    } cases[] = {
        {"futures market buy", gqservice::KvTraderFuture, -1, 0, {EventPlaceOrderAtPrice, -1, 18, QString()}},
        {"futures market sell", gqservice::KvTraderFuture, -1, 2, {EventPlaceOrderAtPrice, -1, 19, QString()}},
        {"cancel buys", gqservice::KvTraderFuture, -1, 3, {EventCancelOrders, -1, 18, QString()}},
        {"cancel all", gqservice::KvTraderFuture, -1, 4, {EventCancelOrders, -1, -1, QString()}},
        {"cancel sells", gqservice::KvTraderFuture, -1, 5, {EventCancelOrders, -1, 19, QString()}},
        {"options 开仓 buy", gqservice::KvTraderStockOption, 0, 0, {EventPlaceOrderAtPrice, -1, 32, QString()}},
        {"options 开仓 sell", gqservice::KvTraderStockOption, 0, 2, {EventPlaceOrderAtPrice, -1, 34, QString()}},
        {"options 平仓 buy", gqservice::KvTraderStockOption, 1, 0, {EventPlaceOrderAtPrice, -1, 35, QString()}},
        {"options 平仓 sell", gqservice::KvTraderStockOption, 1, 2, {EventPlaceOrderAtPrice, -1, 33, QString()}},
        {"options 净仓 buy", gqservice::KvTraderStockOption, 2, 0, {EventPlaceOrderAtPrice, -1, 1154, QString()}},
        {"options 净仓 sell", gqservice::KvTraderStockOption, 2, 2, {EventPlaceOrderAtPrice, -1, 1155, QString()}},
        {"options 备兑 buy", gqservice::KvTraderStockOption, 3, 0, {EventPlaceOrderAtPrice, -1, 36, QString()}},
        {"options 备兑 sell", gqservice::KvTraderStockOption, 3, 2, {EventPlaceOrderAtPrice, -1, 37, QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePanel(c.traderType);
        if (c.openCloseIndex >= 0) {
            ASSERT_NE(combo(16), nullptr);
            EXPECT_EQ(combo(16)->currentText(), QStringLiteral("净仓")) << "the default";
            combo(16)->setCurrentIndex(c.openCloseIndex);
            host.clear();
        } else {
            EXPECT_EQ(combo(16), nullptr);
        }
        click(button(c.buttonId));
        EXPECT_TRUE(host.matches({c.expected})) << host.dump();
    }
}

TEST_F(GridQuickOrderPanel, ReleasesOnLadderCellsDeliverByColumnButtonAndBox)
{
    struct {
        const char* what;
        gqservice::EKvTraderType traderType;
        int column;
        Qt::MouseButton button;
        bool bRightCancel;
        QVector<STEv> expected;
    } cases[] = {
        {"left on buy", gqservice::KvTraderFuture, kBuy, Qt::LeftButton, false,
         {{EventPlaceOrderAtPrice, -1, 18, QStringLiteral("3680.0000")}}},
        {"left on sell", gqservice::KvTraderFuture, kSell, Qt::LeftButton, false,
         {{EventPlaceOrderAtPrice, -1, 19, QStringLiteral("3680.0000")}}},
        {"left on the price", gqservice::KvTraderFuture, kPrice, Qt::LeftButton, true, {}},
        {"right on buy without the box", gqservice::KvTraderFuture, kBuy, Qt::RightButton, false, {}},
        {"right on buy with the box", gqservice::KvTraderFuture, kBuy, Qt::RightButton, true,
         {{EventCancelOrders, -1, 18, QStringLiteral("3680.0000")}}},
        {"right on sell with the box", gqservice::KvTraderFuture, kSell, Qt::RightButton, true,
         {{EventCancelOrders, -1, 19, QStringLiteral("3680.0000")}}},
        {"middle on sell with the box", gqservice::KvTraderFuture, kSell, Qt::MiddleButton, true,
         {{EventCancelOrders, -1, 19, QStringLiteral("3680.0000")}}},
        {"options: left on buy is a net buy", gqservice::KvTraderStockOption, kBuy, Qt::LeftButton, false,
         {{EventPlaceOrderAtPrice, -1, 1154, QStringLiteral("3680.0000")}}},
        {"options: cancels stay 18 / 19", gqservice::KvTraderStockOption, kSell, Qt::RightButton, true,
         {{EventCancelOrders, -1, 19, QStringLiteral("3680.0000")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePanel(c.traderType);
        panel->setStockCode(QStringLiteral("SFrb2410"));
        panel->updatePriceData(rebarBook());
        tick();
        settle();
        // Each case has a new panel, so the box starts unchecked and one click turns it on. It
        // matters for right and middle clicks; the left click on a price cell orders nothing even
        // with it checked.
        if (c.bRightCancel)
            click(box(12));
        CGridQuickCellWidget* cell = cellAt("3680", c.column);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->isVisible());
        host.clear();
        click(cell, centreOf(cell), c.button);
        QVector<STEv> got;
        // One click also raises cell events that climb to the host, so the orders and cancels are
        // picked out before comparing.
        for (const auto& e : host.events())
            if (e.id == EventPlaceOrderAtPrice || e.id == EventCancelOrders)
                got.push_back({e.id, e.a, e.b, e.text});
        ASSERT_EQ(got.size(), c.expected.size()) << host.dump();
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.expected[i].id);
            EXPECT_EQ(got[i].b, c.expected[i].b);
            EXPECT_EQ(got[i].text, c.expected[i].text);
        }
    }
}

TEST_F(GridQuickOrderPanel, LadderEventsClimbOnOrStopAsTheHostExpects)
{
    showRebar();
    CGridQuickCellWidget* buy = cellAt("3680", kBuy);
    ASSERT_NE(buy, nullptr);
    enter(table, QPoint(5, 5));
    enter(buy, centreOf(buy));
    settle();
    // The panel uses the cell events to set the frame mark of the price cell in the same row, 0 on
    // entering the buy cell and 2 after leaving it. It passes the entered event on but keeps the
    // left event to itself.
    EXPECT_EQ(host.count(EventMouseEntered), 1) << "the ladder's enter climbs on: " << host.dump();
    EXPECT_EQ(host.count(EventLadderCellEntered), 1) << "1388 climbs on";
    EXPECT_EQ(table->cell(rowOf("3680"), kPrice)->frameMark(), 0) << "the buy frame on the price cell";
    leave(buy);
    EXPECT_EQ(host.count(EventLadderCellLeft), 0) << "1389 stops at the panel";
    EXPECT_EQ(table->cell(rowOf("3680"), kPrice)->frameMark(), 2);
    leave(table);
    EXPECT_EQ(host.count(EventMouseLeft), 1);
}

TEST_F(GridQuickOrderPanel, SnapshotsKeepTheRowsWhileThePointerIsInsideAndRecentreAfter)
{
    // Without limits the ladder's rows lie around the last price.
    const auto sugar = [](double last) {
        auto book = rebarBook(last);
        book->market = "ZC";
        book->stockCode = "SR409";
        return book;
    };
    // Sugar is used because its rows move with the last price; rebar's rows are tied to its
    // limits, so re-centring would not show. Inside the ladder 6010 leaves 6000 on the middle row
    // and the last mark lands 10 rows higher, one tick a row. After the leave, 6020 takes the
    // middle row.
    makePanel();
    panel->setStockCode(QStringLiteral("ZCSR409"));
    panel->updatePriceData(sugar(6000));
    tick();
    const int row = rowOf("6000");
    ASSERT_EQ(row, table->ladderRowCount() / 2);
    enter(table, QPoint(5, 5));
    panel->updatePriceData(sugar(6010));
    tick();
    EXPECT_EQ(table->rowPriceText(row), QStringLiteral("6000")) << "prices stay on their rows";
    EXPECT_TRUE(table->cell(row - 10, kPrice)->lastMark()) << "the book follows";
    leave(table);
    panel->updatePriceData(sugar(6020));
    tick();
    EXPECT_EQ(table->rowPriceText(row), QStringLiteral("6020")) << "re-centred on the new last price";
}

TEST_F(GridQuickOrderPanel, OnlyTheNewestSnapshotOfTheOwnCodeIsApplied)
{
    showRebar();
    for (double last : {3681.0, 3682.0, 3683.0})
        panel->updatePriceData(rebarBook(last));
    tick();
    EXPECT_TRUE(cellAt("3683", kPrice)->lastMark()) << "the newest";
    // Fills the ladder directly, past the panel, with a price the panel has not seen. If the tick
    // applied its last snapshot a second time, the mark would jump back to 3683.
    table->updateLadder(rebarBook(3600), 1, 0, true);
    tick();
    EXPECT_TRUE(cellAt("3600", kPrice)->lastMark()) << "no pending snapshot: the tick applies nothing";

    auto other = rebarBook(50);
    other->market = "DC";
    other->stockCode = "m2409";
    panel->updatePriceData(other);
    tick();
    EXPECT_TRUE(cellAt("3600", kPrice)->lastMark()) << "another instrument's snapshot is not applied";
}

TEST_F(GridQuickOrderPanel, ACodeChangeLeavesABlankLadderThatOrdersNothing)
{
    showRebar();
    panel->setStockCode(QStringLiteral("DCm2409"));
    settle();
    host.clear();
    // Rebuilds before the new code's first snapshot.
    click(box(11));
    // Box 6 is enabled once box 11 is checked, so the order of these clicks matters. Each of these
    // calls can rebuild the ladder, and none may bring back prices of the old code.
    click(box(6));
    panel->updateParsePrice();
    panel->setGridInteger(5);
    settle();
    EXPECT_EQ(rowOf("3680"), -1) << "no row of the old instrument";
    for (int row = 0; row < table->ladderRowCount(); ++row)
        ASSERT_TRUE(table->rowPriceText(row).isEmpty()) << "row " << row;
    const int middle = table->ladderRowCount() / 2;
    CGridQuickCellWidget* buy = table->cell(middle, kBuy);
    ASSERT_NE(buy, nullptr);
    // A cell of a blank row has no price, so its click must not become an order. Checking box 12
    // then arms the right button, which has to stay without effect for the same reason.
    click(buy, centreOf(buy));
    click(box(12));
    click(buy, centreOf(buy), Qt::RightButton);
    EXPECT_EQ(host.count(EventPlaceOrderAtPrice), 0) << host.dump();
    EXPECT_EQ(host.count(EventCancelOrders), 0);

    panel->updatePriceData(rebarBook());
    panel->clearData();
    tick();
    EXPECT_EQ(rowOf("3680"), -1) << "clearData drops the pending snapshot";
}

TEST_F(GridQuickOrderPanel, ChecksAndCombosDriveTheLadder)
{
    showRebar();
    QY::CCheckBox* diff = box(11);
    QY::CCheckBox* full = box(6);
    auto* cell = panel->findChild<QY::CParameterCell*>();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(full->isEnabled());
    EXPECT_FALSE(cell->isEnabled());
    // Set before the box is checked, so the first rebuild already uses it: from 3680 in steps of 5
    // there is a row for 3685 and none for 3681. Box 6 then asks for whole multiples of 5, and
    // 3680 is one.
    panel->setPriceDifference(5);
    click(diff);
    EXPECT_TRUE(full->isEnabled());
    EXPECT_TRUE(cell->isEnabled());
    EXPECT_NE(rowOf("3685"), -1) << "steps of the difference";
    EXPECT_EQ(rowOf("3681"), -1);
    click(full);
    EXPECT_NE(rowOf("3680"), -1) << "whole multiples";
    // Box 6 stays checked but disabled, so its check mark alone does not say that rounding
    // applies; box 11 decides first, and without it the ladder goes back to the tick of 1.
    click(diff);
    EXPECT_FALSE(full->isEnabled());
    EXPECT_TRUE(full->isChecked()) << "unchecking the difference leaves the rounding box checked";
    EXPECT_NE(rowOf("3681"), -1) << "back to tick steps";

    QY::CComboBox* centre = combo(1);
    centre->setCurrentIndex(2);
    EXPECT_EQ(table->centreMode(), CGridQuickOrderTable::CentreAsk);
    EXPECT_EQ(host.count(EventSelectionChanged), 0) << "the combo's events stop at the panel";

    host.clear();
    combo(10001)->setCurrentIndex(2);
    EXPECT_TRUE(host.matches({{EventGridHedgeFlagChanged, 51, 0, QString()}})) << host.dump();
    panel->setHedgeTypeComboType(50);
    EXPECT_EQ(combo(10001)->currentText(), QStringLiteral("套利"));
    panel->setHedgeTypeComboType(7);
    EXPECT_EQ(combo(10001)->currentText(), QStringLiteral("投机")) << "an unknown value: the first";

    host.clear();
    click(box(13));
    click(box(13));
    EXPECT_TRUE(host.matches({{EventGridAllAccountsToggled, 1, 0, QString()},
                              {EventGridAllAccountsToggled, 0, 0, QString()}}))
        << host.dump();
}

TEST_F(GridQuickOrderPanel, StrategyAndExpandFollowTheUserAndReportToTheHost)
{
    // The setting is made before construction, and the panel is built here because makePanel does
    // not pass the third argument. The member table stays null in this test, so rowOf and cellAt
    // cannot be used.
    WN::getUserConfig()->setRoundTrading(true);
    delete panel;
    panel = new CGridQuickOrderWidget(gqservice::KvTraderFuture, &host, true);
    panel->setGeometry(0, 0, 400, 900);
    panel->show();
    showAndWait(&host);
    host.clear();
    QY::CCheckBox* strategy = box(17);
    ASSERT_TRUE(strategy->isVisible());
    click(strategy);
    click(strategy);
    EXPECT_TRUE(host.matches({{EventGridStrategyToggled, 0, 0, QString()},
                              {EventGridStrategyToggled, 0, 1, QString()}}))
        << "b 1 when just unchecked: " << host.dump();
    host.clear();
    panel->setExpandBtnStatus(true);
    EXPECT_TRUE(host.events().isEmpty());
    auto* expand = findWidget<WN::CExpandButton>(panel);
    ASSERT_NE(expand, nullptr);
    click(expand, centreOf(expand));
    EXPECT_TRUE(host.matches({{EventGridPanelExpanded, 15, 0, QString()}})) << host.dump();

    // Changing the setting does not reach a panel already built; doUpdatePanelUi reads it again
    // and hides the box.
    WN::getUserConfig()->setRoundTrading(false);
    panel->doUpdatePanelUi();
    EXPECT_FALSE(strategy->isVisible());
    EXPECT_FALSE(panel->getCanShowRoundTrading());
}

TEST_F(GridQuickOrderPanel, CancelButtonsShowTheWorkingOrderTotals)
{
    makePanel();
    QMap<QString, QPair<int, int>> counts;
    // The pairs are buys and sells, summed over the prices: 2 + 0 = 2 buys, 1 + 3 = 4 sells, 6
    // together.
    counts.insert(QStringLiteral("3680.0000"), qMakePair(2, 1));
    counts.insert(QStringLiteral("3681.0000"), qMakePair(0, 3));
    panel->setPrice2OrderNum(counts);
    EXPECT_EQ(button(3)->text(), QStringLiteral("撤买  2"));
    EXPECT_EQ(button(5)->text(), QStringLiteral("撤卖  4"));
    EXPECT_EQ(button(4)->text(), QStringLiteral("全撤  6"));
}

TEST_F(GridQuickOrderPanel, ANewCodeTakesItsTickAndLowersALargerDifference)
{
    // A new code caps the difference at its tick and does not raise it: 1 is above 0.2 and is
    // lowered, 0.1 is below and stays. A difference smaller than the tick is therefore a state the
    // ladder has to cope with.
    struct {
        const char* what;
        double difference;
        double expected;
    } cases[] = {
        {"a difference of 1 falls to the tick 0.2", 1, 0.2},
        {"a difference of 0.1 stays", 0.1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePanel();
        panel->setPriceDifference(c.difference);
        panel->setStockCode(QStringLiteral("CFIF2409"));
        auto* cell = panel->findChild<QY::CParameterCell*>();
        EXPECT_DOUBLE_EQ(cell->toString().toDouble(), c.expected);
    }
    // The difference below the tick right after construction must not
    // break a price-difference ladder.
    makePanel();
    panel->setStockCode(QStringLiteral("SFrb2410"));
    panel->updatePriceData(rebarBook());
    tick();
    // No difference has been set on this panel, so the value from construction, 0.001, is still in
    // force. Used as it is it would not fit a tick of 1; the row for 3681 shows that the tick took
    // its place.
    click(box(11));
    EXPECT_NE(rowOf("3681"), -1) << "steps of the tick, not of 0.001";
}

TEST_F(GridQuickOrderPanel, SettingsRoundTripAndShortTexts)
{
    makePanel(gqservice::KvTraderFuture);
    // Fields are split at the apostrophe and known by their place alone. The open/close choice of
    // options follows the code as a twelfth field, so the first eleven mean the same for both
    // kinds.
    const QStringList fresh = panel->getParam().split(QLatin1Char('\''));
    ASSERT_EQ(fresh.size(), 11) << "eleven fields for futures: " << panel->getParam().toStdString();
    EXPECT_EQ(fresh.at(0), QStringLiteral("0"));
    EXPECT_EQ(fresh.at(3), QStringLiteral("0"));
    EXPECT_EQ(fresh.at(5), QStringLiteral("3"));
    EXPECT_EQ(fresh.at(6), QStringLiteral("88-108-88-0-1-2"));
    EXPECT_TRUE(fresh.at(10).isEmpty()) << "no code yet";

    // Nearly every field differs from its value in a new panel, so a field that is not restored
    // shows up when getParam is compared with this text. Here field 0 is the difference box, field
    // 3 the centring and field 10 the code.
    const QString saved = QStringLiteral("1'5'1'2'1'4'88-108-88-2-1-0'1'1'1'SFrb2410");
    host.clear();
    panel->setParam(saved);
    EXPECT_TRUE(host.matches({{EventGridStrategyToggled, 0, 0, QString()}}))
        << "restored boxes raise nothing beyond the final 17: " << host.dump();
    EXPECT_EQ(table->centreMode(), CGridQuickOrderTable::CentreAsk) << "the centring applies at once";
    EXPECT_EQ(panel->getStockCode(), QStringLiteral("SFrb2410"));
    EXPECT_TRUE(box(6)->isEnabled());
    EXPECT_TRUE(panel->isUseStrategy());
    EXPECT_TRUE(panel->isUseAllAccount());
    EXPECT_EQ(panel->getParam(), saved);

    // Two fields set the difference box and the difference and leave the rest. Field 2 keeps its 1
    // although its box is now disabled, since the box is disabled without being unchecked.
    panel->setParam(QStringLiteral("0'7"));
    const QStringList shortened = panel->getParam().split(QLatin1Char('\''));
    EXPECT_EQ(shortened.at(0), QStringLiteral("0"));
    EXPECT_EQ(shortened.at(1), QStringLiteral("7"));
    EXPECT_EQ(shortened.at(2), QStringLiteral("1")) << "a missing field leaves its control";
    EXPECT_EQ(shortened.at(10), QStringLiteral("SFrb2410"));
    EXPECT_FALSE(box(6)->isEnabled()) << "the rounding box follows the difference box";

    makePanel(gqservice::KvTraderStockOption);
    const QStringList options = panel->getParam().split(QLatin1Char('\''));
    ASSERT_EQ(options.size(), 12);
    EXPECT_EQ(options.at(11), QStringLiteral("2")) << "净仓";
    EXPECT_EQ(options.at(6), QStringLiteral("88-108-88-0-1-2"));
    // The two apostrophes before the last 1 enclose an empty code field; without them the 1 would
    // be read as the code and the open/close choice would stay at 2.
    panel->setParam(QStringLiteral("0'0'0'0'0'3'88-108-88-0-1-2'0'0'0''1"));
    click(button(0));
    EXPECT_EQ(host.last(EventPlaceOrderAtPrice)->b, 35) << "restored 平仓";
}

TEST_F(GridQuickOrderPanel, TheCodeAreaPressReportsTheEntryState)
{
    makePanel();
    panel->setSelectCodeEnable(false);
    auto* entry = findWidget<WN::COpSelectCodeWidget>(panel);
    ASSERT_NE(entry, nullptr);
    // The click goes to the panel and not to the entry, so the panel has to compare the position
    // with the entry's area. That is why the entry's centre is mapped into panel coordinates.
    const QPoint inside = entry->mapTo(panel, centreOf(entry));
    click(panel, inside);
    EXPECT_TRUE(host.matches({{EventGridCodeAreaPressed, 0, 0, QString()}})) << host.dump();
    host.clear();
    click(panel, QPoint(2, 890));
    EXPECT_TRUE(host.events().isEmpty()) << "outside the entry";
}

TEST_F(GridQuickOrderPanel, TheHelpButtonRunsTheHelpDialogModally)
{
    makePanel();
    // With WN_GRID_SHOTS=DIR the dialog is saved there in both themes.
    const QString shots = qEnvironmentVariable("WN_GRID_SHOTS");
    // The hook has to be in place before the click, because a modal dialog would otherwise wait
    // for a user. It captures shots by reference, which works as shots is declared earlier and
    // outlives the scope. The theme loop ends on light, the theme the other tests expect.
    QY::CDialogTestHook::CScope scope([&shots](QDialog* dialog, const QY::STModalRecord&) {
        if (!shots.isEmpty()) {
            for (const char* theme : {"dark", "light"}) {
                QY::CUiResource::instance()->setTheme(QString::fromLatin1(theme));
                dialog->grab().save(QStringLiteral("%1/grid-help-%2.png").arg(shots, QString::fromLatin1(theme)));
            }
        }
        return QY::CModalAnswer::button(102);
    });
    click(button(7));
    ASSERT_EQ(QY::CDialogTestHook::recordCount(), 1);
    const QY::STModalRecord shown = QY::CDialogTestHook::lastRecord();
    EXPECT_EQ(shown.strClass, QStringLiteral("WN::CGridIntegerHelpDialog"));
    EXPECT_EQ(shown.strTitle, QStringLiteral("帮助"));
    EXPECT_EQ(shown.iResult, 102) << "OK accepts";
    // A missing heading gives -1, which breaks the chain of comparisons below, so that one check
    // covers both presence and order.
    const int first = shown.strText.indexOf(QStringLiteral("1.不使用价差："));
    const int second = shown.strText.indexOf(QStringLiteral("2.使用价差但不完全取整："));
    const int third = shown.strText.indexOf(QStringLiteral("3.使用价差并完全取整："));
    EXPECT_TRUE(shown.strText.startsWith(QStringLiteral("表格中当前合约的价格显示规则："))) << shown.strText.toStdString();
    EXPECT_TRUE(first > 0 && first < second && second < third);
    EXPECT_TRUE(panel->findChildren<QDialog*>().isEmpty()) << "made on the stack, gone after the exec";
}

// The validity time, read in local time in Shanghai.
class GridQuickOrderValidity : public GridQuickOrderPanel
{
protected:
    void SetUp() override
    {
        // The old zone is saved first, and the new one is set before the base SetUp, which already
        // works out a date from today. tzset makes the C library take up the changed variable. No
        // panel exists yet, so the validity setting is seen at construction.
        m_strOldTz = qgetenv("TZ");
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        GridQuickOrderPanel::SetUp();
        WN::getUserConfig()->setShowValidity(true);
    }
    void TearDown() override
    {
        GridQuickOrderPanel::TearDown();
        // qgetenv gives an empty value for an unset variable too, so empty is put back as unset.
        // The zone changes after the panel is gone.
        if (m_strOldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_strOldTz);
        tzset();
    }
    QY::CSoftCalendarLineEdit* edit() const { return panel->findChild<QY::CSoftCalendarLineEdit*>(); }

    QByteArray m_strOldTz;
};

TEST_F(GridQuickOrderValidity, FillCommandParamWritesTheValidity)
{
    const QDate maxDay = QDate::currentDate().addDays(3);
    makePanel();
    EXPECT_EQ(edit()->dateTime(), QDateTime(maxDay, QTime(16, 30))) << "16:30 on the last trading day";
    // The last trading day splits the cases: 15:00 on that day is not overnight, 20:45 on it and
    // 9:00 on the day after are. A time in the past is refused but still written to the parameter,
    // so a caller has to go by the return value and not by whether validityTime is filled.
    struct {
        const char* what;
        QDateTime validity;
        bool bOk;
        int overnight;
        const char* error;
    } cases[] = {
        {"20:45 on the last day: overnight", QDateTime(maxDay, QTime(20, 45)), true, 1, ""},
        {"15:00 on the last day: untouched", QDateTime(maxDay, QTime(15, 0)), true, 0, ""},
        {"after the last day: overnight", QDateTime(maxDay.addDays(1), QTime(9, 0)), true, 1, ""},
        {"yesterday: refused", QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)), false, 0,
         "指令有效期小于当前时间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit()->setDateTime(c.validity);
        auto param = boost::make_shared<WN::CPlaceCommandParameter>();
        std::string error;
        EXPECT_EQ(panel->fillCommandParam(param, error), c.bOk);
        EXPECT_EQ(param->validityOvernight, c.overnight);
        EXPECT_EQ(param->validityTime, std::uint32_t(c.validity.toSecsSinceEpoch()));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(GridQuickOrderValidity, AnUnreadableTimeIsRefusedAndAHiddenRowWritesNothing)
{
    makePanel();
    // Month 13 and hour 99 give no time at all. Unlike a past time, which is refused but written,
    // this leaves the parameter at 0 and still returns an error text.
    edit()->setText(QStringLiteral("2024-13-45 99:99"));
    auto param = boost::make_shared<WN::CPlaceCommandParameter>();
    std::string error;
    EXPECT_FALSE(panel->fillCommandParam(param, error));
    EXPECT_EQ(param->validityTime, 0u) << "nothing filled";
    EXPECT_FALSE(error.empty());

    WN::getUserConfig()->setShowValidity(false);
    panel->doUpdatePanelUi();
    error.clear();
    // Yesterday would be refused if the row were shown. Success here, with validityTime still 0,
    // shows that a hidden row is neither checked nor written.
    edit()->setDateTime(QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)));
    EXPECT_TRUE(panel->fillCommandParam(param, error));
    EXPECT_EQ(param->validityTime, 0u);
}

TEST_F(GridQuickOrderValidity, AnUnknownLastTradingDayMakesNoOrderOvernight)
{
    // Replaces the clients before the panel is built, so the new panel finds no last trading day.
    // Tomorrow is used so that the past-time check does not refuse it; with nothing to compare
    // against, the overnight flag has to stay 0.
    setUpClients(QString());
    makePanel();
    const QDateTime validity(QDate::currentDate().addDays(1), QTime(15, 0));
    edit()->setDateTime(validity);
    auto param = boost::make_shared<WN::CPlaceCommandParameter>();
    std::string error;
    EXPECT_TRUE(panel->fillCommandParam(param, error));
    EXPECT_EQ(param->validityOvernight, 0);
}

TEST_F(GridQuickOrderPanel, TheDailyBarFollowsTheCodeWithA64BitSubscription)
{
    // The id is 4294967303, which cut to 32 bits would be 7. A panel that stored it so would
    // unsubscribe 7 and leave this one open, and the unsubQuoter call further down would then
    // return true.
    const long long bigId = (1LL << 32) + 7;
    quotes()->setNextSubscriptionId(bigId);
    makePanel();
    panel->setStockCode(QStringLiteral("SFrb2410"));
    quotes()->publish(dailyBars("SF", "rb2410"), barRecords(3650, 3712.5, 3640, 3690));
    settle();
    const QString bar = QStringLiteral("开: 3650 高: 3712.5 低: 3640 收: 3690");
    bool bFound = false;
    for (auto* text : panel->findChildren<QY::CSimpleTextWidget*>())
        bFound = bFound || text->text() == bar;
    EXPECT_TRUE(bFound);

    panel->setStockCode(QStringLiteral("DCm2409"));
    EXPECT_FALSE(quotes()->unsubQuoter(bigId, dailyBars("SF", "rb2410"))) << "the panel ended it";
    // The second code took the next id. The pointer is cleared after the delete because TearDown
    // deletes panel again, and unsubQuoter must find nothing left to end.
    const long long nextId = bigId + 1;
    delete panel;
    panel = nullptr;
    EXPECT_FALSE(quotes()->unsubQuoter(nextId, dailyBars("DC", "m2409"))) << "the destructor ended it";
}

TEST(GridQuickOrderWidgetThreads, ABurstFromAWorkerGivesOneRebuildWithTheNewest)
{
    installClients(QStringLiteral("20991231"));
    {
        CRecordingHost host;
        auto* panel = new CGridQuickOrderWidget(gqservice::KvTraderFuture, &host);
        auto* table = panel->findChild<CGridQuickOrderTable*>();
        panel->setStockCode(QStringLiteral("SFrb2410"));
        std::atomic<bool> bStop{false};
        // The burst stays within 3600 to 3649, so a mark on 3700 can come from the final snapshot
        // alone. updatePriceData runs on the worker while the slot runs on this thread, so the
        // pending snapshot is shared between them and needs guarding. The tick after the join
        // applies the 3700 if no earlier one has.
        std::thread worker([&] {
            for (int i = 0; i < 2000 && !bStop; ++i)
                panel->updatePriceData(rebarBook(3600 + i % 50));
            panel->updatePriceData(rebarBook(3700));
        });
        // The GUI thread ticks while the worker writes.
        for (int i = 0; i < 50; ++i)
            QMetaObject::invokeMethod(panel, "slotUpdatePriceTimeout", Qt::DirectConnection);
        worker.join();
        QMetaObject::invokeMethod(panel, "slotUpdatePriceTimeout", Qt::DirectConnection);
        EXPECT_TRUE(table->cell(table->rowOfPrice(QStringLiteral("3700")), kPrice)->lastMark());
        delete panel;
    }
    resetClients();
}

TEST(GridQuickOrderWidgetThreads, BarsFromAFastFeedNeverReachAGonePanel)
{
    WN::CQuoteClient* quotes = installClients(QStringLiteral("20991231"));
    // An id above 32 bits again, now with the feed running at its highest rate, so bars keep
    // arriving while panels change code and are deleted.
    quotes->setNextSubscriptionId((1LL << 33) + 1);
    ASSERT_TRUE(quotes->setRate(WN::CQuoteClient::kMaxRate));
    quotes->start();
    {
        CRecordingHost host;
        // Small ladders (no limits), so that the rounds are many.
        for (int round = 0; round < 10; ++round) {
            auto* panel = new CGridQuickOrderWidget(gqservice::KvTraderFuture, &host);
            // The first code comes back at the end, so bars from its ended subscription may still
            // be queued when the new one starts. Ending the round with a delete and one more pass
            // of the event loop would crash if a queued bar still held the panel.
            for (const char* code : {"ZCSR409", "SFau2408", "ZCSR409"}) {
                panel->setStockCode(QString::fromLatin1(code));
                QApplication::processEvents();
            }
            delete panel;
            // Bars queued before the destruction are dropped with the panel.
            QApplication::processEvents();
        }
    }
    // The feed stops before the clients are reset, since it works on the quote client.
    quotes->stop();
    resetClients();
}
