#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardChain.h"

#include "support/Input.h"

#include "net/RPCEngine.h"

#include <QApplication>
#include <QImage>

#include <cfloat>
#include <climits>

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <atomic>

using namespace wntest;
using WN::CTBoardManagerTable;
using WN::CTBoardQuickCellWidget;

// The feed stores snapshots and the strand writes sums while the GUI thread
// paints the cells, reads their figures and clears them for a new account.
TEST(TBoardThreads, FeedAndStrandMeetTheGuiThreadUnderTheLocks)
{
    CTBoardHarness h(true);
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
    showAndWait(&h.host);
    auto strand = commonStrand();
    auto* quotes = utils::CManualSingletonT<WN::CQuoteClient>::instance();
    ASSERT_TRUE(quotes->setRate(200));
    quotes->start();

    const QStringList codes = etfChain().value("20240626");
    std::atomic<int> applied{0};
    for (int round = 0; round < 40; ++round) {
        for (const QString& code : codes)
            boost::asio::post(*strand, [&h, &applied, code, round] {
                boost::shared_lock<boost::shared_mutex> lock(h.table->cellsLock());
                if (auto* cell = h.table->cellOfCodeLocked(code)) {
                    cell->updatePositionSums(1, round + 1, -round, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
                    ++applied;
                }
            });
        QImage image(h.table->size(), QImage::Format_ARGB32);
        h.table->render(&image);
        h.table->updateStatistics();
        if (round % 10 == 5)
            h.table->setAccount(std::string());
        QApplication::processEvents();
    }
    drain(*strand);
    quotes->stop();

    EXPECT_EQ(applied.load(), 40 * static_cast<int>(codes.size()));
    // The last round's sums are what is left: long 40, short -39.
    auto* cell = h.table->cellAt({h.rowOf("2.9000"), 1});
    EXPECT_EQ(cell->statisticValue(), 1);
    h.table->updateStatistics();
    EXPECT_EQ(h.table->statText(1), "5"); // the five June calls
    ASSERT_TRUE(cell->snapshot());
    EXPECT_NE(cell->snapshot()->lastPrice, DBL_MAX);
}
