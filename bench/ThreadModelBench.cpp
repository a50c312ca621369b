// The threaded record model end to end, side by side in one run with what a
// Qt developer would otherwise write: QStandardItemModel +
// QSortFilterProxyModel (dynamic sorting) under a QTableView, its items
// made and formatted on the GUI thread.
//
// Lines:
// - EndToEnd: 100 000 order records arrive in batches of 1 000, one batch
//   per turn of the GUI loop, until a shown table sorted by the price shows
//   them all. The model: each batch handed to CHpfThreadDataModel::addDatas
//   (its rows are built on the strand "hpfmodel"; the record table,
//   WN::CHpfDataTable over that model, pulls at its own refresh interval). Qt: each batch's cells formatted by the same
//   record rows and appended as items on the GUI thread. The summary also
//   sets the GUI thread's CPU time of both sides side by side (the model's
//   strand works on another thread).
// - Stream: a shown table sorted by the price already holding the 100 000
//   orders takes 30 batches of 1 000 (half of them changes of held orders,
//   half new ones), one every 100 ms, until it shows them all.
//
// A stall is the longest gap between two turns of the GUI loop, seen by a
// 0 ms timer (the event-loop latency probe): on the wall clock (stall_ms)
// and in the GUI thread's CPU time (stall_cpu_ms), which a loaded machine
// taking the processor away does not lengthen. The summary prints the
// times, the ratio (target: at least 10x) and the stalls (target: under
// 16 ms).

#include "RatioReporter.h"
#include "ThreadCpuTime.h"

#include "recordtables/HpfData.h"
#include "recordtables/HpfDataTable.h"
#include "recordtables/HpfThreadDataModel.h"

#include "traderstruct/TraderRecords.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kBatch = 1000;
constexpr int kStreamBatches = 30;
constexpr int kStreamEveryMs = 100;
constexpr int kMetaId = 542; // orders
constexpr int kPrice = 54215;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kSortRole = Qt::UserRole;

using Batch = WN::CHpfThreadDataModel::RecordColorList;

boost::shared_ptr<gqservice::COrderDetail> makeOrder(std::mt19937& random, int orderNo,
                                                     const std::vector<boost::shared_ptr<gqservice::IData>>& accounts)
{
    static const char* const s_names[] = {"浦发银行", "招商银行", "贵州茅台", "中国平安", "宁德时代", "比亚迪"};
    static const int s_statuses[] = {50, 53, 54, 55, 56, 57};
    std::uniform_int_distribution<int> code(0, 3999);
    std::uniform_int_distribution<int> cents(100, 200000);
    std::uniform_int_distribution<int> seconds(9 * 3600 + 1800, 15 * 3600);
    auto order = boost::make_shared<gqservice::COrderDetail>();
    order->setData(gqservice::COrderDetail::FieldAccount, accounts[static_cast<std::size_t>(orderNo) % accounts.size()]);
    order->setData(gqservice::COrderDetail::FieldOrderNo, std::to_string(orderNo));
    const int c = code(random);
    char text[16];
    std::snprintf(text, sizeof text, "%06d", (c % 2 ? 600000 : 0) + c);
    order->setData(gqservice::COrderDetail::FieldCode, std::string(text));
    order->setData(gqservice::COrderDetail::FieldMarket, std::string(c % 2 ? "SH" : "SZ"));
    order->setData(gqservice::COrderDetail::FieldName, std::string(s_names[c % 6]));
    order->setData(gqservice::COrderDetail::FieldDirection, c % 3 ? 48 : 49);
    order->setData(gqservice::COrderDetail::FieldOperationType, c % 3 ? 18 : 19);
    const double price = cents(random) / 100.0;
    const int volume = 100 * (1 + orderNo % 50);
    const int dealt = (orderNo % 3) * volume / 2;
    order->setData(kPrice, price);
    order->setData(54216, volume);
    order->setData(54220, dealt);
    order->setData(54219, s_statuses[orderNo % 6]);
    order->setData(54231, dealt ? price : 0.0);
    order->setData(54230, dealt * price);
    order->setData(54225, (volume - dealt) * price);
    order->setData(54226, dealt * price * 0.0003);
    order->setData(gqservice::COrderDetail::FieldOrderDate, std::string("20240607"));
    const int s = seconds(random);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    order->setData(gqservice::COrderDetail::FieldOrderTime, std::string(text));
    return order;
}

// The same orders for both sides: kRows for the load, then the stream's
// batches, each half changes of loaded orders (new price, more dealt) and
// half new orders.
struct STOrders {
    std::vector<Batch> load;
    std::vector<Batch> stream;
};

