// Header sorts of the record model over 100 000 order records, side by side
// in one run with:
// - Compare: the same model sorting through compare() at every comparison
//   (what a model without sort keys costs);
// - Floor: each row's value read once from its record (the host's cell for
//   the extra column) and std::stable_sort of (value, place) pairs with the
//   same rules;
// - Qt: QStandardItemModel + QSortFilterProxyModel over the same texts and
//   numbers.
// Lines: a double (the price), a text (the code), a trade time (futures
// night sessions ordered first) and an extra column (a host's double), and
// resetStatData over the same rows. The summary prints the times, the
// model's cost against the floor (target: within 3x) and how many times
// faster than Qt it is (target: at least 10x). The model keeps the rows'
// tie keys and the extra column's cells from sort to sort while they stand;
// First shows a sort with nothing kept (the rows just stored again, a cell
// just written), for which there is no target.

#include "RatioReporter.h"

#include "recordtables/HpfData.h"
#include "recordtables/HpfDataModel.h"
#include "recordtables/HpfExtraDataModel.h"

#include "basewidget/HpfSortKey.h"
#include "basewidget/HpfTableData.h"
#include "traderstruct/TraderRecords.h"
#include "utils/Markets.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kPrice = 54215;
constexpr int kVolume = 54216;
constexpr int kCode = gqservice::COrderDetail::FieldCode;
constexpr int kTime = gqservice::COrderDetail::FieldOrderTime;
constexpr int kMarket = gqservice::COrderDetail::FieldMarket;

struct STOrder {
    boost::shared_ptr<gqservice::COrderDetail> record;
    double fee = 0;
};

