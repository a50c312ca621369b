// The data table against QStandardItemModel + QSortFilterProxyModel on the
// same 100 000 price records (kind 548: market, code, name, prices, volumes
// and the update time):
// - "LoadRecords": every record pushed in one batch (updateDatas); the data
//   table writes a cell when it is painted or read, the Qt side makes one
//   row of items per record, with the same texts and the numbers as sort
//   values;
// - "SortDouble" and "SortText": sorted by the last price and by the code
//   (the first sort writes the column's cells);
// - "FilterText": a "contains" filter on the name (the data table rebuilds
//   its rows from its records, as every filter change does, over the names
//   it read at the first change).
// The summary prints both times and how many times faster the data table is;
// each line also gives the GUI thread's own CPU time per iteration
// ("thread_cpu_ms"), which a loaded machine does not lengthen.

#include "RatioReporter.h"
#include "ThreadCpuTime.h"

#include "recordtables/DataTable.h"

#include "commonhelper/NumberFormat.h"
#include "dynamicrecord/IData.h"
#include "traderstruct/TraderRecords.h"

#include <QApplication>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <boost/make_shared.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kPriceMeta = 548;

using DataPtr = boost::shared_ptr<gqservice::IData>;

const QVector<DataPtr>& records()
{
    static const QVector<DataPtr> s_records = [] {
        QVector<DataPtr> out;
        std::mt19937 random(20240601);
        out.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            auto price = boost::make_shared<gqservice::CPriceData>();
            const bool shanghai = i % 2 == 0;
            const std::string code = std::to_string((shanghai ? 600000 : 1) + i);
            price->setData(gqservice::CPriceData::FieldMarket, std::string(shanghai ? "SH" : "SZ"));
            price->setData(gqservice::CPriceData::FieldCode, std::string(6 - std::min<std::size_t>(6, code.size()), '0') + code);
            price->setData(gqservice::CPriceData::FieldName, "股票" + std::to_string(i % 10000));
            const double last = 1.0 + static_cast<double>(random() % 100000) / 100.0;
            const double previous = last * (0.95 + static_cast<double>(random() % 100) / 1000.0);
            price->setData(54806, last);
            price->setData(54807, previous);
            price->setData(54808, last - previous);
            price->setData(54809, (last - previous) / previous * 100.0);
            price->setData(54810, last * 100.0 * static_cast<double>(1 + random() % 10000));
            price->setData(54811, static_cast<int>(100 * (1 + random() % 10000)));
            price->setData(54829, static_cast<int>(100 * (1 + random() % 500)));
            price->setData(54831, static_cast<int>(100 * (1 + random() % 500)));
            price->setData(54830, static_cast<int>(random() % 5000));
            price->setData(54822, last * 1.1);
            price->setData(54823, last * 0.9);
            price->setData(54812, last >= previous ? '0' : '1');
            price->setData(54813, false);
            price->setData(54872, static_cast<int>(1717205400 + random() % 19800));
            out.push_back(price);
        }
        return out;
    }();
    return s_records;
}

std::unique_ptr<WN::CDataTable> loadDataTable()
{
    auto table = std::make_unique<WN::CDataTable>(0, kPriceMeta, nullptr);
    table->setImmediateUpdate(false);
    table->updateDatas(records());
    return table;
}

// Sets the thread's CPU time per iteration since start on the state.
void reportThreadCpu(benchmark::State& state, qint64 start)
{
    state.counters["thread_cpu_ms"] =
        benchmark::Counter(static_cast<double>(wnbench::threadCpuNs() - start) / 1e6, benchmark::Counter::kAvgIterations);
}

