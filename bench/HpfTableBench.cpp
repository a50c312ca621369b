// The high-performance table framework on order rows at 10 000, 100 000 and
// 1 000 000 rows, side by side in one run with QStandardItemModel +
// QSortFilterProxyModel (dynamic sorting) doing the same work, and with the
// floor: a plain loop or std::sort over the rows' values. The summary prints
// each line's times, how many times faster the framework is than Qt, how
// many times the floor it costs, and the targets at 100 000 rows.
//
// Lines:
// - AddRows: every row into an empty model.
// - SortDouble, SortText: a sort by the price, by the code (the model keeps
//   the default comparison and says so, so the framework reads each row's
//   value once); "ByCompare" the same through compare() at every
//   comparison, as a model with a compare of its own sorts. Floor: each
//   row's value read once and std::sort of (value, place) pairs.
// - RangeFilter: a range filter "100~300" on the price set and taken in.
//   Floor: a loop over the rows keeping those in the range.
// - ColumnSum: the sum of the amount over a table sorted by the price,
//   worked out afresh. Floor: a loop over the shown rows adding the amount.
// - UpdateBatch: 1 000 changed rows into the sorted table, as the worker
//   hands them and the next pull takes them in.
// - PullAndPaint: the latency probe. A shown table of 40 visible rows,
//   sorted, with a sum in its statistics row; the time on the GUI thread
//   from a 1 000-row batch to the end of its repaint (the framework: the
//   pull and the paint; Qt: the items' setData under dynamic sorting and the
//   paint), median and worst over 50 batches, and paints per batch.
// - WorkerBatch: the worker's time per 1 000-row batch while the GUI pulls
//   a shown table every 100 ms, against its time alone.
// - Memory: what the framework holds per row beside the row objects (store,
//   key index, shown lists, sort keys), sorted by price and by code; Qt's
//   items and proxy per row for comparison.
//
// Both sides start from the same values and keep each cell once (the row
// keeps its values, as the record row does, Qt in its items). The summary
// reads each line's CPU time, so that other work on the machine counts
// less; the probe and the worker lines time themselves (wall clock).

#include "ThreadCpuTime.h"

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/HpfTableStatModel.h"
#include "basewidget/StandardHpfTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBatch = 1000;
constexpr int kTargetSize = 100000;
const int s_arrSizes[] = {10000, 100000, 1000000};

enum EColumn { ColOrderNo, ColCode, ColPrice, ColVolume, ColAmount, ColCount };

struct STOrder {
    std::string key;
    QString orderNo;
    QString code;
    double price = 0;
    int volume = 0;
    double amount = 0;
};

double randomPrice(std::mt19937& random)
{
    return 1.0 + static_cast<double>(random() % 100000) / 100.0;
}

// The orders of the largest size (a smaller size takes the first ones) and
// update batches that carry known keys with new prices and amounts.
struct STOrders {
    std::vector<STOrder> m_vecOrders;
    std::vector<STOrder> m_vecUpdates[4];
};

const STOrders& orders()
{
    static const STOrders s_orders = [] {
        STOrders o;
        std::mt19937 random(20240105);
        const int count = s_arrSizes[2];
        o.m_vecOrders.reserve(static_cast<std::size_t>(count));
        char text[32];
        for (int i = 0; i < count; ++i) {
            STOrder order;
            std::snprintf(text, sizeof text, "O%07d", i);
            order.key = text;
            order.orderNo = QString::fromLatin1(text);
            std::snprintf(text, sizeof text, "%06d", 600000 + static_cast<int>(random() % 2000));
            order.code = QString::fromLatin1(text);
            order.price = randomPrice(random);
            order.volume = 100 * static_cast<int>(1 + random() % 100);
            order.amount = order.price * order.volume;
            o.m_vecOrders.push_back(std::move(order));
        }
        return o;
    }();
    return s_orders;
}

// Update batches over the first `size` orders.
const std::vector<std::vector<STOrder>>& updates(int size)
{
    static std::map<int, std::vector<std::vector<STOrder>>> s_map;
    auto& batches = s_map[size];
    if (batches.empty()) {
        std::mt19937 random(static_cast<unsigned>(size));
        batches.resize(60);
        for (auto& batch : batches) {
            for (int i = 0; i < kBatch; ++i) {
                STOrder order = orders().m_vecOrders[random() % static_cast<unsigned>(size)];
                order.price = randomPrice(random);
                order.amount = order.price * order.volume;
                batch.push_back(std::move(order));
            }
        }
    }
    return batches;
}

