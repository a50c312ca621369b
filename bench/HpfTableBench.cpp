// The high-performance table framework against QStandardItemModel +
// QSortFilterProxyModel on the same work over 100 000 order records: adding
// the rows, sorting by a double and by a text column, one column's sum, and
// an update batch of 1 000 rows while sorted. Each line runs on both sides;
// the summary prints both times and how many times faster the framework is.
//
// Both sides start from the same records and keep each cell's value once
// (the rows as the record row keeps its raw values, Qt in its items). The
// framework's model keeps the default comparison and says so, so that its
// sorts read each row's value once; the "ByCompare" lines sort the same
// model through compare() at every comparison, as a model with a compare of
// its own does.

#include "basewidget/HpfTableData.h"
#include "basewidget/HpfTableModel.h"
#include "basewidget/HpfTableStatModel.h"
#include "traderstruct/TraderRecords.h"

#include "RatioReporter.h"

#include <QCoreApplication>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kBatch = 1000;

enum EColumn { ColOrderNo, ColCode, ColName, ColDirection, ColPrice, ColVolume, ColAmount, ColTime, ColCount };

const int s_arrFields[ColCount] = {54204, 54206, 54203, 54213, 54215, 54216, 54230, 54228};

using OrderPtr = boost::shared_ptr<gqservice::COrderDetail>;

// One order record per row; the update records carry the same keys with
// new prices, volumes and amounts.
struct STRecords {
    std::vector<OrderPtr> m_vecOrders;
    std::vector<OrderPtr> m_vecUpdates[2];
};

OrderPtr makeOrder(int i, std::mt19937& random, const std::vector<boost::shared_ptr<gqservice::CAccountInfo>>& accounts)
{
    auto order = boost::make_shared<gqservice::COrderDetail>();
    char text[32];
    order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(accounts[i % accounts.size()]));
    std::snprintf(text, sizeof text, "O%07d", i);
    order->setData(54204, std::string(text));
    const int code = 600000 + static_cast<int>(random() % 2000);
    std::snprintf(text, sizeof text, "%06d", code);
    order->setData(54206, std::string(text));
    std::snprintf(text, sizeof text, "股票%04d", code % 10000);
    order->setData(54203, std::string(text));
    order->setData(54202, std::string("SH"));
    order->setData(54213, static_cast<int>(48 + random() % 2));
    const double price = 1.0 + static_cast<double>(random() % 100000) / 100.0;
    const int volume = 100 * static_cast<int>(1 + random() % 100);
    order->setData(54215, price);
    order->setData(54216, volume);
    order->setData(54230, price * volume);
    std::snprintf(text, sizeof text, "%02d%02d%02d", 9 + static_cast<int>(random() % 6), static_cast<int>(random() % 60),
                  static_cast<int>(random() % 60));
    order->setData(54228, std::string(text));
    return order;
}

const STRecords& records()
{
    static const STRecords s_records = [] {
        STRecords r;
        std::mt19937 random(20240105);
        std::vector<boost::shared_ptr<gqservice::CAccountInfo>> accounts;
        for (int i = 0; i < 10; ++i) {
            auto account = boost::make_shared<gqservice::CAccountInfo>();
            account->setData(gqservice::CAccountInfo::FieldAccountKey, "A" + std::to_string(1000 + i));
            accounts.push_back(account);
        }
        r.m_vecOrders.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            r.m_vecOrders.push_back(makeOrder(i, random, accounts));
        for (auto& batch : r.m_vecUpdates) {
            for (int i = 0; i < kBatch; ++i) {
                const int index = static_cast<int>(random() % kRows);
                auto update = boost::make_shared<gqservice::COrderDetail>();
                update->copyValuesFrom(*r.m_vecOrders[static_cast<std::size_t>(index)]);
                const double price = 1.0 + static_cast<double>(random() % 100000) / 100.0;
                update->setData(54215, price);
                update->setData(54230, price * update->getInt(54216));
                batch.push_back(update);
            }
        }
        return r;
    }();
    return s_records;
}

QVariant cellValue(const gqservice::COrderDetail& order, int column)
{
    switch (column) {
    case ColDirection:
    case ColVolume:
        return order.getInt(s_arrFields[column]);
    case ColPrice:
    case ColAmount:
        return order.getDouble(s_arrFields[column]);
    default:
        return QString::fromStdString(order.getString(s_arrFields[column]));
    }
}