struct STQtTable {
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

QStandardItem* numberItem(double value, int decimals)
{
    auto* item = new QStandardItem(QY::formatDoubleNumber(value, decimals, 0));
    item->setData(value, Qt::UserRole);
    return item;
}

// One row per record, in the data table's column order, with the same texts.
std::unique_ptr<STQtTable> loadQt()
{
    auto table = std::make_unique<STQtTable>();
    const QVector<DataPtr>& data = records();
    table->model.setColumnCount(17);
    table->model.setRowCount(data.size());
    for (int i = 0; i < data.size(); ++i) {
        const gqservice::IData& r = *data[i];
        int c = 0;
        const auto put = [&](QStandardItem* item) { table->model.setItem(i, c++, item); };
        put(new QStandardItem(QString::fromStdString(r.getString(54804))));
        put(new QStandardItem(QString::fromStdString(r.getString(54805))));
        put(new QStandardItem(QString::fromStdString(r.getString(54803))));
        for (const int f : {54806, 54807, 54808, 54809})
            put(numberItem(r.getDouble(f), 2));
        put(numberItem(r.getInt(54811), 0));
        put(numberItem(r.getDouble(54810), 2));
        for (const int f : {54829, 54831, 54830})
            put(numberItem(r.getInt(f), 0));
        put(numberItem(r.getDouble(54822), 2));
        put(numberItem(r.getDouble(54823), 2));
        put(new QStandardItem(r.getInt(54812) == '0' ? QStringLiteral("上涨") : QStringLiteral("下跌")));
        put(new QStandardItem(r.getBool(54813) ? QStringLiteral("是") : QStringLiteral("否")));
        put(new QStandardItem(QDateTime::fromSecsSinceEpoch(r.getInt(54872)).toString(QStringLiteral("hh:mm:ss"))));
    }
    table->proxy.setSourceModel(&table->model);
    return table;
}

void BM_Data_LoadRecords(benchmark::State& state)
{
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDataTable());
    reportThreadCpu(state, start);
}
void BM_Qt_LoadRecords(benchmark::State& state)
{
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadQt());
    reportThreadCpu(state, start);
}

void BM_Data_SortDouble(benchmark::State& state)
{
    const auto table = loadDataTable();
    const int column = table->fieldID2columnID(54806);
    int order = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        table->sortByColumn(column, order);
        order = 1 - order;
    }
    reportThreadCpu(state, start);
}
void BM_Qt_SortDouble(benchmark::State& state)
{
    const auto table = loadQt();
    table->proxy.setSortRole(Qt::UserRole);
    int order = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        table->proxy.sort(3, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        order = 1 - order;
    }
    reportThreadCpu(state, start);
}
void BM_Data_SortText(benchmark::State& state)
{
    const auto table = loadDataTable();
    const int column = table->fieldID2columnID(54804);
    int order = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        table->sortByColumn(column, order);
        order = 1 - order;
    }
    reportThreadCpu(state, start);
}
void BM_Qt_SortText(benchmark::State& state)
{
    const auto table = loadQt();
    int order = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        table->proxy.sort(0, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        order = 1 - order;
    }
    reportThreadCpu(state, start);
}

void BM_Data_FilterText(benchmark::State& state)
{
    const auto table = loadDataTable();
    const int column = table->fieldID2columnID(54805);
    int step = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        QSet<QString> texts{QStringLiteral("股票%1").arg(step++ % 10)};
        table->onFilterTrigger(column, QY::FilterContain, texts);
        benchmark::DoNotOptimize(table->rowCount());
    }
    reportThreadCpu(state, start);
}
void BM_Qt_FilterText(benchmark::State& state)
{
    const auto table = loadQt();
    table->proxy.setFilterKeyColumn(1);
    table->proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int step = 0;
    const qint64 start = wnbench::threadCpuNs();
    for (auto _ : state) {
        table->proxy.setFilterFixedString(QStringLiteral("股票%1").arg(step++ % 10));
        benchmark::DoNotOptimize(table->proxy.rowCount());
    }
    reportThreadCpu(state, start);
}

BENCHMARK(BM_Data_LoadRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Qt_LoadRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Data_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Data_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Data_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_FilterText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    wnbench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios("Data", "Qt", "data table ms", {"LoadRecords", "SortDouble", "SortText", "FilterText"});
    benchmark::Shutdown();
    return 0;
}
