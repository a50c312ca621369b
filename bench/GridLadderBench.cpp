// The grid quick-order ladder against a QTableWidget ladder on the same
// work: a new ten-level snapshot applied to every row (updateLadder, in place
// or re-centred on the last price) and the rows in view repainted at once, on
// the GUI thread, offscreen. Ladders of 1001 rows (limits 2000 ticks apart)
// and of 101 rows.
//
// The table holds three columns of items with the texts and colours the
// ladder shows: "买 5", the price with the book volume, "卖 5", the price's
// side colours, and scrolls to the last price when re-centring. The summary
// prints the GUI-thread time per update, mean and maximum, of both, their
// ratio and the target: at most 16 ms (one frame) at 1001 rows, and no
// slower than QTableWidget.
//
// The burst: a worker thread pushes 2000 snapshots a second for 2 s into the
// grid quick-order panel (updatePriceData), whose 50 ms timer applies the
// newest; side by side, the same feed into the QTableWidget ladder behind a
// mutex, applied by a 50 ms timer of its own. It prints the rebuilds a
// second and the longest GUI-thread stall (the widest gap of a 1 ms probe
// timer, the tick's work and its repaint included); target: at most 16 ms.

#include "orderentry/GridLadderMath.h"
#include "orderentry/GridQuickOrderTable.h"
#include "orderentry/GridQuickOrderWidget.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Length of the price walk. The update loops index it modulo its size, so the 513th update gets
// the first book again, and a burst that pushes more than 512 snapshots also starts over.
constexpr int kSnapshots = 512;
// One limit for two checks: the mean update time on the 1001-row lines and the longest stall of
// the panel in the burst.
constexpr double kBudgetMs = 16.0;
// Both ladders of the update benchmarks take this size, so neither side gains by painting a
// smaller area.
constexpr int kWidth = 300;
constexpr int kHeight = 700;

const char* const kInstruments = R"({"instruments": [
    {"kind": "future", "market": "DC", "stockCode": "m2409", "priceTick": 1, "basePrice": 3000,
     "upLimitPrice": 4000, "downLimitPrice": 2000},
    {"kind": "stock", "market": "SZ", "stockCode": "000001", "priceTick": 0.01, "basePrice": 9.5,
     "upLimitPrice": 10, "downLimitPrice": 9}]})";

// One instrument under test. code is market and stock joined ("DC" and "m2409" give "DCm2409") and
// serves the lookups, while the two parts go into the books separately. tick and base shape the
// price walk.
struct STLadderCase {
    const char* code;
    const char* market;
    const char* stock;
    double tick;
    double base;
};

// The benchmarks pick their case by index: 0 is the 1001-row ladder, which the burst uses too, and
// 1 the 101-row one. Reordering the entries would put the results under the wrong names.
const STLadderCase s_arrCases[] = {
    {"DCm2409", "DC", "m2409", 1, 3000},
    {"SZ000001", "SZ", "000001", 0.01, 9.5},
};

// A walk of ten-level books around the base price, a tick at a time.
std::vector<boost::shared_ptr<WN::CPriceData>> makeSnapshots(const STLadderCase& c)
{
    std::vector<boost::shared_ptr<WN::CPriceData>> list;
    // The fixed seed gives both sides and every run the same books, so their times compare like
    // with like.
    unsigned seed = 7;
    double last = c.base;
    for (int i = 0; i < kSnapshots; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The remainder 0 to 4 becomes a move of -2 to +2 ticks; the cast comes before the
        // subtraction because an unsigned 0 - 2 would wrap. The first seed is 3429651764, its
        // upper half 52332, the remainder 2 and the move 0, so the first future book stays at
        // 3000.
        last += c.tick * (static_cast<int>((seed >> 16) % 5) - 2);
        // Holds the walk within 20 ticks of the base. With ten levels on either side the future's
        // prices stay between 2970 and 3030, well inside its limits, so no level falls off the
        // price range.
        last = std::min(std::max(last, c.base - 20 * c.tick), c.base + 20 * c.tick);
        auto book = boost::make_shared<WN::CPriceData>();
        book->market = c.market;
        book->stockCode = c.stock;
        book->lastPrice = last;
        book->referencePrice = c.base;
        for (int level = 0; level < 10; ++level) {
            // Levels run from the best price outwards: with a last price of 3000 and tick 1 the
            // bids are 2999 down to 2990 and the asks 3001 up to 3010.
            book->bidPrices.push_back(last - c.tick * (level + 1));
            // Shifting the one seed by the level varies the volumes without another random step.
            // The result is 1 to 900, never 0; the first book's best bid gets 3429651764 % 900 + 1
            // = 165.
            book->bidVolumes.push_back(static_cast<int>((seed >> (level % 8)) % 900) + 1);
            book->askPrices.push_back(last + c.tick * (level + 1));
            book->askVolumes.push_back(static_cast<int>((seed >> ((level + 3) % 8)) % 900) + 1);
        }
        list.push_back(book);
    }
    return list;
}