// The same orders for every side: codes, prices and fees with repeats,
// futures and stock times with and without colons.
const std::vector<STOrder>& orders()
{
    static const std::vector<STOrder> s_orders = [] {
        std::mt19937 random(19);
        std::uniform_int_distribution<int> code(0, 4999);
        std::uniform_int_distribution<int> cents(100, 200000);
        std::uniform_int_distribution<int> seconds(0, 86399);
        std::vector<STOrder> out;
        out.reserve(kRows);
        auto account = boost::make_shared<gqservice::CAccountInfo>();
        account->setData(gqservice::CAccountInfo::FieldAccountKey, std::string("0010012345"));
        for (int i = 0; i < kRows; ++i) {
            auto order = boost::make_shared<gqservice::COrderDetail>();
            order->setData(gqservice::COrderDetail::FieldAccount, boost::shared_ptr<gqservice::IData>(account));
            order->setData(gqservice::COrderDetail::FieldOrderNo, std::to_string(1000000 + i));
            char text[16];
            std::snprintf(text, sizeof text, "%06d", 600000 + code(random));
            order->setData(kCode, std::string(text));
            order->setData(kMarket, std::string(i % 3 == 0 ? "CF" : "SH"));
            const int s = seconds(random);
            std::snprintf(text, sizeof text, i % 2 ? "%02d:%02d:%02d" : "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
            order->setData(kTime, std::string(text));
            order->setData(kPrice, cents(random) / 100.0);
            order->setData(kVolume, 100 * (1 + i % 50));
            out.push_back({order, cents(random) / 1000.0});
        }
        return out;
    }();
    return s_orders;
}

// The record model without sort keys: every comparison goes to compare().
class CCompareModel : public WN::CHpfDataModel
{
public:
    CCompareModel()
        : WN::CHpfDataModel(542, gqservice::KvTraderStock)
    {
    }
    bool sortKey(const QY::HpfRowPtr&, int, QY::CHpfSortKey&) override { return false; }
};

struct STModelSide {
    boost::shared_ptr<WN::CHpfDataModel> model;
    int extra = -1;
    QVector<QY::HpfRowPtr> rows;
};

template <class Model>
STModelSide makeModelSide()
{
    STModelSide side;
    side.model = boost::make_shared<Model>();
    WN::CHpfDataColumnProperty property;
    property.m_qsHeader = QStringLiteral("预估费用");
    property.m_iType = QVariant::Double;
    side.extra = side.model->addColumn(property, QStringLiteral("--"), true);
    const QMap<int, int> fields = side.model->fieldColumnMap();
    QVector<QY::HpfRowPtr> rows;
    rows.reserve(kRows);
    WN::CHpfExtraDataModel& store = *side.model->getExtraDataModel();
    for (const STOrder& order : orders()) {
        const std::string key = order.record->getKey();
        store.addData(key, side.extra, order.fee, nullptr);
        store.updateDelegateData(key);
        rows.push_back(boost::make_shared<WN::CHpfData>(order.record, fields, side.model));
    }
    side.model->updateDatas(rows);
    side.model->shownRows();
    side.rows = rows;
    return side;
}

class CKeyModel : public WN::CHpfDataModel
{
public:
    CKeyModel()
        : WN::CHpfDataModel(542, gqservice::KvTraderStock)
    {
    }
};

STModelSide& keyModel()
{
    static STModelSide s_side = makeModelSide<CKeyModel>();
    return s_side;
}

STModelSide& compareModel()
{
    static STModelSide s_side = makeModelSide<CCompareModel>();
    return s_side;
}

enum ELine { LineDouble, LineText, LineTime, LineExtra };

int columnOf(const STModelSide& side, ELine line)
{
    switch (line) {
    case LineDouble:
        return side.model->getColumnIdByFileId(kPrice);
    case LineText:
        return side.model->getColumnIdByFileId(kCode);
    case LineTime:
        return side.model->getColumnIdByFileId(kTime);
    case LineExtra:
        return side.extra;
    }
    return -1;
}

void modelSort(benchmark::State& state, STModelSide& side, ELine line)
{
    WN::CHpfDataModel& model = *side.model;
    const int column = columnOf(side, line);
    const int other = model.getColumnIdByFileId(kVolume);
    for (auto _ : state) {
        state.PauseTiming();
        model.sortByColumnID(other, 1);
        model.shownRows();
        state.ResumeTiming();
        model.sortByColumnID(column, 0);
        benchmark::DoNotOptimize(model.shownRows());
    }
    model.sortByColumnID(-1, 0);
}

// A sort with nothing kept from the sorts before: the rows stored again, at
// other places, unsorted, and a cell of the extra column written again.
void firstSort(benchmark::State& state, STModelSide& side, ELine line)
{
    WN::CHpfDataModel& model = *side.model;
    const int column = columnOf(side, line);
    WN::CHpfExtraDataModel& store = *model.getExtraDataModel();
    const STOrder& touched = orders().front();
    for (auto _ : state) {
        state.PauseTiming();
        model.sortByColumnID(-1, 0);
        model.clear();
        model.updateDatas(side.rows);
        model.shownRows();
        store.addData(touched.record->getKey(), side.extra, touched.fee, nullptr);
        store.updateDelegateData(touched.record->getKey());
        state.ResumeTiming();
        model.sortByColumnID(column, 0);
        benchmark::DoNotOptimize(model.shownRows());
    }
    model.sortByColumnID(-1, 0);
}

// The values each line sorts by, read once per row as the model's keys are:
// the record's field (the host's cell for the extra column), the trade time
// as its session rank and its value.
template <class T, class FnValue, class FnLess>
void floorSort(benchmark::State& state, FnValue value, FnLess less)
{
    const std::vector<STOrder>& rows = orders();
    for (auto _ : state) {
        std::vector<std::pair<T, int>> pairs;
        pairs.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            pairs.emplace_back(value(rows[i]), static_cast<int>(i));
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&](const std::pair<T, int>& a, const std::pair<T, int>& b) { return less(a.first, b.first); });
        benchmark::DoNotOptimize(pairs.data());
    }
}

bool lessReal(double a, double b)
{
    // The no-value marker last; values closer than the tick equal.
    if (a == DBL_MAX || b == DBL_MAX)
        return b == DBL_MAX && a != DBL_MAX;
    return b - a > 0.00001;
}

int sessionRank(const gqservice::COrderDetail& order, int time)
{
    if (!isFutureMarket(order.market()))
        return 0;
    if (time >= 0 && time <= 30000)
        return -1;
    return time >= 210000 && time <= 240000 ? -2 : 0;
}

int timeValue(const std::string& text)
{
    int value = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ':')
            continue;
        if (++digits > 6)
            break;
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

