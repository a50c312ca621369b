/*
 * Drives a price panel from several threads at once: workers or the quote client's feed push
 * snapshots through onPriceData, while the GUI thread calls slotTimeout by hand to have the
 * pending one applied to the ladder. The fixture installs an exchange client that knows one stock
 * and builds the panel in a shown host. The tests read the ladder's snapshot after the ticks and
 * compare it by address. The pushing threads have to end before the panel is deleted.
 */
#include "marketviews/QuotesPricesList.h"

#include "QuoteBook.h"

#include "marketviews/QuotesGraphWidget.h"

#include "support/Input.h"

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/QuoteClient.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace wntest;
using WN::CQuotesPricesList;

namespace {

const char* const kInstruments = R"({"instruments": [
    {"kind": "stock", "market": "SH", "stockCode": "600000", "instrumentName": "浦发银行", "priceTick": 0.01,
     "basePrice": 10.0}
]})";

const char* const kCode = "SH600000";

class QuotesPricesListThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exchange = new WN::CExchangeClient;
        ASSERT_TRUE(exchange->loadData(kInstruments));
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(exchange);
        host.resize(300, 400);
        panel = new CQuotesPricesList(WN::EOpParamWidgetID(2), &host, false, true);
        panel->setShowCancelOrder(true);
        panel->setStockCode(QString::fromLatin1(kCode));
        showAndWait(&host);
    }
    void TearDown() override
    {
        // The panel is deleted by hand while host, a fixture member, is still alive. The client
        // instance is dropped last, when no panel is left.
        delete panel;
        utils::CManualSingletonT<WN::CExchangeClient>::reset();
    }

    // A direct connection runs the slot in the calling thread before invokeMethod returns, so its
    // effect can be checked on the next line.
    void tick() { QMetaObject::invokeMethod(panel, "slotTimeout", Qt::DirectConnection); }
    // The ladder has no meta-object of its own: findChild cannot find it.
    WN::CQuotesGraphWidget* ladder() const
    {
        for (QObject* child : panel->children()) {
            if (auto* graph = dynamic_cast<WN::CQuotesGraphWidget*>(child))
                return graph;
        }
        return nullptr;
    }

    WN::CExchangeClient* exchange = nullptr;
    QWidget host;
    CQuotesPricesList* panel = nullptr;
};

} // namespace

TEST_F(QuotesPricesListThreads, WorkersPushWhileTheGuiTicksAndTheLastPushIsWhatShows)
{
    constexpr int kWorkers = 4;
    constexpr int kPushes = 3000;
    // Each worker writes only its own element and the main thread reads them after the joins, so
    // no lock is needed.
    std::vector<boost::shared_ptr<WN::CPriceData>> finals(kWorkers);
    std::atomic<int> running(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPushes; ++i) {
                boost::shared_ptr<WN::CPriceData> snapshot =
                    CBook("SH", "600000").levels(9.99 - w * 0.01, 10.01, 0.01, 5).last(10.0 + i * 0.001, 9.9);
                if (i == kPushes - 1)
                    finals[w] = snapshot;
                panel->onPriceData(snapshot);
            }
            --running;
        });
    }
    int ticks = 0;
    std::set<const WN::CPriceData*> applied;
    while (running.load() > 0) {
        tick();
        ++ticks;
        panel->setOrderNum(ticks, ticks + 1);
        ladder()->repaint();
        if (ladder()->snapshot())
            applied.insert(ladder()->snapshot().get());
    }
    for (std::thread& worker : workers)
        worker.join();
    // Pushes may have come after the loop's last tick. With the workers joined none can follow,
    // and this tick takes up what is left.
    tick();
    ASSERT_TRUE(ladder()->snapshot());
    // Which worker pushes last is up to scheduling, but the last push of all is some worker's
    // final one, so a match with one of the four is enough.
    const bool bLast = std::find(finals.begin(), finals.end(), ladder()->snapshot()) != finals.end();
    EXPECT_TRUE(bLast) << "the newest snapshot of all is the one applied";
    EXPECT_EQ(panel->getPrice(), ladder()->snapshot());
    EXPECT_LE(applied.size(), static_cast<std::size_t>(ticks)) << "at most one apply a tick";
}

TEST_F(QuotesPricesListThreads, TheQuoteClientsFeedThreadPushesWhileTheGuiAppliesAndChangesCode)
{
    WN::CQuoteClient client(exchange);
    ASSERT_TRUE(client.setRate(WN::CQuoteClient::kMaxRate));
    std::atomic<int> delivered(0);
    auto request = client.request(QString::fromLatin1(kCode), [this, &delivered](const auto& snapshot) {
        panel->onPriceData(snapshot);
        ++delivered;
    });
    client.start();
    std::set<const WN::CPriceData*> applied;
    // The round limit ends the loop if the feed never brings 20 different snapshots; the check
    // after it then fails.
    for (int i = 0; applied.size() < 20 && i < 200000; ++i) {
        tick();
        if (i % 50 == 0)
            panel->setStockCode(QString::fromLatin1(kCode));
        if (const auto& snapshot = ladder()->snapshot()) {
            applied.insert(snapshot.get());
            ladder()->repaint();
        }
        QCoreApplication::processEvents();
    }
    // The feed ends before the panel: no callback reaches a deleted panel.
    request.reset();
    client.stop();
    EXPECT_GE(applied.size(), 20u);
    EXPECT_GE(delivered.load(), static_cast<int>(applied.size()));
}
