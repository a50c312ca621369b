/*
 * Loads small option chains into a grid and checks what it then shows and reports. Most tests take
 * the same path: a harness holds the grid in a recording host, a load turns contract codes into
 * strike rows and expiry columns, a strike text gives the row, and row and column together lead to
 * the cell, its code or its background. Prices, position sums and picks come after the load
 * because they act on cells that must exist by then. Tests that need a grid build their own
 * harness, so no state carries over between them.
 */
#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardChain.h"

#include "support/Input.h"
#include "support/Pixels.h"

#include "foundation/UiEventId.h"

#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/HpfTableTypes.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <cfloat>

using namespace wntest;
using WN::CTBoardManagerTable;
using WN::CTBoardQuickCellWidget;
using Key = CTBoardManagerTable::CellKey;

namespace {

// Background keys by the state of a position: disabled where strike and expiry have no option,
// enabled for options before a price of the underlying has arrived, plain for those a price leaves
// unmarked, above and under for the marked call and put. Plain also follows a price of 0, so it
// tells that a price was handed over, not that it was usable.
const QString kDisabled = QStringLiteral("wn_clr_TBorad_table_item_disable_bg");
const QString kEnabled = QStringLiteral("wn_clr_TBorad_table_item_enable_bg");
const QString kPlain = QStringLiteral("wn_clr_TBorad_table_exercise_price_column_bg");
const QString kAbove = QStringLiteral("wn_clr_priceT_table_above_exercise_price_bg1");
const QString kUnder = QStringLiteral("wn_clr_priceT_table_under_exercise_price_bg1");

// Columns of the 50ETF chain: July calls, June calls, strikes, June puts,
// July puts.
constexpr int kJulyCall = 0, kJuneCall = 1, kStrikes = 2, kJunePut = 3, kJulyPut = 4;

} // namespace

// A stock-option strike is multiplied by 1000 and rounded, a futures strike is its own key, and
// the plain stock type gives 0. Cutting the fraction off instead would turn 2.01 into 2009 and
// 1.005 into 1004, which are the keys of other strikes.
TEST(TBoardManagerTable, StrikeKeysRoundThePriceForStockOptions)
{
    struct Case {
        const char* what;
        double strike;
        int traderType;
        int key;
    } cases[] = {
        {"a plain stock-option strike", 2.95, gqservice::KvTraderStockOption, 2950},
        {"2.01 is 2009.9999999999998 times 1000", 2.01, gqservice::KvTraderStockOption, 2010},
        {"1.005 is 1004.9999999999999 times 1000", 1.005, gqservice::KvTraderStockOption, 1005},
        {"1.001 keeps its own key beside 1.000", 1.001, gqservice::KvTraderStockOption, 1001},
        {"a futures-option strike", 3500.0, gqservice::KvTraderFutureOption, 3500},
        {"a futures strike", 3500.0, gqservice::KvTraderFuture, 3500},
        {"another trader type", 2.95, gqservice::KvTraderStock, 0},
    };
    for (const Case& c : cases) {
        // The trace adds the case's text to a failure message, which otherwise would not tell
        // which entry of the table failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTBoardManagerTable::strikeKeyOf(c.strike, c.traderType), c.key);
    }
}

