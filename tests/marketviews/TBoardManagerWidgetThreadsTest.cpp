/*
 * Drives a T-board panel with prices published outside the GUI thread. The fixture's data sets up
 * the clients before make() builds a panel. A test then publishes, and either runs the event loop
 * to let the price through or destroys the panel first.
 */
#include "marketviews/TBoardManagerWidget.h"

#include "TBoardPanel.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace wntest;
using WN::CTBoardManagerWidget;

namespace {

class TBoardPanelThreads : public ::testing::Test
{
protected:
    void TearDown() override { settle(); }

    std::unique_ptr<CTBoardManagerWidget> make()
    {
        auto panel = std::make_unique<CTBoardManagerWidget>(WN::InferfaceTypeMain, false);
        panel->initInferface(gqservice::KvTraderStockOption);
        panel->setStockCode(QStringLiteral("SO10000001"));
        return panel;
    }
    // A snapshot published on a thread of its own, as the feed's thread does.
    static void publishFromAnotherThread(double lastPrice)
    {
        std::thread feed([lastPrice] { CTBoardPanelData::publish("SO10000001", lastPrice); });
        // Joined so that publish() has returned before the test goes on; what is left is only what
        // it queued for the GUI thread.
        feed.join();
    }

    // Destroyed with the fixture, after the test's local panel, so the clients outlive it.
    CTBoardPanelData data;
};

} // namespace

TEST_F(TBoardPanelThreads, ThePriceHopsToTheGuiThread)
{
    auto panel = make();
    const QString before = statusLine(panel.get(), QStringLiteral("最新价"));
    ASSERT_NE(before, QStringLiteral("最新价：0.0812"));
    publishFromAnotherThread(0.0812);
    // Queued: it shows once the GUI thread's event loop runs.
    EXPECT_EQ(statusLine(panel.get(), QStringLiteral("最新价")), before);
    QApplication::processEvents();
    EXPECT_EQ(statusLine(panel.get(), QStringLiteral("最新价")), QStringLiteral("最新价：0.0812"));
}

TEST_F(TBoardPanelThreads, AHopInFlightDiesWithThePanel)
{
    auto panel = make();
    publishFromAnotherThread(0.0812);
    panel.reset();
    QApplication::processEvents();
    SUCCEED();
}

TEST_F(TBoardPanelThreads, TheFeedRunsWhileThePanelGoes)
{
    data.quotes()->setRate(WN::CQuoteClient::kMaxRate);
    auto panel = make();
    data.quotes()->start();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // The feed still runs here; stop() comes after, so that publishing and the panel's destruction
    // can overlap.
    panel.reset();
    data.quotes()->stop();
    QApplication::processEvents();
    SUCCEED();
}
