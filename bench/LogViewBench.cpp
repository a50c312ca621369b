// The log view against QPlainTextEdit, what a Qt developer would otherwise
// use for a log pane (appendPlainText, at most 50 000 blocks, wrapped at the
// widget's width), on the same lines:
//
//   AppendWrap  1 000 000 lines (and, for a quicker look, 100 000) appended
//               one at a time with wrapping on, until the last is stored and
//               the view has drawn it;
//   Stall       the longest time the GUI thread is busy at a stretch while a
//               producer thread streams 10 000 lines a second for six
//               seconds: on the wall clock (stall_ms), and in the GUI
//               thread's own CPU time (stall_cpu_ms), which a loaded machine
//               taking the processor away does not lengthen. The view takes
//               the lines on the producer's thread;
//               the text edit gets each 10 ms batch through a queued call,
//               as it must be touched on the GUI thread only.
//
// Both sides are shown (offscreen), 600 x 400 px, and run in the same
// process; the summary prints the times side by side. The text edit's side
// of AppendWrap with a million lines takes the better part of an hour: it
// lays out again with every line once it holds 50 000 blocks
// (--benchmark_filter='Stall|/100000/' leaves it out).

#include "ThreadCpuTime.h"

#include "recordtables/HpfLogWidget.h"
#include "recordtables/ModelTextCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLines = 1000000;
constexpr int kQuickLines = 100000;
constexpr int kPool = 4096;
constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kLinesPerSecond = 10000;
constexpr int kBatchMs = 10;
constexpr int kStreamSeconds = 6;

// Log lines of a trading terminal, 30 to 160 characters, Chinese and Latin
// mixed; the pool repeats, as a log's shapes do.
const std::vector<QString>& linePool()
{
    static const std::vector<QString> s_lines = [] {
        const QStringList names = {QStringLiteral("浦发银行"), QStringLiteral("招商银行"), QStringLiteral("贵州茅台"),
                                   QStringLiteral("中国平安"), QStringLiteral("宁德时代"), QStringLiteral("IF2406")};
        const QStringList events = {QStringLiteral("委托已报"), QStringLiteral("部分成交"), QStringLiteral("全部成交"),
                                    QStringLiteral("撤单成功"), QStringLiteral("风控拒绝：超出单笔委托上限"),
                                    QStringLiteral("行情延迟告警")};
        std::mt19937 random(20240607);
        std::vector<QString> lines;
        lines.reserve(kPool);
        for (int i = 0; i < kPool; ++i) {
            QString line = QStringLiteral("[%1:%2:%3.%4] [trade-%5] %6 %7 %8 %9股 @%10")
                               .arg(9 + static_cast<int>(random() % 6), 2, 10, QLatin1Char('0'))
                               .arg(static_cast<int>(random() % 60), 2, 10, QLatin1Char('0'))
                               .arg(static_cast<int>(random() % 60), 2, 10, QLatin1Char('0'))
                               .arg(static_cast<int>(random() % 1000), 3, 10, QLatin1Char('0'))
                               .arg(static_cast<int>(random() % 8))
                               .arg(events.at(static_cast<int>(random() % events.size())))
                               .arg(600000 + static_cast<int>(random() % 4000))
                               .arg(names.at(static_cast<int>(random() % names.size())))
                               .arg(100 * (1 + static_cast<int>(random() % 100)))
                               .arg(5 + (random() % 200000) / 100.0, 0, 'f', 2);
            const int extra = static_cast<int>(random() % 4);
            for (int e = 0; e < extra; ++e)
                line += QStringLiteral(" 备注：账户 88%1 柜台回报序号 %2").arg(static_cast<int>(random() % 10000)).arg(i * 7 + e);
            lines.push_back(line);
        }
        return lines;
    }();
    return s_lines;
}

void showReady(QWidget* w)
{
    w->resize(kWidth, kHeight);
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    QCoreApplication::processEvents();
}

void BM_View_AppendWrap(benchmark::State& state)
{
    const std::vector<QString>& lines = linePool();
    for (auto _ : state) {
        state.PauseTiming();
        auto* view = new WN::CHpfLogWidget(0);
        showReady(view);
        view->getCache()->setAutoLine(true);
        state.ResumeTiming();
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i)
            view->dataCallBack(lines[static_cast<size_t>(i % kPool)], 0);
        view->getCache()->waitForJobs(3600 * 1000);
        QMetaObject::invokeMethod(view, "slotTimeout");
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["pieces"] = view->getCache()->getDataSize();
        delete view;
        state.ResumeTiming();
    }
}

void BM_Qt_AppendWrap(benchmark::State& state)
{
    const std::vector<QString>& lines = linePool();
    for (auto _ : state) {
        state.PauseTiming();
        auto* edit = new QPlainTextEdit;
        edit->setReadOnly(true);
        edit->setMaximumBlockCount(50000);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        showReady(edit);
        state.ResumeTiming();
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i)
            edit->appendPlainText(lines[static_cast<size_t>(i % kPool)]);
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["blocks"] = edit->blockCount();
        delete edit;
        state.ResumeTiming();
    }
}

struct STStall {
    double dWallMs = 0; // the longest gap between two turns of the loop
    double dCpuMs = 0;  // the most CPU time the GUI thread spent in one gap
};

