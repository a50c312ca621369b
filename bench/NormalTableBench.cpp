// The ordinary table against QTableWidget on the same work, on a shown
// window of Qt's offscreen platform:
// - a price ladder of 1 001 rows of three painted cell widgets (as the grid
//   ladder has): every cell's fields rewritten and repainted, as one
//   snapshot does ("LadderUpdate"), and a page of scrolling
//   ("LadderScroll"), each until the window has painted;
// - 100 000 rows of four cells (code, name, price, volume) written cell by
//   cell ("LoadRows"), then sorted by the price and by the code
//   ("SortDouble", "SortText"), and a column filter ("FilterText").
// The summary prints both times and how many times faster the ordinary
// table is.

#include "RatioReporter.h"

#include "compositewidget/OddEvenRowTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// Each workload exists twice, as BM_Ordinary_X for QY::COddEvenRowTable and BM_Qt_X for stock Qt,
// and main pairs the two by name to print their ratio. The ladder workloads share one body per
// task: it builds an STLadder window, changes it, then runs the event loop so that the painting
// falls inside the timing. The row workloads fill both sides from the same generated rows(). Qt's
// side there is an item model behind a sort and filter proxy, with no view on either side being
// shown.
constexpr int kLadderRows = 1001;
constexpr int kRows = 100000;

// A ladder cell: a number it paints over its background, like a price or
// an order cell of the grid ladder.
class CLadderCell : public QWidget
{
public:
    explicit CLadderCell(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // paintEvent fills the whole rectangle, so Qt need not clear the background first. A
        // paintEvent that left part of it uncovered would show stale pixels.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setNumber(int number)
    {
        m_iNumber = number;
        // This only requests a paint; STLadder::settle() has it carried out.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The parity picks the background, so a number one higher always changes the colour too: 4
        // paints greenish, 5 reddish.
        painter.fillRect(rect(), (m_iNumber & 1) ? QColor(250, 235, 235) : QColor(232, 244, 236));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_iNumber));
    }

private:
    int m_iNumber = 0;
};

