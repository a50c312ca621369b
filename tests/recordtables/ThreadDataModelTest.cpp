// The threaded record model: batches built on the strand "hpfmodel" and
// handed over in one step, the single-row calls on the calling thread, a
// model kept alive by its queued batches and freed on the strand, and
// batches from several threads meeting a shown table that the GUI thread
// sorts, filters and paints.
#include "RecordRowTestSupport.h"

#include "recordtables/HpfSortTimeData.h"
#include "recordtables/HpfThreadDataModel.h"

#include "basewidget/StandardHpfTable.h"
#include "net/RPCEngine.h"
#include "support/Input.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>

#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace wntest;
using WN::CHpfThreadDataModel;

namespace {

using namespace std::chrono_literals;

constexpr int kPrice = 54215;
constexpr int kCode = gqservice::COrderDetail::FieldCode;
constexpr int kOrderNo = gqservice::COrderDetail::FieldOrderNo;

net::RPCEngine::Strand& modelStrand()
{
    return *utils::CSingletonT<net::RPCEngine>::instance()->getStrand("hpfmodel");
}

// Waits until everything posted to the model's strand before it has run.
void drain()
{
    std::promise<void> done;
    boost::asio::post(modelStrand(), [&done] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
}

// Holds the strand busy until release(), so that batches posted meanwhile
// stay queued.
class CStrandLatch
{
public:
    CStrandLatch()
    {
        boost::asio::post(modelStrand(), [this, gate = m_gate.get_future().share()] {
            m_running.set_value();
            gate.wait();
        });
        m_running.get_future().wait();
    }
    ~CStrandLatch() { release(); }
    void release()
    {
        if (!m_bReleased)
            m_gate.set_value();
        m_bReleased = true;
    }

private:
    std::promise<void> m_running;
    std::promise<void> m_gate;
    bool m_bReleased = false;
};

const QColor* colour(const char* key)
{
    return QY::CUiResource::instance()->getColor(QString::fromLatin1(key));
}

boost::shared_ptr<gqservice::IData> order(const std::string& orderNo, double price, const std::string& code = "600000")
{
    return makeOrder("0010012345", orderNo, code, price, 100);
}

// The order numbers of the model's rows, in its own order.
std::vector<std::string> orderNumbers(WN::CHpfDataModel& model)
{
    std::vector<std::string> numbers;
    for (const QY::HpfRowPtr& row : model.getAllDatas())
        numbers.push_back(u8(row->getQString(model.getColumnIdByFileId(kOrderNo))));
    return numbers;
}

// Where and how a model was freed.
struct STFreed {
    std::atomic<int> count{0};
    std::atomic<int> onEngine{0};
    std::atomic<int> rows{-1}; // the rows it held then
};

// Counts the rows stored on an engine thread and elsewhere, and tells how
// it was freed.
class CWatchedModel : public CHpfThreadDataModel
{
public:
    explicit CWatchedModel(STFreed* pFreed = nullptr)
        : CHpfThreadDataModel(542, gqservice::KvTraderStock)
        , m_pFreed(pFreed)
    {
    }
    ~CWatchedModel() override
    {
        if (!m_pFreed)
            return;
        m_pFreed->rows = size();
        if (utils::CSingletonT<net::RPCEngine>::instance()->isEngineThread())
            ++m_pFreed->onEngine;
        ++m_pFreed->count;
    }
    // Every row stored, new or replacing one, passes here.
    void _doAddData(const QY::HpfRowPtr& row) override
    {
        countStore();
        CHpfThreadDataModel::_doAddData(row);
    }
    // The column-colour body, posted as a subclass may.
    void addDatasForColColor(const RecordColumnColorList& records)
    {
        postToStrand([records](CHpfThreadDataModel& model) {
            QY::HpfFilter filter;
            static_cast<CWatchedModel&>(model).doAddDatasForColColor(records, 0, filter);
        });
    }

    // Rows stored (new or replacing) on an engine thread, and elsewhere.
    std::atomic<int> m_iStoredOnEngine{0};
    std::atomic<int> m_iStoredOffEngine{0};

private:
    void countStore()
    {
        ++(utils::CSingletonT<net::RPCEngine>::instance()->isEngineThread() ? m_iStoredOnEngine : m_iStoredOffEngine);
    }

    STFreed* m_pFreed;
};

class ThreadDataModel : public CRecordModelTest
{
protected:
    void SetUp() override
    {
        CRecordModelTest::SetUp();
        model = boost::make_shared<CWatchedModel>();
        price = model->getColumnIdByFileId(kPrice);
        code = model->getColumnIdByFileId(kCode);
        ASSERT_GE(price, 0);
        ASSERT_GE(code, 0);
    }
    // The one row of the model, of the order number.
    QY::HpfRowPtr rowOf(const std::string& orderNo) const
    {
        for (const QY::HpfRowPtr& row : model->getAllDatas()) {
            if (u8(row->getQString(model->getColumnIdByFileId(kOrderNo))) == orderNo)
                return row;
        }
        return QY::HpfRowPtr();
    }

    boost::shared_ptr<CWatchedModel> model;
    QY::HpfFilter filter;
    int price = -1;
    int code = -1;
};

// The single-row calls work on the calling thread: the row is there when
// they return, a sort-time row in the colours asked for.
TEST_F(ThreadDataModel, SingleRowCallsBuildAColouredSortTimeRowAtOnce)
{
    const struct {
        const char* what;
        const char* all;
        bool bPriceColumn; // the column key goes to the price column, else to -1
        const char* column;
        const char* priceColour;
        const char* codeColour;
    } cases[] = {
        {"an all-cells key colours every cell", "clr_global_rise", true, "", "clr_global_rise", "clr_global_rise"},
        {"a column key colours its column over the all-cells key", "clr_global_rise", true, "clr_global_fall",
         "clr_global_fall", "clr_global_rise"},
        {"column -1 takes no column colour", "", false, "clr_global_fall", "clr_text_default", "clr_text_default"},
        {"empty keys leave the record's colours", "", true, "", "clr_text_default", "clr_text_default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = order("7001", 10.5);
        model->updateDataFixColorForSortTime(record->getKey(), record, QString::fromLatin1(c.all),
                                             c.bPriceColumn ? price : -1, QString::fromLatin1(c.column));
        ASSERT_EQ(model->size(), 1); // the call replaced the row of the key
        const QY::HpfRowPtr row = rowOf("7001");
        ASSERT_TRUE(boost::dynamic_pointer_cast<WN::CHpfSortTimeData>(row));
        EXPECT_EQ(row->getColor(price), colour(c.priceColour));
        EXPECT_EQ(row->getColor(code), colour(c.codeColour));
        EXPECT_EQ(model->m_iStoredOnEngine.load(), 0);
        EXPECT_EQ(model->m_iStoredOffEngine.exchange(0), 1);
    }

    // Per column: pairs with an empty key or column -1 are skipped.
    const auto record = order("7002", 11.5);
    model->updateDataFixColorForSortTime(
        "", record, {{-1, QStringLiteral("clr_global_rise")}, {code, QString()}, {price, QStringLiteral("clr_global_fall")}});
    const QY::HpfRowPtr row = rowOf("7002");
    ASSERT_TRUE(boost::dynamic_pointer_cast<WN::CHpfSortTimeData>(row));
    EXPECT_EQ(row->getColor(price), colour("clr_global_fall"));
    EXPECT_EQ(row->getColor(code), colour("clr_text_default"));
    EXPECT_EQ(model->size(), 2);

    // A null record adds nothing.
    model->updateDataFixColorForSortTime("x", boost::shared_ptr<gqservice::IData>(), QStringLiteral("clr_global_rise"),
                                         price, QStringLiteral("clr_global_fall"));
    model->updateDataFixColorForSortTime("x", boost::shared_ptr<gqservice::IData>(), CHpfThreadDataModel::ColumnColorList());
    EXPECT_EQ(model->size(), 2);
}

class ThreadDataModelThreads : public ThreadDataModel
{
};

// addDatas returns before any row exists; the strand builds the rows in
// list order, each in its pair's colour, and stores them off the caller.
TEST_F(ThreadDataModelThreads, ABatchIsBuiltOnTheStrandAndHandedOverInOneStep)
{
    (void)model->tryUpdated();
    {
        CStrandLatch latch;
        model->addDatas({{order("1003", 12.0), QStringLiteral("clr_global_rise")},
                         {order("1001", 10.0), QStringLiteral("clr_global_fall")},
                         {boost::shared_ptr<gqservice::IData>(), QStringLiteral("clr_global_fall")},
                         {order("1002", 11.0), QString()}},
                        7, filter);
        EXPECT_EQ(model->size(), 0);
        EXPECT_FALSE(model->tryUpdated());
    }
    drain();
    EXPECT_TRUE(model->tryUpdated());
    EXPECT_EQ(orderNumbers(*model), (std::vector<std::string>{"1003", "1001", "1002"}));
    EXPECT_EQ(model->m_iStoredOnEngine.load(), 3);
    EXPECT_EQ(model->m_iStoredOffEngine.load(), 0);
    EXPECT_EQ(rowOf("1003")->getColor(code), colour("clr_global_rise"));
    EXPECT_EQ(rowOf("1001")->getColor(price), colour("clr_global_fall"));
    // An empty key reaches the row as well: the default text colour (no
    // theme holds the empty key).
    EXPECT_EQ(rowOf("1002")->getColor(code), colour("clr_text_default"));
    EXPECT_FALSE(boost::dynamic_pointer_cast<WN::CHpfSortTimeData>(rowOf("1001")));
    EXPECT_EQ(rowOf("1001")->getDisplayQString(price), "10.00");
}

TEST_F(ThreadDataModelThreads, AnEmptyBatchChangesNothing)
{
    model->addDatas({{order("1001", 10.0), QString()}}, 0, filter);
    drain();
    (void)model->tryUpdated();
    model->addDatas(CHpfThreadDataModel::RecordColorList(), 0, filter);
    model->addDatasForSortTime(CHpfThreadDataModel::RecordColorList(), 0, filter);
    model->addDatasForColColor(CHpfThreadDataModel::RecordColumnColorList());
    drain();
    EXPECT_FALSE(model->tryUpdated());
    EXPECT_EQ(model->size(), 1);
}

// A batch of keys the model holds replaces their rows in place (a key twice
// keeps the later one) and adds the others after them.
TEST_F(ThreadDataModelThreads, ABatchReplacesTheRowsOfKeysItAlreadyHolds)
{
    model->addDatas({{order("1001", 10.0), QStringLiteral("clr_global_rise")},
                     {order("1002", 11.0), QStringLiteral("clr_global_rise")}},
                    0, filter);
    model->addDatasForSortTime({{order("1002", 21.0), QStringLiteral("clr_global_fall")},
                                {order("1003", 13.0), QString()},
                                {order("1002", 22.0), QString()},
                                {order("1001", 20.0), QStringLiteral("clr_global_fall")}},
                               0, filter);
    drain();
    EXPECT_EQ(orderNumbers(*model), (std::vector<std::string>{"1001", "1002", "1003"}));
    EXPECT_EQ(rowOf("1001")->getDisplayQString(price), "20.00");
    EXPECT_EQ(rowOf("1001")->getColor(code), colour("clr_global_fall"));
    EXPECT_EQ(rowOf("1002")->getDisplayQString(price), "22.00");
    EXPECT_EQ(rowOf("1002")->getColor(code), colour("clr_text_default"));
    for (const char* number : {"1001", "1002", "1003"}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(boost::dynamic_pointer_cast<WN::CHpfSortTimeData>(rowOf(number)));
    }

    // The column-colour body: a colour per column, -1 and empty keys skipped.
    model->addDatasForColColor({{order("1003", 14.0),
                                 {{price, QStringLiteral("clr_global_rise")}, {-1, QStringLiteral("clr_global_fall")},
                                  {code, QString()}}}});
    drain();
    EXPECT_EQ(model->size(), 3);
    EXPECT_EQ(rowOf("1003")->getDisplayQString(price), "14.00");
    EXPECT_EQ(rowOf("1003")->getColor(price), colour("clr_global_rise"));
    EXPECT_EQ(rowOf("1003")->getColor(code), colour("clr_text_default"));
    EXPECT_FALSE(boost::dynamic_pointer_cast<WN::CHpfSortTimeData>(rowOf("1003")));
}

// The queued batches hold the model: it lives until they ran, holding all
// their rows, and is then freed on the strand's thread with its rows.
TEST_F(ThreadDataModelThreads, QueuedBatchesKeepTheModelAliveUntilTheyRan)
{
    STFreed freed;
    auto dying = boost::make_shared<CWatchedModel>(&freed);
    const boost::weak_ptr<CWatchedModel> weak = dying;
    std::vector<boost::weak_ptr<gqservice::IData>> records;
    {
        CStrandLatch latch;
        for (int b = 0; b < 3; ++b) {
            CHpfThreadDataModel::RecordColorList batch;
            for (int i = 0; i < 100; ++i) {
                const auto record = order(std::to_string(b * 1000 + i), 10.0 + i);
                records.push_back(record);
                batch.append({record, QString()});
            }
            dying->addDatas(batch, 0, filter);
        }
        dying.reset();
        EXPECT_FALSE(weak.expired());
        EXPECT_EQ(freed.count.load(), 0);
    }
    drain();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(freed.count.load(), 1);
    EXPECT_EQ(freed.onEngine.load(), 1);
    EXPECT_EQ(freed.rows.load(), 300);
    for (const auto& record : records)
        EXPECT_TRUE(record.expired()) << "a row outlived its model";
}

// A row of a key that a batch adds at the same time, from the calling
// thread, never makes a second row.
TEST_F(ThreadDataModelThreads, ASingleRowAndABatchOfOneKeyLeaveOneRow)
{
    constexpr int kKeys = 300;
    for (int i = 0; i < kKeys; ++i) {
        const auto record = order(std::to_string(5000 + i), 10.0 + i);
        model->addDatas({{order(std::to_string(5000 + i), 10.0 + i), QString()}}, 0, filter);
        model->updateDataFixColorForSortTime(record->getKey(), record, QStringLiteral("clr_global_rise"), -1, QString());
    }
    drain();
    EXPECT_EQ(model->size(), kKeys);
    const std::vector<std::string> numbers = orderNumbers(*model);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), static_cast<std::size_t>(kKeys));
}

// Three threads post batches (new keys and replacements) while the GUI
// thread sorts, filters, pulls and paints a shown table over the model.
TEST_F(ThreadDataModelThreads, BatchesFromSeveralThreadsWhileTheGuiSortsFiltersAndPaints)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new QY::CStandardHpfTable(3, &host);
    layout->addWidget(table);
    host.resize(700, 300);
    table->setRefreshInterval(0);
    table->setDataModel(model.get());
    model->setColumnStatEnable(price, true, QY::HpfStatSum, 2, QY::HpfStatPredicate());
    showAndWait(&host);

