// The quote price ladder against a QTableWidget ladder on the same work: one
// snapshot of the simulated feed applied and the ladder repainted on the GUI
// thread, offscreen, in the standard (five levels a side), level-2 vertical
// and level-2 horizontal (ten levels a side) layouts.
//
// Both sides show the same rows at the same size: the table holds the level
// labels, prices and volumes, the last price with its change and the limit
// prices, and takes its texts and colours from each snapshot, as a Qt
// developer would build the ladder from items. The summary prints both times
// per snapshot, how many times faster the ladder is, and the budget: 200
// instruments at 10 updates a second are 32 snapshots per 16 ms frame, so at
// most 0.5 ms for one.
//
// The quote panel (title and ladder) under a feed, against the same title and
// ladder applying every snapshot as it arrives through a queued call, as a Qt
// developer would connect a feed thread to a widget:
// - Feed: 20 panels, each fed from the quote client's thread at 10 updates a
//   second, the GUI loop running for 3 s: the GUI thread's CPU time per 16 ms
//   frame (timers, queued calls and paints all count), mean and worst, and
//   the applies per panel tick (a tick every 100 ms);
// - Burst: 10 000 snapshots of one instrument pushed from a feed thread within
//   one tick, then the tick and a repaint: the GUI time of that tick, the
//   applies it made and the feed thread's time per push.
// Targets: worst GUI tick <= 16 ms, one apply per tick.

#include "marketviews/QuotesPricesList.h"

#include "marketviews/QuotesGraphWidget.h"
#include "marketviews/QuotesTitleWidget.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "quoteclient/SimulatedInstrument.h"
#include "uiresource/UiResource.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include "RatioReporter.h"
#include "FeedFrames.h"
#include "ThreadCpuTime.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// More rounds than a ladder keeps laid-out texts, so that new volumes and
// prices cost what they cost in a live feed.
constexpr int kSnapshots = 4096;
constexpr double kBudgetMs = 0.5;
const char* const kCode = "SH600519";

enum ELayout { LayoutStandard, LayoutVertical, LayoutHorizontal };

struct STLayoutSize {
    WN::EQuoteType quoteType;
    int levels;
    int width;
    int height;
};

const STLayoutSize s_arrSizes[] = {
    {WN::QuoteTypeStandard, 5, 200, 230},
    {WN::QuoteTypeLevel2Vertical, 10, 200, 504},
    {WN::QuoteTypeLevel2Horizontal, 10, 252, 290},
};

// Rounds of one instrument's walk, ten levels a side, as the feed plays them.
const std::vector<boost::shared_ptr<WN::CPriceData>>& snapshots()
{
    static const std::vector<boost::shared_ptr<WN::CPriceData>> s_snapshots = [] {
        const WN::CExchangeClient* exchange = utils::CManualSingletonT<WN::CExchangeClient>::instance();
        const QString code = QString::fromLatin1(kCode);
        const WN::CSimulatedInstrument walk(WN::CQuoteClient::kDefaultSeed, exchange->getInstrument(code),
                                            exchange->getInstrumentKind(code));
        std::vector<boost::shared_ptr<WN::CPriceData>> list;
        for (int round = 0; round < kSnapshots; ++round)
            list.push_back(walk.snapshot(round, 13));
        return list;
    }();
    return s_snapshots;
}