// The Qt side: a column of each line's values, texts as texts and numbers as
// numbers, under a proxy that sorts.
struct STQtSide {
    QStandardItemModel items;
    QSortFilterProxyModel proxy;
};

STQtSide& qtSide()
{
    static STQtSide* s_pSide = [] {
        auto* side = new STQtSide;
        side->items.setColumnCount(5);
        for (const STOrder& order : orders()) {
            QList<QStandardItem*> row;
            const auto add = [&](const QVariant& value) {
                auto* item = new QStandardItem;
                item->setData(value, Qt::DisplayRole);
                row << item;
            };
            add(order.record->getDouble(kPrice));
            add(QString::fromStdString(order.record->getString(kCode)));
            add(QString::fromStdString(order.record->time()));
            add(order.fee);
            add(order.record->getInt(kVolume));
            side->items.appendRow(row);
        }
        side->proxy.setSourceModel(&side->items);
        return side;
    }();
    return *s_pSide;
}

void qtSort(benchmark::State& state, ELine line)
{
    STQtSide& qt = qtSide();
    for (auto _ : state) {
        state.PauseTiming();
        qt.proxy.sort(4, Qt::DescendingOrder);
        state.ResumeTiming();
        qt.proxy.sort(static_cast<int>(line), Qt::AscendingOrder);
        benchmark::DoNotOptimize(qt.proxy.rowCount());
    }
    qt.proxy.sort(-1);
}

void BM_Model_Double(benchmark::State& state) { modelSort(state, keyModel(), LineDouble); }
void BM_Compare_Double(benchmark::State& state) { modelSort(state, compareModel(), LineDouble); }
void BM_First_Double(benchmark::State& state) { firstSort(state, keyModel(), LineDouble); }
void BM_Floor_Double(benchmark::State& state)
{
    floorSort<double>(state, [](const STOrder& o) { return o.record->getDouble(kPrice); }, lessReal);
}
void BM_Qt_Double(benchmark::State& state) { qtSort(state, LineDouble); }

void BM_Model_Text(benchmark::State& state) { modelSort(state, keyModel(), LineText); }
void BM_Compare_Text(benchmark::State& state) { modelSort(state, compareModel(), LineText); }
void BM_First_Text(benchmark::State& state) { firstSort(state, keyModel(), LineText); }
void BM_Floor_Text(benchmark::State& state)
{
    floorSort<std::string>(state, [](const STOrder& o) { return o.record->getString(kCode); },
                           [](const std::string& a, const std::string& b) { return a < b; });
}
void BM_Qt_Text(benchmark::State& state) { qtSort(state, LineText); }

void BM_Model_Time(benchmark::State& state) { modelSort(state, keyModel(), LineTime); }
void BM_Compare_Time(benchmark::State& state) { modelSort(state, compareModel(), LineTime); }
void BM_First_Time(benchmark::State& state) { firstSort(state, keyModel(), LineTime); }
void BM_Floor_Time(benchmark::State& state)
{
    floorSort<std::pair<int, int>>(
        state,
        [](const STOrder& o) {
            const int time = timeValue(o.record->time());
            return std::make_pair(sessionRank(*o.record, time), time);
        },
        [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a < b; });
}
void BM_Qt_Time(benchmark::State& state) { qtSort(state, LineTime); }

void BM_Model_Extra(benchmark::State& state) { modelSort(state, keyModel(), LineExtra); }
void BM_Compare_Extra(benchmark::State& state) { modelSort(state, compareModel(), LineExtra); }
void BM_First_Extra(benchmark::State& state) { firstSort(state, keyModel(), LineExtra); }
void BM_Floor_Extra(benchmark::State& state)
{
    const WN::CHpfExtraDataModel& store = *keyModel().model->getExtraDataModel();
    const int column = keyModel().extra;
    floorSort<double>(
        state, [&](const STOrder& o) { return store.getDouble(o.record->getKey(), column); }, lessReal);
}
void BM_Qt_Extra(benchmark::State& state) { qtSort(state, LineExtra); }

void BM_Model_ResetStat(benchmark::State& state)
{
    WN::CHpfDataModel& model = *keyModel().model;
    for (auto _ : state) {
        model.resetStatData();
        benchmark::DoNotOptimize(model.getStatDispalyQString(model.getColumnIdByFileId(kVolume)));
    }
}

