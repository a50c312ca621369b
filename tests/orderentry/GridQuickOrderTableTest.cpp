/*
 * Drives the price ladder table on its own, with a recording widget as its parent and a client
 * loaded from JSON as the source of ticks and limits. A test sets a code, which fixes the rows,
 * then hands a book to updateLadder, which fills in prices, sides, volumes and the last mark;
 * centreOnPrice then selects a row and scrolls to it. Results are read back from the cells, from
 * the events recorded by the parent or from grabbed pixels. A new code brings new cells, so cells
 * and cell states from before it are out of date.
 */
#include "orderentry/GridQuickOrderTable.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QCursor>
#include <QTableView>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

using namespace wntest;
using WN::CGridQuickCellWidget;
using WN::CGridQuickOrderTable;

namespace {

// These entries reach the different ways of sizing the ladder. Limits of 10 and 9 at a tick of
// 0.01 give (10 - 9) / 0.01 + 1 = 101 rows; 3000 and 1000 at a tick of 1 would need 2001 and are
// held to 1001; the index has no limits and gets 61; a tick of 0 counts as no instrument. Changing
// a limit or a tick here shifts the row numbers expected below.
const char* const kInstruments = R"({
    "instruments": [
        {"kind": "future", "market": "SF", "stockCode": "rb2410", "priceTick": 1, "basePrice": 3680,
         "upLimitPrice": 3938, "downLimitPrice": 3422},
        {"kind": "stock", "market": "SZ", "stockCode": "000001", "priceTick": 0.01, "basePrice": 9.5,
         "upLimitPrice": 10, "downLimitPrice": 9},
        {"kind": "future", "market": "DC", "stockCode": "m2409", "priceTick": 1, "basePrice": 2000,
         "upLimitPrice": 3000, "downLimitPrice": 1000},
        {"kind": "index", "market": "SH", "stockCode": "000300", "priceTick": 0.01, "basePrice": 3552.19},
        {"kind": "future", "market": "CF", "stockCode": "BAD", "priceTick": 0, "basePrice": 100,
         "upLimitPrice": 110, "downLimitPrice": 90}
    ]})";

constexpr int kBuy = CGridQuickCellWidget::ColumnBuy;
constexpr int kPrice = CGridQuickCellWidget::ColumnPrice;
constexpr int kSell = CGridQuickCellWidget::ColumnSell;

QColor theme(const QString& key)
{
    return QY::CUiResource::instance()->color(key);
}

// A rebar book around 3680: bids 3679 down, asks 3681 up, five a side.
boost::shared_ptr<WN::CPriceData> rebarBook(double last = 3680)
{
    auto book = boost::make_shared<WN::CPriceData>();
    book->market = "SF";
    book->stockCode = "rb2410";
    // Just the last price follows the argument. The levels stay at 3679 and 3681 whatever is
    // passed, so a test that moves the market has to replace the price and volume vectors too.
    book->lastPrice = last;
    book->referencePrice = 3650;
    for (int level = 0; level < 5; ++level) {
        book->bidPrices.push_back(3679 - level);
        book->bidVolumes.push_back(10 * (level + 1));
        book->askPrices.push_back(3681 + level);
        book->askVolumes.push_back(5 * (level + 1));
    }
    return book;
}

class GridQuickOrderTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is handed code texts and no instrument, so the client has to be in the
        // singleton before a code is set. A failed assertion here skips the test body, yet
        // TearDown still runs, with table still null.
        auto* exchange = new WN::CExchangeClient;
        ASSERT_TRUE(exchange->loadData(kInstruments));
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        QCursor::setPos(QPoint(-500, -500));
        host.resize(340, 480);
        table = new CGridQuickOrderTable(WN::GridQuickOrderPlain, &host, 2);
        table->setGeometry(0, 0, 330, 470);
        showAndWait(&host);
    }

    void TearDown() override
    {
        // The table goes while its client is still installed and before the host, a member, is
        // destroyed; a deleted child leaves its parent's list, so the host does not delete it
        // again. The theme is put back because the loops over both themes end on the dark one.
        delete table;
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
        QY::CUiResource::instance()->setTheme(QStringLiteral("light"));
    }

    // The code, a first re-centred fill, centred on the reference and laid out.
    void showRebar(int mode = 0, double step = 1)
    {
        // The steps cannot be swapped: the code fixes the rows, the fill gives them prices, and
        // centring looks for a price among them. Centring also needs a shown table, which SetUp
        // has seen to.
        table->setStockCode(QStringLiteral("SFrb2410"));
        table->updateLadder(rebarBook(), step, mode, true);
        table->centreOnPrice(1);
        settle();
    }

    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // A price without a row has no cell either, so cellAt gives null for it, as for 3685 in steps
    // of 10 from 3680. The search does not go by the drawn text: 9.00 finds a row that draws a
    // plain 9.
    int rowOf(const char* price) const { return table->rowOfPrice(QString::fromLatin1(price)); }
    CGridQuickCellWidget* cellAt(const char* price, int column) const { return table->cell(rowOf(price), column); }
    QPoint centreOf(QWidget* w) const { return QRect(QPoint(), w->size()).center(); }

    CRecordingHost host;
    CGridQuickOrderTable* table = nullptr;
};

} // namespace

