// Rows are made on worker strands and on the GUI thread at once, and read
// and updated by the GUI thread while workers hand new ones over.
#include "RecordRowTestSupport.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace wntest;

namespace {

class RecordRowThreads : public CRecordModelTest
{
};

TEST_F(RecordRowThreads, RowsBuiltOnWorkersWhileTheGuiThreadReadsAndUpdatesThem)
{
    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
    const int volume = model->getColumnIdByFileId(54216);
    const int price = model->getColumnIdByFileId(54215);
    const int direction = model->getColumnIdByFileId(gqservice::COrderDetail::FieldDirection);
    const int accountName = model->getColumnIdByFileId(gqservice::CAccountInfo::FieldAccountName);
    ASSERT_GE(volume, 0);
    ASSERT_GE(accountName, 0);

    // Records shared by every thread: stock, connect, bond and unknown codes.
    const char* codes[][2] = {{"SH", "600000"}, {"HG", "00700"}, {"SH", "137801"}, {"SG", "99999"}};
    std::vector<boost::shared_ptr<gqservice::COrderDetail>> orders;
    for (int i = 0; i < 16; ++i) {
        auto order = makeVolumeOrder(codes[i % 4][0], codes[i % 4][1], 100 + 50 * i);
        order->setData(gqservice::COrderDetail::FieldOrderNo, std::to_string(i));
        order->setData(54215, 10.5 + i);
        order->setData(gqservice::COrderDetail::FieldDirection, 48 + i % 2);
        orders.push_back(order);
    }

    constexpr int kWorkers = 3;
    constexpr int kBatches = 40;
    std::atomic<int> running{kWorkers};
    std::atomic<long long> texts{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int batch = 0; batch < kBatches; ++batch) {
                // What the threaded model's strand does: one map per batch,
                // every row handed over at once.
                const QMap<int, int> map = model->fieldColumnMap();
                QVector<QY::HpfRowPtr> rows;
                for (int i = w; i < 16; i += kWorkers) {
                    auto row = boost::make_shared<WN::CHpfData>(orders[static_cast<std::size_t>(i)], map, model);
                    row->setAllColorKey(i % 2 ? QStringLiteral("clr_global_fall") : QStringLiteral("clr_text_default"));
                    texts += row->getDisplayQString(volume).size() + row->getDisplayUnit(volume).size();
                    rows.append(row);
                }
                model->updateDatas(rows);
            }
            --running;
        });
    }

    // The GUI thread paints, switches the volume unit, changes account
    // names and keys' nested records' texts, and rebuilds rows in place.
    int round = 0;
    while (running.load() > 0 || round < 20) {
        for (const QY::HpfRowPtr& row : model->getDatas()) {
            for (int column : {volume, price, direction, accountName}) {
                texts += row->getDisplayQString(column).size() + row->getDisplayUnit(column).size();
                (void)row->getColor(column);
                (void)row->getDouble(column);
                (void)row->alignFlag(column);
            }
            (void)row->key();
            (void)row->hashKey();
            if (auto record = boost::dynamic_pointer_cast<WN::CHpfData>(row))
                record->updateData(record->getIData(), model->fieldColumnMap(), round % 2 == 0);
        }
        WN::getUserConfig()->m_bVolumeInShares = round % 2 == 0;
        const auto& order = orders[static_cast<std::size_t>(round % 16)];
        order->getIData(gqservice::COrderDetail::FieldAccount)
            ->setData(gqservice::CAccountInfo::FieldAccountName, "账户" + std::to_string(round));
        order->setData(54216, 100 + round);
        ++round;
    }
    for (auto& t : workers)
        t.join();

    EXPECT_EQ(model->size(), 16);
    EXPECT_GT(texts.load(), 0);
    for (const QY::HpfRowPtr& row : model->getDatas())
        EXPECT_FALSE(row->getDisplayQString(volume).isEmpty());
}

} // namespace
