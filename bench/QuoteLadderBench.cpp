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

#include "marketviews/QuotesGraphWidget.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "quoteclient/SimulatedInstrument.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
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
    }

private:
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