TEST_F(GridQuickOrderTable, RowsAndTickPricesFollowTheInstrument)
{
    // Prices fall as row numbers rise. With limits, row 100 is 10.00 - 100 * 0.01 = 9.00. Without
    // limits the reference sits on row 30 of 61, and in the capped ladder on row 500 of 1001. With
    // no instrument, row r shows 60 - r steps above 0.001, so row 60 prints 0, row 0 prints 60,
    // and the reference of 2000 plays no part.
    struct {
        const char* what;
        const char* code;
        int rows;
        int probeRow;
        QString probeText;
        double reference;
    } cases[] = {
        {"limits 10.00 and 9.00: row 0 holds the upper limit", "SZ000001", 101, 0, QStringLiteral("10.00"), 9.5},
        {"limits 10.00 and 9.00: the last row the lower limit", "SZ000001", 101, 100, QStringLiteral("9.00"), 9.5},
        {"no limits: 61 rows, the reference on row 30", "SH000300", 61, 30, QStringLiteral("3552.19"), 3552.19},
        {"2000 ticks apart: 1001 rows centred on the reference", "DCm2409", 1001, 500, QStringLiteral("2000"), 2000},
        {"a tick of 0 counts as no instrument: upward from 0.001", "CFBAD", 61, 60, QStringLiteral("0"), 2000},
        {"no instrument: the top row 60 steps up", "CFBAD", 61, 0, QStringLiteral("60"), 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table->setStockCode(QString::fromLatin1(c.code));
        EXPECT_EQ(table->ladderRowCount(), c.rows);
        EXPECT_EQ(table->rowCount(), c.rows);
        auto book = boost::make_shared<WN::CPriceData>();
        book->market = std::string(c.code, 2);
        book->stockCode = c.code + 2;
        book->lastPrice = c.reference;
        // The first letter S picks out the 0.01 instruments of this table, SZ and SH. A code of
        // market SF starts with S too but has a tick of 1, so adding one needs another way to
        // choose the tick.
        const double tick = c.code[0] == 'S' ? 0.01 : 1;
        table->updateLadder(book, tick, 0, true);
        EXPECT_EQ(table->rowPriceText(c.probeRow), c.probeText);
    }
    EXPECT_EQ(table->rowPriceText(5000), QStringLiteral("0.00")) << "no cell";
}

TEST_F(GridQuickOrderTable, PriceCellsMarkTheBookTheLastPriceAndTheVolumes)
{
    showRebar();
    // The side comes from the price's place against bid 1 and ask 1, not from having volume: 3700
    // lies above the last ask, 3685, and is still on the ask side with 0. The 30 at 3677 is level
    // 2 of the book, 10 * (2 + 1).
    struct {
        const char* what;
        const char* price;
        int side;
        bool bLast;
        int volume;
    } cases[] = {
        {"bid 1", "3679", WN::gridladder::SideBid, false, 10},
        {"a deeper bid", "3677", WN::gridladder::SideBid, false, 30},
        {"the last price between the book", "3680", WN::gridladder::SideBetween, true, 0},
        {"ask 1", "3681", WN::gridladder::SideAsk, false, 5},
        {"beyond the book", "3700", WN::gridladder::SideAsk, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGridQuickCellWidget* cell = cellAt(c.price, kPrice);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->side(), c.side);
        EXPECT_EQ(cell->lastMark(), c.bLast);
        EXPECT_EQ(cell->number(), c.volume);
        EXPECT_EQ(cell->cellText(), QString::fromLatin1(c.price));
    }
    EXPECT_LT(rowOf("3681"), rowOf("3680")) << "higher prices on upper rows";
}

TEST_F(GridQuickOrderTable, InPlaceUpdatesKeepThePricesAndFollowTheBook)
{
    showRebar();
    const int row = rowOf("3680");
    auto moved = rebarBook(3690);
    // The vectors are replaced because rebarBook(3690) still quotes around 3680. With bid 1 at
    // 3689 the row of 3680 falls on the bid side, and 3679, which had 10, is no longer quoted and
    // has to drop to 0.
    moved->bidPrices = {3689};
    moved->bidVolumes = {3};
    moved->askPrices = {3691};
    moved->askVolumes = {4};
    table->updateLadder(moved, 1, 0, false);
    EXPECT_EQ(table->rowPriceText(row), QStringLiteral("3680")) << "the rows keep their prices";
    EXPECT_EQ(table->cell(row, kPrice)->side(), WN::gridladder::SideBid);
    EXPECT_FALSE(table->cell(row, kPrice)->lastMark());
    EXPECT_TRUE(cellAt("3690", kPrice)->lastMark());
    EXPECT_EQ(cellAt("3689", kPrice)->number(), 3);
    EXPECT_EQ(cellAt("3679", kPrice)->number(), 0) << "volumes follow the new book";
}

TEST_F(GridQuickOrderTable, ModesOneAndTwoShowWholeNumbersAndTheRoundedLastMark)
{
    showRebar(1, 10);
    CGridQuickCellWidget* ref = cellAt("3680", kPrice);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->priceText(), QStringLiteral("3680"));
    EXPECT_NE(cellAt("3690", kPrice), nullptr) << "steps of the difference";
    EXPECT_EQ(cellAt("3685", kPrice), nullptr);

    table->setStockCode(QStringLiteral("SZ000001"));
    auto book = boost::make_shared<WN::CPriceData>();
    book->market = "SZ";
    book->stockCode = "000001";
    book->lastPrice = 9.37;
    // With a step of 0.5, mode 2 takes 9.37 to 9.0, the multiple below it, and not to the nearer
    // 9.5. The last mark goes to the row of that rounded price.
    table->updateLadder(book, 0.5, 2, true);
    EXPECT_DOUBLE_EQ(table->referencePrice(), 9.0);
    ASSERT_NE(cellAt("9.00", kPrice), nullptr);
    EXPECT_TRUE(cellAt("9.00", kPrice)->lastMark()) << "the last mark sits on the rounded row";
    EXPECT_NE(cellAt("9.50", kPrice), nullptr);
    EXPECT_NE(cellAt("10.00", kPrice), nullptr);

    table->updateLadder(book, 1, 1, true);
    ASSERT_NE(cellAt("9.00", kPrice), nullptr);
    EXPECT_EQ(cellAt("9.00", kPrice)->cellText(), QStringLiteral("9")) << "whole-number mode";
    EXPECT_EQ(cellAt("9.40", kPrice)->cellText(), QStringLiteral("9.40"));
}

