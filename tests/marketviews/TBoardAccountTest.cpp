/*
 * Drives the board grid with the user's accounts and checks which deal and position records end up
 * in which cell figures. A record comes either from the data centre, once an account key is set on
 * the table, or straight from a test through the common strand. The strand does the handling, a
 * hop to the GUI thread brings the result to the cells, and the display mode decides which of a
 * cell's sums is read as its figure. Because of these two stages a test has to settle between
 * feeding a record and reading a cell. The last tests hold the strand to switch accounts, reload
 * or delete the table while work is still queued.
 */
#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardChain.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <climits>

using namespace wntest;
using WN::CTBoardManagerTable;
using WN::CTBoardQuickCellWidget;

namespace {

const std::string kOption1 = "6_9000010001";
const std::string kOption2 = "6_9000020002";
const std::string kStock = "2_0010012345";
const std::string kFutureOption = "5_80050001";
const std::string kFuture = "1_88001001";
const std::string kJuneCall2900 = "SO10000001";
const std::string kJunePut2900 = "SO10000002";
const std::string kMealCall = "DCm2409-C-3500";

// Column numbers of the June call and put in the ETF grid, used for cellAt() and, for the call,
// for the statistics row.
constexpr int kJuneCall = 1, kJunePut = 3;

// The grid with the user's accounts behind it.
class TBoardAccount : public ::testing::Test
{
protected:
    // Finishes queued strand jobs and hops while the harness and the accounts still exist; the
    // fixture's members are destroyed only after TearDown().
    void TearDown() override { settle(); }

    // The row is looked up by its strike text on each call, so the result fits the grid as last
    // loaded; a pointer kept from before a reload might not.
    CTBoardQuickCellWidget* juneCall2900() const { return h.table->cellAt({h.rowOf("2.9000"), kJuneCall}); }
    CTBoardQuickCellWidget* junePut2900() const { return h.table->cellAt({h.rowOf("2.9000"), kJunePut}); }
    // The soybean-meal chain under a futures trader type.
    void loadMeal(gqservice::EKvTraderType traderType)
    {
        h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
        h.table->setTraderType(traderType);
        h.table->setExpiryUnderlyings({{"20240807", "DCm2409"}});
        // One strike only, so the call with kMealCall is the cell at {0, 0}, which the futures
        // tests read.
        h.table->loadUnderlying("m", {{"20240807", {"DCm2409-C-3500", "DCm2409-P-3500"}}});
    }
    // Only stores the record; delivery to a table is asynchronous, so callers settle before they
    // read a cell. A failed assertion here leaves this helper alone, and the test goes on.
    static void put(const std::string& account, const boost::shared_ptr<gqservice::IData>& record)
    {
        ASSERT_TRUE(CTBoardAccounts::centre()->putRecord(account, record));
    }
    // A record handled on the strand, then its hop.
    void apply(const boost::shared_ptr<gqservice::IData>& record, bool bDeal)
    {
        // Calls the handlers directly, without the account context that postDealRecord() and
        // postPositionRecord() are tested for. bDeal picks the handler, not the record's kind,
        // which lets a test hand a position to the deal handler. The lambda copies the table
        // pointer, so the table must live until settle() returns.
        boost::asio::post(*commonStrand(), [table = h.table, record, bDeal] {
            bDeal ? table->onDealRecord(record) : table->onPositionRecord(record);
        });
        settle();
    }

    // Members are destroyed in reverse order: the accounts go first, the harness with its table
    // after them.
    CTBoardHarness h;
    CTBoardAccounts accounts;
};

} // namespace