void applyAndRepaint(benchmark::State& state, ELayout layout)
{
    const STLayoutSize& size = s_arrSizes[layout];
    WN::CQuotesGraphWidget ladder(static_cast<WN::EOpParamWidgetID>(2));
    ladder.setTradeType(1);
    ladder.setQuoteGraphType(size.quoteType);
    ladder.setStockCode(QString::fromLatin1(kCode));
    ladder.resize(size.width, size.height);
    ladder.show();
    QApplication::processEvents();
    const auto& list = snapshots();
    std::size_t i = 0;
    for (auto _ : state) {
        ladder.setPriceData(list[i++ % list.size()]);
        ladder.repaint();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same ladder as table items: label, price and volume per row, asks
// above the last price above the bids, the limits last; or, horizontally,
// asks and bids side by side.
class CTableLadder
{
public:
    explicit CTableLadder(const STLayoutSize& size)
        : m_size(size)
        , m_bHorizontal(size.quoteType == WN::QuoteTypeLevel2Horizontal)
        , m_rise(QY::CUiResource::instance()->color(QStringLiteral("clr_global_rise")))
        , m_fall(QY::CUiResource::instance()->color(QStringLiteral("clr_global_fall")))
        , m_equal(QY::CUiResource::instance()->color(QStringLiteral("clr_global_equal")))
    {
        const int rows = m_bHorizontal ? size.levels + 1 : 2 * size.levels + 2;
        const int columns = m_bHorizontal ? 6 : 3;
        m_table.setRowCount(rows);
        m_table.setColumnCount(columns);
        m_table.horizontalHeader()->hide();
        m_table.verticalHeader()->hide();
        m_table.verticalHeader()->setMinimumSectionSize(1);
        m_table.verticalHeader()->setDefaultSectionSize(size.height / rows);
        m_table.horizontalHeader()->setMinimumSectionSize(1);
        m_table.horizontalHeader()->setDefaultSectionSize(size.width / columns);
        m_table.setShowGrid(false);
        m_table.setFont(QY::CUiResource::instance()->font(QStringLiteral("fnt_quote_list_volumn_price")));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                m_table.setItem(row, column, new QTableWidgetItem);
        }
        for (int level = 1; level <= size.levels; ++level) {
            label(askRow(level), 0)->setText(QStringLiteral("卖%1").arg(level));
            label(bidRow(level), m_bHorizontal ? 3 : 0)->setText(QStringLiteral("买%1").arg(level));
        }
        if (!m_bHorizontal)
            label(size.levels, 0)->setText(QStringLiteral("最新"));
        label(rows - 1, 0)->setText(QStringLiteral("涨停"));
        label(rows - 1, m_bHorizontal ? 3 : 1)->setText(QStringLiteral("跌停"));
        m_table.resize(size.width, size.height);
        m_table.show();
        QApplication::processEvents();
    }

    void apply(const WN::CPriceData& snapshot)
    {
        const double tick = 0.01;
        for (int level = 1; level <= m_size.levels; ++level) {
            setLevel(askRow(level), 1, snapshot.askPrice(level), snapshot.askVolume(level), snapshot.referencePrice,
                     tick);
            setLevel(bidRow(level), m_bHorizontal ? 4 : 1, snapshot.bidPrice(level), snapshot.bidVolume(level),
                     snapshot.referencePrice, tick);
        }
        if (!m_bHorizontal) {
            QTableWidgetItem* last = m_table.item(m_size.levels, 1);
            last->setText(QY::formatPriceDoubleNumber(snapshot.lastPrice, tick));
            last->setForeground(colourOf(snapshot.lastPrice, snapshot.referencePrice));
            QTableWidgetItem* change = m_table.item(m_size.levels, 2);
            change->setText(QY::formatPriceDoubleNumber(snapshot.priceChange, tick));
            change->setForeground(colourOf(snapshot.lastPrice, snapshot.referencePrice));
        }
        const int limits = m_table.rowCount() - 1;
        m_table.item(limits, m_bHorizontal ? 1 : 2)->setText(QY::formatPriceDoubleNumber(snapshot.upLimitPrice, tick));
        m_table.item(limits, m_bHorizontal ? 4 : 2)
            ->setText(QY::formatPriceDoubleNumber(snapshot.downLimitPrice, tick));
        m_table.repaint();
    }

private:
    int askRow(int level) const { return m_bHorizontal ? level - 1 : m_size.levels - level; }
    int bidRow(int level) const { return m_bHorizontal ? level - 1 : m_size.levels + level; }
    QTableWidgetItem* label(int row, int column) { return m_table.item(row, column); }

    QBrush colourOf(double price, double reference) const
    {
        if (price == DBL_MAX || reference == DBL_MAX)
            return m_equal;
        if (price - reference > 1e-5)
            return m_rise;
        return reference - price > 1e-5 ? m_fall : m_equal;
    }

    void setLevel(int row, int column, double price, int volume, double reference, double tick)
    {
        QTableWidgetItem* priceItem = m_table.item(row, column);
        priceItem->setText(price == DBL_MAX ? QStringLiteral("-") : QY::formatPriceDoubleNumber(price, tick));
        priceItem->setForeground(colourOf(price, reference));
        QTableWidgetItem* volumeItem = m_table.item(row, column + 1);
        volumeItem->setText(volume == INT_MAX ? QStringLiteral("-") : QString::number(volume));
        volumeItem->setForeground(m_equal);
    }

    STLayoutSize m_size;
    bool m_bHorizontal;
    QTableWidget m_table;
    QBrush m_rise;
    QBrush m_fall;
    QBrush m_equal;
};

void tableApplyAndRepaint(benchmark::State& state, ELayout layout)
{
    CTableLadder table(s_arrSizes[layout]);
    const auto& list = snapshots();
    std::size_t i = 0;
    for (auto _ : state)
        table.apply(*list[i++ % list.size()]);
    state.SetItemsProcessed(state.iterations());
}

void BM_Ladder_Standard(benchmark::State& state) { applyAndRepaint(state, LayoutStandard); }
void BM_Qt_Standard(benchmark::State& state) { tableApplyAndRepaint(state, LayoutStandard); }
void BM_Ladder_Level2Vertical(benchmark::State& state) { applyAndRepaint(state, LayoutVertical); }
void BM_Qt_Level2Vertical(benchmark::State& state) { tableApplyAndRepaint(state, LayoutVertical); }
void BM_Ladder_Level2Horizontal(benchmark::State& state) { applyAndRepaint(state, LayoutHorizontal); }
void BM_Qt_Level2Horizontal(benchmark::State& state) { tableApplyAndRepaint(state, LayoutHorizontal); }

// Wall-clock time, the median of five runs: a machine busy with other work
// slows single runs down.
void ladderRuns(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Ladder_Standard)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Standard)->Apply(ladderRuns);
BENCHMARK(BM_Ladder_Level2Vertical)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Level2Vertical)->Apply(ladderRuns);
BENCHMARK(BM_Ladder_Level2Horizontal)->Apply(ladderRuns);
BENCHMARK(BM_Qt_Level2Horizontal)->Apply(ladderRuns);