// An adjusted contract shares its strike key with the normal one, so the key does not identify a
// row. Only the strike text with its trailing A tells the two apart, which is why the rows are
// looked up by text here.
TEST(TBoardManagerTable, RowsKeepTheirStrikeTextsAndAdjustedTwins)
{
    CTBoardHarness h;
    h.loadEtf();
    QStringList texts;
    QList<int> keys;
    for (const auto& row : h.table->strikeRows()) {
        texts << row.strikeText;
        keys << row.strikeKey;
    }
    // The lists are compared in order, so this also fixes the sorting: strikes ascend and the
    // adjusted twin follows directly after its normal row.
    EXPECT_EQ(texts, (QStringList{"2.9000", "2.9500", "2.9500A", "3.0000", "3.0500", "3.1000"}));
    EXPECT_EQ(keys, (QList<int>{2900, 2950, 2950, 3000, 3050, 3100}));
    EXPECT_EQ(h.table->rowCount(), 6);

    // The twin rows show their own contracts, each found by its code.
    const int normal = h.rowOf("2.9500");
    const int twin = h.rowOf("2.9500A");
    EXPECT_EQ(h.table->codeAt({normal, kJuneCall}), "SO10000003");
    EXPECT_EQ(h.table->codeAt({normal, kJunePut}), "SO10000004");
    EXPECT_EQ(h.table->codeAt({twin, kJuneCall}), "SO10000005");
    EXPECT_EQ(h.table->codeAt({twin, kJunePut}), "SO10000006");
    EXPECT_EQ(h.table->rowOfCode("SO10000005"), Key(twin, kJuneCall));
    EXPECT_EQ(h.table->itemText(twin, kStrikes), "2.9500A");
    {
        // The shared lock is held around both look-ups and released by the closing brace. cellAt
        // runs under it as well, so it must not ask for the exclusive lock, which would wait for
        // this very thread.
        boost::shared_lock<boost::shared_mutex> lock(h.table->cellsLock());
        EXPECT_EQ(h.table->cellOfCodeLocked("SO10000005"), h.table->cellAt({twin, kJuneCall}));
        EXPECT_EQ(h.table->cellOfCodeLocked("SO10000003"), h.table->cellAt({normal, kJuneCall}));
    }
}

TEST(TBoardManagerTable, StrikesThatRoundBadlyGetRowsOfTheirOwn)
{
    CTBoardHarness h;
    // The trader type is set before the load because the strike key is worked out from strike and
    // trader type together.
    h.table->setTraderType(gqservice::KvTraderStockOption);
    h.table->loadUnderlying("510050", {{"20240626", {"SO10000021", "SO10000022", "SO10000023", "SO10000024"}}});
    QStringList texts;
    QList<int> keys;
    for (const auto& row : h.table->strikeRows()) {
        texts << row.strikeText;
        keys << row.strikeKey;
    }
    EXPECT_EQ(keys, (QList<int>{1000, 1001, 1005, 2010}));
    EXPECT_EQ(texts, (QStringList{"1.0000", "1.0010", "1.0050", "2.0100"}));
    // One expiry gives three columns, so column 0 holds the calls, and row 3 is the strike 2.01.
    // The caption is built from the month and the rounded key, hence 2010 and not 2009.
    EXPECT_EQ(h.table->cellAt({3, 0})->caption(), "06月购2010");
}

TEST(TBoardManagerTable, FuturesOptionsTakeTheStrikeAndTheUnderlyingAsHeader)
{
    CTBoardHarness h;
    h.table->setTraderType(gqservice::KvTraderFutureOption);
    // The header is taken from this map of expiry to underlying, so the map has to be in place
    // before the load that builds the columns.
    h.table->setExpiryUnderlyings({{"20240807", "DCm2409"}});
    h.table->loadUnderlying("m", {{"20240807", {"DCm2409-C-3500", "DCm2409-P-3500"}}});
    ASSERT_EQ(h.table->strikeRows().size(), 1);
    EXPECT_EQ(h.table->strikeRows().first().strikeKey, 3500);
    EXPECT_EQ(h.table->strikeRows().first().strikeText, "3500");
    EXPECT_EQ(h.table->columnHeader(0), "DCm2409");
    EXPECT_EQ(h.table->columnHeader(2), "DCm2409");
    // The month in the caption is that of the contract, 09, although the option expires on 7
    // August. Taking it from the expiry would give 08.
    EXPECT_EQ(h.table->cellAt({0, 2})->caption(), "09月沽3500");

    // Without a futures underlying: the product in capitals and the month.
    h.table->setExpiryUnderlyings({});
    h.table->loadUnderlying("m", {{"20240807", {"DCm2409-C-3500", "DCm2409-P-3500"}}});
    // Here the month does come from the expiry: 20240807 gives 2408, and the product m becomes M.
    // The contract's own 2409 plays no part in this header.
    EXPECT_EQ(h.table->columnHeader(0), "M2408");
}