QVariant cellValue(const STOrder& order, int column)
{
    switch (column) {
    case ColOrderNo:
        return order.orderNo;
    case ColCode:
        return order.code;
    case ColPrice:
        return order.price;
    case ColVolume:
        return order.volume;
    default:
        return order.amount;
    }
}

// A row that keeps its cells' values, as the record row keeps its raw values
// and a Qt item its value.
class COrderRow : public QY::IBaseHpfTableData
{
public:
    explicit COrderRow(const STOrder& order)
        : m_strKey(order.key)
        , m_arrTexts{order.orderNo, order.code}
        , m_arrNumbers{0, 0, order.price, static_cast<double>(order.volume), order.amount}
    {
    }
    QString getQString(int column) override
    {
        if (column == ColOrderNo || column == ColCode)
            return m_arrTexts[column];
        return column > 0 && column < ColCount ? QString::number(m_arrNumbers[column]) : QString();
    }
    int getInt(int column) override { return column == ColVolume ? static_cast<int>(m_arrNumbers[column]) : INT_MAX; }
    double getDouble(int column) override
    {
        return column == ColPrice || column == ColAmount ? m_arrNumbers[column] : DBL_MAX;
    }
    bool getRangeFilterNumber(int column, double& value) override
    {
        if (column < ColPrice || column >= ColCount)
            return false;
        value = m_arrNumbers[column];
        return true;
    }
    std::string key() override { return m_strKey; }

private:
    std::string m_strKey;
    QString m_arrTexts[2];
    double m_arrNumbers[ColCount];
};

// The order table's model: plain columns with the default comparison. With
// value sorting off it makes the sort ask compare() at every comparison.
class COrderModel : public QY::IBaseHpfTableModel
{
public:
    explicit COrderModel(bool bValueSort = true)
        : QY::IBaseHpfTableModel(true)
        , m_bValueSort(bValueSort)
    {
    }
    bool isValueCompare(int) override { return m_bValueSort; }
    int columnCount() override { return ColCount; }
    QString columnHeader(int column) override
    {
        static const char* s_names[] = {"委托编号", "证券代码", "委托价格", "委托数量", "委托金额"};
        return column >= 0 && column < ColCount ? QString::fromUtf8(s_names[column]) : QString();
    }
    QVariant::Type columnType(int column) override
    {
        switch (column) {
        case ColVolume:
            return QVariant::Int;
        case ColPrice:
        case ColAmount:
            return QVariant::Double;
        default:
            return QVariant::String;
        }
    }

private:
    bool m_bValueSort;
};

QVector<QY::HpfRowPtr> makeRows(const STOrder* first, std::size_t count)
{
    QVector<QY::HpfRowPtr> rows;
    rows.reserve(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(boost::make_shared<COrderRow>(first[i]));
    return rows;
}

QVector<QY::HpfRowPtr> makeRows(int size)
{
    return makeRows(orders().m_vecOrders.data(), static_cast<std::size_t>(size));
}

QVector<QY::HpfRowPtr> makeRows(const std::vector<STOrder>& batch)
{
    return makeRows(batch.data(), batch.size());
}

// A proxy that keeps the rows whose price is in a range, read once.
class CRangeProxy : public QSortFilterProxyModel
{
public:
    void setRange(double low, double high)
    {
        m_dLow = low;
        m_dHigh = high;
        m_bOn = true;
        invalidateFilter();
    }
    void clearRange()
    {
        m_bOn = false;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!m_bOn)
            return true;
        const double value = sourceModel()->data(sourceModel()->index(row, ColPrice, parent)).toDouble();
        return value >= m_dLow && value <= m_dHigh;
    }

private:
    double m_dLow = 0;
    double m_dHigh = 0;
    bool m_bOn = false;
};

// The Qt side: the items, the proxy that sorts and filters them, and the
// row of each key.
struct STQtModel {
    QStandardItemModel m_model;
    CRangeProxy m_proxy;
    QHash<QString, int> m_hashRows;
};