// ---- the panel under a feed ------------------------------------------------

constexpr int kPanels = 20;
constexpr double kPanelUpdatesPerSecond = 10.0;
constexpr int kFrameMs = 16;
constexpr int kPanelTickMs = WN::CQuotesPricesList::kTickMs;
constexpr int kFeedRunMs = 3000;
// Frames before this are the panels settling, not counted.
constexpr int kFeedWarmUpMs = 250;
constexpr int kBurst = 10000;

// The first kPanels instruments of the exchange client that walk.
QStringList feedCodes()
{
    QStringList codes;
    for (const auto& detail : utils::CManualSingletonT<WN::CExchangeClient>::instance()->getInstruments()) {
        if (codes.size() < kPanels && detail->basePrice > 0 && detail->priceTick > 0)
            codes << QString::fromStdString(utils::kvStockKey(detail->market, detail->stockCode));
    }
    return codes;
}

// What a Qt developer would build: the same title and ladder, every snapshot
// applied on the GUI thread as it arrives, through a queued call.
class CQueuedPanel : public QWidget
{
public:
    explicit CQueuedPanel(const QString& code)
        : m_pTitle(new WN::CQuotesTitleWidget(static_cast<WN::EOpParamWidgetID>(2), this))
        , m_pLadder(new WN::CQuotesGraphWidget(static_cast<WN::EOpParamWidgetID>(2), this))
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_pTitle);
        column->addWidget(m_pLadder, 1);
        m_pTitle->setFixedHeight(WN::CQuotesTitleWidget::kHeight);
        m_pTitle->setStockCode(code);
        m_pLadder->setStockCode(code);
        setFixedSize(200, WN::CQuotesTitleWidget::kHeight + 230);
    }

    // Any thread.
    void onPriceData(const boost::shared_ptr<WN::CPriceData>& snapshot)
    {
        QMetaObject::invokeMethod(
            this,
            [this, snapshot] {
                m_pTitle->setPriceData(snapshot);
                m_pLadder->setPriceData(snapshot);
                ++m_iApplies;
            },
            Qt::QueuedConnection);
    }

    long long applies() const { return m_iApplies; }

private:
    WN::CQuotesTitleWidget* m_pTitle;
    WN::CQuotesGraphWidget* m_pLadder;
    long long m_iApplies = 0;
};

// The panel's applies, counted by the ladder's snapshot changing (each push
// is a new snapshot, and a panel applies at most once between two looks).
class CAppliesCounter
{
public:
    explicit CAppliesCounter(WN::CQuotesPricesList* panel)
    {
        // The ladder has no meta-object of its own: findChild cannot find it.
        for (QObject* child : panel->children()) {
            if (auto* ladder = dynamic_cast<WN::CQuotesGraphWidget*>(child))
                m_pLadder = ladder;
        }
    }
    void look()
    {
        if (m_pLadder->snapshot().get() != m_pSeen) {
            m_pSeen = m_pLadder->snapshot().get();
            ++m_iApplies;
        }
    }
    long long applies() const { return m_iApplies; }

private:
    WN::CQuotesGraphWidget* m_pLadder = nullptr;
    const WN::CPriceData* m_pSeen = nullptr;
    long long m_iApplies = 0;
};

