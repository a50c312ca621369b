/*
 * Tests the option cell of the T-board grid: its caption, its summed figures, its painting and the
 * presses it raises. A test calls start(), feeds the cell through updatePositionSums(),
 * updateDealSums() or onPriceData(), and then reads statisticValue(), a rendered image or the
 * events the host recorded. The display mode is held by the table, so setDisplayMode() changes
 * what the same cell sums, paints and lets the user pick. The last test covers the title widget on
 * its own.
 */
#include "marketviews/TBoardQuickCellWidget.h"
#include "marketviews/TBoardManagerTable.h"

#include "TBoardChain.h"

#include "support/Input.h"
#include "support/Pixels.h"

#include "foundation/UiEventId.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>
#include <climits>
#include <functional>

using namespace wntest;
using WN::CTBoardCallTitleWidget;
using WN::CTBoardManagerTable;
using WN::CTBoardQuickCellWidget;

namespace {

QColor theme(const char* key)
{
    return QY::CUiResource::instance()->color(QLatin1String(key));
}

QImage render(QWidget* w)
{
    // A new QImage has undefined contents, so it is filled first; leftover memory could otherwise
    // be counted as painted pixels.
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

// A loaded 50ETF grid in the given mode, shown; the cell under test is the
// June 2900 call (or put).
class TBoardQuickCell : public ::testing::Test
{
protected:
    void start(int mode, bool put = false)
    {
        h.loadEtf(mode);
        showAndWait(&h.host);
        // Column 1 holds the call of a strike and column 3 its put.
        cell = h.table->cellAt({h.rowOf("2.9000"), put ? 3 : 1});
        ASSERT_TRUE(cell);
        // The fixed 80 x 28 is what the click points and pixel rectangles of the tests work out
        // from.
        cell->resize(80, 28);
        // Drops what was recorded while loading and showing, so that a test sees only the events
        // it causes.
        h.host.clear();
    }
    void ctrlClick(bool leftHalf)
    {
        // In an 80 pixel wide cell the click lands at x = 1 or x = 78, well inside the wanted
        // half.
        click(cell, QPoint(leftHalf ? 1 : cell->width() - 2, cell->height() / 2), Qt::LeftButton,
              Qt::ControlModifier);
    }
    // The values of the recorded presses in order, each checked to carry the cell's row and
    // column. As the tests below show, -1 is a plain press, 0 picks and 1 drops the long leg, 2
    // picks and 3 drops the short leg.
    QVector<int> pressValues() const
    {
        QVector<int> values;
        for (const auto& e : h.host.eventsWithId(EventCellPressed)) {
            EXPECT_EQ(e.b, cell->row());
            EXPECT_EQ(e.text, QString::number(cell->column()));
            values << e.a;
        }
        return values;
    }

    CTBoardHarness h;
    CTBoardQuickCellWidget* cell = nullptr;
};

} // namespace

TEST_F(TBoardQuickCell, CaptionsFromTheMonthTheSideAndTheStrike)
{
    // The futures option expires on 20240807 but is captioned 09, the month in its underlying
    // m2409. The SH510050 option takes its 06 from the expiry 20240626.
    struct Case {
        const char* what;
        int kind, strikeKey;
        const char* expiry;
        const char* underlying;
        const char* caption;
    } cases[] = {
        {"a stock option's month", CTBoardQuickCellWidget::KindCall, 2950, "20240626", "SH510050", "06月购2950"},
        {"a futures underlying's month", CTBoardQuickCellWidget::KindPut, 3500, "20240807", "DCm2409", "09月沽3500"},
        {"no underlying", CTBoardQuickCellWidget::KindPut, 2400, "20241225", "", "12月沽2400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTBoardQuickCellWidget made(0, 0, c.kind, c.strikeKey, c.expiry, c.underlying, h.table);
        EXPECT_EQ(made.caption(), c.caption);
    }
}

TEST_F(TBoardQuickCell, SumsAddAccountsAndSkipMissingValues)
{
    start(CTBoardManagerTable::ModeTwoSidedPositions);
    // After the account come three long and short pairs: the position, the buildable and the
    // unbindable figures. Short figures are negative, so a total is a plain addition, and INT_MAX
    // means no value and adds nothing.
    cell->updatePositionSums(1, 5, 0, 1, 0, 2, 0);
    cell->updatePositionSums(2, 2, 0, INT_MAX, 0, INT_MAX, 0);
    cell->updatePositionSums(3, INT_MAX, -3, INT_MAX, -2, INT_MAX, -1);
    EXPECT_EQ(cell->statisticValue(), 4); // 5 + 2 - 3
    // An INT_MAX leaves the account's earlier figure standing: account 1 keeps its buildable 1 and
    // unbindable 2, on which the building and unbinding cases below rest. The long position
    // becomes 1, so the total is 1 + 2 - 3.
    cell->updatePositionSums(1, 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX); // replaces account 1's 5
    EXPECT_EQ(cell->statisticValue(), 0);

    struct Case {
        const char* what;
        int mode;
        long long value;
    } cases[] = {
        {"two-sided positions", CTBoardManagerTable::ModeTwoSidedPositions, 0},
        {"net positions", CTBoardManagerTable::ModeNetPositions, 0},
        {"building", CTBoardManagerTable::ModeBuildCombination, -1},  // 1 - 2
        {"unbinding", CTBoardManagerTable::ModeUnbindCombination, 1}, // 2 - 1
        {"deals", CTBoardManagerTable::ModeTwoSidedDeals, 0},
        {"contract names", CTBoardManagerTable::ModeContractName, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No sums are given again; the mode alone selects which of the held figures are added.
        h.table->setDisplayMode(c.mode);
        EXPECT_EQ(cell->statisticValue(), c.value);
    }
    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedDeals);
    // Deals have four signed figures per account: account 1 gives 4, 1 and -2, account 2 only its
    // last, -3.
    cell->updateDealSums(1, 4, 1, -2, INT_MAX);
    cell->updateDealSums(2, INT_MAX, INT_MAX, INT_MAX, -3);
    EXPECT_EQ(cell->statisticValue(), 0); // 4 + 1 - 2 - 3
    cell->clearSums();
    EXPECT_EQ(cell->statisticValue(), 0);
}

TEST_F(TBoardQuickCell, TwoSidedPositionsPaintLongBarShort)
{
    start(CTBoardManagerTable::ModeTwoSidedPositions);
    // The control image: neither colour shows without positions, so the pixels counted later come
    // from the figures.
    const QImage empty = render(cell);
    EXPECT_EQ(countPixelsNear(empty, theme("clr_global_rise"), 40), 0);
    EXPECT_EQ(countPixelsNear(empty, theme("clr_global_fall"), 40), 0);

    cell->updatePositionSums(1, 5, 0, 0, 0, 0, 0);
    cell->updatePositionSums(2, 2, 0, 0, 0, 0, 0);
    cell->updatePositionSums(3, 0, -3, 0, 0, 0, 0);
    EXPECT_EQ(cell->statisticValue(), 4);
    const QImage image = render(cell);
    const int half = cell->width() / 2;
    // With a width of 80, half is 40: the left part spans x 0 to 36 and the right part 45 to 79.
    // The strip from 36 to 43, checked last, holds the bar between the two figures.
    const QRect left(0, 0, half - 3, cell->height());
    const QRect right(half + 5, 0, half - 5, cell->height());
    EXPECT_GT(countPixelsNear(image, theme("clr_global_rise"), 40, left), 0);  // 7
    EXPECT_EQ(countPixelsNear(image, theme("clr_global_rise"), 40, right), 0);
    EXPECT_GT(countPixelsNear(image, theme("clr_global_fall"), 40, right), 0); // -3
    EXPECT_GT(countPixelsNear(image, theme("clr_text_default"), 100, QRect(half - 4, 0, 8, cell->height())), 0);
}

TEST_F(TBoardQuickCell, NetPositionsPaintTheSignedSum)
{
    start(CTBoardManagerTable::ModeNetPositions);
    EXPECT_EQ(countPixelsNear(render(cell), theme("clr_text_default"), 40), 0); // no position: nothing
    // 2 - 5 nets to -3, hence the fall colour. The second update replaces these figures with 5 and
    // -5, whose 0 is still drawn because the cell now has a position, unlike at the start.
    cell->updatePositionSums(1, 2, -5, 0, 0, 0, 0);
    QImage image = render(cell);
    EXPECT_GT(countPixelsNear(image, theme("clr_global_fall"), 40), 0);
    EXPECT_EQ(countPixelsNear(image, theme("clr_global_rise"), 40), 0);
    cell->updatePositionSums(1, 5, -5, 0, 0, 0, 0); // a net 0 shows in the default colour
    image = render(cell);
    EXPECT_GT(countPixelsNear(image, theme("clr_text_default"), 40), 0);
    EXPECT_EQ(countPixelsNear(image, theme("clr_global_fall"), 40), 0);
}

TEST_F(TBoardQuickCell, ContractNameModePaintsTheLastPriceByItsChange)
{
    start(CTBoardManagerTable::ModeContractName);
    struct Case {
        const char* what;
        double lastPrice, change;
        const char* colour; // nullptr: no text
    } cases[] = {
        {"a rise", 0.0812, 0.0032, "clr_global_rise"},
        {"a fall", 0.0712, -0.0068, "clr_global_fall"},
        {"unchanged", 0.078, 0.0, "clr_text_default"},
        {"no last price", DBL_MAX, DBL_MAX, nullptr},
    };
    // The sign of the change picks the colour, not the price. One cell serves all cases, so each
    // paint must also get rid of the previous colour, and DBL_MAX must remove the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto price = boost::make_shared<WN::CPriceData>();
        price->lastPrice = c.lastPrice;
        price->priceChange = c.change;
        cell->onPriceData(price);
        const QImage image = render(cell);
        // Each of the three colours must show exactly when the case names it; with a null colour
        // the comparison is skipped and all three must be absent.
        for (const char* key : {"clr_global_rise", "clr_global_fall", "clr_text_default"})
            EXPECT_EQ(countPixelsNear(image, theme(key), 30) > 0, c.colour && QLatin1String(key) == c.colour) << key;
    }
    // A null snapshot must be accepted too, and leaves no text in the default colour.
    cell->onPriceData({});
    EXPECT_EQ(countPixelsNear(render(cell), theme("clr_text_default"), 30), 0);
}

TEST_F(TBoardQuickCell, HoverShowsTheCaptionOnTheSideTintAndRaisesTheRow)
{
    start(CTBoardManagerTable::ModeContractName);
    enter(cell, QPoint(5, 5));
    // The cell's own, beside the grid's row hover (without text).
    EXPECT_TRUE(h.host.eventsWithId(EventRowHovered)
                    .contains(STRecordedEvent{EventRowHovered, 0, cell->row(), QString::number(cell->column())}));
    const QImage image = render(cell);
    const QColor buy = theme("wn_clr_future_grid_table_cell_order_buy_bg");
    // The cell has 80 x 28 = 2240 pixels, so more than 1120 must carry the tint, with the rest
    // left for the caption.
    EXPECT_GT(countPixelsNear(image, buy), cell->width() * cell->height() / 2);
    EXPECT_GT(countPixelsNear(image, theme("wn_clr_future_grid_table_cell_price_last_bg"), 30), 0); // the caption
    leave(cell);
    EXPECT_EQ(countPixelsNear(render(cell), buy), 0);
}

TEST_F(TBoardQuickCell, CtrlClicksPickTheLegsOfACombination)
{
    start(CTBoardManagerTable::ModeBuildCombination);
    // No buildable long figure: a plain press.
    ctrlClick(true);
    EXPECT_EQ(pressValues(), QVector<int>{-1});
    EXPECT_FALSE(cell->leftPicked());

    // A buildable 2 and -1 make both halves pickable in this mode.
    cell->updatePositionSums(1, 2, -2, 2, -1, 0, 0);
    h.host.clear();
    ctrlClick(true);
    EXPECT_EQ(pressValues(), QVector<int>{0});
    EXPECT_TRUE(cell->leftPicked());
    // The frames' top lines, above the figures.
    const QColor buy = theme("wn_clr_future_grid_table_cell_order_buy_bg");
    // At a width of 80 the lines span x 1 to 38 and x 41 to 78. Tolerance 0 and a count equal to
    // the width mean an unbroken line in exactly that colour.
    const QRect longFrame(1, 1, cell->width() / 2 - 2, 1);
    const QRect shortFrame(cell->width() / 2 + 1, 1, cell->width() / 2 - 2, 1);
    EXPECT_EQ(countPixelsNear(render(cell), buy, 0, longFrame), longFrame.width());

    h.host.clear();
    // A second click on the picked half toggles it off, and its frame goes with it.
    ctrlClick(true);
    EXPECT_EQ(pressValues(), QVector<int>{1});
    EXPECT_FALSE(cell->leftPicked());
    EXPECT_EQ(countPixelsNear(render(cell), buy, 0, longFrame), 0);

    // The long leg picked, then the short half: the long leg goes first.
    ctrlClick(true);
    // Cleared after the first click, so that the two values compared next both come from the one
    // click on the short half.
    h.host.clear();
    ctrlClick(false);
    EXPECT_EQ(pressValues(), (QVector<int>{1, 2}));
    EXPECT_FALSE(cell->leftPicked());
    EXPECT_TRUE(cell->rightPicked());
    const QImage picked = render(cell);
    EXPECT_EQ(countPixelsNear(picked, theme("wn_clr_future_grid_table_cell_order_sell_bg"), 0, shortFrame),
              shortFrame.width());
    EXPECT_EQ(countPixelsNear(picked, buy, 0, longFrame), 0);

    h.host.clear();
    // The way back is symmetrical: the short leg is dropped with 3 before the long one is picked
    // with 0, so the cell does not hold both legs at once.
    ctrlClick(true);
    EXPECT_EQ(pressValues(), (QVector<int>{3, 0}));
}

TEST_F(TBoardQuickCell, UnbindingPicksReadTheUnbindableFigures)
{
    start(CTBoardManagerTable::ModeUnbindCombination, true);
    // The buildable 5 and -5 are there to be ignored: if this mode read them, the click on the
    // short half would pick a leg instead of giving -1.
    cell->updatePositionSums(1, 0, 0, 5, -5, 1, 0); // long unbindable only
    ctrlClick(false);
    EXPECT_EQ(pressValues(), QVector<int>{-1}); // short unbindable 0
    h.host.clear();
    ctrlClick(true);
    EXPECT_EQ(pressValues(), QVector<int>{0});
    // The long leg picked above survives the new sums, so picking the short one, now that it has
    // -2, first drops the long one.
    cell->updatePositionSums(1, 0, 0, 5, -5, 1, -2);
    h.host.clear();
    ctrlClick(false);
    EXPECT_EQ(pressValues(), (QVector<int>{1, 2}));
}

TEST_F(TBoardQuickCell, PressesOutsideThePickModesArePlain)
{
    start(CTBoardManagerTable::ModeTwoSidedDeals);
    // Every figure is non-zero, so only the mode can be what keeps the Ctrl click from picking a
    // leg.
    cell->updatePositionSums(1, 3, -3, 3, -3, 3, -3);
    ctrlClick(true);
    click(cell, QPoint(1, 1)); // no Ctrl
    EXPECT_EQ(pressValues(), (QVector<int>{-1, -1}));
    EXPECT_FALSE(cell->leftPicked());
    h.table->setDisplayMode(CTBoardManagerTable::ModeBuildCombination);
    h.host.clear();
    click(cell, QPoint(1, 1)); // pick mode without Ctrl
    EXPECT_EQ(pressValues(), QVector<int>{-1});
    // The middle button raises no press at all: the count stays at the 1 of the click before.
    click(cell, QPoint(1, 1), Qt::MiddleButton);
    EXPECT_EQ(h.host.count(EventCellPressed), 1);
}

TEST_F(TBoardQuickCell, AReceiverMayDeleteTheCellWhileItDropsALeg)
{
    start(CTBoardManagerTable::ModeBuildCombination);
    cell->updatePositionSums(1, 2, -2, 2, -2, 0, 0);
    // With the long leg picked, a press on the short half would raise two events, the drop and the
    // pick. The host deletes the cell on the first, so the cell must not touch itself or raise the
    // second afterwards.
    ctrlClick(true);
    const QPointer<CTBoardQuickCellWidget> alive(cell);
    h.host.deleteOn(EventCellPressed, cell);
    // Only a press is sent, because the cell is already gone when a release would follow.
    QTest::mousePress(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(cell->width() - 2, 2));
    EXPECT_FALSE(alive);
    EXPECT_EQ(h.host.eventsWithId(EventCellPressed).last().a, 1); // the drop, and nothing after it
}

TEST_F(TBoardQuickCell, FontSizesGiveTheTextSizeAndTheMinimumWidth)
{
    start(CTBoardManagerTable::ModeContractName);
    // The widths fit 4 * size + 12: 5 gives 32 and 17 gives 80. They follow the size set and not
    // the pixels drawn, as 5 and 8 both draw at 11 pixels but ask for 32 and 44.
    struct Case {
        const char* what;
        int size, pixels, width;
    } cases[] = {
        {"the smallest", 5, 11, 32},
        {"a small size", 8, 11, 44},
        {"just under the default", 11, 12, 56},
        {"the default", 12, 12, 60},
        {"the largest", 17, 17, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.table->setFontSize(c.size);
        EXPECT_EQ(CTBoardQuickCellWidget::textPixelSize(h.table->fontSize()), c.pixels);
        EXPECT_EQ(cell->minimumSizeHint(), QSize(c.width, 28));
    }
}

TEST_F(TBoardQuickCell, SetCodeTakesThePrecisionAndFollowsTheFeed)
{
    // A harness of its own, built with true; the fixture's h and cell are not used here.
    CTBoardHarness quoted(true);
    quoted.loadEtf();
    auto* call = quoted.table->cellAt({quoted.rowOf("2.9000"), 1});
    ASSERT_TRUE(call);
    EXPECT_EQ(call->precision(), 4);
    ASSERT_TRUE(call->snapshot()); // the current round of the code
    auto price = boost::make_shared<WN::CPriceData>();
    // Market and code together must name the option of the cell, SO10000001, for the snapshot to
    // reach it.
    price->market = "SO";
    price->stockCode = "10000001";
    price->lastPrice = 0.0999;
    utils::CManualSingletonT<WN::CQuoteClient>::instance()->publish(price);
    // No event loop runs between publishing and this read, so the cell must have stored the
    // snapshot by the time publish() returns.
    EXPECT_EQ(call->snapshot()->lastPrice, 0.0999);
    // The put without option asks for nothing.
    auto* empty = quoted.table->cellAt({quoted.rowOf("3.0500"), 3});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->snapshot());
}

TEST(TBoardCallTitle, PaintsItsSideInItsColours)
{
    for (const bool isCall : {true, false}) {
        SCOPED_TRACE(isCall);
        CTBoardCallTitleWidget title(isCall);
        title.resize(120, 24);
        const QImage image = render(&title);
        const QColor bg = theme(isCall ? "ic_clr_option_strategy_title_call_bg" : "ic_clr_option_strategy_title_put_bg");
        // Of the 120 x 24 = 2880 pixels, more than 1440 must show the background of the title's
        // side.
        EXPECT_GT(countPixelsNear(image, bg), 120 * 24 / 2);
        EXPECT_GT(countPixelsNear(image, theme("ic_clr_option_strategy_title_text"), 40), 0);
    }
}