std::unique_ptr<STQtModel> makeQtModel(int size)
{
    auto qt = std::make_unique<STQtModel>();
    qt->m_model.setColumnCount(ColCount);
    for (int row = 0; row < size; ++row) {
        const STOrder& order = orders().m_vecOrders[static_cast<std::size_t>(row)];
        QList<QStandardItem*> items;
        for (int column = 0; column < ColCount; ++column) {
            auto* item = new QStandardItem;
            item->setData(cellValue(order, column), Qt::DisplayRole);
            items << item;
        }
        qt->m_model.appendRow(items);
        qt->m_hashRows.insert(order.orderNo, row);
    }
    qt->m_proxy.setDynamicSortFilter(true);
    qt->m_proxy.setSourceModel(&qt->m_model);
    return qt;
}

void applyQtBatch(STQtModel& qt, const std::vector<STOrder>& batch)
{
    for (const STOrder& order : batch) {
        const int row = qt.m_hashRows.value(order.orderNo, -1);
        for (int column : {ColPrice, ColAmount})
            qt.m_model.item(row, column)->setData(cellValue(order, column), Qt::DisplayRole);
    }
}

// One model of each side per size, built when a line of a new size starts,
// so that the lines of a size share them.
struct STSide {
    int m_iSize = 0;
    std::unique_ptr<COrderModel> m_pFramework;
    std::unique_ptr<STQtModel> m_pQt;
};

STSide& side(int size, bool bQt)
{
    static STSide s_side;
    if (s_side.m_iSize != size) {
        s_side.m_pFramework.reset();
        s_side.m_pQt.reset();
        s_side.m_iSize = size;
    }
    if (!bQt && !s_side.m_pFramework) {
        s_side.m_pFramework = std::make_unique<COrderModel>();
        s_side.m_pFramework->updateDatas(makeRows(size));
        s_side.m_pFramework->shownRows();
    }
    if (bQt && !s_side.m_pQt)
        s_side.m_pQt = makeQtModel(size);
    return s_side;
}

COrderModel& framework(const benchmark::State& state)
{
    COrderModel& model = *side(static_cast<int>(state.range(0)), false).m_pFramework;
    model.clearFilter();
    model.getStatModel()->clearStatMap();
    model.setColumnStatEnable(ColAmount, false, QY::HpfStatSum, 2, {});
    return model;
}

STQtModel& qtModel(const benchmark::State& state)
{
    STQtModel& qt = *side(static_cast<int>(state.range(0)), true).m_pQt;
    qt.m_proxy.clearRange();
    return qt;
}

// The rows as a plain vector, in the given model's shown order.
std::vector<QY::IBaseHpfTableData*> plainRows(COrderModel& model, std::vector<QY::HpfRowPtr>& keep)
{
    const QVector<QY::HpfRowPtr> shown = model.getDatas();
    keep.assign(shown.begin(), shown.end());
    std::vector<QY::IBaseHpfTableData*> rows;
    rows.reserve(keep.size());
    for (const QY::HpfRowPtr& row : keep)
        rows.push_back(row.get());
    return rows;
}