    constexpr int kPosters = 3;
    constexpr int kBatches = 40;
    constexpr int kBatchSize = 50;
    constexpr int kKeysPerPoster = 1000;
    std::atomic<int> postersDone{0};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            QY::HpfFilter carried;
            for (int b = 0; b < kBatches; ++b) {
                CHpfThreadDataModel::RecordColorList batch;
                for (int i = 0; i < kBatchSize; ++i) {
                    // Keys come round again: later batches replace rows.
                    const int key = p * kKeysPerPoster + (b * kBatchSize + i) % kKeysPerPoster;
                    batch.append({order(std::to_string(100000 + key), 1.0 + (b * 7 + i) % 97,
                                        i % 2 ? "600000" : "000001"),
                                  b % 2 ? QStringLiteral("clr_global_rise") : QString()});
                }
                if (b % 3 == 0)
                    model->addDatasForSortTime(batch, b, carried);
                else
                    model->addDatas(batch, b, carried);
            }
            ++postersDone;
        });
    }

    int round = 0;
    while (postersDone.load() < kPosters || round < 20) {
        ++round;
        table->sortByColumn(round % 3 ? price : code, round % 2);
        if (round % 4 == 1)
            model->filterColumn(code, QY::HpfFilter(QY::FilterEqual, {QStringLiteral("600000")}));
        else if (round % 4 == 3)
            model->clearFilter();
        table->updateTable();
        table->tableView()->viewport()->repaint();
        (void)model->getStatDispalyQString(price);
        QApplication::processEvents();
    }
    for (std::thread& t : posters)
        t.join();
    drain();

    model->clearFilter();
    table->sortByColumn(price, 0);
    table->updateTable();
    table->tableView()->viewport()->repaint();
    // Each poster's 2 000 records went round its 1 000 keys twice.
    EXPECT_EQ(model->size(), kPosters * kKeysPerPoster);
    ASSERT_EQ(table->rowCount(), model->size());
    double last = -1;
    for (int row = 0; row < table->rowCount(); ++row) {
        const double value = table->rowAt(row)->getDouble(price);
        ASSERT_LE(last, value) << "row " << row;
        last = value;
    }
    EXPECT_EQ(model->m_iStoredOnEngine.load(), kPosters * kBatches * kBatchSize);
    EXPECT_EQ(model->m_iStoredOffEngine.load(), 0);
    table->setDataModel(nullptr);
}

} // namespace