TEST_F(GridQuickOrderTable, ADifferenceBelowTheTickGridDoesNotBreakTheLadder)
{
    table->setStockCode(QStringLiteral("SZ000001"));
    auto book = boost::make_shared<WN::CPriceData>();
    book->market = "SZ";
    book->stockCode = "000001";
    book->lastPrice = 9.5;
    // The step is a tenth of the 0.01 tick, so counted in whole ticks it would be 0. Both modes
    // have to come through it, and the second fill must still have a row for 9.50.
    table->updateLadder(book, 0.001, 1, true);
    table->updateLadder(book, 0.001, 2, true);
    EXPECT_NE(cellAt("9.50", kPrice), nullptr);
}

TEST_F(GridQuickOrderTable, OrderCellsShowVolumesCountsAndTheDisabledState)
{
    showRebar();
    table->setOperationOrderNum(5);
    // The key is the price with four decimals, and the pair holds buys first and sells second.
    // Prices left out of the map, such as 3680, count as 0.
    QMap<QString, QPair<int, int>> counts;
    counts.insert(QStringLiteral("3679.0000"), qMakePair(2, 0));
    counts.insert(QStringLiteral("3681.0000"), qMakePair(0, 12));
    table->setPrice2OrderNum(counts);
    EXPECT_EQ(cellAt("3679", kBuy)->cellText(), QStringLiteral("买 5"));
    EXPECT_EQ(cellAt("3679", kBuy)->orderCount(), 2);
    EXPECT_EQ(cellAt("3681", kSell)->cellText(), QStringLiteral("卖 5"));
    EXPECT_EQ(cellAt("3681", kSell)->orderCount(), 12);
    EXPECT_EQ(cellAt("3680", kBuy)->orderCount(), 0);

    table->setColumnEnabled(false, false);
    EXPECT_FALSE(table->getColumnEnabled(false));
    for (int row = 0; row < table->ladderRowCount(); row += 50)
        EXPECT_EQ(table->cell(row, kSell)->cellText(), QStringLiteral("禁止"));
    EXPECT_EQ(cellAt("3679", kBuy)->cellText(), QStringLiteral("买 5"));

    table->setStockCode(QStringLiteral("SZ000001"));
    // The column flag outlasts the change of code while the new cells start enabled, so the two
    // can differ until setColumnEnabled is called again.
    EXPECT_FALSE(table->getColumnEnabled(false));
    EXPECT_TRUE(table->cell(0, kSell)->isEnabled()) << "new cells start enabled";

    CGridQuickOrderTable spread(WN::GridQuickOrderSpread, &host, 2);
    spread.setOperationOrderNum(3);
    EXPECT_EQ(spread.cell(0, kBuy)->cellText(), QStringLiteral("正 3"));
    EXPECT_EQ(spread.cell(0, kSell)->cellText(), QStringLiteral("反 3"));
}