const STOrders& orders()
{
    static const STOrders s_orders = [] {
        std::mt19937 random(20);
        std::vector<boost::shared_ptr<gqservice::IData>> accounts;
        for (const char* key : {"0010012345", "0010012346", "0010012347"}) {
            auto account = boost::make_shared<gqservice::CAccountInfo>();
            account->setData(gqservice::CAccountInfo::FieldAccountKey, std::string(key));
            accounts.push_back(account);
        }
        STOrders out;
        for (int i = 0; i < kRows; ++i) {
            if (i % kBatch == 0)
                out.load.emplace_back();
            out.load.back().append({makeOrder(random, 1000000 + i, accounts), QString()});
        }
        std::uniform_int_distribution<int> held(0, kRows - 1);
        for (int b = 0; b < kStreamBatches; ++b) {
            Batch batch;
            for (int i = 0; i < kBatch; ++i) {
                const int orderNo = i % 2 ? 1000000 + held(random) : 2000000 + b * kBatch + i;
                batch.append({makeOrder(random, orderNo, accounts), i % 2 ? QStringLiteral("clr_global_rise") : QString()});
            }
            out.stream.push_back(batch);
        }
        return out;
    }();
    return s_orders;
}

struct STStall {
    double dWallMs = 0;
    double dCpuMs = 0;
};

// Runs the GUI loop until done() holds, handing batches[i] to hand() i *
// everyMs after the start (everyMs 0: one batch per turn of the loop). A
// 0 ms timer times every turn of the loop.
STStall runFeed(const std::vector<Batch>& batches, int everyMs, const std::function<void(const Batch&)>& hand,
                const std::function<bool()>& done)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 lastCpu = wnbench::threadCpuNs();
    STStall stall;
    std::size_t next = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = wnbench::threadCpuNs();
        stall.dWallMs = std::max(stall.dWallMs, (now - last) / 1e6);
        stall.dCpuMs = std::max(stall.dCpuMs, (cpu - lastCpu) / 1e6);
        last = now;
        lastCpu = cpu;
        // Handing a batch over is GUI work of the next gap.
        if (next < batches.size() && now >= static_cast<qint64>(next) * everyMs * 1000000LL)
            hand(batches[next++]);
        else if (next == batches.size() && done())
            loop.quit();
    });
    probe.start();
    loop.exec();
    return stall;
}

void showReady(QWidget* w)
{
    w->resize(kWidth, kHeight);
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    QApplication::processEvents();
}

// The record table over a threaded model, as a host installs one.
class CThreadDataTable : public WN::CHpfDataTable
{
public:
    CThreadDataTable(const boost::shared_ptr<WN::CHpfThreadDataModel>& model, QWidget* parent)
        : WN::CHpfDataTable(1, kMetaId, parent)
    {
        installModel(model, kMetaId);
    }
};

// The model's side: a shown record table (WN::CHpfDataTable) sorted by the
// price over a threaded model, loaded with the 100 000 orders first for the
// stream.
struct STModelSide {
    QWidget host;
    boost::shared_ptr<WN::CHpfThreadDataModel> model = boost::make_shared<WN::CHpfThreadDataModel>(kMetaId);
    WN::CHpfDataTable* table = nullptr;
    QY::HpfFilter filter;

    explicit STModelSide(bool bLoaded)
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        table = makeTable();
        layout->addWidget(table);
        table->sortByColumn(model->getColumnIdByFileId(kPrice), 0);
        showReady(&host);
        if (bLoaded)
            (void)runFeed(orders().load, 0, [this](const Batch& batch) { hand(batch); }, [this] { return shows(kRows); });
    }
    ~STModelSide() { delete table; }
    WN::CHpfDataTable* makeTable() { return new CThreadDataTable(model, &host); }
    void hand(const Batch& batch) { model->addDatas(batch, 0, filter); }
    bool shows(int rows) const { return table->rowCount() == rows; }
    void repaint() { table->tableView()->viewport()->repaint(); }
};

// Qt's side: the items of every cell, made on the GUI thread with the texts
// of the same record rows, the price's value as the sort role; for the
// stream, the 100 000 orders go in before the proxy sorts.
struct STQtSide {
    boost::shared_ptr<WN::CHpfDataModel> formats = boost::make_shared<WN::CHpfDataModel>(kMetaId);
    QMap<int, int> fields = formats->fieldColumnMap();
    int price = formats->getColumnIdByFileId(kPrice);
    int columns = formats->columnCount();
    QStandardItemModel items;
    QSortFilterProxyModel proxy;
    QTableView view;
    QHash<QString, int> rowOfKey;