// A window with one ladder: the ordinary table or a QTableWidget.
struct STLadder {
    explicit STLadder(bool bOrdinary)
    {
        window.resize(320, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        if (bOrdinary) {
            auto* table = new QY::COddEvenRowTable(0, &window, 0);
            table->setColumnCount(3);
            table->setRowCount(kLadderRows);
            for (int r = 0; r < kLadderRows; ++r) {
                for (int c = 0; c < 3; ++c) {
                    auto* cell = new CLadderCell;
                    // Stored row by row, so the cell of row r and column c is at r * 3 + c; row
                    // 10, column 2 is cells[32].
                    cells.push_back(cell);
                    table->setItemWidget(r, c, cell, QY::AlignFill, false);
                }
            }
            // Both sides are exposed as a QTableView, which lets ladderScroll drive either through
            // the same scroll bar code.
            view = table->tableView();
            layout->addWidget(table);
        } else {
            auto* table = new QTableWidget(kLadderRows, 3, &window);
            for (int r = 0; r < kLadderRows; ++r) {
                for (int c = 0; c < 3; ++c) {
                    auto* cell = new CLadderCell;
                    cells.push_back(cell);
                    table->setCellWidget(r, c, cell);
                }
            }
            view = table;
            layout->addWidget(table);
        }
        // The first show, with its layout and paint, happens here, before any timed loop starts.
        window.show();
        QApplication::processEvents();
    }
    void settle()
    {
        // Repaint requests wait as posted events. Without delivering them in each iteration, they
        // would merge and the loop would time little more than the setter calls.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    QWidget window;
    QTableView* view = nullptr;
    // Borrowed pointers: the cells belong to the table, which goes with the window.
    std::vector<CLadderCell*> cells;
};

void ladderUpdate(benchmark::State& state, bool bOrdinary)
{
    STLadder ladder(bOrdinary);
    int tick = 0;
    for (auto _ : state) {
        // A new tick gives every cell a number it did not have in the round before, so no round
        // repeats the last one's content.
        ++tick;
        for (std::size_t i = 0; i < ladder.cells.size(); ++i)
            ladder.cells[i]->setNumber(static_cast<int>(i) + tick);
        ladder.settle();
    }
}

void ladderScroll(benchmark::State& state, bool bOrdinary)
{
    STLadder ladder(bOrdinary);
    QScrollBar* bar = ladder.view->verticalScrollBar();
    // At least 1, so that a step always has a length.
    const int page = std::max(1, bar->pageStep());
    bool bDown = true;
    for (auto _ : state) {
        // Pages down to the end and back up. With a range of 0 to 100 and a page of 30 the bar
        // goes 30, 60, 90, then 120, which setValue clamps to 100 while the direction flips; then
        // 70, 40, 10, and -20, clamped to 0, flips it again.
        const int next = bar->value() + (bDown ? page : -page);
        if (next >= bar->maximum() || next <= bar->minimum())
            bDown = !bDown;
        bar->setValue(next);
        ladder.settle();
    }
}

void BM_Ordinary_LadderUpdate(benchmark::State& state)
{
    ladderUpdate(state, true);
}
void BM_Qt_LadderUpdate(benchmark::State& state)
{
    ladderUpdate(state, false);
}
void BM_Ordinary_LadderScroll(benchmark::State& state)
{
    ladderScroll(state, true);
}
void BM_Qt_LadderScroll(benchmark::State& state)
{
    ladderScroll(state, false);
}

struct STRow {
    QString code;
    QString name;
    double price;
    int volume;
};

// Built once, on the first call, and shared by both sides. The fixed seed and plain remainders,
// instead of a library distribution, give the same rows in every run.
const std::vector<STRow>& rows()
{
    static const std::vector<STRow> s_rows = [] {
        std::vector<STRow> out;
        std::mt19937 random(20240601);
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // Codes run from 600000 to 603999, so 100 000 rows hold about 25 of each and the text
            // sort meets many equal keys. The name takes the last four digits without padding:
            // 601234 gives 1234, 600007 gives 7.
            const int code = 600000 + static_cast<int>(random() % 4000);
            out.push_back({QString::number(code), QStringLiteral("股票%1").arg(code % 10000),
                           1.0 + static_cast<double>(random() % 100000) / 100.0,
                           100 * static_cast<int>(1 + random() % 100)});
        }
        return out;
    }();
    return s_rows;
}

std::unique_ptr<QY::COddEvenRowTable> loadOrdinary()
{
    auto table = std::make_unique<QY::COddEvenRowTable>(0, nullptr, 0);
    table->setColumnCount(4);
    // The setters below address a row by the id returned here, not by its position i.
    const QVector<int> ids = table->setRowCount(kRows);
    const std::vector<STRow>& data = rows();
    for (int i = 0; i < kRows; ++i) {
        const STRow& row = data[static_cast<std::size_t>(i)];
        const int id = ids[i];
        table->setItemText(id, 0, row.code, false);
        table->setItemText(id, 1, row.name, false);
        table->setItemDouble(id, 2, row.price, 2, {}, false);
        table->setItemInt(id, 3, row.volume, {}, false);
    }
    return table;
}

// The proxy is declared after the model, so it is destroyed first, while its source still exists.
struct STQtTable {
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
};

std::unique_ptr<STQtTable> loadQt()
{
    auto table = std::make_unique<STQtTable>();
    table->model.setColumnCount(4);
    table->model.setRowCount(kRows);
    const std::vector<STRow>& data = rows();
    for (int i = 0; i < kRows; ++i) {
        const STRow& row = data[static_cast<std::size_t>(i)];
        table->model.setItem(i, 0, new QStandardItem(row.code));
        table->model.setItem(i, 1, new QStandardItem(row.name));
        auto* price = new QStandardItem(QString::number(row.price, 'f', 2));
        // The display text is rounded to two decimals; the number itself goes under UserRole for
        // sorting. As text, "100.00" would come before "20.00".
        price->setData(row.price, Qt::UserRole);
        table->model.setItem(i, 2, price);
        auto* volume = new QStandardItem(QString::number(row.volume));
        volume->setData(row.volume, Qt::UserRole);
        table->model.setItem(i, 3, volume);
    }
    // Attached only once the model is full, so the proxy does not react to each setItem.
    table->proxy.setSourceModel(&table->model);
    return table;
}

void BM_Ordinary_LoadRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadOrdinary());
}
void BM_Qt_LoadRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadQt());
}