void installInstruments()
{
    // Each benchmark calls this first, because a filter may run any of them alone, and Google
    // Benchmark may enter a function several times. The static's initializer makes the client once
    // and fills it before it becomes the singleton.
    static const bool s_bDone = [] {
        auto* exchange = new WN::CExchangeClient;
        exchange->loadData(kInstruments);
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        return true;
    }();
    (void)s_bDone;
}

// Slowest update in milliseconds by benchmark name, kept here because the library's own results
// hold averages over iterations. The keys must be spelled as the reporter builds them:
// "BM_Ladder_" or "BM_Qt_" and the line's name.
std::map<std::string, double>& maxima()
{
    static std::map<std::string, double> s_map;
    return s_map;
}

// Times each iteration of work and keeps the slowest.
template <class Work>
void timeUpdates(benchmark::State& state, const std::string& name, Work work)
{
    QElapsedTimer timer;
    double slowest = 0;
    for (auto _ : state) {
        timer.start();
        work();
        slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
    }
    // A benchmark function is entered anew for each repetition and for the trial runs that settle
    // the iteration count, so the maximum is merged with the earlier calls' and covers them all. A
    // new name starts from the map's 0.
    maxima()[name] = std::max(maxima()[name], slowest);
    state.SetItemsProcessed(state.iterations());
}

// Times the grid's own ladder. The window, its first fill and the pending events are dealt with
// before timeUpdates, so an iteration holds just the update, the optional re-centring and the
// repaint.
void ladderUpdates(benchmark::State& state, const char* name, const STLadderCase& c, bool bRecentre)
{
    installInstruments();
    const auto list = makeSnapshots(c);
    QWidget window;
    window.resize(kWidth, kHeight);
    // The window owns the table as its Qt parent and deletes it when this call returns, so each
    // run starts with a new table.
    auto* table = new WN::CGridQuickOrderTable(WN::GridQuickOrderPlain, &window, 2);
    table->setGeometry(0, 0, kWidth, kHeight);
    table->setStockCode(QString::fromLatin1(c.code));
    table->setOperationOrderNum(5);
    window.show();
    // Fills and centres the ladder once even for the in-place runs, which then update prices that
    // are already laid out.
    table->updateLadder(list[0], c.tick, 0, true);
    table->centreOnPrice(c.tick);
    QApplication::processEvents();
    std::size_t i = 0;
    timeUpdates(state, std::string("BM_Ladder_") + name, [&] {
        table->updateLadder(list[i++ % list.size()], c.tick, 0, bRecentre);
        if (bRecentre) {
            table->centreOnPrice(c.tick);
            // The rows that came into view are placed by the table's queued
            // layout; run only that, the repaint below paints them.
            QCoreApplication::sendPostedEvents(table, QEvent::MetaCall);
        }
        // A direct repaint, because the loop does not go back to the event loop between
        // iterations: a posted paint would stay out of the measured time.
        table->repaint();
    });
}