struct STFeedRun : wnbench::STFrames {
    long long llApplies = 0;
};

// The GUI loop for kFeedRunMs with the feed playing, look() every 16 ms.
STFeedRun runFeed(const std::function<void()>& look)
{
    STFeedRun run;
    static_cast<wnbench::STFrames&>(run) = wnbench::measureFeedFrames(kFrameMs, kFeedRunMs, kFeedWarmUpMs, look);
    return run;
}

void freshFeed()
{
    wnbench::freshQuotes(kPanelUpdatesPerSecond);
}

// The panels side by side in one window, as a trading screen shows them.
template <class TPanel>
struct TPanelWall {
    QWidget window;
    std::vector<TPanel*> panels;
    std::vector<boost::shared_ptr<WN::CQuoteRequest>> requests;

    ~TPanelWall() { requests.clear(); }

    template <class TMake>
    void build(TMake make)
    {
        const QStringList codes = feedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            TPanel* panel = make(codes[i]);
            panel->move((i % 10) * 204, (i / 10) * 300);
            panels.push_back(panel);
            WN::CQuoteClient* quotes = utils::CManualSingletonT<WN::CQuoteClient>::instance();
            requests.push_back(quotes->request(codes[i], [panel](const boost::shared_ptr<WN::CPriceData>& snapshot) {
                panel->onPriceData(snapshot);
            }));
        }
        window.resize(10 * 204, 600);
        window.show();
        QApplication::processEvents();
    }
};

void reportFeed(benchmark::State& state, const STFeedRun& run)
{
    state.counters["mean_ms"] = run.dMeanMs;
    state.counters["worst_ms"] = run.dWorstMs;
    // Panel ticks in the run: kPanels a tick.
    state.counters["applies_per_tick"] = static_cast<double>(run.llApplies) / (kPanels * kFeedRunMs / kPanelTickMs);
}

void BM_Panel_Feed(benchmark::State& state)
{
    for (auto _ : state) {
        freshFeed();
        TPanelWall<WN::CQuotesPricesList> wall;
        std::vector<CAppliesCounter> counters;
        wall.build([&wall](const QString& code) {
            auto* panel = new WN::CQuotesPricesList(static_cast<WN::EOpParamWidgetID>(2), &wall.window, false, false);
            panel->setStockCode(code);
            return panel;
        });
        for (auto* panel : wall.panels)
            counters.emplace_back(panel);
        STFeedRun run = runFeed([&counters] {
            for (CAppliesCounter& counter : counters)
                counter.look();
        });
        for (const CAppliesCounter& counter : counters)
            run.llApplies += counter.applies();
        reportFeed(state, run);
    }
}

void BM_Qt_Feed(benchmark::State& state)
{
    for (auto _ : state) {
        freshFeed();
        TPanelWall<CQueuedPanel> wall;
        wall.build([&wall](const QString& code) {
            auto* panel = new CQueuedPanel(code);
            panel->setParent(&wall.window);
            return panel;
        });
        STFeedRun run = runFeed([] {});
        for (const CQueuedPanel* panel : wall.panels)
            run.llApplies += panel->applies();
        reportFeed(state, run);
    }
}

// One instrument's walk, kBurst rounds.
std::vector<boost::shared_ptr<WN::CPriceData>> burstSnapshots()
{
    const auto& list = snapshots();
    std::vector<boost::shared_ptr<WN::CPriceData>> burst;
    for (int i = 0; i < kBurst; ++i)
        burst.push_back(boost::make_shared<WN::CPriceData>(*list[i % list.size()]));
    return burst;
}

// kBurst pushes from a feed thread; its time per push in microseconds.
template <class TPanel>
double pushBurst(TPanel* panel, const std::vector<boost::shared_ptr<WN::CPriceData>>& burst)
{
    double perPushUs = 0;
    std::thread feed([&] {
        const qint64 start = wnbench::threadCpuNs();
        for (const auto& snapshot : burst)
            panel->onPriceData(snapshot);
        perPushUs = (wnbench::threadCpuNs() - start) / 1e3 / burst.size();
    });
    feed.join();
    return perPushUs;
}