void BM_Ordinary_SortDouble(benchmark::State& state)
{
    const auto table = loadOrdinary();
    int order = 0;
    for (auto _ : state) {
        table->sortByColumn(2, order);
        order = 1 - order;
    }
}
void BM_Qt_SortDouble(benchmark::State& state)
{
    const auto table = loadQt();
    // Makes the proxy compare the stored doubles instead of the display texts.
    table->proxy.setSortRole(Qt::UserRole);
    int order = 0;
    for (auto _ : state) {
        // The order flips each round because the proxy returns at once when asked for the column
        // and order it already has. From the second round on, the rows start out sorted the other
        // way.
        table->proxy.sort(2, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        order = 1 - order;
    }
}
void BM_Ordinary_SortText(benchmark::State& state)
{
    const auto table = loadOrdinary();
    int order = 0;
    for (auto _ : state) {
        table->sortByColumn(0, order);
        order = 1 - order;
    }
}
void BM_Qt_SortText(benchmark::State& state)
{
    const auto table = loadQt();
    int order = 0;
    for (auto _ : state) {
        // The sort role stays at the display text. All codes have six digits, so text order and
        // numeric order agree.
        table->proxy.sort(0, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
        order = 1 - order;
    }
}

void BM_Ordinary_FilterText(benchmark::State& state)
{
    const auto table = loadOrdinary();
    table->setColumnFilterable(1, true);
    int step = 0;
    for (auto _ : state) {
        // Ten texts in turn, so consecutive rounds never set the same filter.
        QSet<QString> texts{QStringLiteral("股票%1").arg(step++ % 10)};
        table->onFilterTrigger(1, QY::FilterContain, texts);
        benchmark::DoNotOptimize(table->rowCount());
    }
}
void BM_Qt_FilterText(benchmark::State& state)
{
    const auto table = loadQt();
    table->proxy.setFilterKeyColumn(1);
    table->proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int step = 0;
    for (auto _ : state) {
        // The share of rows kept varies with the digit, as names end in 0 to 3999 unpadded. Digit
        // 3 matches 3, 30-39, 300-399 and 3000-3999, 1111 of 4000 codes; digit 7 matches 111, and
        // digit 0 only one. Compare runs over whole cycles of ten.
        table->proxy.setFilterFixedString(QStringLiteral("股票%1").arg(step++ % 10));
        // The proxy builds its row mapping when first asked, so this query is what makes the first
        // filter do its work.
        benchmark::DoNotOptimize(table->proxy.rowCount());
    }
}

BENCHMARK(BM_Ordinary_LadderUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_LadderUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordinary_LadderScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_LadderScroll)->Unit(benchmark::kMillisecond);
// Three fixed rounds, as each one builds and frees 100 000 rows; the sorts and filters leave the
// count to the library.
BENCHMARK(BM_Ordinary_LoadRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Qt_LoadRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ordinary_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordinary_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_SortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordinary_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt_FilterText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any widget is made. It also removes the options Qt knows, such as
    // -platform, from argv before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    wnbench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These words are parts of the function names: "Ordinary" and "SortText" stand for
    // BM_Ordinary_SortText. Renaming or adding a benchmark means changing this list too.
    reporter.printRatios("Ordinary", "Qt", "ordinary ms",
                         {"LadderUpdate", "LadderScroll", "LoadRows", "SortDouble", "SortText", "FilterText"});
    benchmark::Shutdown();
    return 0;
}