// Runs the GUI loop while a producer hands over kLinesPerSecond lines a
// second in batches.
STStall longestStall(const std::function<void(const std::vector<QString>& batch)>& hand)
{
    const std::vector<QString>& lines = linePool();
    std::atomic<bool> bDone{false};
    std::thread producer([&] {
        const int perBatch = kLinesPerSecond * kBatchMs / 1000;
        const int batches = kStreamSeconds * 1000 / kBatchMs;
        auto next = std::chrono::steady_clock::now();
        size_t at = 0;
        for (int b = 0; b < batches; ++b) {
            std::vector<QString> batch;
            batch.reserve(static_cast<size_t>(perBatch));
            for (int i = 0; i < perBatch; ++i)
                batch.push_back(lines[at++ % kPool]);
            hand(batch);
            next += std::chrono::milliseconds(kBatchMs);
            std::this_thread::sleep_until(next);
        }
        bDone = true;
    });

    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 lastCpu = wnbench::threadCpuNs();
    qint64 longest = 0;
    qint64 longestCpu = 0;
    qint64 doneAt = -1;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = wnbench::threadCpuNs();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
        if (bDone && doneAt < 0)
            doneAt = now;
        // A last stretch for what is still queued to be shown.
        if (doneAt >= 0 && now - doneAt > 300 * 1000 * 1000LL)
            loop.quit();
    });
    probe.start();
    loop.exec();
    producer.join();
    return STStall{longest / 1e6, longestCpu / 1e6};
}

void BM_View_Stall(benchmark::State& state)
{
    for (auto _ : state) {
        auto* view = new WN::CHpfLogWidget(0);
        showReady(view);
        view->getCache()->setAutoLine(true);
        const STStall stall = longestStall([view](const std::vector<QString>& batch) {
            for (const QString& line : batch)
                view->dataCallBack(line, 0);
        });
        state.counters["stall_ms"] = stall.dWallMs;
        state.counters["stall_cpu_ms"] = stall.dCpuMs;
        delete view;
    }
}

void BM_Qt_Stall(benchmark::State& state)
{
    for (auto _ : state) {
        auto* edit = new QPlainTextEdit;
        edit->setReadOnly(true);
        edit->setMaximumBlockCount(50000);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        showReady(edit);
        const STStall stall = longestStall([edit](const std::vector<QString>& batch) {
            QMetaObject::invokeMethod(
                edit,
                [edit, batch] {
                    for (const QString& line : batch)
                        edit->appendPlainText(line);
                },
                Qt::QueuedConnection);
        });
        state.counters["stall_ms"] = stall.dWallMs;
        state.counters["stall_cpu_ms"] = stall.dCpuMs;
        delete edit;
    }
}

// The stalls first and the text edit's million lines last, so that a run
// cut short still has the other figures.
BENCHMARK(BM_View_Stall)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Qt_Stall)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_View_AppendWrap)
    ->Arg(kQuickLines)
    ->Arg(kLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_Qt_AppendWrap)
    ->Arg(kQuickLines)
    ->Arg(kLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// Prints Google Benchmark's usual lines and keeps each run's time and
// stalls, so that the two sides can be set side by side at the end.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            STFigures& figures = m_mapFigures[run.benchmark_name()];
            figures.dTimeMs = run.GetAdjustedRealTime();
            for (const auto& counter : run.counters)
                figures.mapCounters[counter.first] = counter.second.value;
        }
    }
    void printSummary() const
    {
        if (m_mapFigures.empty())
            return;
        std::printf("\n%-40s %12s %16s %10s\n", "line", "log view", "QPlainTextEdit", "ratio");
        for (const int lines : {kQuickLines, kLines}) {
            const std::string arg = "/" + std::to_string(lines);
            const double view = figure("BM_View_AppendWrap" + arg, "");
            const double qt = figure("BM_Qt_AppendWrap" + arg, "");
            if (view > 0 && qt > 0)
                std::printf("%-40s %9.0f ms %13.0f ms %9.1fx   (target: at least 10x)\n",
                            (std::to_string(lines) + " lines, wrapped").c_str(), view, qt, qt / view);
        }
        const struct {
            const char* label;
            const char* counter;
        } stalls[] = {{"longest GUI stall, 10 000 lines/s", "stall_ms"},
                      {"  of it the GUI thread's CPU time", "stall_cpu_ms"}};
        for (const auto& row : stalls) {
            const double view = figure("BM_View_Stall", row.counter);
            const double qt = figure("BM_Qt_Stall", row.counter);
            if (view >= 0 && qt >= 0)
                std::printf("%-40s %9.1f ms %13.1f ms %9.1fx   (target: under 16 ms)\n", row.label, view, qt,
                            view > 0 ? qt / view : 0.0);
        }
    }

private:
    struct STFigures {
        double dTimeMs = -1;
        std::map<std::string, double> mapCounters;
    };

    // The run's time (counter empty) or one of its counters; -1 when the
    // run or the counter is missing.
    double figure(const std::string& name, const std::string& counter) const
    {
        const auto run = m_mapFigures.find(name + "/iterations:1/real_time");
        if (run == m_mapFigures.end())
            return -1;
        if (counter.empty())
            return run->second.dTimeMs;
        const auto found = run->second.mapCounters.find(counter);
        return found == run->second.mapCounters.end() ? -1 : found->second;
    }

    std::map<std::string, STFigures> m_mapFigures;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