// The same ladder as table items.
class CTableLadder
{
public:
    // Needs installInstruments to have run, as it reads the price limits from the singleton
    // client. All items are made here once; apply then changes the price column alone, so the cost
    // of creating items stays out of the timings.
    explicit CTableLadder(const STLadderCase& c)
        : m_case(c)
    {
        QY::CUiResource* ui = QY::CUiResource::instance();
        // The order of the keys is the index apply uses: 0 buy, 1 sell, 2 neither side, 3 last
        // price. The text colours below follow the same order.
        for (const char* key : {"wn_clr_future_grid_table_cell_price_buy_bg", "wn_clr_future_grid_table_cell_price_sell_bg",
                                "wn_clr_future_grid_table_cell_price_bg", "wn_clr_future_grid_table_cell_price_last_bg"})
            m_vecBackgrounds.push_back(ui->color(QString::fromLatin1(key)));
        for (const char* key : {"wn_clr_future_grid_table_cell_price_buy_text", "wn_clr_future_grid_table_cell_price_sell_text",
                                "wn_clr_future_grid_table_cell_price_nom_text", "wn_clr_future_grid_table_cell_price_last_text"})
            m_vecTexts.push_back(ui->color(QString::fromLatin1(key)));
        // A tenth of a tick is the step for comparing prices, 0.1 for the future and 0.001 for the
        // stock, so rounding in the doubles does not part equal prices. The row count and the
        // volume lookup take the same step.
        m_dStep = c.tick / 10;
        const WN::CExchangeClient::InstrumentPtr detail =
            utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstrument(QString::fromLatin1(c.code));
        m_frame.dUpperLimit = detail->upLimitPrice;
        m_frame.dLowerLimit = detail->downLimitPrice;
        m_frame.dCompareStep = m_dStep;
        m_iRows = WN::gridladder::ladderRowCount(m_frame.dUpperLimit, m_frame.dLowerLimit, m_dStep);
        m_table.setRowCount(m_iRows);
        m_table.setColumnCount(3);
        m_table.setHorizontalHeaderLabels({QStringLiteral("委买"), QStringLiteral("价格"), QStringLiteral("委卖")});
        m_table.verticalHeader()->hide();
        m_table.setColumnWidth(0, 88);
        m_table.setColumnWidth(1, 108);
        m_table.setColumnWidth(2, 88);
        for (int row = 0; row < m_iRows; ++row) {
            // The fixed 5 matches setOperationOrderNum(5) on the grid's ladder, so both sides show
            // the same order texts.
            m_table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("买 %1").arg(5)));
            auto* price = new QTableWidgetItem;
            price->setTextAlignment(Qt::AlignCenter);
            m_table.setItem(row, 1, price);
            m_table.setItem(row, 2, new QTableWidgetItem(QStringLiteral("卖 %1").arg(5)));
        }
        m_table.resize(kWidth, kHeight);
        m_table.show();
        QApplication::processEvents();
    }

    // Writes one book into the price column, then repaints. With bRecentre the rows get new prices
    // around the book's reference price; without it each row keeps the price from the last
    // re-centring, so the first call on a table must re-centre.
    void apply(const WN::CPriceData& book, bool bRecentre)
    {
        m_frame.dReference = WN::gridladder::ladderReferencePrice(book);
        QVector<double> prices(m_iRows, WN::gridladder::kNoPrice);
        WN::gridladder::fillTickRows(prices, m_frame, m_case.tick);
        const QVector<WN::gridladder::STDepthLevel> bids = WN::gridladder::bidDepthLevels(book);
        const QVector<WN::gridladder::STDepthLevel> asks = WN::gridladder::askDepthLevels(book);
        int lastRow = 0;
        for (int row = 0; row < m_iRows; ++row) {
            QTableWidgetItem* item = m_table.item(row, 1);
            // The price list runs opposite to the table: of 1001 rows, row 0 takes prices[1000]
            // and row 1000 takes prices[0]. In place, the price is parsed back from the text
            // stored under UserRole.
            const double p = bRecentre ? prices[m_iRows - 1 - row] : WN::gridladder::priceOfText(item->data(Qt::UserRole).toString());
            const QString text = QY::formatPriceDoubleNumber(p, m_case.tick);
            const int side = WN::gridladder::priceCellSide(p, book.bidPrice(1), book.askPrice(1), row, m_iRows);
            const bool bLast = std::fabs(m_frame.dReference - p) <= WN::gridladder::kEpsilon;
            const int volume = WN::gridladder::depthVolumeAt(bids, asks, p, m_dStep);
            // The stored text is the bare price, kept apart from the shown text, which may have a
            // volume appended and would not serve to read the price back.
            if (bRecentre)
                item->setData(Qt::UserRole, text);
            item->setText(volume > 0 ? text + QStringLiteral("  ") + QString::number(volume) : text);
            // The last price always takes its own text colour, but its own background only where
            // the row is on neither side. A last price on the buy side thus has background 0 and
            // text 3.
            const int look = bLast ? 3 : side;
            item->setBackground(m_vecBackgrounds[static_cast<std::size_t>(side == 2 && bLast ? 3 : side)]);
            item->setForeground(m_vecTexts[static_cast<std::size_t>(look)]);
            if (bLast)
                lastRow = row;
        }
        // Scrolling waits for the end of the loop, when the last price's row is known. If no row
        // matched, lastRow is still 0 and the table scrolls to its top.
        if (bRecentre)
            m_table.scrollToItem(m_table.item(lastRow, 1), QAbstractItemView::PositionAtCenter);
        m_table.repaint();
    }