void BM_Panel_Burst(benchmark::State& state)
{
    auto* panel = new WN::CQuotesPricesList(static_cast<WN::EOpParamWidgetID>(2), nullptr, false, false);
    panel->setStockCode(QString::fromLatin1(kCode));
    panel->show();
    QApplication::processEvents();
    CAppliesCounter counter(panel);
    auto burst = burstSnapshots();
    double worstMs = 0;
    double pushUs = 0;
    for (auto _ : state) {
        // A new newest snapshot each time, so that the counter sees its apply.
        state.PauseTiming();
        burst.back() = boost::make_shared<WN::CPriceData>(*burst.back());
        state.ResumeTiming();
        pushUs = pushBurst(panel, burst);
        const qint64 start = wnbench::threadCpuNs();
        // The tick the burst fell in, and its paint.
        QMetaObject::invokeMethod(panel, "slotTimeout", Qt::DirectConnection);
        panel->repaint();
        const double ms = (wnbench::threadCpuNs() - start) / 1e6;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1e3);
        counter.look();
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["applies_per_tick"] = static_cast<double>(counter.applies()) / state.iterations();
    state.counters["push_us"] = pushUs;
    delete panel;
}

void BM_Qt_Burst(benchmark::State& state)
{
    auto* panel = new CQueuedPanel(QString::fromLatin1(kCode));
    panel->show();
    QApplication::processEvents();
    const auto burst = burstSnapshots();
    double worstMs = 0;
    double pushUs = 0;
    for (auto _ : state) {
        pushUs = pushBurst(panel, burst);
        const long long before = panel->applies();
        const qint64 start = wnbench::threadCpuNs();
        // The GUI thread takes every queued snapshot, then paints.
        while (panel->applies() - before < kBurst)
            QCoreApplication::sendPostedEvents(panel);
        panel->repaint();
        const double ms = (wnbench::threadCpuNs() - start) / 1e6;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["applies_per_tick"] = static_cast<double>(panel->applies()) / state.iterations();
    state.counters["push_us"] = pushUs;
    delete panel;
}

BENCHMARK(BM_Panel_Feed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Qt_Feed)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Panel_Burst)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_Qt_Burst)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The ladder and the table side by side, per snapshot, against the budget.
class CLadderRatioReporter : public wnbench::CRatioReporter
{
public:
    void printSummary() const
    {
        std::printf("\nper snapshot applied and repainted (budget %.1f ms, no slower than QTableWidget)\n", kBudgetMs);
        std::printf("%-18s %12s %12s %8s  %s\n", "layout", "ladder ms", "Qt ms", "ratio", "target");
        for (const char* line : {"Standard", "Level2Vertical", "Level2Horizontal"})
            printLine(line);

        std::printf("\nquote panels against a queued apply of every snapshot (target: worst GUI tick <= %d ms, "
                    "one apply per tick)\n",
                    kFrameMs);
        std::printf("%-38s %12s %12s %9s  %s\n", "line", "panel", "queued", "ratio", "target");
        printCounter("Feed", "mean_ms", "20 panels x 10/s: mean GUI frame ms", nullptr);
        printCounter("Feed", "worst_ms", "20 panels x 10/s: worst GUI frame ms", "worst");
        printCounter("Feed", "applies_per_tick", "20 panels x 10/s: applies per tick", "applies");
        printCounter("Burst", "worst_ms", "10 000 in one tick: worst tick ms", "worst");
        printCounter("Burst", "applies_per_tick", "10 000 in one tick: applies per tick", "applies");
        printCounter("Burst", "push_us", "10 000 in one tick: feed us per push", nullptr);
    }

private:
    // Panel and queued side by side; the ratio is how many times less the
    // panel takes.
    void printCounter(const char* line, const char* counter, const char* title, const char* target) const
    {
        const double panel = counterOf(std::string("BM_Panel_") + line, counter);
        const double qt = counterOf(std::string("BM_Qt_") + line, counter);
        if (panel < 0 || qt < 0)
            return;
        const char* verdict = "";
        if (target && std::string(target) == "worst")
            verdict = panel <= kFrameMs ? "met" : "MISSED";
        else if (target)
            verdict = panel <= 1.0 + 1e-9 ? "met" : "MISSED";
        std::printf("%-38s %12.3f %12.3f %8.1fx  %s\n", title, panel, qt, panel > 0 ? qt / panel : 0.0, verdict);
    }

    void printLine(const char* line) const
    {
        double ladder = 0;
        double qt = 0;
        if (!timeOf("Ladder", line, ladder) || !timeOf("Qt", line, qt))
            return;
        const bool bMet = ladder <= kBudgetMs && ladder <= qt;
        std::printf("%-18s %12.3f %12.3f %7.1fx  %s\n", line, ladder, qt, ladder > 0 ? qt / ladder : 0.0,
                    bMet ? "met" : "MISSED");
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CLadderRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