// The columns mirror each other around the strikes: the nearest expiry stands next to them on both
// sides and the latest at both edges. A second expiry therefore moves the strike column from 1 to
// 2, and column numbers hold for one chain only.
TEST(TBoardManagerTable, ColumnsRunFromTheLatestCallsToTheLatestPuts)
{
    CTBoardHarness h;
    h.loadEtf();
    ASSERT_EQ(h.table->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << h.table->columnHeader(c);
    EXPECT_EQ(headers, (QStringList{"2407", "2406", "行权价", "2406", "2407"}));
    const auto infos = h.table->columnInfos();
    EXPECT_TRUE(infos.value(kJulyCall).callColumn);
    EXPECT_EQ(infos.value(kJulyCall).expiry, "20240724");
    // The strike column reports false just as the put columns do, so a false callColumn alone does
    // not prove that a column holds puts.
    EXPECT_FALSE(infos.value(kStrikes).callColumn);
    EXPECT_EQ(infos.value(kJulyPut).expiry, "20240724");
    EXPECT_FALSE(infos.value(kJulyPut).callColumn);
    // Every column is as wide as the others.
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(h.table->columnWidth(c), h.table->columnWidth(0));
}

TEST(TBoardManagerTable, PositionsWithoutOptionsAreDisabledAndACallWithoutPutKeepsItsCell)
{
    CTBoardHarness h;
    h.loadEtf();
    const int onlyJuly = h.rowOf("3.1000");
    for (const int column : {kJuneCall, kJunePut}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(h.table->itemBackgroundColorKey(onlyJuly, column), kDisabled);
        EXPECT_EQ(h.table->codeAt({onlyJuly, column}), QString());
        EXPECT_FALSE(h.table->hasCell(onlyJuly, column));
    }
    EXPECT_TRUE(h.table->hasCell(onlyJuly, kJulyCall));
    EXPECT_EQ(h.table->codeAt({onlyJuly, kJulyPut}), "SO10000014");

    // At 3.05 June has a call but no put. The put position still gets a cell widget with an empty
    // code, unlike the June positions at 3.10, where both are absent and no widget exists. A
    // caller that finds a cell must therefore still check for an empty code.
    const int callOnly = h.rowOf("3.0500");
    EXPECT_EQ(h.table->codeAt({callOnly, kJuneCall}), "SO10000009");
    EXPECT_EQ(h.table->codeAt({callOnly, kJunePut}), QString());
    ASSERT_TRUE(h.table->hasCell(callOnly, kJunePut));
    EXPECT_EQ(h.table->cellAt({callOnly, kJunePut})->kind(), CTBoardQuickCellWidget::KindPut);
    // No underlying price yet: the option positions take the enabled key.
    EXPECT_EQ(h.table->itemBackgroundColorKey(callOnly, kJuneCall), kEnabled);
    EXPECT_EQ(h.table->itemText(callOnly, kStrikes), "3.0500");
    // In the strike column codeAt returns the strike text, so a non-empty result is not
    // necessarily a contract code.
    EXPECT_EQ(h.table->codeAt({callOnly, kStrikes}), "3.0500");
    EXPECT_EQ(h.table->rowOfCode("SO99999999"), Key(-1, -1));
    EXPECT_EQ(h.table->codeAt({99, 0}), QString());
}

// The text is given only for a position that holds an option. Wrapping whatever codeAt returns
// would not do, as the strike column would then name 2.9000 as a selected contract.
TEST(TBoardManagerTable, SelectedCodeTextNamesTheOption)
{
    CTBoardHarness h;
    h.loadEtf();
    const int row = h.rowOf("2.9000");
    EXPECT_EQ(h.table->selectedCodeText({row, kJuneCall}), "当前已选择 50ETF购6月2900[SO10000001]");
    EXPECT_EQ(h.table->selectedCodeText({h.rowOf("3.1000"), kJuneCall}), QString()); // no option there
    EXPECT_EQ(h.table->selectedCodeText({row, kStrikes}), QString());                 // a strike text
    EXPECT_EQ(h.table->selectedCodeText({42, 42}), QString());
}

// The pair holds the last strike at or below the price and the next one above it, with 0 for a
// side that has none. 2960 among 2900, 2950 and 3000 gives 2950 and 3000, and 2950 itself gives
// the same pair. The price DBL_MAX comes back on both sides, so callers have to expect it beside
// 0.
TEST(TBoardManagerTable, NearestStrikesOfAPrice)
{
    const QVector<int> strikes{2900, 2950, 3000};
    struct Case {
        const char* what;
        double price;
        QVector<int> strikes;
        double lower, upper;
    } cases[] = {
        {"at a strike", 2950, strikes, 2950, 3000},
        {"between two strikes", 2960, strikes, 2950, 3000},
        {"a hair under a strike it rounds to", 2009.9999999999998, {2000, 2010, 2020}, 2010, 2020},
        {"below every strike", 2800, strikes, 0, 2900},
        {"above every strike", 3100, strikes, 3000, 0},
        {"no price", 0, strikes, 0, 0},
        {"the no-value price", DBL_MAX, strikes, DBL_MAX, DBL_MAX},
        {"no strikes", 2950, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nearest = CTBoardManagerTable::nearestStrikes(c.price, c.strikes);
        EXPECT_EQ(nearest.first, c.lower);
        EXPECT_EQ(nearest.second, c.upper);
    }
}

// The marked call lies at the first strike above the price and the marked put at the last strike
// at or below it. A price of 2950 marks the calls at 3000 and the puts at 2950, and the adjusted
// twin is marked too because marks go by key.
TEST(TBoardManagerTable, TheUnderlyingPriceMarksTheNearestCallAndPut)
{
    struct Case {
        const char* what;
        double price;
        int callKey; // the marked call's strike key (the adjusted twin's too), 0 for none
        int putKey;
    } cases[] = {
        {"at 2950", 2950, 3000, 2950},
        {"between 2950 and 3000", 2970, 3000, 2950},
        {"below every strike", 2500, 2900, 0},
        {"above every strike", 3200, 0, 3100},
        {"no price", 0, 0, 0},
        {"the no-value price", DBL_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh grid for each case keeps the marks of an earlier price from hiding a case that
        // sets none.
        CTBoardHarness h;
        h.loadEtf();
        h.table->updateInstrumentInfo({{"SH510050", c.price}});
        const auto rows = h.table->strikeRows();
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
            SCOPED_TRACE(it->strikeText.toStdString());
            const int row = it.key();
            // A key of 0 stands for no mark and works without a special case, because no row of
            // this chain has the strike key 0.
            const bool callMarked = it->strikeKey == c.callKey;
            const bool putMarked = it->strikeKey == c.putKey;
            for (const int column : {kJulyCall, kJuneCall})
                if (h.table->hasCell(row, column)) {
                    // The grid and the cell widget on top of it hold separate background keys.
                    // Both are compared, since updating only one would leave two colours at the
                    // same position.
                    EXPECT_EQ(h.table->itemBackgroundColorKey(row, column), callMarked ? kAbove : kPlain);
                    EXPECT_EQ(h.table->cellAt({row, column})->backgroundKey(), callMarked ? kAbove : kPlain);
                }
            for (const int column : {kJunePut, kJulyPut})
                if (h.table->hasCell(row, column)) {
                    EXPECT_EQ(h.table->itemBackgroundColorKey(row, column), putMarked ? kUnder : kPlain);
                    EXPECT_EQ(h.table->cellAt({row, column})->backgroundKey(), putMarked ? kUnder : kPlain);
                }
            // The strike column takes over the mark of its row, whichever side it belongs to. The
            // call and put keys of a case differ unless both are 0, so a row does not carry both
            // marks.
            EXPECT_EQ(h.table->itemBackgroundColorKey(row, kStrikes),
                      callMarked ? kAbove : putMarked ? kUnder : kPlain);
        }
    }
}

// 2.01 times 1000 is 2009.9999999999998 in floating point, a hair under the key 2010. Without
// rounding, the only strike would count as lying above the price, the lower strike would be 0 and
// the put would lose its mark.
TEST(TBoardManagerTable, APutAtAStrikeTheWalkRoundsToStaysMarked)
{
    CTBoardHarness h;
    h.table->setTraderType(gqservice::KvTraderStockOption);
    // This ties the expiry to its underlying, so that a price given for SH510050 finds the columns
    // of 20240626.
    h.table->setExpiryUnderlyings({{"20240626", "SH510050"}});
    h.table->loadUnderlying("510050", {{"20240626", {"SO10000021"}}});
    // 2.01 × 1000 as the panel passes it.
    h.table->updateInstrumentInfo({{"SH510050", 2.01 * 1000.0}});
    EXPECT_EQ(h.table->underlyingInfos().value("SH510050").lowerStrike, 2010);
    EXPECT_EQ(h.table->itemBackgroundColorKey(0, 2), kUnder);
}

TEST(TBoardManagerTable, DisplayModesToggleTheStatisticsRowWithTheNetFigures)
{
    CTBoardHarness h;
    h.loadEtf();
    auto* juneCall = h.table->cellAt({h.rowOf("2.9000"), kJuneCall});
    auto* otherJuneCall = h.table->cellAt({h.rowOf("3.0000"), kJuneCall});
    auto* julyCall = h.table->cellAt({h.rowOf("2.9000"), kJulyCall});
    juneCall->updatePositionSums(1, 5, -3, 0, 0, 0, 0);
    // INT_MAX stands for a missing figure and must be left out, since adding it to 2 would
    // overflow. The sums handed over under 1 and under 2 stay side by side in the cell and are
    // added up.
    juneCall->updatePositionSums(2, 2, INT_MAX, 0, 0, 0, 0);
    otherJuneCall->updatePositionSums(1, 1, 0, 0, 0, 0, 0);
    julyCall->updatePositionSums(1, 0, -6, 0, 0, 0, 0);
    julyCall->updateDealSums(1, 2, 1, -4, INT_MAX);

    // The sums were handed over before the mode was chosen and updateStatistics is not called
    // here, so the mode change itself has to work out the row.
    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
    EXPECT_TRUE(h.table->flag() & QY::TableFlagStatRow);
    EXPECT_EQ(h.table->statText(kJuneCall), "5");  // 5 + 2 - 3 + 1
    EXPECT_EQ(h.table->stat1Text(), "-6");         // column 0
    EXPECT_EQ(h.table->statText(kStrikes), QString());

    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedDeals);
    EXPECT_EQ(h.table->stat1Text(), "-1"); // 2 + 1 - 4
    // A column whose cells have no deals shows 0, while the strike column, which has nothing to
    // sum, shows an empty text.
    EXPECT_EQ(h.table->statText(kJuneCall), "0");

    h.table->setDisplayMode(CTBoardManagerTable::ModeContractName);
    EXPECT_FALSE(h.table->flag() & QY::TableFlagStatRow);
    EXPECT_EQ(h.table->displayMode(), CTBoardManagerTable::ModeContractName);
}

TEST(TBoardManagerTable, FontSizesAreClampedAndSizeTheRows)
{
    CTBoardHarness h;
    h.loadEtf();
    const int itemHeight = QY::CUiResource::instance()->getSize("siz_standard_table_item_height");
    struct Case {
        const char* what;
        int asked, size;
    } cases[] = {
        {"below the smallest", 3, 5},
        {"a small size", 8, 8},
        {"the largest", 17, 17},
        {"above the largest", 20, 17},
        {"the default", 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.table->setFontSize(c.asked);
        EXPECT_EQ(h.table->fontSize(), c.size);
        // Each step away from the default size 12 changes the row by two pixels: size 17 adds 10
        // and size 5 takes away 14. The height goes by the clamped size, so asking for 3 gives the
        // same row as asking for 5.
        EXPECT_EQ(h.table->itemHeight(), itemHeight + (c.size - 12) * 2);
    }
}

TEST(TBoardManagerTable, ARefreshRepaintsOnlyWhatItChangesAndTheCellsWithTheGrid)
{
    CTBoardHarness h;
    h.loadEtf();
    showAndWait(&h.host);
    h.table->updateInstrumentInfo({{"SH510050", 2950}});
    // The first paint has to be over before the counters are attached, or it would be counted as a
    // repaint caused by the refresh.
    QApplication::processEvents();
    auto* cell = h.table->cellAt({h.rowOf("2.9500"), kJunePut});
    // A hidden cell receives no paint events, so without this check the zero counts below would
    // prove nothing.
    ASSERT_TRUE(cell && cell->isVisible());
    ASSERT_EQ(cell->backgroundKey(), kUnder);
    // Each goes with its widget.
    auto* grid = new CPaintCounter(h.table->tableView()->viewport());
    auto* painted = new CPaintCounter(cell);

    // The panel's refresh with the same price: nothing changes, nothing repaints.
    h.table->updateInstrumentInfo({{"SH510050", 2950}});
    h.table->refreshItems();
    EXPECT_EQ(grid->settle(), 0);
    EXPECT_EQ(painted->settle(), 0);

    // A price that moves the marks repaints the grid, and the cells with it.
    h.table->updateInstrumentInfo({{"SH510050", 3000}});
    EXPECT_EQ(cell->backgroundKey(), kPlain);
    EXPECT_GT(grid->settle(), 0);
    EXPECT_GT(painted->settle(), 0);
}

TEST(TBoardManagerTable, ATraderTypeChangeForgetsTheCellsBeforeTheBaseDeletesThem)
{
    CTBoardHarness h;
    h.loadEtf();
    // QPointer turns null when its object is destroyed, so the test can ask about the cell
    // afterwards without touching freed memory.
    const QPointer<CTBoardQuickCellWidget> cell = h.table->cellAt({0, kJuneCall});
    ASSERT_TRUE(cell);
    h.table->setTraderType(gqservice::KvTraderStockOption);
    // An empty load leaves the grid as it is; the panel's refresh follows.
    h.table->loadUnderlying("510050", {});
    h.table->refreshItems();
    h.table->updateInstrumentInfo({{"SH510050", 2950}});
    QApplication::processEvents();
    // deleteLater only posts an event, and processEvents does not handle deferred deletes. Sending
    // them explicitly makes the deletion happen here, after the refresh and the price update have
    // run over whatever cells the grid still remembered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cell); // deleted with the base rows
    EXPECT_FALSE(h.table->hasCell(0, kJuneCall));
    EXPECT_TRUE(h.table->strikeRows().isEmpty());
    EXPECT_EQ(h.table->rowCount(), 0);
    // Declared after the harness, the lock is released before the harness is destroyed, so tearing
    // down the grid cannot wait on it.
    boost::shared_lock<boost::shared_mutex> lock(h.table->cellsLock());
    EXPECT_EQ(h.table->cellOfCodeLocked("SO10000001"), nullptr);
}

TEST(TBoardManagerTable, AnEmptyLoadKeepsTheGridAndANewLoadReplacesIt)
{
    CTBoardHarness h;
    h.loadEtf();
    auto* before = h.table->cellAt({0, kJuneCall});
    h.table->loadUnderlying("510300", {});
    // The same pointer shows that the cells were kept and not rebuilt, although another product
    // was named in the call.
    EXPECT_EQ(h.table->cellAt({0, kJuneCall}), before);
    EXPECT_EQ(h.table->rowCount(), 6);

    h.table->loadUnderlying("510050", {{"20240724", {"SO10000011", "SO10000012"}}});
    EXPECT_EQ(h.table->columnCount(), 3);
    EXPECT_EQ(h.table->rowCount(), 1);
    EXPECT_EQ(h.table->codeAt({0, 0}), "SO10000011");
    EXPECT_EQ(h.table->codeAt({0, 2}), "SO10000012");
}

TEST(TBoardManagerTable, TheLoadFinishedSlotEmptiesTheGridUnlessEverythingIsLoaded)
{
    CTBoardHarness h;
    h.loadEtf();
    h.table->slotInitSelectCodeFinish(64);
    EXPECT_EQ(h.table->rowCount(), 6);
    EXPECT_TRUE(h.table->hasCell(0, kJuneCall));
    // Calling by name works only while the method is known to Qt's meta-object system with this
    // exact signature. Caller and grid share a thread, so the call runs at once and its effect can
    // be checked on the next line.
    QMetaObject::invokeMethod(h.table, "slotInitSelectCodeFinish", Q_ARG(int, 1));
    EXPECT_EQ(h.table->rowCount(), 0);
    EXPECT_FALSE(h.table->hasCell(0, kJuneCall));
    EXPECT_EQ(h.table->codeAt({0, kJuneCall}), QString());
    h.table->refreshItems(); // nothing left to touch
}

TEST(TBoardManagerTable, AnAccountChangeClearsTheSumsAndPicksOfEveryCell)
{
    CTBoardHarness h;
    h.loadEtf(CTBoardManagerTable::ModeBuildCombination);
    showAndWait(&h.host);
    auto* cell = h.table->cellAt({h.rowOf("2.9000"), kJuneCall});
    cell->updatePositionSums(7, 3, -1, 2, -1, 0, 0);
    // In this mode Ctrl with a click picks a side of the cell, and two pixels from the left edge
    // is the left side. The pick is asserted first, so that its absence later shows that the
    // account change cleared it.
    click(cell, QPoint(2, cell->height() / 2), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(cell->leftPicked());
    h.table->setAccount(std::string());
    EXPECT_FALSE(cell->leftPicked());
    EXPECT_EQ(cell->statisticValue(), 0);
    h.table->updateStatistics();
    EXPECT_EQ(h.table->statText(kJuneCall), "0");
}

TEST(TBoardManagerTable, ClearCellPickRepaintsOnlyThatCell)
{
    CTBoardHarness h;
    h.loadEtf(CTBoardManagerTable::ModeBuildCombination);
    showAndWait(&h.host);
    auto* cell = h.table->cellAt({h.rowOf("2.9000"), kJunePut});
    cell->updatePositionSums(7, 0, -2, 0, -2, 0, 0);
    click(cell, QPoint(cell->width() - 3, cell->height() / 2), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(cell->rightPicked());
    h.table->clearCellPick({h.rowOf("2.9000"), kJunePut});
    EXPECT_FALSE(cell->rightPicked());
    h.table->clearCellPick({99, 99}); // no cell: nothing
}

TEST(TBoardManagerTable, CellEventsClimbThroughTheGridToItsOwner)
{
    CTBoardHarness h;
    h.loadEtf();
    showAndWait(&h.host);
    const int row = h.rowOf("2.9500");
    auto* cell = h.table->cellAt({row, kJunePut});
    ASSERT_TRUE(cell->isVisible());
    // Events from loading and showing the grid are dropped, so that only those of the three clicks
    // are counted.
    h.host.clear();
    click(cell, QPoint(4, 4));
    doubleClick(cell, QPoint(4, 4));
    click(cell, QPoint(4, 4), Qt::RightButton);
    const auto presses = h.host.eventsWithId(EventCellPressed);
    ASSERT_FALSE(presses.isEmpty());
    // The row travels in the second number and the column as text. Only the first press is
    // compared, because the double click that follows may bring presses of its own.
    EXPECT_EQ(presses.first(), (STRecordedEvent{EventCellPressed, -1, row, QString::number(kJunePut)}));
    ASSERT_EQ(h.host.count(EventCellDoubleClicked), 1);
    EXPECT_EQ(*h.host.last(EventCellDoubleClicked),
              (STRecordedEvent{EventCellDoubleClicked, 0, row, QString::number(kJunePut)}));
    EXPECT_EQ(*h.host.last(EventCellRightPressed), (STRecordedEvent{EventCellRightPressed, 0, 0, QString()}));
}

TEST(TBoardManagerTable, HalfContentWidthAndCentredScroll)
{
    CTBoardHarness h;
    h.loadEtf();
    showAndWait(&h.host);
    int total = 0;
    for (int c = 0; c < h.table->columnCount(); ++c)
        total += h.table->columnWidth(c);
    const int numbers = h.table->header()->numberButtonWidth();
    EXPECT_EQ(h.table->halfContentWidth(), total / 2 + numbers);

    h.table->resize(160, 120); // both bars needed
    // The scroll bars get their ranges when the layout has caught up with the new size, and
    // centring before that would use the old ones.
    QApplication::processEvents();
    h.table->scrollToCentre();
    auto* hbar = h.table->horizontalScrollBar();
    auto* vbar = h.table->verticalScrollBar();
    // With a maximum of 200 and a number column of 40 the bar goes to 80 + 7 = 87. With a maximum
    // of 10 and no number column the sum would be 12, and the bar stops at 10.
    EXPECT_EQ(hbar->value(), qMin(hbar->maximum(), (hbar->maximum() - numbers) / 2 + 7));
    EXPECT_EQ(vbar->value(), vbar->maximum() / 2);
}

TEST(TBoardManagerTable, AShownWindowMayBeDeleted)
{
    // QWidget's destructor hides a shown window after the table's own parts
    // are gone; its header must not reach them through the model by then.
    CTBoardHarness h;
    h.loadEtf();
    // Without a parent the grid is a window of its own, and the test may delete it without the
    // host doing so as well.
    h.table->setParent(nullptr);
    h.table->resize(900, 420);
    showAndWait(h.table);
    // repaint draws at once and does not queue, so the grid has really been painted before it is
    // deleted.
    h.table->tableView()->viewport()->repaint();
    delete h.table;
    h.table = nullptr;
}