private:
    STLadderCase m_case;
    WN::gridladder::STLadderFrame m_frame;
    double m_dStep = 0.1;
    int m_iRows = 0;
    QTableWidget m_table;
    std::vector<QColor> m_vecBackgrounds;
    std::vector<QColor> m_vecTexts;
};

void tableUpdates(benchmark::State& state, const char* name, const STLadderCase& c, bool bRecentre)
{
    installInstruments();
    const auto list = makeSnapshots(c);
    CTableLadder table(c);
    // Gives every row its stored price, which the in-place updates read back, and keeps this first
    // fill out of the timings.
    table.apply(*list[0], true);
    std::size_t i = 0;
    timeUpdates(state, std::string("BM_Qt_") + name, [&] { table.apply(*list[i++ % list.size()], bRecentre); });
}

// The string must equal the function's name after its prefix: the reporter finds the mean by the
// benchmark's name and the maximum by this string.
void BM_Ladder_Rows1001InPlace(benchmark::State& state) { ladderUpdates(state, "Rows1001InPlace", s_arrCases[0], false); }
void BM_Qt_Rows1001InPlace(benchmark::State& state) { tableUpdates(state, "Rows1001InPlace", s_arrCases[0], false); }
void BM_Ladder_Rows1001Recentred(benchmark::State& state) { ladderUpdates(state, "Rows1001Recentred", s_arrCases[0], true); }
void BM_Qt_Rows1001Recentred(benchmark::State& state) { tableUpdates(state, "Rows1001Recentred", s_arrCases[0], true); }
void BM_Ladder_Rows101InPlace(benchmark::State& state) { ladderUpdates(state, "Rows101InPlace", s_arrCases[1], false); }
void BM_Qt_Rows101InPlace(benchmark::State& state) { tableUpdates(state, "Rows101InPlace", s_arrCases[1], false); }
void BM_Ladder_Rows101Recentred(benchmark::State& state) { ladderUpdates(state, "Rows101Recentred", s_arrCases[1], true); }
void BM_Qt_Rows101Recentred(benchmark::State& state) { tableUpdates(state, "Rows101Recentred", s_arrCases[1], true); }

// Wall-clock time, the median of three runs.
void ladderRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Ladder_Rows1001InPlace)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Rows1001InPlace)->Apply(ladderRuns);
BENCHMARK(BM_Ladder_Rows1001Recentred)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Rows1001Recentred)->Apply(ladderRuns);
BENCHMARK(BM_Ladder_Rows101InPlace)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Rows101InPlace)->Apply(ladderRuns);
BENCHMARK(BM_Ladder_Rows101Recentred)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Rows101Recentred)->Apply(ladderRuns);

// The burst feed: the worker's snapshots, and what the GUI thread saw.
constexpr int kBurstRate = 2000;
constexpr int kBurstMs = 2000;
// Sets the QTableWidget side's timer and the summary's heading only. The panel runs on its own
// timer, so changing this value alone would make the two sides tick at different rates.
constexpr int kTickMs = 50;

struct STBurstResult {
    double dRebuildsPerSecond = 0;
    double dLongestStallMs = 0;
};

// Results by side, "Ladder" and "Qt". The burst's two figures do not fit the library's time per
// iteration, so they reach the summary through this map.
std::map<std::string, STBurstResult>& burstResults()
{
    static std::map<std::string, STBurstResult> s_map;
    return s_map;
}

