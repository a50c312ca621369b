#include "HpfTestRows.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/HpfTableStatModel.h"
#include "basewidget/StandardHpfTable.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <thread>

using namespace wntest;

namespace {

// A worker adds, replaces and removes rows in batches while the GUI thread
// sorts, filters, sums, looks rows up and lets a table pull and paint (with
// a row selected, whose index follows it).
TEST(HpfTableThreads, WorkerBatchesWhileTheGuiReadsAndPaints)
{
    CTestModel model;
    model.m_bValueCompare = true;
    model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, 2, {});
    model.setColumnStatEnable(ColInt, true, QY::HpfStatSum, -1,
                              [](const QY::HpfRowPtr& row) { return row->getInt(ColInt) % 2 == 0; });
    QY::CStandardHpfTable table(1);
    table.setRefreshInterval(0);
    table.resize(400, 300);
    table.setDataModel(&model);
    table.sortByColumn(ColDouble, 1);
    // Qt's own checks of the view model at every pull, fatal at the first fault.
    QAbstractItemModelTester tester(table.tableView()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    constexpr int kKeys = 1500;
    constexpr int kBatches = 300;
    std::map<std::string, TestRowPtr> expected; // the worker's own record of the last rows
    std::atomic<bool> done{false};
    std::thread worker([&] {
        std::mt19937 random(3);
        for (int batch = 0; batch < kBatches; ++batch) {
            QVector<QY::HpfRowPtr> rows;
            for (int i = 0; i < 50; ++i) {
                const std::string key = "k" + std::to_string(random() % kKeys);
                const TestRowPtr row = testRow(key, QString::number(batch), static_cast<int>(random() % 100),
                                               static_cast<double>(random() % 1000) / 4);
                rows.push_back(row);
                expected[key] = row;
            }
            model.updateDatas(rows);
            if (batch % 7 == 0) {
                const std::string key = "k" + std::to_string(random() % kKeys);
                model.removeDataByKey(key);
                expected.erase(key);
            }
        }
        done = true;
    });

    int pulls = 0;
    while (!done.load()) {
        table.updateTable();
        if (table.selectedRow() < 0)
            table.selectRow(table.rowCount() / 2);
        if (++pulls % 20 == 0) {
            table.grab();
            model.filterColumn(ColText, pulls % 40 ? QY::HpfFilter() : QY::HpfFilter(QY::FilterContain, {"1"}));
        }
        model.getStatColumnDouble(ColDouble);
        model.getStatColumnLongLong(ColInt);
        const auto shown = model.getDatas();
        if (!shown.isEmpty())
            model.getDataByKey(shown.front()->key());
        QApplication::processEvents();
    }
    worker.join();

    model.clearFilter();
    table.updateTable();
    ASSERT_EQ(model.size(), static_cast<int>(expected.size()));
    EXPECT_EQ(table.rowCount(), model.size());
    double sum = 0;
    long long evens = 0;
    for (const auto& entry : expected) {
        EXPECT_EQ(model.getDataByKey(entry.first), entry.second);
        sum += entry.second->m_dReal;
        if (entry.second->m_iWhole % 2 == 0)
            evens += entry.second->m_iWhole;
    }
    EXPECT_DOUBLE_EQ(model.getStatColumnDouble(ColDouble), sum);
    EXPECT_EQ(model.getStatColumnLongLong(ColInt), evens);
    // Still sorted after all the merged batches.
    const auto rows = model.getDatas();
    for (int i = 1; i < rows.size(); ++i)
        ASSERT_GE(rows[i - 1]->getDouble(ColDouble), rows[i]->getDouble(ColDouble));
}

// Tells the thread it died on.
class CDyingRow : public CTestRow
{
public:
    CDyingRow(const std::string& key, double real, std::atomic<int>& onGui, std::atomic<int>& elsewhere,
              std::thread::id gui)
        : CTestRow(key, "a", 0, real)
        , m_onGui(onGui)
        , m_elsewhere(elsewhere)
        , m_gui(gui)
    {
    }
    ~CDyingRow() override { ++(std::this_thread::get_id() == m_gui ? m_onGui : m_elsewhere); }

private:
    std::atomic<int>& m_onGui;
    std::atomic<int>& m_elsewhere;
    std::thread::id m_gui;
};

// The list a table showed before a pull goes back to the model, and the
// rows only it held (the rows the batch replaced) die on the worker at its
// next batch, never on the GUI thread; nothing stays behind.
TEST(HpfTableThreads, ReplacedRowsDieOnTheWorkerNotTheGuiThread)
{
    std::atomic<int> onGui{0};
    std::atomic<int> elsewhere{0};
    const std::thread::id gui = std::this_thread::get_id();
    std::vector<boost::weak_ptr<QY::IBaseHpfTableData>> replaced;
    constexpr int kKeys = 200;
    constexpr int kBatches = 40;
    {
        CTestModel model;
        model.m_bValueCompare = true;
        QY::CStandardHpfTable table(1);
        table.setRefreshInterval(0);
        table.resize(400, 300);
        table.setDataModel(&model);
        table.sortByColumn(ColDouble, 0);
        table.show();
        std::mutex lock;
        std::vector<QY::HpfRowPtr> made;
        std::atomic<int> batchesDone{0};
        std::atomic<int> pulled{0};
        std::thread worker([&] {
            std::mt19937 random(9);
            for (int batch = 0; batch < kBatches; ++batch) {
                // One batch per pull, so that every list shown meets a batch after it.
                while (pulled.load() < batch)
                    std::this_thread::yield();
                QVector<QY::HpfRowPtr> rows;
                for (int i = 0; i < kKeys; ++i)
                    rows.push_back(boost::make_shared<CDyingRow>("k" + std::to_string(i),
                                                                 static_cast<double>(random() % 1000), onGui,
                                                                 elsewhere, gui));
                {
                    std::lock_guard<std::mutex> guard(lock);
                    for (const QY::HpfRowPtr& row : rows)
                        replaced.push_back(row);
                }
                model.updateDatas(rows);
                ++batchesDone;
            }
        });
        while (pulled.load() < kBatches) {
            if (batchesDone.load() > pulled.load()) {
                table.updateTable();
                table.grab();
                ++pulled;
            }
            QApplication::processEvents();
        }
        worker.join();
        // Only the last two batches' rows may still live: those shown and
        // those the last list let go of held.
        int alive = 0;
        for (const auto& row : replaced)
            alive += row.expired() ? 0 : 1;
        EXPECT_LE(alive, 2 * kKeys);
        EXPECT_EQ(onGui.load(), 0);
        EXPECT_GE(elsewhere.load(), (kBatches - 2) * kKeys);
        table.setDataModel(nullptr);
    }
    for (const auto& row : replaced)
        EXPECT_TRUE(row.expired());
    EXPECT_EQ(onGui.load() + elsewhere.load(), kBatches * kKeys);
}

// Reads, at each paint, its own cell and the painted row's text cell: rows
// carry one version in every column, so the two agree unless the delegate
// read a row other than the one painted.
class CVersionDelegate : public QY::CBaseTableColumnWidgetDelegate
{
public:
    using QY::CBaseTableColumnWidgetDelegate::CBaseTableColumnWidgetDelegate;
    void handlePaint(const std::string& key, QRect, QPainter*, bool) override
    {
        ++m_iPainted;
        const QString own = getText(key);
        const auto* hpf = static_cast<QY::CBaseHighPerformanceTable*>(table());
        const QString painted = hpf->cellText(hpf->rowOfKey(key), ColText);
        if (own != painted)
            ++m_iMismatched;
    }
    int m_iPainted = 0;
    int m_iMismatched = 0;
};

// While a worker keeps replacing rows, the delegates of a table that pulls
// and paints read the rows of the pull, whatever the store holds by then.
TEST(HpfTableThreads, DelegatesReadThePaintedRowsWhileAWorkerWrites)
{
    CTestModel model;
    model.m_bValueCompare = true;
    QY::CStandardHpfTable table(1);
    table.setRefreshInterval(0);
    table.resize(400, 600);
    table.setDataModel(&model);
    table.sortByColumn(ColDouble, 0);
    auto* delegate = new CVersionDelegate(ColInt, &table);
    table.setColumnDelegate(ColInt, delegate);

    constexpr int kKeys = 40;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int version = 0; version < 4000; ++version) {
            QVector<QY::HpfRowPtr> rows;
            for (int i = 0; i < 10; ++i) {
                const std::string key = "k" + std::to_string((version * 7 + i) % kKeys);
                rows.push_back(testRow(key, QString::number(version), version, (version * 13) % 97));
            }
            model.updateDatas(rows);
        }
        done = true;
    });
    while (!done.load()) {
        table.updateTable();
        table.grab();
        QApplication::processEvents();
    }
    worker.join();
    table.updateTable();
    table.grab();
    EXPECT_GT(delegate->m_iPainted, 0);
    EXPECT_EQ(delegate->m_iMismatched, 0);
}

} // namespace
