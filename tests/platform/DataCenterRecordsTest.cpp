/*
 * Exercises the data centre that keeps trading records per account and announces changes to
 * subscribers on a thread of its own. A record put under an account key is stored by kind and then
 * delivered to the subscriptions for that same account and kind. The centre is one shared
 * instance, so accounts added by a test stay until they are cleared, and the tests that add them
 * do so at their end. Tests must call waitForDelivery() before looking at what a callback
 * collected. Further tests cover the sample records, the values of unset fields and the matching
 * of broker types.
 */
#include "traderservice/TraderCenter.h"
#include "traderstruct/TraderRecords.h"
#include "user/Account.h"
#include "user/UserHelpers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using gqservice::IData;
using gqservice::IDataCenter;

// Returns the same centre on each call, so whatever a test leaves in it is visible to the next
// one.
IDataCenter* centre()
{
    return gqservice::TraderCenter::instance()->getDataCenter();
}

// Just the key varies; the account id and name are the same for all accounts made here, so the
// tests tell accounts apart by key.
boost::shared_ptr<WN::CAccount> optionAccount(const std::string& key)
{
    return boost::make_shared<WN::CAccount>(key, QStringLiteral("9000012345"), QStringLiteral("稳健增长1号-期权"),
                                            gqservice::KvBrokerStockOption);
}

// Makes a new object on each call. The centre is tested for object identity, so two deals with
// equal fields still count as two records.
boost::shared_ptr<gqservice::CDealStatics> deal(int volume)
{
    auto record = boost::make_shared<gqservice::CDealStatics>();
    record->setData(gqservice::CDealStatics::FieldMarket, "SO");
    record->setData(gqservice::CDealStatics::FieldCode, "10007103");
    record->setData(gqservice::CDealStatics::FieldVolume, volume);
    return record;
}

// What a subscription received, and on which threads.
struct STReceived {
    // Guards both vectors while the centre's thread appends. The tests read them without the lock,
    // which is sound after waitForDelivery() has returned and no further put is pending.
    std::mutex mutex;
    std::vector<boost::shared_ptr<IData>> records;
    std::vector<std::thread::id> threads;

    IDataCenter::RecordCallback callback()
    {
        // The callback keeps a bare pointer to this object, so the object must outlive the
        // subscription that uses it.
        return [this](const boost::shared_ptr<IData>& record) {
            std::lock_guard<std::mutex> lock(mutex);
            records.push_back(record);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// Gives each test an empty centre by clearing the shared instance after the previous one.
class DataCenterRecords : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Lets pending deliveries finish before the accounts they concern are removed.
        centre()->waitForDelivery();
        centre()->clearAccounts();
    }
};

} // namespace

TEST_F(DataCenterRecords, AccountsHoldTheirRecordsByKind)
{
    EXPECT_FALSE(centre()->findAccountData("6_9000012345"));
    // A null account and, on the next line, an empty key are refused with a null result.
    EXPECT_FALSE(centre()->addAccount({}));
    EXPECT_FALSE(centre()->addAccount(optionAccount("")));
    const auto data = centre()->addAccount(optionAccount("6_9000012345"));
    ASSERT_TRUE(data);
    // Adding a second account object under a known key returns the data already held instead of
    // replacing it, so records stored earlier survive.
    EXPECT_EQ(centre()->addAccount(optionAccount("6_9000012345")), data) << "a key loaded once";
    EXPECT_EQ(centre()->findAccountData("6_9000012345"), data);
    EXPECT_EQ(data->getAccountInfo()->brokerType(), gqservice::KvBrokerStockOption);

    const auto first = deal(1);
    const auto second = deal(2);
    EXPECT_TRUE(centre()->putRecord("6_9000012345", first));
    EXPECT_TRUE(centre()->putRecord("6_9000012345", second));
    // Putting an object that is already held reports a change. It is not stored twice: the list
    // below is still {first, second}, in the order of the first puts.
    EXPECT_TRUE(centre()->putRecord("6_9000012345", first)) << "a change of a record it holds";
    EXPECT_FALSE(centre()->putRecord("6_9000099999", first)) << "an account not loaded";
    EXPECT_FALSE(centre()->putRecord("6_9000012345", {}));
    auto held = data->getVector(gqservice::KindDealStatics);
    EXPECT_EQ(held, (gqservice::CAccountData::Records{first, second}));
    EXPECT_TRUE(data->getVector(gqservice::KindPositionStatics).empty());

    // The copy is the caller's.
    held.clear();
    // Still succeeds although the fetched list was emptied, because that list was a copy. The
    // second removal finds nothing and returns false.
    EXPECT_TRUE(centre()->removeRecord("6_9000012345", first));
    EXPECT_FALSE(centre()->removeRecord("6_9000012345", first));
    EXPECT_EQ(data->getVector(gqservice::KindDealStatics), (gqservice::CAccountData::Records{second}));
    EXPECT_TRUE(centre()->removeAccount("6_9000012345"));
    EXPECT_FALSE(centre()->removeAccount("6_9000012345"));
    EXPECT_FALSE(centre()->findAccountData("6_9000012345"));
}

