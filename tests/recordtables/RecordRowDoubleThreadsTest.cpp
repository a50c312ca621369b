// Connect amounts are converted on worker strands while the GUI thread
// changes the user's currency and the exchange rates are reloaded.
#include "RecordRowTestSupport.h"

#include "traderservice/TraderCenter.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace wntest;

namespace {

gqservice::CExchangeRateCenter* rates()
{
    return gqservice::TraderCenter::instance()->getExchangeRateCenter();
}

class RecordRowDoubleThreads : public CRecordModelTest
{
protected:
    void TearDown() override
    {
        // The rate center is reached through a singleton, so rates loaded by a test would outlive
        // it. They go back to the defaults before the base fixture tears down the rest.
        rates()->resetToDefaults();
        CRecordModelTest::TearDown();
    }
};

TEST_F(RecordRowDoubleThreads, ConnectAmountsConvertOnWorkersWhileTheRatesReload)
{
    // The 900 yuan are divided by a rate: 900 / 0.9 = 1000 and 900 / 0.8 = 1125 with this set, 900
    // / 0.75 = 1200 and 900 / 0.6 = 1500 with the next. A settle rate would give 1058.82 or
    // 1285.71, which the expected texts leave out.
    const char* const ratesA = R"({"connect": [{"market": "HG", "sell": 0.8, "buy": 0.9, "settle": 0.85}]})";
    const char* const ratesB = R"({"connect": [{"market": "HG", "sell": 0.75, "buy": 0.6, "settle": 0.7}]})";
    ASSERT_TRUE(rates()->loadData(ratesA));
    auto model = boost::make_shared<WN::CHpfDataModel>(544, gqservice::KvTraderHGT);
    const int amount = model->getColumnIdByFileId(54418);
    ASSERT_GE(amount, 0);

    std::vector<boost::shared_ptr<gqservice::CDealDetail>> deals;
    for (int i = 0; i < 8; ++i) {
        auto deal = makeDeal("HG", "00700", i % 2 ? gqservice::KvEntrustSell : gqservice::KvEntrustBuy,
                             gqservice::KvBrokerHGT);
        deal->setData(gqservice::CDealDetail::FieldDealNo, "D" + std::to_string(i));
        deal->setData(54418, 900.0);
        deals.push_back(deal);
    }

    // What any moment may show: the yuan amount, or the amount in Hong Kong
    // dollars at a buy or sell rate of either set of rates.
    const std::set<std::string> expected = {"900.00", "1000.00", "1125.00", "1200.00", "1500.00"};
    constexpr int kWorkers = 3;
    constexpr int kRounds = 60;
    std::atomic<int> running{kWorkers};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                const QMap<int, int> map = model->fieldColumnMap();
                QVector<QY::HpfRowPtr> rows;
                // Striding by the worker count splits the deals without overlap: worker 0 takes 0,
                // 3 and 6, worker 1 takes 1, 4 and 7, worker 2 takes 2 and 5.
                for (int i = w; i < 8; i += kWorkers) {
                    auto row = boost::make_shared<WN::CHpfData>(deals[static_cast<std::size_t>(i)], map, model);
                    if (!expected.count(u8(row->getDisplayQString(amount))))
                        ++unexpected;
                    rows.append(row);
                }
                model->updateDatas(rows);
            }
            --running;
        });
    }

    int round = 0;
    while (running.load() > 0 || round < 20) {
        // The currency repeats after three rounds and the rates after two, so six rounds cover
        // both currencies with both sets.
        WN::getUserConfig()->m_iDisplayCurrency = round % 3 ? WN::DisplayCurrencyHkd : WN::DisplayCurrencyCny;
        // A failed EXPECT lets the loop go on. Returning from here would destroy joinable threads,
        // which terminates the program.
        EXPECT_TRUE(rates()->loadData(round % 2 ? ratesB : ratesA));
        for (const QY::HpfRowPtr& row : model->getDatas()) {
            if (!expected.count(u8(row->getDisplayQString(amount))))
                ++unexpected;
            (void)row->getDouble(amount);
        }
        ++round;
    }
    for (auto& t : workers)
        t.join();

    EXPECT_EQ(unexpected.load(), 0);
    // The workers hand in new rows for the same eight deals round after round, so a size of 8
    // shows that rows are merged by deal and not appended.
    EXPECT_EQ(model->size(), 8);
}

} // namespace