// Each account holds a long position in the June 2900 call (1, 2, 4, ...):
// the figure tells which accounts a key loaded.
TEST_F(TBoardAccount, TheKeyPicksTheAccountsAndTheWalkStopsAtTheFirstWithoutData)
{
    // Powers of two make each sum unambiguous: 3 can only be 1 + 2, and 24 only 8 + 16. The two
    // futures-side accounts hold the meal call instead, the contract that the futures cases read.
    put(kOption1, CTBoardAccounts::position(kOption1, kJuneCall2900, '0', 1, 0, 0));
    put(kOption2, CTBoardAccounts::position(kOption2, kJuneCall2900, '0', 2, 0, 0));
    put(kStock, CTBoardAccounts::position(kStock, kJuneCall2900, '0', 4, 0, 0));
    put(kFutureOption, CTBoardAccounts::futurePosition(kFutureOption, kMealCall, '0', 8));
    put(kFuture, CTBoardAccounts::futurePosition(kFuture, kMealCall, '0', 16));
    settle();

    struct Case {
        const char* what;
        gqservice::EKvTraderType traderType;
        std::string key;
        long long figure;
    } cases[] = {
        {"全部账号 under 32 takes the option accounts (the last has no data)", gqservice::KvTraderStockOption,
         "全部账号", 3},
        {"a group takes its members", gqservice::KvTraderStockOption, "期权组合", 3},
        {"a group whose first member has no data loads nothing", gqservice::KvTraderStockOption, "期权待加载组", 0},
        {"an unknown group is an account key without data", gqservice::KvTraderStockOption, "不存在的组", 0},
        {"one account", gqservice::KvTraderStockOption, kOption2, 2},
        {"an empty key loads nothing", gqservice::KvTraderStockOption, "", 0},
        {"an account of another broker type is loaded but ignored", gqservice::KvTraderStockOption, kStock, 0},
        {"全部账号 under 1024 takes the futures and futures-option accounts", gqservice::KvTraderFutureOption,
         "全部账号", 24},
        {"全部账号 under 2 as well", gqservice::KvTraderFuture, "全部账号", 24},
    };
    // The cases share one table, so each also shows that nothing of the previous key's figures is
    // left: kOption2 alone gives 2 after cases that gave 3 and 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.traderType == gqservice::KvTraderStockOption)
            h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
        else
            loadMeal(c.traderType);
        h.table->setAccount(c.key);
        // Setting the account only starts the load; the held records still have to pass the strand
        // and the hop.
        settle();
        auto* cell = c.traderType == gqservice::KvTraderStockOption ? juneCall2900() : h.table->cellAt({0, 0});
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statisticValue(), c.figure);
    }
}

TEST_F(TBoardAccount, TheAllAccountsFilterFollowsTheTraderType)
{
    struct Case {
        const char* what;
        int brokerType;
        int traderType;
        bool fits;
    } cases[] = {
        {"stock options take option accounts", gqservice::KvBrokerStockOption, gqservice::KvTraderStockOption, true},
        {"stock options leave stock accounts", gqservice::KvBrokerStock, gqservice::KvTraderStockOption, false},
        {"stock options leave futures-option accounts", gqservice::KvBrokerFutureOption,
         gqservice::KvTraderStockOption, false},
        {"futures options take futures accounts", gqservice::KvBrokerFuture, gqservice::KvTraderFutureOption, true},
        {"futures take futures-option accounts", gqservice::KvBrokerFutureOption, gqservice::KvTraderFuture, true},
        {"futures leave option accounts", gqservice::KvBrokerStockOption, gqservice::KvTraderFuture, false},
        {"another trader type takes every account", gqservice::KvBrokerHGT, gqservice::KvTraderStock, true},
    };
    // The filter is static and needs no loaded grid; the key lists below do.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CTBoardManagerTable::accountFitsTraderType(c.brokerType, c.traderType), c.fits);
    }
    h.loadEtf();
    // The third account is listed although this test puts no record for it: the list depends on
    // the trader type, not on data. The comparison covers the order too, which matters because
    // loading stops at the first account without data.
    EXPECT_EQ(h.table->accountKeys("全部账号"), (std::vector<std::string>{kOption1, kOption2, "6_9000000003"}));
    EXPECT_EQ(h.table->accountKeys("期权组合"), (std::vector<std::string>{kOption1, kOption2}));
    // Under this trader type the group is not expanded; its name comes back as a single key,
    // handled like an account key.
    EXPECT_EQ(h.table->accountKeys("股票组合"), (std::vector<std::string>{"股票组合"}));
}

