// The T-board grid against a QTableWidget T-board, offscreen, under a live
// feed: 204 options of a 50ETF chain of three expiries (34 strikes), each
// updated 10 times a second by the quote client on its own thread.
// - the grid (mode 11, quotes requested): a cell's callback keeps the newest
//   snapshot; every 16 ms frame repaints the grid, every 500 ms
//   updateInstrumentInfo and refreshItems run as the panel's timer runs them;
// - QTableWidget: every snapshot reaches its item through a queued signal
//   (text and colour set on the GUI thread); every frame repaints the table,
//   every 500 ms the backgrounds are set again.
// Counted per frame: the GUI thread's CPU time since the frame before (the
// repaint, the timers and the queued snapshots all count). Printed: mean and
// worst frame of each side and their ratios; target: worst frame <= 16 ms.

#include "FeedFrames.h"
#include "RatioReporter.h"

#include "marketviews/TBoardManagerTable.h"

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kStrikes = 34;
const char* const kExpiries[] = {"20240626", "20240724", "20240925"};
constexpr int kExpiryCount = 3;
constexpr double kUpdatesPerSecond = 10.0;
constexpr int kFrameMs = 16;
constexpr int kRefreshMs = 500;
constexpr int kRunMs = 4000;
// Frames before this are the load settling, not counted; the first refresh
// (at 500 ms, the one that marks the freshly loaded grid) always counts.
constexpr int kWarmUpMs = 250;

struct STOption {
    QString code;
    int expiry;
    int strike;
    bool call;
};

std::vector<STOption>& options()
{
    static std::vector<STOption> list;
    return list;
}

// The chain: strikes 2.000 to 3.650 by 0.05, calls and puts of each expiry.
void installChain()
{
    QString json = QStringLiteral(R"({"instruments": [
        {"kind": "etf", "market": "SH", "stockCode": "510050", "instrumentName": "50ETF", "priceTick": 0.001, "basePrice": 2.456})");
    int serial = 0;
    for (int e = 0; e < kExpiryCount; ++e)
        for (int s = 0; s < kStrikes; ++s)
            for (const bool call : {true, false}) {
                const int strike = 2000 + 50 * s;
                const QString code = QStringLiteral("1000%1").arg(++serial, 4, 10, QLatin1Char('0'));
                json += QStringLiteral(R"(, {"kind": "option", "market": "SO", "stockCode": "%1",
                    "instrumentName": "50ETF%2%3月%4", "productId": "510050", "priceTick": 0.0001,
                    "basePrice": %5, "expireDate": "%6", "underlyingMarket": "SH", "underlyingCode": "510050",
                    "callPut": "%7", "strikePrice": %8})")
                            .arg(code, call ? QStringLiteral("购") : QStringLiteral("沽"), QString::number(6 + e), QString::number(strike),
                                 QString::number(0.01 + 0.002 * ((s * 7) % 31), 'f', 4), QLatin1String(kExpiries[e]),
                                 call ? QStringLiteral("C") : QStringLiteral("P"), QString::number(strike / 1000.0, 'f', 3));
                options().push_back({QStringLiteral("SO") + code, e, s, call});
            }
    json += QStringLiteral("]}");
    auto* exchange = new WN::CExchangeClient;
    if (!exchange->loadData(json.toUtf8()))
        std::fprintf(stderr, "the chain did not load\n");
    utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
}

QMap<QString, QStringList> chainCodes()
{
    QMap<QString, QStringList> codes;
    for (const STOption& o : options())
        codes[QLatin1String(kExpiries[o.expiry])] << o.code;
    return codes;
}

using wnbench::STFrames;

// The feed's frames, with refresh() every 500 ms as the panel's timer runs it.
STFrames measure(const std::function<void()>& frame, const std::function<void()>& refresh)
{
    QTimer refreshes;
    refreshes.setInterval(kRefreshMs);
    QObject::connect(&refreshes, &QTimer::timeout, refresh);
    refreshes.start();
    return wnbench::measureFeedFrames(kFrameMs, kRunMs, kWarmUpMs, frame);
}

void freshQuotes()
{
    wnbench::freshQuotes(kUpdatesPerSecond);
}

void showReady(QWidget* w)
{
    w->resize(1100, 760);
    w->show();
    QApplication::processEvents();
}

void report(benchmark::State& state, const STFrames& frames)
{
    state.counters["mean_ms"] = frames.dMeanMs;
    state.counters["worst_ms"] = frames.dWorstMs;
}