TEST_F(GridQuickOrderTable, CellClicksAndHoversClimbThroughTheTable)
{
    showRebar();
    CGridQuickCellWidget* buy = cellAt("3679", kBuy);
    CGridQuickCellWidget* price = cellAt("3679", kPrice);
    ASSERT_TRUE(buy->isVisible());
    const int row = buy->rowId();

    // For a cell's click, a is the row, b the column, and the text tells the button: 1 for left, 0
    // for right. Clearing first leaves just the records of this click.
    host.clear();
    click(buy, centreOf(buy), Qt::RightButton);
    EXPECT_TRUE(host.matches({{EventLadderCellClicked, row, kBuy, QStringLiteral("0")}})) << host.dump();
    host.clear();
    click(price, centreOf(price));
    EXPECT_TRUE(host.matches({{EventLadderCellClicked, row, kPrice, QStringLiteral("1")}})) << host.dump();

    host.clear();
    enter(buy, centreOf(buy));
    EXPECT_TRUE(buy->isHovered());
    EXPECT_EQ(host.eventsWithId(EventLadderCellEntered).size(), 1) << host.dump();
    EXPECT_EQ(host.last(EventLadderCellEntered)->a, row);
    EXPECT_EQ(host.last(EventLadderCellEntered)->b, kBuy);
    EXPECT_EQ(buy->backgroundKey(), QStringLiteral("wn_clr_future_grid_table_cell_order_buy_bg"));
    leave(buy);
    EXPECT_FALSE(buy->isHovered());
    EXPECT_EQ(host.count(EventLadderCellLeft), 1);

    host.clear();
    enter(price, centreOf(price));
    leave(price);
    EXPECT_EQ(host.count(EventLadderCellEntered), 0) << "price cells raise no hover";
    EXPECT_EQ(host.count(EventLadderCellLeft), 0);
}

TEST_F(GridQuickOrderTable, ADisabledColumnReportsNoClick)
{
    showRebar();
    table->setColumnEnabled(false, false);
    CGridQuickCellWidget* sell = cellAt("3681", kSell);
    ASSERT_TRUE(sell->isVisible());
    host.clear();
    click(sell, centreOf(sell));
    click(sell, centreOf(sell), Qt::RightButton);
    EXPECT_EQ(host.count(EventLadderCellClicked), 0) << host.dump();
    // The same cell pointer is clicked again, so switching a column must change its cells in place
    // and not replace them.
    table->setColumnEnabled(false, true);
    click(sell, centreOf(sell));
    EXPECT_EQ(host.count(EventLadderCellClicked), 1);
}