// A row over an order record that takes its cells' values once, as the
// record row keeps its raw values and as a Qt item keeps its value.
class COrderRow : public QY::IBaseHpfTableData
{
public:
    explicit COrderRow(const OrderPtr& order)
        : m_pOrder(order)
        , m_strKey(order->getKey())
    {
        for (int column = 0; column < ColCount; ++column) {
            switch (column) {
            case ColDirection:
            case ColVolume:
                m_arrNumbers[column] = order->getInt(s_arrFields[column]);
                break;
            case ColPrice:
            case ColAmount:
                m_arrNumbers[column] = order->getDouble(s_arrFields[column]);
                break;
            default:
                m_arrTexts[column] = QString::fromStdString(order->getString(s_arrFields[column]));
                break;
            }
        }
    }
    QString getQString(int column) override
    {
        if (column < 0 || column >= ColCount)
            return {};
        return m_arrTexts[column].isNull() ? QString::number(m_arrNumbers[column]) : m_arrTexts[column];
    }
    int getInt(int column) override
    {
        return column >= 0 && column < ColCount ? static_cast<int>(m_arrNumbers[column]) : INT_MAX;
    }
    double getDouble(int column) override { return column >= 0 && column < ColCount ? m_arrNumbers[column] : DBL_MAX; }
    std::string key() override { return m_strKey; }

private:
    OrderPtr m_pOrder;
    std::string m_strKey;
    double m_arrNumbers[ColCount] = {};
    QString m_arrTexts[ColCount];
};

