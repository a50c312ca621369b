/*
 * Stresses one shared data model from four background threads while the test thread keeps
 * rebuilding its columns. Three readers copy the column map, look up descriptors and add rows; a
 * fourth thread writes and compares extra cells. The background threads only count what they find
 * in atomics, and the expectations run after all of them have joined.
 */
#include "RecordModelTestSupport.h"

#include "dynamicrecord/FieldDes.h"
#include "utils/Crc64.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace wntest;

namespace {

class RecordModelThreads : public CRecordModelTest
{
};

// Workers read the column maps, build rows and write extra cells while the
// GUI thread switches the meta ID and the trader type, adds columns and
// refreshes headers. Every copy a reader takes is one whole build.
TEST_F(RecordModelThreads, ReadersSeeWholeColumnSetsWhileTheColumnsRebuild)
{
    // Holds all six pairs of the two kinds and three trader types. The loop below changes kind and
    // type in two steps, so readers also meet the state in between: going from (542, HGT) to (547,
    // Stock) passes through (547, HGT), which is in the list too.
    const std::vector<std::pair<int, gqservice::EKvTraderType>> builds = {
        {542, gqservice::KvTraderStock}, {542, gqservice::KvTraderFuture}, {547, gqservice::KvTraderFuture},
        {547, gqservice::KvTraderHGT},   {542, gqservice::KvTraderHGT},    {547, gqservice::KvTraderStock},
    };
    std::vector<QMap<int, int>> whole;
    // Taken from separate models before any thread starts, so these maps are the undisturbed
    // reference.
    for (const auto& build : builds)
        whole.push_back(WN::CHpfDataModel(build.first, build.second).fieldColumnMap());

    auto model = boost::make_shared<WN::CHpfDataModel>(542, gqservice::KvTraderStock);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> badDescriptor{0};
    std::atomic<long long> reads{0};

    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&, r] {
            int column = r;
            while (!stop.load()) {
                const QMap<int, int> map = model->fieldColumnMap();
                bool bWhole = false;
                for (const QMap<int, int>& w : whole)
                    bWhole = bWhole || map == w;
                if (!bWhole)
                    ++torn;
                // 7 and 30 share no divisor, so each reader visits all 30 columns: 0, 7, 14, 21,
                // 28, 5 and so on.
                column = (column + 7) % 30;
                gqservice::FieldDes* des = nullptr;
                if (model->getFieldDesID(column, des)) {
                    const int f = des->fieldId();
                    // A field id divided by 100 gives its kind, as 54215 gives 542. Any other kind
                    // would mean a descriptor from outside these column sets.
                    if (f / 100 != 542 && f / 100 != 538 && f / 100 != 547 && f / 100 != 504)
                        ++badDescriptor;
                }
                (void)model->getColumnIdByFileId(54204);
                (void)model->columnHeader(column);
                (void)model->columnType(column);
                (void)model->columnPropertyMap();
                // What a worker strand does with the model: build a row
                // and hand it over.
                auto row = makeRow(model, makeOrder("a", std::to_string(r * 1000 + column), "600000", 1.5, 100));
                (void)row->getDisplayQString(column);
                // Order numbers are r * 1000 + column, so reader 1 at column 7 hands over "1007"
                // and no two readers share a number.
                model->addData(row);
                ++reads;
            }
        });
    }
    std::thread host([&] {
        int i = 0;
        while (!stop.load()) {
            const std::string key = "a|" + std::to_string(i % 50);
            const boost::shared_ptr<WN::CHpfExtraDataModel> extra = model->getExtraDataModel();
            // Turn 53 writes key "a|3", column 32: fifty keys and three columns are overwritten
            // again and again.
            extra->addData(key, 30 + i % 3, i, nullptr);
            extra->updateDelegateData(key);
            (void)extra->getString(key, 30);
            (void)extra->getDelegateString(key, 31);
            (void)extra->compare(utils::hash(key), utils::hash("a|1"), 30);
            ++i;
        }
    });

    for (int i = 0; i < 120; ++i) {
        const auto& build = builds[static_cast<std::size_t>(i) % builds.size()];
        model->setMetaID(build.first);
        model->setTradeType(build.second);
        model->addColumn(WN::CHpfDataColumnProperty(), QStringLiteral("--"), true);
        model->resetColumnHeader();
        (void)model->getDatas();
    }
    stop = true;
    // The threads hold references to locals of this test, so they must end before it returns.
    for (auto& t : readers)
        t.join();
    host.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(badDescriptor.load(), 0);
    // Without a single read the two zero counts above would prove nothing.
    EXPECT_GT(reads.load(), 0);
}

} // namespace