void BM_TBoard_Frames(benchmark::State& state)
{
    for (auto _ : state) {
        freshQuotes();
        auto* table = new WN::CTBoardManagerTable(true);
        table->setDisplayMode(WN::CTBoardManagerTable::ModeContractName);
        table->setTraderType(gqservice::KvTraderStockOption);
        QMap<QString, QString> underlyings;
        for (const char* expiry : kExpiries)
            underlyings.insert(QLatin1String(expiry), QStringLiteral("SH510050"));
        table->setExpiryUnderlyings(underlyings);
        table->loadUnderlying(QStringLiteral("510050"), chainCodes());
        showReady(table);
        double price = 2456;
        const STFrames frames = measure([table] { table->tableView()->viewport()->repaint(); },
                                        [table, &price] {
                                            price += 1;
                                            table->updateInstrumentInfo({{QStringLiteral("SH510050"), price}});
                                            table->refreshItems();
                                        });
        report(state, frames);
        delete table;
    }
}

// The QTableWidget T-board: the receiver of the queued snapshots.
class CQtBoard : public QTableWidget
{
    Q_OBJECT
public:
    CQtBoard()
        : QTableWidget(kStrikes, 2 * kExpiryCount + 1)
    {
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                setItem(r, c, new QTableWidgetItem);
        for (int s = 0; s < kStrikes; ++s)
            item(s, kExpiryCount)->setText(QString::number((2000 + 50 * s) / 1000.0, 'f', 4));
        connect(this, &CQtBoard::sigPrice, this, &CQtBoard::slotPrice, Qt::QueuedConnection);
        for (const STOption& o : options()) {
            const int column = o.call ? kExpiryCount - 1 - o.expiry : kExpiryCount + 1 + o.expiry;
            const int row = o.strike;
            m_vecRequests.push_back(WN::CQuoteRequest::makeRequest(
                o.code, [this, row, column](const boost::shared_ptr<WN::CPriceData>& price) {
                    if (price)
                        emit sigPrice(row, column, price->lastPrice, price->priceChange);
                }));
        }
    }
    ~CQtBoard() override { m_vecRequests.clear(); }

    void refreshBackgrounds(double price)
    {
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c) {
                const int strike = 2000 + 50 * r;
                const bool marked = c < kExpiryCount ? strike > price && strike - 50 <= price
                                                     : strike <= price && strike + 50 > price;
                item(r, c)->setBackground(marked ? QColor(253, 236, 234) : QColor(238, 241, 245));
            }
    }

signals:
    void sigPrice(int row, int column, double lastPrice, double change);

private slots:
    void slotPrice(int row, int column, double lastPrice, double change)
    {
        QTableWidgetItem* cell = item(row, column);
        cell->setText(lastPrice == DBL_MAX ? QString() : QString::number(lastPrice, 'f', 4));
        cell->setForeground(change > 1e-5 ? QColor(200, 38, 27) : change < -1e-5 ? QColor(10, 122, 67)
                                                                                 : QColor(51, 51, 51));
    }

private:
    std::vector<boost::shared_ptr<WN::CQuoteRequest>> m_vecRequests;
};

void BM_Qt_Frames(benchmark::State& state)
{
    for (auto _ : state) {
        freshQuotes();
        auto* board = new CQtBoard;
        showReady(board);
        double price = 2456;
        const STFrames frames = measure([board] { board->viewport()->repaint(); },
                                        [board, &price] {
                                            price += 1;
                                            board->refreshBackgrounds(price);
                                        });
        report(state, frames);
        delete board;
    }
}

BENCHMARK(BM_TBoard_Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Qt_Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

class CFrameReporter : public wnbench::CRatioReporter
{
public:
    void printSummary() const
    {
        std::printf("\n%-32s %12s %14s %10s\n", "GUI time per 16 ms frame", "T-board", "QTableWidget", "ratio");
        for (const char* counter : {"mean_ms", "worst_ms"}) {
            const double board = counterOf("BM_TBoard_Frames", counter);
            const double qt = counterOf("BM_Qt_Frames", counter);
            if (board < 0 || qt < 0)
                continue;
            std::printf("%-32s %9.2f ms %11.2f ms %9.1fx%s\n", counter[0] == 'm' ? "mean frame" : "worst frame",
                        board, qt, board > 0 ? qt / board : 0.0,
                        counter[0] == 'w' ? (board <= kFrameMs ? "   (target: <= 16 ms, met)"
                                                               : "   (target: <= 16 ms, MISSED)")
                                          : "");
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installChain();
    benchmark::Initialize(&argc, argv);
    CFrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    utils::CManualSingletonT<WN::CQuoteClient>::reset();
    utils::CManualSingletonT<WN::CExchangeClient>::reset();
    benchmark::Shutdown();
    return 0;
}

#include "TBoardBench.moc"