// Pushes kBurstRate snapshots a second through push for kBurstMs on a worker
// thread while the GUI thread runs its event loop; a tick counts as a
// rebuild when a snapshot arrived since the one before (what the panel's
// pending slot tells it).
template <class Push>
STBurstResult runBurst(const std::vector<boost::shared_ptr<WN::CPriceData>>& list, Push push,
                       std::atomic<int>& arrived, std::atomic<int>& rebuilds)
{
    std::atomic<bool> bStop{false};
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        for (long long i = 0; !bStop; ++i) {
            // Deadlines count from the start, 500 microseconds apart (i = 3 is due at 1500), so a
            // slow push does not shift the later ones and a late worker catches up without
            // sleeping. The long long counter matters: in a 32-bit int the product would overflow
            // at i = 2148, after about a second.
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000 / kBurstRate));
            // Runs on the worker thread, so push must be callable while the GUI thread applies
            // snapshots. The count goes up after it, so a tick that sees the count comes after the
            // snapshot was handed over.
            push(list[static_cast<std::size_t>(i) % list.size()]);
            arrived.fetch_add(1);
        }
    });
    QElapsedTimer clock;
    clock.start();
    qint64 lastProbe = clock.nsecsElapsed();
    double longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // The probe is due every millisecond, so that is taken off the gap: if the GUI thread was
        // busy and two probes came 9 ms apart, the stall is 8 ms.
        longest = std::max(longest, (now - lastProbe) / 1e6 - 1.0);
        lastProbe = now;
    });
    probe.start(1);
    QEventLoop loop;
    QTimer::singleShot(kBurstMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The worker uses this function's locals by reference, so it is stopped and joined before they
    // go out of scope.
    bStop = true;
    worker.join();
    STBurstResult result;
    // A 50 ms tick fires about 40 times in the 2000 ms, and 40 * 1000 / 2000 gives 20 rebuilds a
    // second, the most to expect however fast the feed is.
    result.dRebuildsPerSecond = rebuilds.load() * 1000.0 / kBurstMs;
    result.dLongestStallMs = std::max(0.0, longest);
    return result;
}

// Counts a tick of a watched timer as a rebuild when snapshots arrived.
class CTickCounter : public QObject
{
public:
    CTickCounter(QObject* watched, std::atomic<int>& arrived, std::atomic<int>& rebuilds)
        : m_arrived(arrived)
        , m_rebuilds(rebuilds)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the timer event before the timer emits its timeout. exchange reads and
        // clears the count in one step, so no arrival from the worker is lost, and the 100 or so
        // snapshots of one tick count as one rebuild.
        if (event->type() == QEvent::Timer && m_arrived.exchange(0) > 0)
            m_rebuilds.fetch_add(1);
        // Lets the event go on to the timer; returning true would swallow the tick and nothing
        // would be applied.
        return false;
    }

private:
    std::atomic<int>& m_arrived;
    std::atomic<int>& m_rebuilds;
};

void BM_Ladder_Burst(benchmark::State& state)
{
    installInstruments();
    const STLadderCase& c = s_arrCases[0];
    const auto list = makeSnapshots(c);
    QWidget window;
    window.resize(400, 900);
    auto* panel = new WN::CGridQuickOrderWidget(gqservice::KvTraderFuture, &window);
    panel->setGeometry(0, 0, 400, 900);
    panel->setStockCode(QString::fromLatin1(c.code));
    window.show();
    // The burst starts on a filled ladder, as the table's does.
    panel->updatePriceData(list[0]);
    panel->updateParsePrice();
    QApplication::processEvents();
    // Takes the first QTimer found among the panel's direct children, without a name. The panel
    // must own one, as the counter installs itself on it at once, and that timer must be the one
    // that applies the snapshots, or the rebuild count means something else.
    auto* timer = panel->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    STBurstResult result;
    for (auto _ : state) {
        std::atomic<int> arrived{0};
        std::atomic<int> rebuilds{0};
        // Declared after the two counters it refers to, so it is destroyed first, which also takes
        // the filter off the timer.
        CTickCounter counter(timer, arrived, rebuilds);
        result = runBurst(list, [panel](const boost::shared_ptr<WN::CPriceData>& s) { panel->updatePriceData(s); },
                          arrived, rebuilds);
    }
    burstResults()["Ladder"] = result;
    state.counters["rebuilds_per_s"] = result.dRebuildsPerSecond;
    state.counters["stall_ms"] = result.dLongestStallMs;
}