// Volume 3 of each direction and offset flag lands in exactly one of the
// four deal sums; a sold figure is negative.
TEST_F(TBoardAccount, ADealSetsOneSumByDirectionAndOffsetFlag)
{
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedDeals);
    h.table->setAccount(kOption1);
    struct Case {
        const char* what;
        char direction;
        char offset;
        long long figure;
    } cases[] = {
        {"bought to open", '0', '0', 3},
        {"bought to close", '0', '1', 3},
        {"sold to open", '1', '0', -3},
        {"sold to close", '1', '1', -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the same key again clears the sums. Without it the second case would read 3 + 3
        // = 6, since opening and closing buys are kept apart and added.
        h.table->setAccount(kOption1);
        apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, c.direction, c.offset, 3), true);
        EXPECT_EQ(juneCall2900()->statisticValue(), c.figure);
    }

    // All four at once keep four sums: 1 + 2 - 4 - 8.
    h.table->setAccount(kOption1);
    // Brings the statistics row to the cleared cells, the baseline for the "0" expected after the
    // deals below.
    h.table->updateStatistics();
    apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '0', 1), true);
    apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '1', 2), true);
    apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, '1', '0', 4), true);
    apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, '1', '1', 8), true);
    EXPECT_EQ(juneCall2900()->statisticValue(), -9);
    // A new figure of the same account replaces its own; another account adds.
    apply(CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '0', 5), true);
    // The table is set to kOption1, yet this deal counts: a handler called directly checks the
    // record's kind and the account's broker type, not the chosen key. The total is 5 + 2 - 4 - 8
    // + 10 = 5.
    apply(CTBoardAccounts::deal(kOption2, kJuneCall2900, '0', '0', 10), true);
    EXPECT_EQ(juneCall2900()->statisticValue(), 5 + 2 - 4 - 8 + 10);
    // A deal only repaints: the statistics row waits for the next position.
    EXPECT_EQ(h.table->statText(kJuneCall), "0");
    // A position in the put is enough to recompute the whole row, so the call's column catches up
    // with its deal figure.
    apply(CTBoardAccounts::position(kOption1, kJunePut2900, '0', 1, 0, 0), false);
    EXPECT_EQ(h.table->statText(kJuneCall), "5");
}

TEST_F(TBoardAccount, StockOptionPositionsSetVolumesBuildableAndUnbindable)
{
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
    h.table->setAccount(kOption1);
    // The last three numbers are volume, buildable and unbindable. Each mode below reads its own
    // pair of long and short sums from these two records.
    apply(CTBoardAccounts::position(kOption1, kJuneCall2900, '0', 5, 3, 2), false);
    // Short: 4, buildable 1, unbindable missing.
    apply(CTBoardAccounts::position(kOption1, kJuneCall2900, '1', 4, 1, INT_MAX), false);
    auto* cell = juneCall2900();
    EXPECT_EQ(cell->statisticValue(), 1); // 5 - 4
    EXPECT_EQ(h.table->statText(kJuneCall), "1"); // the position's hop updates the row
    // Switching the mode changes only which sums are read; no record is sent again and the cell
    // pointer stays valid.
    h.table->setDisplayMode(CTBoardManagerTable::ModeBuildCombination);
    EXPECT_EQ(cell->statisticValue(), 2); // 3 - 1
    h.table->setDisplayMode(CTBoardManagerTable::ModeUnbindCombination);
    // The missing short unbindable stays missing instead of -2147483647.
    EXPECT_EQ(cell->statisticValue(), 2);
    // A futures position record is another kind under 32.
    apply(CTBoardAccounts::futurePosition(kOption1, kJuneCall2900, '0', 50), false);
    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
    EXPECT_EQ(cell->statisticValue(), 1);
}

