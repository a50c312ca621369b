// The trade-type multi-select combo: ticks kept in the host's records, the
// face's count, the map in and out, the list the pop-up shows for a hovered
// row, and check boxes that outlive their combo's items.
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "SelectComboTestSupport.h"

#include "foundation/UiEventId.h"
#include "pickers/TradeTypeCheckWidget.h"
#include "pickers/TradeTypeSelectComboBox.h"
#include "pickers/TradeTypeSelectComboBoxDialog.h"

#include "basewidget/CheckBox.h"
#include "uiresource/UiResource.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>

using namespace gqservice;
using wntest::CRecordingHost;
using WN::CTradeTypeSelectComboBox;
using WN::CTradeTypeSelectComboBoxDialog;
using TradeTypePtr = boost::shared_ptr<QY::STTradeTypeData>;

namespace {

// Each record lives behind a shared pointer, so a test that keeps its own pointer sees the ticks
// the combo writes into that same record.
TradeTypePtr tradeType(int type, const char* name, QList<QY::STTradeType> operations)
{
    return boost::make_shared<QY::STTradeTypeData>(QY::STTradeTypeData{type, QString::fromUtf8(name), operations});
}

QY::STTradeType op(int id, const char* name, bool bChecked = false)
{
    return QY::STTradeType{id, QString::fromUtf8(name), bChecked};
}

// Starts each test with three trade types and known ticks: stock has 2 of 2 operations ticked,
// option 2 of 4 and future 0 of 2, which makes 4 ticks in all. Item, row and list indices 0, 1 and
// 2 follow this order until the table is sorted.
class TradeTypeCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = std::make_unique<CRecordingHost>();
        m_pHost->resize(400, 120);
        // The host is the combo's parent and destroys it, so the raw pointer needs no delete in a
        // teardown.
        m_pCombo = new CTradeTypeSelectComboBox(9, QStringLiteral("交易类型"), m_pHost.get());
        m_pCombo->setGeometry(10, 10, 200, 26);
        m_pStock = tradeType(KvTraderStock, "股票交易", {op(KvOpBuy, "买入", true), op(KvOpSell, "卖出", true)});
        m_pOption = tradeType(KvTraderStockOption, "股票期权",
                              {op(KvOpBuyOpen, "买入开仓", true), op(KvOpSellClose, "卖出平仓", true),
                               op(KvOpSellOpen, "卖出开仓"), op(KvOpBuyClose, "买入平仓")});
        m_pFuture = tradeType(KvTraderFuture, "期货交易", {op(KvOpBuyOpen, "买入开仓"), op(KvOpSellClose, "卖出平仓")});
        for (const TradeTypePtr& item : {m_pStock, m_pOption, m_pFuture})
            m_pCombo->addItem(item);
        wntest::showAndWait(m_pHost.get());
    }

    // The search runs through everything below the host, so it finds the pop-up whichever
    // descendant of the host owns it.
    CTradeTypeSelectComboBoxDialog* popup() const { return m_pHost->findChild<CTradeTypeSelectComboBoxDialog*>(); }
    QTableView* view() const { return popup()->table()->tableView(); }
    // ASSERT macros need a function that returns void, and a failure here leaves only this helper,
    // not the test that called it.
    void open()
    {
        m_pCombo->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    }
    // The pointer over a shown row of the table (or below the rows).
    void hover(int row)
    {
        // A row number past the last one picks a point 3 pixels above the viewport's bottom edge.
        // With three rows, hover(5) therefore lands below them all.
        const int y = row < view()->model()->rowCount() ? view()->rowViewportPosition(row) + 5
                                                        : view()->viewport()->height() - 3;
        wntest::move(view()->viewport(), QPoint(20, y));
    }
    // Gives the position of the shown list among the pop-up's lists, or -1 when the shown one is
    // null or not among them.
    int shownIndex() const
    {
        const auto& lists = popup()->checkLists();
        const auto it = std::find(lists.begin(), lists.end(), popup()->shownList());
        return it == lists.end() ? -1 : static_cast<int>(it - lists.begin());
    }
    // Only the list shown at the moment is searched, so the row of the wanted trade type has to be
    // hovered first. No box of that name gives null.
    QY::CCheckBox* box(const QString& name) const
    {
        for (QY::CCheckBox* b : popup()->shownList()->findChildren<QY::CCheckBox*>())
            if (b->text() == name)
                return b;
        return nullptr;
    }
    QColor faceBg() const { return *QY::CUiResource::instance()->getColor("clr_combox_bg"); }

    std::unique_ptr<CRecordingHost> m_pHost;
    CTradeTypeSelectComboBox* m_pCombo = nullptr;
    TradeTypePtr m_pStock, m_pOption, m_pFuture;
};