void BM_Qt_Burst(benchmark::State& state)
{
    installInstruments();
    const STLadderCase& c = s_arrCases[0];
    const auto list = makeSnapshots(c);
    CTableLadder table(c);
    table.apply(*list[0], true);
    std::mutex mutex;
    boost::shared_ptr<WN::CPriceData> pending;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        boost::shared_ptr<WN::CPriceData> taken;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Swapping empties the slot, so a tick without news applies nothing. The lock ends
            // before the table is rebuilt; otherwise the worker would wait out each rebuild and
            // the feed would fall behind.
            taken.swap(pending);
        }
        if (taken)
            table.apply(*taken, true);
    });
    timer.start(kTickMs);
    STBurstResult result;
    for (auto _ : state) {
        std::atomic<int> arrived{0};
        std::atomic<int> rebuilds{0};
        CTickCounter counter(&timer, arrived, rebuilds);
        result = runBurst(
            list,
            [&](const boost::shared_ptr<WN::CPriceData>& s) {
                std::lock_guard<std::mutex> lock(mutex);
                // Overwrites whatever was not yet taken: only the newest snapshot of a tick is
                // applied, the older ones are dropped.
                pending = s;
            },
            arrived, rebuilds);
    }
    burstResults()["Qt"] = result;
    state.counters["rebuilds_per_s"] = result.dRebuildsPerSecond;
    state.counters["stall_ms"] = result.dLongestStallMs;
}

// One iteration is one whole burst of about 2 s; a free iteration count could repeat it, and only
// the last result would be kept.
BENCHMARK(BM_Ladder_Burst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Qt_Burst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

class CGridRatioReporter : public wnbench::CRatioReporter
{
public:
    void printSummary() const
    {
        std::printf("\nGUI-thread ms per update (budget %.0f ms at 1001 rows, no slower than QTableWidget)\n", kBudgetMs);
        std::printf("%-18s %10s %10s %10s %10s %8s  %s\n", "ladder", "mean ms", "max ms", "Qt mean", "Qt max", "ratio",
                    "target");
        for (const char* line : {"Rows1001InPlace", "Rows1001Recentred", "Rows101InPlace", "Rows101Recentred"})
            printLine(line);
        printBurst();
    }

private:
    // Prints nothing unless both bursts ran, for instance when a filter left one out. Only the
    // panel is held to the stall budget; the QTableWidget row ends with the ratio, where stalls of
    // 40 and 8 ms give 5.0x.
    static void printBurst()
    {
        const auto ladder = burstResults().find("Ladder");
        const auto qt = burstResults().find("Qt");
        if (ladder == burstResults().end() || qt == burstResults().end())
            return;
        std::printf("\nBurst of %d snapshots/s for %d ms, applied every %d ms (1001 rows; stall budget %.0f ms)\n",
                    kBurstRate, kBurstMs, kTickMs, kBudgetMs);
        std::printf("%-18s %14s %14s %8s  %s\n", "side", "rebuilds/s", "stall ms", "ratio", "target");
        std::printf("%-18s %14.1f %14.3f %8s  %s\n", "panel", ladder->second.dRebuildsPerSecond,
                    ladder->second.dLongestStallMs, "", ladder->second.dLongestStallMs <= kBudgetMs ? "met" : "MISSED");
        std::printf("%-18s %14.1f %14.3f %7.1fx\n", "QTableWidget", qt->second.dRebuildsPerSecond,
                    qt->second.dLongestStallMs,
                    ladder->second.dLongestStallMs > 0 ? qt->second.dLongestStallMs / ladder->second.dLongestStallMs : 0.0);
    }

    // Looks up without inserting, and gives 0 for a name that was not timed.
    static double maxOf(const std::string& name)
    {
        const auto it = maxima().find(name);
        return it != maxima().end() ? it->second : 0.0;
    }

    void printLine(const char* line) const
    {
        double ladder = 0;
        double qt = 0;
        if (!timeOf("Ladder", line, ladder) || !timeOf("Qt", line, qt))
            return;
        const std::string ladderName = std::string("BM_Ladder_") + line;
        const std::string qtName = std::string("BM_Qt_") + line;
        // The budget binds only lines with "1001" in their name, while being no slower than
        // QTableWidget binds all. So 12 ms against 10 ms at 1001 rows is MISSED although within
        // budget, and 17 ms against 20 ms at 101 rows is met.
        const bool bBudget = std::string(line).find("1001") == std::string::npos || ladder <= kBudgetMs;
        const bool bMet = bBudget && ladder <= qt;
        std::printf("%-18s %10.3f %10.3f %10.3f %10.3f %7.1fx  %s\n", line, ladder, maxOf(ladderName), qt,
                    maxOf(qtName), ladder > 0 ? qt / ladder : 0.0, bMet ? "met" : "MISSED");
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which loads the platform plugin as it is constructed. A
    // platform the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CGridRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the runs, since the summary reads the times, maxima and burst results they leave
    // behind.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
