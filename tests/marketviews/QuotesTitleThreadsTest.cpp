/*
 * Tests how CQuotesTitleWidget takes exchange status notifications: they end in a repaint on the
 * GUI thread, only for the product of the current code, and titles can be destroyed while another
 * thread keeps raising them. Each test installs its own exchange client for its duration. The
 * first counts repaints after each status change; the second creates and destroys 200 titles
 * against a raising thread.
 */
#include "marketviews/QuotesTitleWidget.h"

#include "support/Input.h"
#include "support/Pixels.h"

#include "exchangeclient/ExchangeClient.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace wntest;
using WN::CQuotesTitleWidget;

namespace {

const char* const kInstruments = R"({"instruments": [
    {"kind": "future", "market": "CF", "stockCode": "IF2406", "instrumentName": "沪深300指数2406", "productId": "IF"},
    {"kind": "futureOption", "market": "CF", "stockCode": "IO2406-C-3500", "instrumentName": "沪深300购6月3500",
     "productId": "IO"}
]})";

// Installs the client as the shared instance and drops it at the end of the scope. Declared first
// in a test, it is destroyed last, after the host and its title.
class CExchangeScope
{
public:
    CExchangeScope()
    {
        auto* client = new WN::CExchangeClient();
        m_bLoaded = client->loadData(kInstruments);
        utils::CManualSingletonT<WN::CExchangeClient>::setInstance(client);
    }
    ~CExchangeScope() { utils::CManualSingletonT<WN::CExchangeClient>::reset(); }
    bool loaded() const { return m_bLoaded; }
    WN::CExchangeClient* client() const { return utils::CManualSingletonT<WN::CExchangeClient>::instance(); }

private:
    bool m_bLoaded = false;
};

} // namespace

TEST(QuotesTitleThreads, AMatchingStatusRepaintsOnTheGuiThreadAndAnotherProductDoesNot)
{
    const CExchangeScope scope;
    ASSERT_TRUE(scope.loaded());
    QWidget host;
    host.resize(300, 50);
    auto* title = new CQuotesTitleWidget(WN::EOpParamWidgetID(7), &host);
    title->setGeometry(0, 0, 300, CQuotesTitleWidget::kHeight);
    title->setStockCode(QStringLiteral("CFIF2406"));
    showAndWait(&host);
    CPaintCounter paints(title);
    paints.settle();
    // The queued hop first, then the repaint it asks for.
    const auto repaints = [&] {
        QCoreApplication::processEvents();
        return paints.settle();
    };

    // With title as the context object, the lambda below runs in the title's thread even if the
    // signal is emitted elsewhere. A null slotThread means that no signal came through.
    QThread* slotThread = nullptr;
    QObject::connect(title, &CQuotesTitleWidget::sigExchangeStatus, title,
                     [&] { slotThread = QThread::currentThread(); });

    scope.client()->setMarketStatus("CF", "IO", 14);
    ASSERT_TRUE(scope.client()->waitForNotifications());
    EXPECT_EQ(repaints(), 0);
    EXPECT_EQ(slotThread, nullptr);

    scope.client()->setMarketStatus("CF", "IF", 20);
    ASSERT_TRUE(scope.client()->waitForNotifications());
    EXPECT_GE(repaints(), 1);
    EXPECT_EQ(slotThread, QThread::currentThread());
    EXPECT_EQ(title->getExchangeStatus(), "闭市");

    // The key follows the code.
    slotThread = nullptr;
    title->setStockCode(QStringLiteral("CFIO2406-C-3500"));
    // Takes up the repaints the code change itself causes, so that the counts below belong to the
    // status alone.
    paints.settle();
    scope.client()->setMarketStatus("CF", "IF", 13);
    ASSERT_TRUE(scope.client()->waitForNotifications());
    EXPECT_EQ(repaints(), 0);
    scope.client()->setMarketStatus("CF", "IO", 13);
    ASSERT_TRUE(scope.client()->waitForNotifications());
    EXPECT_GE(repaints(), 1);
}

TEST(QuotesTitleThreads, TitlesDieWhileTheClientNotifies)
{
    const CExchangeScope scope;
    ASSERT_TRUE(scope.loaded());
    std::atomic<bool> bStop{false};
    std::thread raiser([&] {
        while (!bStop.load())
            scope.client()->raiseExchangeStatus("CF|IF");
    });
    for (int i = 0; i < 200; ++i) {
        auto title = std::make_unique<CQuotesTitleWidget>(WN::EOpParamWidgetID(7));
        title->setStockCode(QStringLiteral("CFIF2406"));
        // Every second title handles its queued calls while alive; the others are destroyed with
        // whatever is still queued.
        if (i % 2 == 0)
            QCoreApplication::processEvents();
        // Rounds 0, 3, 6 and so on move to IO, away from the key being raised; the others set the
        // code they already have.
        title->setStockCode(i % 3 == 0 ? QStringLiteral("CFIO2406-C-3500") : QStringLiteral("CFIF2406"));
    }
    // The flag has to be set before join(), because the raiser loops until it sees it.
    bStop.store(true);
    raiser.join();
    ASSERT_TRUE(scope.client()->waitForNotifications());
    // Repaints posted for titles already gone are dropped with them.
    QCoreApplication::processEvents();
}