TEST_F(TradeTypeCombo, TheFaceCountsEveryTickAndAClickInThePopupAddsOne)
{
    // 2 stock ticks, 2 option ticks and no future tick make 4.
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 4 个交易类型"), faceBg()));
    open();
    hover(1);
    ASSERT_EQ(shownIndex(), 1);
    QY::CCheckBox* sellOpen = box(QStringLiteral("卖出开仓"));
    ASSERT_NE(sellOpen, nullptr);
    wntest::click(sellOpen, QPoint(8, sellOpen->height() / 2));
    EXPECT_TRUE(m_pOption->operationTypes[2].checked); // in the host's record
    // The toggle ends inside the combo's own widgets: the host learns of it from its record, not
    // from an event.
    EXPECT_EQ(m_pHost->count(EventCheckBoxToggled), 0);
    m_pCombo->hidePopup();
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 5 个交易类型"), faceBg()));
    // One more option tick makes 2 + 3 + 0 = 5, and the getter agrees with the face.
    EXPECT_EQ(m_pCombo->getCheckKeyListSize(), 5);
}

// Feeds maps in and reads them back on one combo. The cases run in order on the same records, so
// each one also proves that the ticks of the case before are gone; the first has to remove the
// fixture's 4.
TEST_F(TradeTypeCombo, SetCheckItemsKeyAndCheckItems)
{
    auto second = tradeType(KvTraderStock, "股票交易二", {op(KvOpBuy, "买入"), op(KvOpSell, "卖出")});
    using Map = CTradeTypeSelectComboBox::CheckMap;
    struct {
        const char* what;
        bool bSecondStockItem;
        Map given;
        // The expected lists give the ids in the order of the record's operations, not in the
        // order given: the future's sell-close, buy-open comes back as buy-open, sell-close.
        Map expected;
        // The count is taken over items, the map over trade types. In the last case one id ticked
        // in two items counts 2, although the map names it once.
        int count;
    } cases[] = {
        {"a trade type no item has, the rest unticked", false, {{KvTraderGold, {KvOpBuy}}}, {}, 0},
        {"ids the trade type does not offer are dropped", false,
         {{KvTraderFuture, {KvOpSellClose, KvOpCoveredOpen, KvOpBuyOpen}}},
         {{KvTraderFuture, {KvOpBuyOpen, KvOpSellClose}}}, 2},
        {"two trade types", false, {{KvTraderStock, {KvOpSell}}, {KvTraderStockOption, {KvOpBuyClose, KvOpSellOpen}}},
         {{KvTraderStock, {KvOpSell}}, {KvTraderStockOption, {KvOpSellOpen, KvOpBuyClose}}}, 3},
        {"two items of one trade type tick alike", true, {{KvTraderStock, {KvOpBuy}}}, {{KvTraderStock, {KvOpBuy}}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra item stays in the combo from here on, so the case that adds it has to be the
        // last.
        if (c.bSecondStockItem)
            m_pCombo->addItem(second);
        m_pCombo->setCheckItemsKey(c.given);
        EXPECT_EQ(m_pCombo->checkItems(), c.expected);
        EXPECT_EQ(m_pCombo->getCheckKeyListSize(), c.count);
    }
    EXPECT_TRUE(second->operationTypes[0].checked);
    // Of two items of one trade type the later one with ticks wins.
    second->operationTypes[0].checked = false;
    second->operationTypes[1].checked = true;
    // The first stock record still has its buy tick from the last case, yet only the sell of the
    // second record comes back: the ticks of two such items are not merged. The change was made
    // directly in the record, so the map is read from the records at each call.
    EXPECT_EQ(m_pCombo->checkItems(), (Map{{KvTraderStock, {KvOpSell}}}));
}

TEST_F(TradeTypeCombo, TheListShownOnOpeningAndOnHovering)
{
    open();
    EXPECT_EQ(shownIndex(), 0); // no row selected: the first trade type's
    EXPECT_EQ(popup()->checkLists().size(), 3u);
    struct {
        const char* what;
        int row;
        int shown;
    } cases[] = {
        {"row 2", 2, 2},
        {"below the rows: no change", 5, 2},
        {"row 0", 0, 0},
    };
    // A case starts from the list the one before left shown, which is why the hover below the rows
    // expects 2, the list of row 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hover(c.row);
        EXPECT_EQ(shownIndex(), c.shown);
    }
    // With three lists the valid indices are 0 to 2. The values just outside, -1 and 3, leave the
    // shown list as it was.
    popup()->showTradeTypeChecks(-1);
    popup()->showTradeTypeChecks(3);
    EXPECT_EQ(shownIndex(), 0);

    // A header click sorts the names (股票交易, 股票期权, 期货交易 by their
    // characters): each row still shows its own trade type's list.
    QHeaderView* header = view()->horizontalHeader();
    wntest::click(header->viewport(), QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    wntest::click(header->viewport(), QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    // Makes sure the clicks did sort the table; otherwise the loop would only look at the unsorted
    // rows again.
    ASSERT_NE(popup()->table()->sortColumn(), -1);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        hover(5); // off the rows, so that the next row counts as a change
        hover(row);
        ASSERT_NE(popup()->shownList(), nullptr);
        // After sorting, the row number no longer tells the trade type, so the record is found by
        // the name in the cell. Its number of boxes is then compared: 2 for stock, 4 for option, 2
        // for future.
        const QString name = popup()->table()->cellText(row, 0);
        const TradeTypePtr item = name == m_pStock->name ? m_pStock : name == m_pOption->name ? m_pOption : m_pFuture;
        EXPECT_EQ(popup()->shownList()->findChildren<QY::CCheckBox*>().size(), item->operationTypes.size());
    }
}

TEST_F(TradeTypeCombo, WithoutItemsTheTableIsEmptyAndNoListShows)
{
    m_pCombo->clear();
    open();
    EXPECT_EQ(popup()->table()->rowCount(), 0);
    EXPECT_EQ(popup()->shownList(), nullptr);
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 0 个交易类型"), faceBg()));
}

TEST_F(TradeTypeCombo, TwoTradeTypesOfOneNameShareARowThatShowsTheFirst)
{
    m_pCombo->addItem(tradeType(KvTraderCredit, "股票交易", {op(KvOpBuy, "担保品买入")}));
    open();
    // Four items give three rows, because the new item bears the name of the first one.
    EXPECT_EQ(popup()->table()->rowCount(), 3);
    // Row 0's list is already shown on opening, so the pointer goes to another row first to make
    // the move to row 0 a real change.
    hover(1);
    hover(0);
    ASSERT_NE(popup()->shownList(), nullptr);
    EXPECT_EQ(shownIndex(), 0);
}

TEST(TradeTypeCheckWidget, AToggleOfAnUnknownIdIsConsumedAndChangesNothing)
{
    CRecordingHost host;
    QList<QY::STTradeType> ops{op(KvOpBuy, "买入"), op(KvOpSell, "卖出", true)};
    auto* widget = new WN::CTradeTypeCheckWidget(KvTraderStock, &ops, &host);
    // Stands in for a check box as a child of the widget, so that a toggle can carry an id for
    // which the widget has no box.
    struct CRaiser : QY::CBaseWidget {
        explicit CRaiser(QWidget* parent) : QY::CBaseWidget("raiser", false, parent) {}
        void raise(int a, int b) { deliverEvent(EventCheckBoxToggled, a, b); }
    };
    auto* raiser = new CRaiser(widget);
    raiser->raise(12345, 1);
    // The known id, raised with 0, takes away the tick that the operation started with, so the
    // widget does act on events from this child.
    raiser->raise(KvOpSell, 0);
    EXPECT_EQ(host.count(EventCheckBoxToggled), 0);
    EXPECT_FALSE(ops[0].checked);
    EXPECT_FALSE(ops[1].checked);

    QList<QY::STTradeType> none;
    WN::CTradeTypeCheckWidget empty(0, &none);
    // An empty list of operations gives a widget without boxes.
    EXPECT_TRUE(empty.findChildren<QY::CCheckBox*>().isEmpty());
}

TEST_F(TradeTypeCombo, ClearOrDeletingTheComboWithThePopupOpenThenATick)
{
    // The host lets go of its records too: only the pop-up holds them.
    const boost::weak_ptr<QY::STTradeTypeData> option(m_pOption);
    m_pStock.reset();
    m_pOption.reset();
    m_pFuture.reset();
    open();
    hover(1);
    m_pCombo->clear();
    // The test's own pointers are reset and the combo is cleared, so the record lives on only
    // through the open pop-up.
    ASSERT_FALSE(option.expired());
    QY::CCheckBox* sellOpen = box(QStringLiteral("卖出开仓"));
    ASSERT_NE(sellOpen, nullptr);
    wntest::click(sellOpen, QPoint(8, sellOpen->height() / 2));
    EXPECT_TRUE(option.lock()->operationTypes[2].checked);

    // The guarded pointer turns null when the dialog is destroyed, so it can be asked after the
    // delete.
    const QPointer<CTradeTypeSelectComboBoxDialog> pop(popup());
    delete m_pCombo;
    EXPECT_TRUE(pop.isNull());
    // The pop-up held the last reference, so the record goes with it.
    EXPECT_TRUE(option.expired());
}

} // namespace