    explicit STQtSide(bool bLoaded)
    {
        items.setColumnCount(columns);
        for (int c = 0; c < columns; ++c)
            items.setHeaderData(c, Qt::Horizontal, formats->columnHeader(c));
        if (bLoaded) {
            for (const Batch& batch : orders().load)
                hand(batch);
        }
        proxy.setSortRole(kSortRole);
        proxy.setDynamicSortFilter(true);
        proxy.setSourceModel(&items);
        view.setModel(&proxy);
        // Rows of one height, as a Qt developer sets for a long table.
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.setSortingEnabled(true);
        view.sortByColumn(price, Qt::AscendingOrder);
        showReady(&view);
    }
    void hand(const Batch& batch)
    {
        for (const auto& pair : batch) {
            WN::CHpfData row(pair.first, fields, formats);
            if (!pair.second.isEmpty())
                row.setAllColorKey(pair.second);
            const QString key = QString::fromStdString(row.key());
            const auto found = rowOfKey.constFind(key);
            const bool bNew = found == rowOfKey.constEnd();
            QList<QStandardItem*> cells;
            for (int c = 0; c < columns; ++c) {
                QStandardItem* item = bNew ? new QStandardItem : items.item(found.value(), c);
                item->setText(row.getDisplayQString(c) + row.getDisplayUnit(c));
                item->setForeground(*row.getColor(c));
                if (c == price)
                    item->setData(row.getDouble(c), kSortRole);
                cells << item;
            }
            if (bNew) {
                rowOfKey.insert(key, items.rowCount());
                items.appendRow(cells);
            }
        }
    }
    bool shows(int rows) const { return proxy.rowCount() == rows; }
    void repaint() { view.viewport()->repaint(); }
};

// One line on one side: the side made (and loaded) off the clock, then its
// batches handed over until the table shows every order.
template <class Side>
void feedLine(benchmark::State& state, bool bStream)
{
    const int rows = bStream ? kRows + kStreamBatches * kBatch / 2 : kRows;
    for (auto _ : state) {
        state.PauseTiming();
        auto side = std::make_unique<Side>(bStream);
        state.ResumeTiming();
        const STStall stall = runFeed(
            bStream ? orders().stream : orders().load, bStream ? kStreamEveryMs : 0,
            [&](const Batch& batch) { side->hand(batch); }, [&] { return side->shows(rows); });
        side->repaint();
        state.PauseTiming();
        state.counters["stall_ms"] = stall.dWallMs;
        state.counters["stall_cpu_ms"] = stall.dCpuMs;
        side.reset();
        state.ResumeTiming();
    }
}

void BM_Model_EndToEnd(benchmark::State& state) { feedLine<STModelSide>(state, false); }
void BM_Qt_EndToEnd(benchmark::State& state) { feedLine<STQtSide>(state, false); }
void BM_Model_Stream(benchmark::State& state) { feedLine<STModelSide>(state, true); }
void BM_Qt_Stream(benchmark::State& state) { feedLine<STQtSide>(state, true); }

// The ratio reporter, with the stalls of each side.
class CReporter : public wnbench::CRatioReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        CRatioReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            for (const auto& counter : run.counters)
                m_mapCounters[name + "." + counter.first] = counter.second.value;
            m_mapCounters[name + ".gui_cpu_ms"] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
    }
    void printSummary() const
    {
        printRatios("Model", "Qt", "model ms", {"EndToEnd"});
        const auto modelCpu = m_mapCounters.find("BM_Model_EndToEnd.gui_cpu_ms");
        const auto qtCpu = m_mapCounters.find("BM_Qt_EndToEnd.gui_cpu_ms");
        if (modelCpu != m_mapCounters.end() && qtCpu != m_mapCounters.end())
            std::printf("%-22s %14.2f %14.2f %9.1fx\n", "  GUI thread CPU", modelCpu->second, qtCpu->second,
                        modelCpu->second > 0 ? qtCpu->second / modelCpu->second : 0.0);
        std::printf("(target: EndToEnd at least 10x)\n\n%-36s %12s %12s\n", "longest GUI stall", "model ms", "Qt ms");
        const struct {
            const char* label;
            const char* line;
            const char* counter;
        } stalls[] = {{"while 100 000 orders load", "EndToEnd", "stall_ms"},
                      {"  of it the GUI thread's CPU time", "EndToEnd", "stall_cpu_ms"},
                      {"1 000-order batches, every 100 ms", "Stream", "stall_ms"},
                      {"  of it the GUI thread's CPU time", "Stream", "stall_cpu_ms"}};
        for (const auto& s : stalls) {
            const auto model = m_mapCounters.find(std::string("BM_Model_") + s.line + "." + s.counter);
            const auto qt = m_mapCounters.find(std::string("BM_Qt_") + s.line + "." + s.counter);
            if (model != m_mapCounters.end() && qt != m_mapCounters.end())
                std::printf("%-36s %12.1f %12.1f\n", s.label, model->second, qt->second);
        }
        std::printf("(target: the model's stalls under 16 ms)\n");
    }

private:
    std::map<std::string, double> m_mapCounters;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    (void)orders();
    using Fn = void (*)(benchmark::State&);
    const struct {
        const char* name;
        Fn fn;
        int iterations;
    } lines[] = {{"BM_Model_EndToEnd", BM_Model_EndToEnd, 3},
                 {"BM_Qt_EndToEnd", BM_Qt_EndToEnd, 1},
                 {"BM_Model_Stream", BM_Model_Stream, 1},
                 {"BM_Qt_Stream", BM_Qt_Stream, 1}};
    for (const auto& line : lines)
        benchmark::RegisterBenchmark(line.name, line.fn)
            ->Iterations(line.iterations)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    CReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