// Follows three subscriptions that differ in account or kind, and checks that a put reaches the
// matching one alone.
TEST_F(DataCenterRecords, SubscriptionsGetTheirAccountsChangesOnTheCentresThread)
{
    centre()->addAccount(optionAccount("6_9000012345"));
    centre()->addAccount(optionAccount("6_9000023456"));
    // Declared before the handles so that they are destroyed after them; a subscription never
    // outlives the object its callback writes to.
    STReceived deals, positions, other;
    IDataCenter::SubscriptionHandle dealHandle, positionHandle, otherHandle, none;
    centre()->subscribeRecords(dealHandle, "6_9000012345", gqservice::KindDealStatics, "", deals.callback());
    centre()->subscribeRecords(positionHandle, "6_9000012345", gqservice::KindPositionStatics, "",
                               positions.callback());
    centre()->subscribeRecords(otherHandle, "6_9000023456", gqservice::KindDealStatics, "", other.callback());
    ASSERT_TRUE(dealHandle && positionHandle && otherHandle);
    EXPECT_EQ(dealHandle->accountKey(), "6_9000012345");
    EXPECT_EQ(dealHandle->metadataId(), gqservice::KindDealStatics);

    // Starts from a live handle to prove that a failed subscribe empties the handle it is given.
    // It also drops this second reference, which would otherwise keep the deal subscription alive
    // after dealHandle.reset() below.
    none = dealHandle;
    centre()->subscribeRecords(none, "6_9000099999", gqservice::KindDealStatics, "", deals.callback());
    EXPECT_FALSE(none) << "an account without data";
    centre()->subscribeRecords(none, "6_9000012345", gqservice::KindDealStatics, "", {});
    EXPECT_FALSE(none) << "no callback";

    const auto first = deal(1);
    centre()->putRecord("6_9000012345", first);
    centre()->putRecord("6_9000012345", deal(2));
    // The same object put again is announced again, so two distinct records make three deliveries,
    // in the order first, deal(2), first.
    centre()->putRecord("6_9000012345", first);
    centre()->removeRecord("6_9000012345", first); // not announced
    centre()->waitForDelivery();
    // An assertion, because the indexing below needs the three entries to exist.
    ASSERT_EQ(deals.records.size(), 3u);
    EXPECT_EQ(deals.records[0], first);
    EXPECT_EQ(deals.records[2], first);
    // The callback has to run on another thread than the one that put the record.
    EXPECT_NE(deals.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(positions.records.empty());
    EXPECT_TRUE(other.records.empty());

    // A released subscription gets nothing more.
    dealHandle.reset();
    centre()->putRecord("6_9000012345", deal(3));
    centre()->waitForDelivery();
    EXPECT_EQ(deals.records.size(), 3u);
}

// Loads the bundled JSON and checks chosen records field by field. The expected counts and values
// mirror that resource, so the two must be changed together.
TEST_F(DataCenterRecords, TheSampleRecordsLoadForTheSampleAccounts)
{
    QFile file(QString::fromLatin1(gqservice::kSampleRecordsResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    // The result is the number of records stored. Records whose account is not loaded are skipped,
    // and text that is not JSON also gives 0 instead of throwing.
    EXPECT_EQ(gqservice::putRecordsFromJson(centre(), json), 0) << "no account loaded";
    EXPECT_EQ(gqservice::putRecordsFromJson(centre(), "not json"), 0);

    // All four get the stock broker type, even the one whose futures positions are read below; the
    // records find their account by key, not by broker type.
    for (const char* key : {"6_9000012345", "6_9000023456", "5_88005001", "1_88001001"})
        centre()->addAccount(boost::make_shared<WN::CAccount>(key, QString(), QString(), gqservice::KvBrokerStock));
    EXPECT_EQ(gqservice::putRecordsFromJson(centre(), json), 25);
    const auto data = centre()->findAccountData("6_9000012345");
    const auto positions = data->getVector(gqservice::KindPositionStatics);
    ASSERT_EQ(positions.size(), 5u);
    // The centre hands out the base type; the cast yields null for a record of another class,
    // which the assertion catches before the fields are read.
    const auto position = boost::dynamic_pointer_cast<gqservice::CPositionStatics>(positions.front());
    ASSERT_TRUE(position);
    EXPECT_EQ(position->account(), data->getAccountInfo());
    // The instrument code is the market followed by the code, here SO and 10007103.
    EXPECT_EQ(position->instrumentCode(), "SO10007103");
    // Directions are character codes, so this is '0' and not the number 0.
    EXPECT_EQ(position->positionDirection(), '0');
    EXPECT_EQ(position->volume(), 30);
    EXPECT_EQ(position->buildableVolume(), 20);
    EXPECT_EQ(position->unbindableVolume(), 10);
    const auto futures = centre()->findAccountData("5_88005001")->getVector(gqservice::KindFuturePositionStatics);
    ASSERT_EQ(futures.size(), 2u);
    const auto future = boost::dynamic_pointer_cast<gqservice::CFuturePositionStatics>(futures.front());
    ASSERT_TRUE(future);
    EXPECT_EQ(future->instrumentCode(), "DCm2409-C-3450");
    EXPECT_EQ(future->direction(), '0');
    EXPECT_EQ(future->volume(), 6);

    const auto combinations = data->getVector(gqservice::KindStkOptCombPositionDetail);
    ASSERT_EQ(combinations.size(), 3u);
    const auto combination = boost::dynamic_pointer_cast<gqservice::CStkOptCombPositionDetail>(combinations.front());
    ASSERT_TRUE(combination);
    EXPECT_EQ(combination->account(), data->getAccountInfo());
    EXPECT_EQ(combination->exchange(), "SO");
    EXPECT_EQ(combination->combinationId(), "20240612000118");
    EXPECT_EQ(combination->strategyCode(), "CNSJC");
    EXPECT_EQ(combination->positionName(), "认购牛市价差 6月2500/2550");
    EXPECT_EQ(combination->availableVolume(), 4);
    EXPECT_EQ(combination->firstLegCode(), "SO10007103");
    EXPECT_EQ(combination->firstLegSide(), gqservice::KvPositionSideRight);
    EXPECT_EQ(combination->secondLegCode(), "SO10007104");
    EXPECT_EQ(combination->secondLegSide(), gqservice::KvPositionSideObligation);
    // Each leg's unbindable figure is what its account's combinations hold.
    int unbindable = 0;
    for (const auto& record : positions) {
        const auto position = boost::dynamic_pointer_cast<gqservice::CPositionStatics>(record);
        if (position->instrumentCode() == "SO10007103")
            unbindable = position->unbindableVolume();
    }
    EXPECT_EQ(unbindable, 4 + 6);
}

// Unset fields read as marker values, not as zero: the largest number of the member's type for
// volumes, -1 for directions and flags, and empty text for codes. Code that adds up volumes has to
// leave such markers out.
TEST(StatisticsRecords, TheTBoardsMembersReadTheirFields)
{
    const auto unset = boost::make_shared<gqservice::CPositionStatics>();
    EXPECT_EQ(unset->volume(), LLONG_MAX);
    EXPECT_EQ(unset->buildableVolume(), INT_MAX);
    EXPECT_EQ(unset->positionDirection(), -1);
    EXPECT_EQ(unset->direction(), -1) << "the side is positionDirection";
    EXPECT_EQ(unset->instrumentCode(), "");
    const auto unsetDeal = boost::make_shared<gqservice::CDealStatics>();
    EXPECT_EQ(unsetDeal->offsetFlag(), -1);
    EXPECT_EQ(unsetDeal->volume(), INT_MAX);
    EXPECT_EQ(boost::make_shared<gqservice::CFuturePositionStatics>()->volume(), INT_MAX);

    const auto record = deal(3);
    // Stored as the int value of the character, 49 for '1', and read back in the same form.
    record->setData(gqservice::CDealStatics::FieldOffsetFlag, int('1'));
    EXPECT_EQ(record->instrumentCode(), "SO10007103");
    EXPECT_EQ(record->offsetFlag(), '1');
    EXPECT_EQ(record->volume(), 3);
    record->setData(gqservice::CDealStatics::FieldMarket, "");
    EXPECT_EQ(record->instrumentCode(), "10007103") << "without market, the code alone";
    EXPECT_TRUE(boost::dynamic_pointer_cast<gqservice::CFuturePositionStatics>(gqservice::createTraderData(876)));
}

// Mode 0 lets futures and futures options stand in for each other, in both directions; mode 1
// accepts the account's own line only. Stock and stock options do not mix even in mode 0.
TEST(StatisticsRecords, BrokerTypesMatchTheirTradeTypes)
{
    const struct {
        const char* what;
        int brokerType;
        int traderType;
        int mode;
        bool match;
    } cases[] = {
        {"an option account, stock options", gqservice::KvBrokerStockOption, gqservice::KvTraderStockOption, 0, true},
        {"a stock account, stock options", gqservice::KvBrokerStock, gqservice::KvTraderStockOption, 0, false},
        {"a futures account, futures options", gqservice::KvBrokerFuture, gqservice::KvTraderFutureOption, 0, true},
        {"a futures-option account, futures", gqservice::KvBrokerFutureOption, gqservice::KvTraderFuture, 0, true},
        {"exact mode: a futures account, futures options", gqservice::KvBrokerFuture,
         gqservice::KvTraderFutureOption, 1, false},
        {"exact mode: its own line", gqservice::KvBrokerFuture, gqservice::KvTraderFuture, 1, true},
        {"an option account, futures", gqservice::KvBrokerStockOption, gqservice::KvTraderFuture, 0, false},
        {"a kind without a line", gqservice::KvBrokerAllBusiness, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WN::isBrokerTypeMatchTradeType(c.brokerType, c.traderType, c.mode), c.match);
    }
}

// A subscription released while its callback runs on the centre's thread
// returns only after that call; released inside its own callback, at once.
TEST(DataCenterRecordsThreads, ReleaseWaitsForTheCallbackInFlight)
{
    // This test does not use the fixture, so it clears the accounts itself at its end.
    centre()->addAccount(optionAccount("6_9000012345"));
    std::mutex mutex;
    std::condition_variable cv;
    // Both flags are read and written under the mutex; the two atomics below are used by several
    // threads without relying on it.
    bool bEntered = false, bGo = false;
    std::atomic<bool> bReleased{false};
    std::atomic<bool> bReleasedDuringCall{false};
    IDataCenter::SubscriptionHandle handle;
    centre()->subscribeRecords(handle, "6_9000012345", gqservice::KindDealStatics, "",
                               [&](const boost::shared_ptr<IData>&) {
                                   std::unique_lock<std::mutex> lock(mutex);
                                   bEntered = true;
                                   cv.notify_all();
                                   // Holds the centre's thread inside the callback. Waiting gives
                                   // up the mutex, which lets the main thread see bEntered and
                                   // later set bGo.
                                   cv.wait(lock, [&] { return bGo; });
                                   // Records whether the release had already returned while this
                                   // call was still running, which must not happen.
                                   bReleasedDuringCall = bReleased.load();
                               });
    centre()->putRecord("6_9000012345", deal(1));
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The release may start only once the callback is running; an earlier one could cancel the
        // delivery, and the callback would never be seen.
        cv.wait(lock, [&] { return bEntered; });
    }
    // A thread of its own is needed because reset() blocks until the callback ends, and the
    // callback ends only after this test sets bGo. Releasing here directly would deadlock.
    std::thread releaser([&] {
        handle.reset();
        bReleased = true;
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        bGo = true;
        cv.notify_all();
    }
    releaser.join();
    EXPECT_FALSE(bReleasedDuringCall.load());

    IDataCenter::SubscriptionHandle self;
    std::atomic<int> calls{0};
    centre()->subscribeRecords(self, "6_9000012345", gqservice::KindDealStatics, "",
                               [&](const boost::shared_ptr<IData>&) {
                                   ++calls;
                                   // Runs on the delivering thread, so waiting for the callback to
                                   // finish would mean waiting for itself. The puts follow the
                                   // subscribe call, so self is already filled when this runs.
                                   self.reset();
                               });
    centre()->putRecord("6_9000012345", deal(2));
    centre()->putRecord("6_9000012345", deal(3));
    centre()->waitForDelivery();
    // Two deals were put, but the first call released the subscription, so the second deal is not
    // delivered even if it was already queued.
    EXPECT_EQ(calls.load(), 1);
    centre()->clearAccounts();
}