TEST_F(GridQuickOrderTable, TheTableRaisesEnterLeaveAndLetsRowHoversClimb)
{
    showRebar();
    host.clear();
    QEvent enterEvent(QEvent::Enter);
    QApplication::sendEvent(table, &enterEvent);
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(table, &leaveEvent);
    EXPECT_TRUE(host.matches({{EventMouseEntered, 9, 0, QString()}, {EventMouseLeft, 9, 0, QString()}}))
        << host.dump();

    // In manual mode the hovered row decides the centre: the table remembers it, lets the event
    // climb on, and updateCentrePrice turns the row into its price, here 3684. EventRowHovered
    // carries the row in b, while the ladder cell events carry it in a.
    table->setCentreMode(CGridQuickOrderTable::CentreManual);
    CGridQuickCellWidget* sell = cellAt("3684", kSell);
    host.clear();
    enter(sell, centreOf(sell));
    const STRecordedEvent* hovered = host.last(EventRowHovered);
    ASSERT_NE(hovered, nullptr) << "43 climbs on to the panel: " << host.dump();
    EXPECT_EQ(hovered->b, sell->rowId());
    EXPECT_EQ(table->rememberedRow(), sell->rowId());
    table->updateCentrePrice();
    EXPECT_DOUBLE_EQ(table->centrePrice(), 3684);
    EXPECT_TRUE(table->handleEvent(EventTableEvent16, 0, 3, QString(), nullptr));
}

TEST_F(GridQuickOrderTable, CentringSelectsAndShowsThePriceRow)
{
    table->setStockCode(QStringLiteral("DCm2409"));
    auto book = boost::make_shared<WN::CPriceData>();
    book->market = "DC";
    book->stockCode = "m2409";
    // The ask 2301 is the centre here, which sets it apart from the last price. It lies 301 rows
    // above 2000, far more than a table 470 pixels high can show, so the two cells cannot be in
    // view together.
    book->lastPrice = 2300;
    book->bidPrices = {2299};
    book->bidVolumes = {1};
    book->askPrices = {2301};
    book->askVolumes = {1};
    table->updateLadder(book, 1, 0, true);
    table->setCentreMode(CGridQuickOrderTable::CentreAsk);
    table->updateCentrePrice();
    table->centreOnPrice(1);
    settle();
    EXPECT_EQ(table->selectedRow(), rowOf("2301"));
    EXPECT_TRUE(cellAt("2301", kPrice)->isVisible()) << "scrolled into view";
    EXPECT_FALSE(cellAt("2000", kPrice)->isVisible()) << "rows out of view stay hidden";

    CGridQuickOrderTable hidden(0, nullptr, 2);
    hidden.centreOnPrice(1);
    EXPECT_EQ(hidden.selectedRow(), -1) << "not before the table is shown";
}

TEST_F(GridQuickOrderTable, ColumnLayoutRoundTrip)
{
    EXPECT_EQ(table->columnLayout(), QStringLiteral("88-108-88-0-1-2"));
    // This layout differs from the default, so the loop can tell a refused text that keeps the
    // layout from one that resets it. A text is taken whole or not at all: five fields, letters,
    // or 9-9-9 at the end change nothing.
    table->setColumnLayout(QStringLiteral("88-108-88-2-1-0"));
    EXPECT_EQ(table->columnLayout(), QStringLiteral("88-108-88-2-1-0"));
    for (const char* bad : {"88-108-88-2-1", "", "a-b-c-d-e-f", "1-1-1-9-9-9"}) {
        SCOPED_TRACE(bad);
        table->setColumnLayout(QString::fromLatin1(bad));
        EXPECT_EQ(table->columnLayout(), QStringLiteral("88-108-88-2-1-0"));
    }
    CGridQuickOrderTable stock(0, &host, 1);
    EXPECT_EQ(stock.columnLayout(), QStringLiteral("80-120-80-0-1-2"));
}

