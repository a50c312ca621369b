#include "marketviews/TBoardManagerTable.h"
#include "marketviews/TBoardQuickCellWidget.h"

#include "TBoardChain.h"

#include "support/Input.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace wntest;
using WN::CTBoardManagerTable;

namespace {

const std::string kOption1 = "6_9000010001";
const std::string kOption2 = "6_9000020002";

// Changes both accounts' positions and deals in the June chain round after
// round, as the trading services do; the data centre announces every change
// on its own thread.
class CRecordPusher
{
public:
    CRecordPusher()
    {
        const QStringList codes = etfChain().value("20240626");
        for (const std::string& account : {kOption1, kOption2})
            for (const QString& code : codes) {
                m_records.push_back({account, CTBoardAccounts::position(account, code.toStdString(), '0', 1, 1, 1)});
                m_records.push_back({account, CTBoardAccounts::deal(account, code.toStdString(), '1', '0', 1)});
            }
        for (const auto& entry : m_records)
            CTBoardAccounts::centre()->putRecord(entry.first, entry.second);
    }
    ~CRecordPusher() { join(); }

    void start(int rounds)
    {
        m_thread = std::thread([this, rounds] {
            for (int round = 1; round <= rounds; ++round)
                for (const auto& entry : m_records) {
                    // Positions and deals of the second account count ten times higher.
                    const int volume = round * (entry.first == kOption2 ? 10 : 1);
                    const bool deal = entry.second->getBaseId() == gqservice::KindDealStatics;
                    entry.second->setData(deal ? int(gqservice::CDealStatics::FieldVolume)
                                               : int(gqservice::CPositionStatics::FieldVolume),
                                          deal ? volume : static_cast<long long>(volume));
                    CTBoardAccounts::centre()->putRecord(entry.first, entry.second);
                    m_iLastRound = round;
                }
        });
    }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    int lastRound() const { return m_iLastRound; }

private:
    std::vector<std::pair<std::string, boost::shared_ptr<gqservice::IData>>> m_records;
    std::atomic<int> m_iLastRound{0};
    std::thread m_thread;
};

} // namespace

// The data centre's thread announces records while the GUI thread switches
// accounts, paints, sums the columns and finally destroys the table.
TEST(TBoardAccountThreads, RecordsMeetAccountSwitchesAndTheTablesEnd)
{
    CTBoardHarness h;
    CTBoardAccounts accounts;
    h.loadEtf(CTBoardManagerTable::ModeTwoSidedPositions);
    showAndWait(&h.host);
    CRecordPusher pusher;
    pusher.start(40);
    const std::string keys[] = {"期权组合", kOption1, kOption2, "全部账号", ""};
    for (int round = 0; round < 30; ++round) {
        h.table->setAccount(keys[round % 5]);
        QImage image(h.table->size(), QImage::Format_ARGB32);
        h.table->render(&image);
        h.table->updateStatistics();
        QApplication::processEvents();
    }
    pusher.join();
    h.table->setAccount(kOption2);
    settle();
    // Only the second account's latest figures: long 10 × the last round.
    ASSERT_EQ(pusher.lastRound(), 40);
    const int expected = 10 * pusher.lastRound();
    EXPECT_EQ(h.table->cellAt({h.rowOf("2.9000"), 1})->statisticValue(), expected);
    EXPECT_EQ(h.table->statText(1), QString::number(5 * expected)); // the five June calls

    pusher.start(20);
    for (int round = 0; round < 10; ++round) {
        h.table->setAccount(keys[round % 5]);
        QApplication::processEvents();
    }
    delete h.table;
    h.table = nullptr;
    pusher.join();
    settle();
}