// The order table's model: plain columns with the default comparison. With
// value sorting off it makes the sort ask compare() at every comparison, as
// a model with a compare of its own does.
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
    QVariant::Type columnType(int column) override
    {
        switch (column) {
        case ColDirection:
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

QVector<QY::HpfRowPtr> makeRows(const std::vector<OrderPtr>& orders)
{
    QVector<QY::HpfRowPtr> rows;
    rows.reserve(static_cast<int>(orders.size()));
    for (const OrderPtr& order : orders)
        rows.push_back(boost::make_shared<COrderRow>(order));
    return rows;
}

std::unique_ptr<COrderModel> makeHpfModel(bool bValueSort = true)
{
    auto model = std::make_unique<COrderModel>(bValueSort);
    model->updateDatas(makeRows(records().m_vecOrders));
    model->shownRows();
    return model;
}

// The Qt side: the items, the proxy that sorts them, and the row of each key.
struct STQtModel {
    QStandardItemModel m_model;
    QSortFilterProxyModel m_proxy;
    QHash<QString, int> m_hashRows;
};

std::unique_ptr<STQtModel> makeQtModel()
{
    auto qt = std::make_unique<STQtModel>();
    qt->m_model.setColumnCount(ColCount);
    int row = 0;
    for (const OrderPtr& order : records().m_vecOrders) {
        QList<QStandardItem*> items;
        for (int column = 0; column < ColCount; ++column) {
            auto* item = new QStandardItem;
            item->setData(cellValue(*order, column), Qt::DisplayRole);
            items << item;
        }
        qt->m_model.appendRow(items);
        qt->m_hashRows.insert(QString::fromStdString(order->getKey()), row++);
    }
    qt->m_proxy.setSourceModel(&qt->m_model);
    return qt;
}

void BM_Framework_AddRows(benchmark::State& state)
{
    records();
    for (auto _ : state) {
        auto model = std::make_unique<COrderModel>();
        model->updateDatas(makeRows(records().m_vecOrders));
        benchmark::DoNotOptimize(model->shownRows());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void BM_Qt_AddRows(benchmark::State& state)
{
    records();
    for (auto _ : state) {
        auto qt = makeQtModel();
        benchmark::DoNotOptimize(qt->m_proxy.rowCount());
        state.PauseTiming();
        qt.reset();
        state.ResumeTiming();
    }
}

void frameworkSort(benchmark::State& state, int column, bool bValueSort)
{
    auto model = makeHpfModel(bValueSort);
    for (auto _ : state) {
        state.PauseTiming();
        model->sortByColumnID(ColOrderNo, 1);
        model->shownRows();
        state.ResumeTiming();
        model->sortByColumnID(column, 0);
        benchmark::DoNotOptimize(model->shownRows());
    }
}

void qtSort(benchmark::State& state, int column)
{
    auto qt = makeQtModel();
    for (auto _ : state) {
        state.PauseTiming();
        qt->m_proxy.sort(ColOrderNo, Qt::DescendingOrder);
        state.ResumeTiming();
        qt->m_proxy.sort(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(qt->m_proxy.rowCount());
    }
}

void BM_Framework_SortDouble(benchmark::State& state) { frameworkSort(state, ColPrice, true); }
void BM_Qt_SortDouble(benchmark::State& state) { qtSort(state, ColPrice); }
void BM_Framework_SortText(benchmark::State& state) { frameworkSort(state, ColCode, true); }
void BM_Qt_SortText(benchmark::State& state) { qtSort(state, ColCode); }
// The same sorts through compare(), as a model with its own compare sorts.
void BM_Framework_SortDoubleByCompare(benchmark::State& state) { frameworkSort(state, ColPrice, false); }
void BM_Qt_SortDoubleByCompare(benchmark::State& state) { qtSort(state, ColPrice); }
void BM_Framework_SortTextByCompare(benchmark::State& state) { frameworkSort(state, ColCode, false); }
void BM_Qt_SortTextByCompare(benchmark::State& state) { qtSort(state, ColCode); }

void BM_Framework_ColumnSum(benchmark::State& state)
{
    auto model = makeHpfModel();
    model->setColumnStatEnable(ColAmount, true, QY::HpfStatSum, 2, {});
    for (auto _ : state) {
        model->getStatModel()->resetStatMap();
        benchmark::DoNotOptimize(model->getStatColumnDouble(ColAmount));
    }
}

void BM_Qt_ColumnSum(benchmark::State& state)
{
    auto qt = makeQtModel();
    for (auto _ : state) {
        double sum = 0;
        const int rows = qt->m_proxy.rowCount();
        for (int row = 0; row < rows; ++row)
            sum += qt->m_proxy.data(qt->m_proxy.index(row, ColAmount)).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Framework_UpdateBatch(benchmark::State& state)
{
    auto model = makeHpfModel();
    model->sortByColumnID(ColPrice, 0);
    model->shownRows();
    int round = 0;
    for (auto _ : state) {
        model->updateDatas(makeRows(records().m_vecUpdates[round++ % 2]));
        benchmark::DoNotOptimize(model->shownRows());
    }
}

void BM_Qt_UpdateBatch(benchmark::State& state)
{
    auto qt = makeQtModel();
    qt->m_proxy.sort(ColPrice, Qt::AscendingOrder);
    int round = 0;
    for (auto _ : state) {
        for (const OrderPtr& order : records().m_vecUpdates[round % 2]) {
            const int row = qt->m_hashRows.value(QString::fromStdString(order->getKey()), -1);
            for (int column : {ColPrice, ColVolume, ColAmount})
                qt->m_model.item(row, column)->setData(cellValue(*order, column), Qt::DisplayRole);
        }
        ++round;
        benchmark::DoNotOptimize(qt->m_proxy.rowCount());
    }
}

BENCHMARK(BM_Framework_AddRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_AddRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_SortDoubleByCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortDoubleByCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_SortTextByCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortTextByCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_ColumnSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_ColumnSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Framework_UpdateBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_UpdateBatch)->Unit(benchmark::kMillisecond);

// The framework and Qt side by side, in milliseconds.
class CTableRatioReporter : public wnbench::CRatioReporter
{
public:
    void printSummary() const
    {
        std::printf("\n%-22s %14s %14s %10s\n", "line", "framework ms", "Qt ms", "ratio");
        for (const char* line : {"AddRows", "SortDouble", "SortText", "ColumnSum", "UpdateBatch"})
            printLine(line);
        std::printf("sorting through compare(), as a model with a compare of its own sorts:\n");
        for (const char* line : {"SortDoubleByCompare", "SortTextByCompare"})
            printLine(line);
    }

private:
    void printLine(const char* line) const
    {
        double framework = 0;
        double qt = 0;
        if (!timeOf("Framework", line, framework) || !timeOf("Qt", line, qt))
            return;
        std::printf("%-22s %14.2f %14.2f %9.1fx\n", line, framework, qt, framework > 0 ? qt / framework : 0.0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CTableRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