void BM_Framework_AddRows(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    side(size, false);
    for (auto _ : state) {
        state.PauseTiming();
        const QVector<QY::HpfRowPtr> rows = makeRows(size);
        auto model = std::make_unique<COrderModel>();
        state.ResumeTiming();
        model->updateDatas(rows);
        benchmark::DoNotOptimize(model->shownRows());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void BM_Qt_AddRows(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto qt = makeQtModel(size);
        benchmark::DoNotOptimize(qt->m_proxy.rowCount());
        state.PauseTiming();
        qt.reset();
        state.ResumeTiming();
    }
}

void frameworkSort(benchmark::State& state, int column, bool bValueSort)
{
    COrderModel& shared = framework(state);
    std::unique_ptr<COrderModel> own;
    if (!bValueSort) {
        own = std::make_unique<COrderModel>(false);
        own->updateDatas(shared.getAllDatas());
    }
    COrderModel& model = own ? *own : shared;
    for (auto _ : state) {
        state.PauseTiming();
        model.sortByColumnID(ColOrderNo, 1);
        model.shownRows();
        state.ResumeTiming();
        model.sortByColumnID(column, 0);
        benchmark::DoNotOptimize(model.shownRows());
    }
    model.sortByColumnID(-1, 0);
}

void qtSort(benchmark::State& state, int column)
{
    STQtModel& qt = qtModel(state);
    for (auto _ : state) {
        state.PauseTiming();
        qt.m_proxy.sort(ColOrderNo, Qt::DescendingOrder);
        state.ResumeTiming();
        qt.m_proxy.sort(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(qt.m_proxy.rowCount());
    }
    qt.m_proxy.sort(-1);
}

// Each row's value read once, then std::sort of (value, place) pairs; the
// place breaks ties as the framework's key order does (keys are in place
// order here).
template <class T, class FnValue>
void floorSort(benchmark::State& state, FnValue value)
{
    COrderModel& model = framework(state);
    std::vector<QY::HpfRowPtr> keep;
    const std::vector<QY::IBaseHpfTableData*> rows = plainRows(model, keep);
    for (auto _ : state) {
        std::vector<std::pair<T, int>> pairs;
        pairs.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            pairs.emplace_back(value(rows[i]), static_cast<int>(i));
        std::sort(pairs.begin(), pairs.end());
        benchmark::DoNotOptimize(pairs.data());
    }
}

void BM_Framework_SortDouble(benchmark::State& state) { frameworkSort(state, ColPrice, true); }
void BM_Qt_SortDouble(benchmark::State& state) { qtSort(state, ColPrice); }
void BM_Floor_SortDouble(benchmark::State& state)
{
    floorSort<double>(state, [](QY::IBaseHpfTableData* row) { return row->getDouble(ColPrice); });
}
void BM_Framework_SortText(benchmark::State& state) { frameworkSort(state, ColCode, true); }
void BM_Qt_SortText(benchmark::State& state) { qtSort(state, ColCode); }
void BM_Floor_SortText(benchmark::State& state)
{
    floorSort<QString>(state, [](QY::IBaseHpfTableData* row) { return row->getQString(ColCode); });
}
void BM_Framework_SortDoubleByCompare(benchmark::State& state) { frameworkSort(state, ColPrice, false); }
void BM_Qt_SortDoubleByCompare(benchmark::State& state) { qtSort(state, ColPrice); }
void BM_Framework_SortTextByCompare(benchmark::State& state) { frameworkSort(state, ColCode, false); }
void BM_Qt_SortTextByCompare(benchmark::State& state) { qtSort(state, ColCode); }

void BM_Framework_RangeFilter(benchmark::State& state)
{
    COrderModel& model = framework(state);
    const QY::HpfFilter filter(QY::FilterRange, {"100~300"});
    for (auto _ : state) {
        state.PauseTiming();
        model.clearFilter();
        model.shownRows();
        state.ResumeTiming();
        model.filterColumn(ColPrice, filter);
        benchmark::DoNotOptimize(model.shownRows());
    }
    model.clearFilter();
}

void BM_Qt_RangeFilter(benchmark::State& state)
{
    STQtModel& qt = qtModel(state);
    for (auto _ : state) {
        state.PauseTiming();
        qt.m_proxy.clearRange();
        state.ResumeTiming();
        qt.m_proxy.setRange(100, 300);
        benchmark::DoNotOptimize(qt.m_proxy.rowCount());
    }
    qt.m_proxy.clearRange();
}

void BM_Floor_RangeFilter(benchmark::State& state)
{
    COrderModel& model = framework(state);
    std::vector<QY::HpfRowPtr> keep;
    const std::vector<QY::IBaseHpfTableData*> rows = plainRows(model, keep);
    for (auto _ : state) {
        std::vector<QY::IBaseHpfTableData*> shown;
        for (QY::IBaseHpfTableData* row : rows) {
            double value = 0;
            if (row->getRangeFilterNumber(ColPrice, value) && value >= 100 && value <= 300)
                shown.push_back(row);
        }
        benchmark::DoNotOptimize(shown.data());
    }
}

void BM_Framework_ColumnSum(benchmark::State& state)
{
    COrderModel& model = framework(state);
    model.sortByColumnID(ColPrice, 0);
    model.setColumnStatEnable(ColAmount, true, QY::HpfStatSum, 2, {});
    model.shownRows();
    for (auto _ : state) {
        model.getStatModel()->resetStatMap();
        benchmark::DoNotOptimize(model.getStatColumnDouble(ColAmount));
    }
    model.sortByColumnID(-1, 0);
}

void BM_Qt_ColumnSum(benchmark::State& state)
{
    STQtModel& qt = qtModel(state);
    qt.m_proxy.sort(ColPrice, Qt::AscendingOrder);
    for (auto _ : state) {
        double sum = 0;
        const int rows = qt.m_proxy.rowCount();
        for (int row = 0; row < rows; ++row)
            sum += qt.m_proxy.data(qt.m_proxy.index(row, ColAmount)).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    qt.m_proxy.sort(-1);
}

void BM_Floor_ColumnSum(benchmark::State& state)
{
    COrderModel& model = framework(state);
    model.sortByColumnID(ColPrice, 0);
    std::vector<QY::HpfRowPtr> keep;
    const std::vector<QY::IBaseHpfTableData*> rows = plainRows(model, keep);
    model.sortByColumnID(-1, 0);
    for (auto _ : state) {
        double sum = 0;
        for (QY::IBaseHpfTableData* row : rows)
            sum += row->getDouble(ColAmount);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Framework_UpdateBatch(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    COrderModel& model = framework(state);
    model.sortByColumnID(ColPrice, 0);
    model.shownRows();
    std::size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QVector<QY::HpfRowPtr> rows = makeRows(updates(size)[round++ % updates(size).size()]);
        state.ResumeTiming();
        model.updateDatas(rows);
        benchmark::DoNotOptimize(model.shownRows());
    }
    model.sortByColumnID(-1, 0);
}

void BM_Qt_UpdateBatch(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    STQtModel& qt = qtModel(state);
    qt.m_proxy.sort(ColPrice, Qt::AscendingOrder);
    std::size_t round = 0;
    for (auto _ : state) {
        applyQtBatch(qt, updates(size)[round++ % updates(size).size()]);
        benchmark::DoNotOptimize(qt.m_proxy.rowCount());
    }
    qt.m_proxy.sort(-1);
}

// Counts the paints of a viewport.
class CPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_iPaints;
        return false;
    }
    int m_iPaints = 0;
};

constexpr int kProbeBatches = 50;
constexpr int kViewHeight = 40 * 24 + 60;

// Median and worst of the probe's batches on the wall clock and in the GUI
// thread's CPU time (which a loaded machine taking the processor away does
// not lengthen), and paints per batch.
void reportProbe(benchmark::State& state, std::vector<double>& times, std::vector<double>& cpuTimes, int paints)
{
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["worst_ms"] = times.empty() ? 0 : times.back();
    state.counters["median_cpu_ms"] = cpuTimes.empty() ? 0 : cpuTimes[cpuTimes.size() / 2];
    state.counters["worst_cpu_ms"] = cpuTimes.empty() ? 0 : cpuTimes.back();
    state.counters["paints"] = times.empty() ? 0 : static_cast<double>(paints) / static_cast<double>(times.size());
}

void BM_Framework_PullAndPaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    COrderModel& model = framework(state);
    model.setColumnStatEnable(ColAmount, true, QY::HpfStatSum, 2, {});
    QY::CStandardHpfTable table(1);
    table.setRefreshInterval(0);
    table.resize(800, kViewHeight);
    table.setDataModel(&model);
    table.sortByColumn(ColPrice, 0);
    table.show();
    table.updateTable();
    QApplication::processEvents();
    CPaintCounter counter;
    table.tableView()->viewport()->installEventFilter(&counter);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::size_t round = 0;
    for (auto _ : state) {
        // The worker's part, off the GUI thread's clock.
        model.updateDatas(makeRows(updates(size)[round++ % updates(size).size()]));
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = wnbench::threadCpuNs();
        table.updateTable();
        QApplication::processEvents();
        cpuTimes.push_back(static_cast<double>(wnbench::threadCpuNs() - cpu) / 1e6);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    reportProbe(state, times, cpuTimes, counter.m_iPaints);
    table.tableView()->viewport()->removeEventFilter(&counter);
    table.setDataModel(nullptr);
    model.sortByColumnID(-1, 0);
}

void BM_Qt_PullAndPaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    STQtModel& qt = qtModel(state);
    QTableView view;
    view.resize(800, kViewHeight);
    view.setModel(&qt.m_proxy);
    view.setSortingEnabled(true);
    view.sortByColumn(ColPrice, Qt::AscendingOrder);
    view.show();
    QApplication::processEvents();
    CPaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::size_t round = 0;
    for (auto _ : state) {
        // A Qt item model is changed on the GUI thread: the batch is on its
        // clock.
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = wnbench::threadCpuNs();
        applyQtBatch(qt, updates(size)[round++ % updates(size).size()]);
        QApplication::processEvents();
        cpuTimes.push_back(static_cast<double>(wnbench::threadCpuNs() - cpu) / 1e6);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    reportProbe(state, times, cpuTimes, counter.m_iPaints);
    view.viewport()->removeEventFilter(&counter);
    view.setModel(nullptr);
    qt.m_proxy.sort(-1);
}

// The worker's batches, with the GUI pulling a shown table every 100 ms or
// not at all; the time per batch (updateDatas) is the line's time.
void workerBatches(benchmark::State& state, bool bPulls)
{
    const int size = static_cast<int>(state.range(0));
    COrderModel& model = framework(state);
    model.setColumnStatEnable(ColAmount, true, QY::HpfStatSum, 2, {});
    std::unique_ptr<QY::CStandardHpfTable> table;
    if (bPulls) {
        table = std::make_unique<QY::CStandardHpfTable>(1);
        table->setRefreshInterval(0);
        table->resize(800, kViewHeight);
        table->setDataModel(&model);
        table->sortByColumn(ColPrice, 0);
        table->show();
    } else {
        model.sortByColumnID(ColPrice, 0);
    }
    model.shownRows();
    std::vector<QVector<QY::HpfRowPtr>> batches;
    for (const auto& batch : updates(size))
        batches.push_back(makeRows(batch));
    for (auto _ : state) {
        std::atomic<bool> done{false};
        double total = 0;
        std::thread worker([&] {
            for (const auto& batch : batches) {
                const auto start = std::chrono::steady_clock::now();
                model.updateDatas(batch);
                total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            done = true;
        });
        auto next = std::chrono::steady_clock::now();
        while (!done.load()) {
            if (bPulls && std::chrono::steady_clock::now() >= next) {
                table->updateTable();
                QApplication::processEvents();
                next += std::chrono::milliseconds(100);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        worker.join();
        state.SetIterationTime(total / static_cast<double>(batches.size()));
    }
    if (table)
        table->setDataModel(nullptr);
    model.sortByColumnID(-1, 0);
}

void BM_Framework_WorkerBatch(benchmark::State& state) { workerBatches(state, true); }
void BM_Alone_WorkerBatch(benchmark::State& state) { workerBatches(state, false); }

std::size_t allocatedBytes()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// What the framework holds per row beside the rows: the rows are made
// first, the model then takes them, is sorted and pulled.
void BM_Framework_Memory(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const QVector<QY::HpfRowPtr> rows = makeRows(size);
        for (int column : {ColPrice, ColCode}) {
            const std::size_t before = allocatedBytes();
            {
                auto model = std::make_unique<COrderModel>();
                model->updateDatas(rows);
                model->sortByColumnID(column, 0);
                model->shownRows();
                const double perRow = static_cast<double>(allocatedBytes() - before) / size;
                state.counters[column == ColPrice ? "bytes_per_row_price" : "bytes_per_row_code"] = perRow;
            }
        }
    }
}

// Qt's items and proxy per row, sorted by price.
void BM_Qt_Memory(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::size_t before = allocatedBytes();
        auto qt = makeQtModel(size);
        qt->m_proxy.sort(ColPrice, Qt::AscendingOrder);
        state.counters["bytes_per_row_price"] = static_cast<double>(allocatedBytes() - before) / size;
    }
}

void registerLines()
{
    using Fn = void (*)(benchmark::State&);
    struct STLine {
        const char* name;
        Fn fn;
        bool bManual;
    };
    const STLine lines[] = {
        {"BM_Framework_AddRows", BM_Framework_AddRows, false},
        {"BM_Qt_AddRows", BM_Qt_AddRows, false},
        {"BM_Framework_SortDouble", BM_Framework_SortDouble, false},
        {"BM_Qt_SortDouble", BM_Qt_SortDouble, false},
        {"BM_Floor_SortDouble", BM_Floor_SortDouble, false},
        {"BM_Framework_SortText", BM_Framework_SortText, false},
        {"BM_Qt_SortText", BM_Qt_SortText, false},
        {"BM_Floor_SortText", BM_Floor_SortText, false},
        {"BM_Framework_SortDoubleByCompare", BM_Framework_SortDoubleByCompare, false},
        {"BM_Qt_SortDoubleByCompare", BM_Qt_SortDoubleByCompare, false},
        {"BM_Framework_SortTextByCompare", BM_Framework_SortTextByCompare, false},
        {"BM_Qt_SortTextByCompare", BM_Qt_SortTextByCompare, false},
        {"BM_Framework_RangeFilter", BM_Framework_RangeFilter, false},
        {"BM_Qt_RangeFilter", BM_Qt_RangeFilter, false},
        {"BM_Floor_RangeFilter", BM_Floor_RangeFilter, false},
        {"BM_Framework_ColumnSum", BM_Framework_ColumnSum, false},
        {"BM_Qt_ColumnSum", BM_Qt_ColumnSum, false},
        {"BM_Floor_ColumnSum", BM_Floor_ColumnSum, false},
        {"BM_Framework_UpdateBatch", BM_Framework_UpdateBatch, false},
        {"BM_Qt_UpdateBatch", BM_Qt_UpdateBatch, false},
        {"BM_Framework_PullAndPaint", BM_Framework_PullAndPaint, true},
        {"BM_Qt_PullAndPaint", BM_Qt_PullAndPaint, true},
        {"BM_Framework_WorkerBatch", BM_Framework_WorkerBatch, true},
        {"BM_Alone_WorkerBatch", BM_Alone_WorkerBatch, true},
        {"BM_Framework_Memory", BM_Framework_Memory, false},
        {"BM_Qt_Memory", BM_Qt_Memory, false},
    };
    for (int size : s_arrSizes) {
        const bool bLarge = size >= 1000000;
        for (const STLine& line : lines) {
            const std::string name = line.name;
            // A shown Qt view over a million dynamically sorted rows takes
            // minutes per batch: the probe runs it at the smaller sizes.
            if (bLarge && name == "BM_Qt_PullAndPaint")
                continue;
            auto* b = benchmark::RegisterBenchmark(line.name, line.fn)->Arg(size)->Unit(benchmark::kMillisecond);
            if (line.bManual) {
                b->UseManualTime();
                if (name == "BM_Framework_PullAndPaint")
                    b->Iterations(kProbeBatches);
                else if (name == "BM_Qt_PullAndPaint")
                    b->Iterations(size <= 10000 ? 5 : 2);
                else
                    b->Iterations(1);
            } else if (name.find("Memory") != std::string::npos || name.find("AddRows") != std::string::npos) {
                b->Iterations(1);
            } else if (bLarge) {
                b->Iterations(3);
            }
            // Qt's proxy takes a batch one change at a time, each costing
            // the rows held: at a million rows one round says enough.
            if (bLarge && name.compare(0, 6, "BM_Qt_") == 0 && !line.bManual)
                b->Iterations(1);
        }
    }
}

// Prints Google Benchmark's usual lines and keeps each run's time and
// counters, so that the sides of a line can be set side by side at the end.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            STResult& result = m_mapResults[run.benchmark_name()];
            // The machine may be shared: the time of the thread that ran the
            // line, except where the line times itself (the probe, the worker).
            const bool bManual = run.benchmark_name().find("manual_time") != std::string::npos;
            result.ms = bManual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            for (const auto& counter : run.counters)
                result.counters[counter.first] = counter.second.value;
        }
    }

    void printSummary()
    {
        for (int size : s_arrSizes) {
            std::printf("\n%d rows\n%-22s %12s %12s %12s %10s %10s\n", size, "line", "framework ms", "Qt ms", "floor ms",
                        "Qt/fw", "fw/floor");
            for (const char* line : {"AddRows", "SortDouble", "SortText", "RangeFilter", "ColumnSum", "UpdateBatch",
                                     "SortDoubleByCompare", "SortTextByCompare"})
                printLine(line, size);
            const STResult* fw = find("Framework", "PullAndPaint", size);
            const STResult* qt = find("Qt", "PullAndPaint", size);
            if (fw && qt)
                std::printf("%-22s median %7.2f / %7.2f ms, worst %7.2f / %7.2f ms (fw / Qt), median Qt/fw %.1fx, "
                            "paints per batch %.1f / %.1f\n",
                            "PullAndPaint", fw->counter("median_ms"), qt->counter("median_ms"), fw->counter("worst_ms"),
                            qt->counter("worst_ms"), ratio(qt->counter("median_ms"), fw->counter("median_ms")),
                            fw->counter("paints"), qt->counter("paints"));
            if (fw && qt)
                std::printf("%-22s GUI thread CPU: median %7.2f / %7.2f ms, worst %7.2f / %7.2f ms (fw / Qt)\n", "",
                            fw->counter("median_cpu_ms"), qt->counter("median_cpu_ms"), fw->counter("worst_cpu_ms"),
                            qt->counter("worst_cpu_ms"));
            const STResult* pulled = find("Framework", "WorkerBatch", size);
            const STResult* alone = find("Alone", "WorkerBatch", size);
            if (pulled && alone)
                std::printf("%-22s %.3f ms with pulls every 100 ms, %.3f ms alone: %.2fx\n", "WorkerBatch", pulled->ms,
                            alone->ms, ratio(pulled->ms, alone->ms));
            const STResult* fwMemory = find("Framework", "Memory", size);
            const STResult* qtMemory = find("Qt", "Memory", size);
            if (fwMemory && qtMemory)
                std::printf("%-22s framework %.0f bytes per row sorted by price, %.0f by code; Qt items and proxy "
                            "%.0f\n",
                            "Memory", fwMemory->counter("bytes_per_row_price"),
                            fwMemory->counter("bytes_per_row_code"), qtMemory->counter("bytes_per_row_price"));
        }
        printTargets();
    }

private:
    struct STResult {
        double ms = 0;
        std::map<std::string, double> counters;
        double counter(const std::string& name) const
        {
            const auto it = counters.find(name);
            return it == counters.end() ? 0 : it->second;
        }
    };
    static double ratio(double a, double b) { return b > 0 ? a / b : 0; }
    // Run names carry the size, then the iteration count and the manual-time
    // mark where set.
    const STResult* find(const char* prefix, const char* line, int size) const
    {
        const std::string start = std::string("BM_") + prefix + "_" + line + "/" + std::to_string(size);
        for (const auto& entry : m_mapResults) {
            if (entry.first == start || entry.first.compare(0, start.size() + 1, start + "/") == 0)
                return &entry.second;
        }
        return nullptr;
    }
    void printLine(const char* line, int size) const
    {
        const STResult* fw = find("Framework", line, size);
        const STResult* qt = find("Qt", line, size);
        const STResult* floor = find("Floor", line, size);
        if (!fw || !qt)
            return;
        if (floor)
            std::printf("%-22s %12.3f %12.3f %12.3f %9.1fx %9.2fx\n", line, fw->ms, qt->ms, floor->ms,
                        ratio(qt->ms, fw->ms), ratio(fw->ms, floor->ms));
        else
            std::printf("%-22s %12.3f %12.3f %12s %9.1fx %10s\n", line, fw->ms, qt->ms, "-", ratio(qt->ms, fw->ms), "-");
    }
    void printTarget(const char* what, bool bMet) const
    {
        std::printf("  %-62s %s\n", what, bMet ? "met" : "MISSED");
    }
    void printTargets() const
    {
        std::printf("\ntargets at %d rows\n", kTargetSize);
        const STResult* probe = find("Framework", "PullAndPaint", kTargetSize);
        if (probe) {
            printTarget("pull and paint of a 1 000-row batch: median under 8 ms", probe->counter("median_ms") < 8);
            printTarget("pull and paint of a 1 000-row batch: worst under 16 ms", probe->counter("worst_ms") < 16);
            printTarget("one paint per batch", probe->counter("paints") <= 1.0);
            std::printf("  (of the GUI thread's CPU time: median %.2f ms, worst %.2f ms)\n", probe->counter("median_cpu_ms"),
                        probe->counter("worst_cpu_ms"));
        }
        const STResult* pulled = find("Framework", "WorkerBatch", kTargetSize);
        const STResult* alone = find("Alone", "WorkerBatch", kTargetSize);
        if (pulled && alone)
            printTarget("worker batch with pulls every 100 ms within 2x of alone", pulled->ms <= 2 * alone->ms);
        for (const char* line : {"SortDouble", "SortText", "RangeFilter", "ColumnSum"}) {
            const STResult* fw = find("Framework", line, kTargetSize);
            const STResult* floor = find("Floor", line, kTargetSize);
            if (fw && floor)
                printTarget((std::string(line) + " within 3x of the floor").c_str(), fw->ms <= 3 * floor->ms);
        }
        const STResult* memory = find("Framework", "Memory", kTargetSize);
        if (memory)
            printTarget("framework memory per row at most 64 bytes (sorted by price and by code)",
                        std::max(memory->counter("bytes_per_row_price"), memory->counter("bytes_per_row_code")) <= 64);
    }

    std::map<std::string, STResult> m_mapResults;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerLines();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