// One table of the summary, by wall or by the benchmark thread's CPU time;
// true when every line ran and met both targets.
bool printTable(const wnbench::CRatioReporter& reporter, bool bCpu)
{
    const auto timeOf = [&](const char* side, const char* line, double& ms) {
        return bCpu ? reporter.cpuTimeOf(side, line, ms) : reporter.timeOf(side, line, ms);
    };
    std::printf("\n%-10s %10s %10s %10s %10s %10s %12s %12s %14s\n", bCpu ? "cpu (ms)" : "wall (ms)", "model",
                "first", "compare", "floor", "qt", "model/floor", "qt/model", "compare/model");
    bool bAllMet = true;
    for (const char* line : {"Double", "Text", "Time", "Extra"}) {
        double model = 0;
        double compare = 0;
        double floor = 0;
        double qt = 0;
        // The compare side only shows what keys save; the targets need the
        // other three, and a line a filter left out is not met.
        if (!timeOf("Model", line, model) || !timeOf("Floor", line, floor) || !timeOf("Qt", line, qt)) {
            std::printf("%-10s not measured (the model, floor and qt sides must all run)\n", line);
            bAllMet = false;
            continue;
        }
        const bool bCompare = timeOf("Compare", line, compare);
        double first = 0;
        char firstText[32] = "-";
        if (timeOf("First", line, first))
            std::snprintf(firstText, sizeof firstText, "%.2f", first);
        const double ofFloor = model / floor;
        const double fasterThanQt = qt / model;
        const bool bMet = ofFloor <= 3.0 && fasterThanQt >= 10.0;
        bAllMet = bAllMet && bMet;
        char compareText[32] = "-";
        char savedText[32] = "-";
        if (bCompare) {
            std::snprintf(compareText, sizeof compareText, "%.2f", compare);
            std::snprintf(savedText, sizeof savedText, "%.1fx", compare / model);
        }
        std::printf("%-10s %10.2f %10s %10s %10.2f %10.2f %11.2fx %11.1fx %14s  %s\n", line, model, firstText,
                    compareText, floor, qt, ofFloor, fasterThanQt, savedText, bMet ? "met" : "MISSED");
    }
    double reset = 0;
    if (timeOf("Model", "ResetStat", reset))
        std::printf("resetStatData over %d rows: %.2f ms\n", kRows, reset);
    return bAllMet;
}

void printSummary(const wnbench::CRatioReporter& reporter)
{
    const bool bWall = printTable(reporter, false);
    const bool bCpu = printTable(reporter, true);
    std::printf("targets (model within 3x of the floor, at least 10x faster than Qt, every line run): wall %s, cpu %s\n",
                bWall ? "met" : "MISSED", bCpu ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> lines[] = {
        {"BM_Model_Double", BM_Model_Double}, {"BM_First_Double", BM_First_Double},
        {"BM_Compare_Double", BM_Compare_Double}, {"BM_Floor_Double", BM_Floor_Double},
        {"BM_Qt_Double", BM_Qt_Double},       {"BM_Model_Text", BM_Model_Text},
        {"BM_First_Text", BM_First_Text},     {"BM_Compare_Text", BM_Compare_Text},
        {"BM_Floor_Text", BM_Floor_Text},     {"BM_Qt_Text", BM_Qt_Text},
        {"BM_Model_Time", BM_Model_Time},     {"BM_First_Time", BM_First_Time},
        {"BM_Compare_Time", BM_Compare_Time}, {"BM_Floor_Time", BM_Floor_Time},
        {"BM_Qt_Time", BM_Qt_Time},           {"BM_Model_Extra", BM_Model_Extra},
        {"BM_First_Extra", BM_First_Extra},   {"BM_Compare_Extra", BM_Compare_Extra},
        {"BM_Floor_Extra", BM_Floor_Extra},   {"BM_Qt_Extra", BM_Qt_Extra},
        {"BM_Model_ResetStat", BM_Model_ResetStat},
    };
    for (const auto& line : lines)
        benchmark::RegisterBenchmark(line.first, line.second)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    wnbench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