TEST_F(TBoardAccount, FuturesPositionsSetOnlyTheVolumes)
{
    loadMeal(gqservice::KvTraderFutureOption);
    h.table->setAccount(kFutureOption);
    auto* cell = h.table->cellAt({0, 0});
    ASSERT_TRUE(cell);
    // Seeds the sums by hand under the key of the account whose record follows. The volumes are
    // missing, the buildable pair gives 6 - 2 = 4 and the unbindable pair 4 - 1 = 3; short sums
    // are passed already negated. This must come after setAccount(), which clears the sums.
    cell->updatePositionSums(CTBoardAccounts::account(kFutureOption)->getHashKey(0), INT_MAX, INT_MAX, 6, -2, 4, -1);
    apply(CTBoardAccounts::futurePosition(kFutureOption, kMealCall, '0', 7), false);
    // Another account's short volume is added beside the first account's 7 instead of replacing
    // it.
    apply(CTBoardAccounts::futurePosition(kFuture, kMealCall, '1', 3), false);
    EXPECT_EQ(cell->statisticValue(), 7 - 3);
    EXPECT_EQ(h.table->stat1Text(), "4");
    // The buildable and unbindable sums are left alone.
    h.table->setDisplayMode(CTBoardManagerTable::ModeBuildCombination);
    EXPECT_EQ(cell->statisticValue(), 4);
    h.table->setDisplayMode(CTBoardManagerTable::ModeUnbindCombination);
    EXPECT_EQ(cell->statisticValue(), 3);
    // A stock-option position record is another kind under 1024.
    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
    // Had it been taken, the figure would be 50 - 3 = 47.
    apply(CTBoardAccounts::position(kFutureOption, kMealCall, '0', 50, 0, 0), false);
    EXPECT_EQ(cell->statisticValue(), 4);
}

TEST_F(TBoardAccount, RecordsOfAnotherKindAccountOrBrokerTypeAreIgnored)
{
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedDeals);
    h.table->setAccount(kOption1);
    struct Case {
        const char* what;
        boost::shared_ptr<gqservice::IData> record;
        // Chooses the handler, which in the mismatched cases is deliberately the wrong one for the
        // record.
        bool bDeal;
    } cases[] = {
        {"no record", {}, true},
        {"no position record", {}, false},
        {"a position as a deal", CTBoardAccounts::position(kOption1, kJuneCall2900, '0', 5, 0, 0), true},
        {"a deal as a position", CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '0', 5), false},
        {"a deal without account", CTBoardAccounts::deal("", kJuneCall2900, '0', '0', 5), true},
        {"a position without account", CTBoardAccounts::position("", kJuneCall2900, '0', 5, 0, 0), false},
        {"a deal of a stock account", CTBoardAccounts::deal(kStock, kJuneCall2900, '0', '0', 5), true},
        {"a deal of a futures account", CTBoardAccounts::deal(kFuture, kJuneCall2900, '0', '0', 5), true},
        {"a deal of an option without cell", CTBoardAccounts::deal(kOption1, "SO19999999", '0', '0', 5), true},
    };
    // There is no reset between cases, because each has to leave the cell at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.record, c.bDeal);
        EXPECT_EQ(juneCall2900()->statisticValue(), 0);
        // Reading the position sums as well catches a record that was stored under the wrong kind.
        // The mode is then set back to deals for the next case.
        h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
        EXPECT_EQ(juneCall2900()->statisticValue(), 0);
        h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedDeals);
    }
}