TEST_F(GridQuickOrderTable, CellsPaintTheirStateInBothThemes)
{
    for (const char* name : {"light", "dark"}) {
        SCOPED_TRACE(name);
        QY::CUiResource::instance()->setTheme(QString::fromLatin1(name));
        showRebar();
        // This has to follow showRebar, because the new cells of a code start enabled and the sell
        // cell would then not be drawn as disabled.
        table->setColumnEnabled(false, false);
        settle();
        struct {
            const char* what;
            CGridQuickCellWidget* cell;
            QString background;
            QString text;
        } cases[] = {
            {"the last price", cellAt("3680", kPrice), QStringLiteral("wn_clr_future_grid_table_cell_price_last_bg"),
             QStringLiteral("wn_clr_future_grid_table_cell_price_last_text")},
            {"a bid-side price", cellAt("3679", kPrice), QStringLiteral("wn_clr_future_grid_table_cell_price_buy_bg"),
             QStringLiteral("wn_clr_future_grid_table_cell_price_buy_text")},
            {"a disabled sell cell", cellAt("3679", kSell),
             QStringLiteral("wn_clr_future_grid_table_cell_order_disable_bg"),
             QStringLiteral("wn_clr_future_grid_table_cell_order_disable_text")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_NE(c.cell, nullptr);
            EXPECT_EQ(c.cell->backgroundKey(), c.background);
            EXPECT_EQ(c.cell->textColorKey(), c.text);
            const QImage image = c.cell->grab().toImage();
            const int area = image.width() * image.height();
            // The fill is flat, so a tolerance of 2 is enough, and half the area leaves room for
            // the text. Glyph edges blend into the background, so the text colour is matched more
            // loosely and needs just over 10 pixels.
            EXPECT_GT(countPixelsNear(image, theme(c.background), 2), area / 2) << "the background fills the cell";
            EXPECT_GT(countPixelsNear(image, theme(c.text), 40), 10) << "the text is drawn in its colour";
        }
        table->setColumnEnabled(false, true);
        table->setStockCode(QString());
    }
}

TEST_F(GridQuickOrderTable, TheWholeLadderShowsEveryStateInBothThemes)
{
    // The ladder as a trader sees it: the book around the last price, working
    // orders, a hovered buy cell and the sell column barred. With
    // WN_LADDER_SHOTS set, the shots go there as gridladder-<theme>.png.
    const QString shots = qEnvironmentVariable("WN_LADDER_SHOTS");
    for (const char* name : {"light", "dark"}) {
        SCOPED_TRACE(name);
        QY::CUiResource::instance()->setTheme(QString::fromLatin1(name));
        showRebar();
        table->setOperationOrderNum(5);
        QMap<QString, QPair<int, int>> counts;
        counts.insert(QStringLiteral("3677.0000"), qMakePair(2, 0));
        counts.insert(QStringLiteral("3683.0000"), qMakePair(0, 12));
        table->setPrice2OrderNum(counts);
        table->setColumnEnabled(false, false);
        CGridQuickCellWidget* buy = cellAt("3678", kBuy);
        ASSERT_TRUE(buy->isVisible());
        enter(buy, centreOf(buy));
        table->setPriceFrameMark(rowOf("3678"), true, true);
        settle();
        const QImage image = host.grab().toImage();
        if (!shots.isEmpty())
            image.save(shots + QStringLiteral("/gridladder-%1.png").arg(QString::fromLatin1(name)));
        for (const char* key : {"wn_clr_future_grid_table_cell_price_last_bg", "wn_clr_future_grid_table_cell_price_buy_bg",
                                "wn_clr_future_grid_table_cell_price_sell_bg", "wn_clr_future_grid_table_cell_order_buy_bg",
                                "wn_clr_future_grid_table_cell_order_disable_bg"}) {
            SCOPED_TRACE(key);
            EXPECT_GT(countPixelsNear(image, theme(QString::fromLatin1(key)), 2), 200) << "shown";
        }
        leave(buy);
        table->setColumnEnabled(false, true);
        table->setStockCode(QString());
    }
}

TEST_F(GridQuickOrderTable, ReCentringOnTheSameBookRepaintsNoCell)
{
    showRebar();
    CPaintCounter last(cellAt("3680", kPrice));
    CPaintCounter bid(cellAt("3679", kPrice));
    CPaintCounter far(cellAt("3690", kPrice));
    // The first settle takes the paints still due from showRebar out of the count, so what is
    // counted later comes from the second fill and the centring.
    last.settle();
    bid.settle();
    far.settle();
    // rebarBook() makes a new object with equal values, so skipping a repaint depends on comparing
    // values and not pointers. The one repaint of 3680 belongs to centreOnPrice, which has to mark
    // its row.
    table->updateLadder(rebarBook(), 1, 0, true);
    table->centreOnPrice(1);
    EXPECT_EQ(last.settle(), 1) << "the centre price's cell is asked to repaint";
    EXPECT_EQ(bid.settle(), 0);
    EXPECT_EQ(far.settle(), 0);
    EXPECT_EQ(cellAt("3679", kPrice)->number(), 10);
}