// The records already there come first, then what the subscriptions bring;
// a change of a record replaces the account's figure.
TEST_F(TBoardAccount, HeldRecordsAndSubscribedChangesReachTheCells)
{
    // The pointer is kept so that the very same record can be changed and put again further down.
    const auto held = CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '0', 2);
    put(kOption1, held);
    // Loaded along with the deal but not visible in the deals mode; it shows as -6 once the mode
    // changes.
    put(kOption1, CTBoardAccounts::position(kOption1, kJunePut2900, '1', 6, 0, 0));
    settle();
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedDeals);
    h.table->setAccount(kOption1);
    settle();
    EXPECT_EQ(juneCall2900()->statisticValue(), 2);

    // Changed in place only after settle(), when the strand has finished with the record. The
    // figure must then be 7, not 2 + 7 = 9.
    held->setData(gqservice::CDealStatics::FieldVolume, 7);
    put(kOption1, held);
    put(kOption1, CTBoardAccounts::deal(kOption1, kJunePut2900, '1', '1', 1));
    settle();
    EXPECT_EQ(juneCall2900()->statisticValue(), 7);
    EXPECT_EQ(junePut2900()->statisticValue(), -1);
    h.table->setDisplayMode(CTBoardManagerTable::ModeTwoSidedPositions);
    EXPECT_EQ(junePut2900()->statisticValue(), -6);

    // Another account's records no longer reach the grid once it is left.
    h.table->setAccount(kOption2);
    put(kOption1, CTBoardAccounts::position(kOption1, kJunePut2900, '1', 9, 0, 0));
    settle();
    // A figure of -9 would mean the old subscription still delivers, and -6 that the old sum was
    // kept.
    EXPECT_EQ(junePut2900()->statisticValue(), 0);
}

// Work posted for an account context that has ended lands nowhere, even
// when the strand only gets to it after the switch.
TEST_F(TBoardAccount, StaleWorkOfAnEarlierAccountIsDropped)
{
    // The sizes tell the accounts apart: 1 is the second account alone, while 101 would mean that
    // the first one's held deal had landed too.
    put(kOption1, CTBoardAccounts::deal(kOption1, kJuneCall2900, '0', '0', 100));
    put(kOption2, CTBoardAccounts::deal(kOption2, kJuneCall2900, '0', '0', 1));
    settle();
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedDeals);
    {
        // Holds the strand, so the jobs below queue up and run only after the closing brace, when
        // the account has already changed.
        CStrandBlock block(*commonStrand());
        h.table->setAccount(kOption1);                 // its held deals wait on the strand
        h.table->postDealRecord(CTBoardAccounts::deal(kOption1, kJunePut2900, '0', '0', 100)); // and a late one
        h.table->setAccount(kOption2);
    }
    settle();
    EXPECT_EQ(juneCall2900()->statisticValue(), 1);
    EXPECT_EQ(junePut2900()->statisticValue(), 0);

    // A new load ends the context as well.
    {
        CStrandBlock block(*commonStrand());
        // This deal belongs to the account still chosen, so only the reload that follows can be
        // the reason it is dropped.
        h.table->postDealRecord(CTBoardAccounts::deal(kOption2, kJunePut2900, '0', '0', 100));
        h.loadEtf(CTBoardManagerTable::ModeTwoSidedDeals);
    }
    settle();
    EXPECT_EQ(junePut2900()->statisticValue(), 0);
}

// Strand jobs and GUI hops of a table that is gone do nothing.
TEST_F(TBoardAccount, WorkOfADestroyedTableDoesNothing)
{
    put(kOption1, CTBoardAccounts::position(kOption1, kJuneCall2900, '0', 3, 0, 0));
    settle();
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
    {
        // Keeps both jobs queued until the table has been deleted; they run in the settle() after
        // the block, where the check is that they do not touch the table.
        CStrandBlock block(*commonStrand());
        h.table->setAccount(kOption1);
        h.table->postPositionRecord(CTBoardAccounts::position(kOption1, kJunePut2900, '0', 3, 0, 0));
        delete h.table;
        h.table = nullptr;
    }
    settle();

    // A hop already on its way when the table goes.
    h.table = new CTBoardManagerTable(false, &h.host);
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
    h.table->setAccount(kOption1);
    // Two steps instead of settle(): delivery and strand work are finished, but the hop stays in
    // the GUI event queue until processEvents() below, after the delete.
    CTBoardAccounts::centre()->waitForDelivery();
    drain(*commonStrand());
    // QPointer turns null by itself when the object is destroyed, so it can be asked after the
    // delete, unlike a plain pointer.
    QPointer<CTBoardManagerTable> gone(h.table);
    delete h.table;
    h.table = nullptr;
    QApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
    // Subscriptions ended with the table: nothing to deliver to.
    put(kOption1, CTBoardAccounts::position(kOption1, kJuneCall2900, '0', 4, 0, 0));
    settle();
}
