/*
 * Holds the accounts, trading day and option strategies of the trader service and tells
 * subscribers about new records. CDataCenter is the front; accounts, subscribers and delivery live
 * in CRecordHub. putRecord stores a record, then queues a job, and one background thread runs the
 * jobs in order and calls the matching callbacks. Subscription handles hold the hub weakly and
 * unsubscribe when destroyed, before or after the centre is gone. The JSON readers at the end fill
 * the centre with sample records and strategies.
 */
#include "traderservice/TraderCenter.h"

#include "dynamicrecord/IData.h"
#include "exchangeclient/ExchangeClient.h"
#include "traderservice/DataHelper.h"
#include "traderstruct/TraderRecords.h"
#include "utils/CallGate.h"
#include "utils/Singleton.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace gqservice {

// A subscription's side in the data centre: what it asks for and its callback.
class CRecordSubscriber
{
public:
    CRecordSubscriber(std::string accountKey, int metadataId, IDataCenter::RecordCallback callback)
        : m_strAccountKey(std::move(accountKey))
        , m_iMetadataId(metadataId)
        , m_callback(std::move(callback))
    {
    }
    // The key, kind and callback are const because the delivery thread reads them without a lock.
    const std::string m_strAccountKey;
    const int m_iMetadataId;
    const IDataCenter::RecordCallback m_callback;
    // Callbacks are called through this gate, and ending the subscription closes it. It covers the
    // time after a job has already picked the subscriber as a receiver.
    utils::CCallGate m_gate;
};

// The accounts, the subscribers and the delivery thread, shared with the
// thread and (weakly) with the handles, so that a handle may outlive its
// data centre.
class CRecordHub : public std::enable_shared_from_this<CRecordHub>
{
public:
    using Job = std::function<void()>;

    // The caller shares ownership of the result, so the data stays usable after removeAccount or
    // clearAccounts.
    boost::shared_ptr<CAccountData> findAccountData(const std::string& accountKey) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapAccounts.find(accountKey);
        return it == m_mapAccounts.end() ? boost::shared_ptr<CAccountData>() : it->second;
    }

    boost::shared_ptr<CAccountData> addAccount(const boost::shared_ptr<CAccountInfo>& account)
    {
        if (!account || account->getKey().empty())
            return {};
        std::lock_guard<std::mutex> lock(m_mutex);
        // Adding a key twice returns the existing data with its records; the second CAccountInfo
        // is not taken over. operator[] makes an empty entry for a new key, which is filled while
        // still under the lock.
        auto& data = m_mapAccounts[account->getKey()];
        if (!data)
            data = boost::make_shared<CAccountData>(account);
        return data;
    }

    bool removeAccount(const std::string& accountKey)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the account goes. Its subscriptions stay in the list and match again if an account
        // with the same key is added later.
        return m_mapAccounts.erase(accountKey) > 0;
    }

    void clearAccounts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapAccounts.clear();
    }

    IDataCenter::SubscriptionHandle subscribe(const std::string& accountKey, int metadataId,
                                              const IDataCenter::RecordCallback& callback)
    {
        // findAccountData locks m_mutex itself, so this check must come before the lock below; the
        // mutex is not recursive.
        if (!callback || !findAccountData(accountKey))
            return {};
        auto subscriber = std::make_shared<CRecordSubscriber>(accountKey, metadataId, callback);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lstSubscribers.push_back(subscriber);
        }
        // The handle gets only a weak pointer to the hub, so a handle that is kept for long does
        // not keep the accounts alive.
        return IDataCenter::SubscriptionHandle(new CRecordSubscription(weak_from_this(), subscriber));
    }

    void unsubscribe(const std::shared_ptr<CRecordSubscriber>& subscriber)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lstSubscribers.erase(std::remove(m_lstSubscribers.begin(), m_lstSubscribers.end(), subscriber),
                                   m_lstSubscribers.end());
        }
        // Taking the subscriber off the list is not enough, because a running job may already have
        // copied it into its receivers. The gate is closed after m_mutex is released, so closing
        // does not hold up callers who need that mutex.
        subscriber->m_gate.close();
    }

    // Announces the record to the subscribers of its account and kind, as
    // they stand when the delivery thread gets to it.
    void announce(const std::string& accountKey, const boost::shared_ptr<IData>& record)
    {
        // The job can capture plain this because it runs on the delivery thread, whose function
        // owns a shared pointer to the hub. The record is captured by shared pointer and so lives
        // until it is delivered.
        post([this, accountKey, record] {
            std::vector<std::shared_ptr<CRecordSubscriber>> receivers;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                for (const auto& subscriber : m_lstSubscribers)
                    if (subscriber->m_strAccountKey == accountKey
                        && subscriber->m_iMetadataId == record->getBaseId())
                        receivers.push_back(subscriber);
            }
            // Called from the copied list with m_mutex released, so a callback may itself look up
            // accounts, put records or subscribe without locking the mutex twice.
            for (const auto& subscriber : receivers)
                utils::callThrough(subscriber->m_gate, [&] { subscriber->m_callback(record); });
        });
    }

    void waitForDelivery()
    {
        std::unique_lock<std::mutex> lock(m_jobMutex);
        // A callback that waits here would wait for its own job to finish, as m_bBusy stays true
        // until it returns, so on the delivery thread the call returns at once.
        if (m_thread.get_id() == std::this_thread::get_id())
            return;
        // Both conditions are needed: a job is taken off the queue before it runs, so an empty
        // queue alone does not mean that its callbacks are done.
        m_cvIdle.wait(lock, [this] { return m_lstJobs.empty() && !m_bBusy; });
    }

    // Ends the delivery thread; changes not yet announced are dropped.
    void shutdown()
    {
        std::thread thread;
        {
            std::lock_guard<std::mutex> lock(m_jobMutex);
            m_bStopped = true;
            m_lstJobs.clear();
            // Moved out under the lock so that the thread can be ended after the lock is released;
            // run needs m_jobMutex to see m_bStopped and return. With m_bStopped set, post starts
            // no new thread.
            thread = std::move(m_thread);
        }
        m_cvJobs.notify_all();
        // Clearing the queue may have met the condition of a caller in waitForDelivery, who would
        // otherwise not be woken.
        m_cvIdle.notify_all();
        utils::endServiceThread(thread);
    }

private:
    // After shutdown a job is dropped silently. The thread is started by the first job, so a
    // centre that never announces a record has none.
    void post(Job job)
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        if (m_bStopped)
            return;
        m_lstJobs.push_back(std::move(job));
        // The thread owns the hub until run returns, and run returns only once m_bStopped is set,
        // so the hub is not freed before shutdown. shared_from_this also requires the hub to be
        // held by a shared_ptr. The new thread waits for m_jobMutex until post is done.
        if (!m_thread.joinable())
            m_thread = std::thread([self = shared_from_this()] { self->run(); });
        m_cvJobs.notify_one();
    }

    // Takes one job at a time, which keeps announcements in the order they were posted. m_jobMutex
    // is released while a job runs, so callbacks can post further jobs.
    void run()
    {
        std::unique_lock<std::mutex> lock(m_jobMutex);
        for (;;) {
            m_cvJobs.wait(lock, [this] { return m_bStopped || !m_lstJobs.empty(); });
            // Tested before the queue is read, because shutdown empties it and front() on an empty
            // deque is undefined.
            if (m_bStopped)
                return;
            Job job = std::move(m_lstJobs.front());
            m_lstJobs.pop_front();
            m_bBusy = true;
            lock.unlock();
            job();
            // Destroys the captures, among them the record, before the job counts as finished and
            // without holding the lock. A caller returning from waitForDelivery finds them already
            // released.
            job = nullptr;
            lock.lock();
            m_bBusy = false;
            m_cvIdle.notify_all();
        }
    }

    // Guards the accounts and the subscribers, while m_jobMutex guards the queue, the flags and
    // the thread. No method holds both at once, so there is no lock order to keep.
    mutable std::mutex m_mutex;
    std::map<std::string, boost::shared_ptr<CAccountData>> m_mapAccounts;
    std::vector<std::shared_ptr<CRecordSubscriber>> m_lstSubscribers;

    std::mutex m_jobMutex;
    std::condition_variable m_cvJobs;
    std::condition_variable m_cvIdle;
    std::deque<Job> m_lstJobs;
    // True from taking a job off the queue until it has run and been destroyed.
    bool m_bBusy = false;
    bool m_bStopped = false;
    std::thread m_thread;
};

CRecordSubscription::CRecordSubscription(std::weak_ptr<CRecordHub> pHub, std::shared_ptr<CRecordSubscriber> pSubscriber)
    : m_pHub(std::move(pHub))
    , m_pSubscriber(std::move(pSubscriber))
{
}

CRecordSubscription::~CRecordSubscription()
{
    // lock() keeps the hub alive during unsubscribe. When the hub is already gone there is no list
    // to leave, and only the gate remains to be closed.
    if (const auto hub = m_pHub.lock())
        hub->unsubscribe(m_pSubscriber);
    else
        m_pSubscriber->m_gate.close();
}

const std::string& CRecordSubscription::accountKey() const
{
    return m_pSubscriber->m_strAccountKey;
}

int CRecordSubscription::metadataId() const
{
    return m_pSubscriber->m_iMetadataId;
}

namespace {

WN::CExchangeClient* exchange()
{
    return utils::CManualSingletonT<WN::CExchangeClient>::instance();
}

// Forwards accounts, records and subscriptions to the hub and keeps the trading day and the
// strategies under a mutex of its own.
class CDataCenter : public IDataCenter
{
public:
    CDataCenter()
        : m_pHub(std::make_shared<CRecordHub>())
    {
        QFile file(QString::fromLatin1(kOptionCombStrategiesResource));
        // When the resource cannot be opened, the strategies stay empty until
        // setOptionCombStrategies is called.
        if (file.open(QIODevice::ReadOnly))
            m_mapCombStrategies = readOptionCombStrategies(file.readAll());
    }
    // Needed to end the delivery thread: that thread shares ownership of the hub, so dropping
    // m_pHub alone would leave both running.
    ~CDataCenter() override { m_pHub->shutdown(); }

    boost::shared_ptr<CAccountData> findAccountData(const std::string& accountKey) const override
    {
        return m_pHub->findAccountData(accountKey);
    }

    void subscribeRecords(SubscriptionHandle& handle, const std::string& accountKey, int metadataId,
                          const std::string& /*text*/, const RecordCallback& callback) override
    {
        // The new subscription is made before the old handle is replaced. An empty callback or an
        // unknown account assigns an empty handle, so the previous subscription is given up in
        // that case too.
        handle = m_pHub->subscribe(accountKey, metadataId, callback);
    }

    boost::shared_ptr<CAccountData> addAccount(const boost::shared_ptr<CAccountInfo>& account) override
    {
        return m_pHub->addAccount(account);
    }

    bool removeAccount(const std::string& accountKey) override { return m_pHub->removeAccount(accountKey); }

    void clearAccounts() override { m_pHub->clearAccounts(); }

    bool putRecord(const std::string& accountKey, const boost::shared_ptr<IData>& record) override
    {
        const auto data = m_pHub->findAccountData(accountKey);
        if (!data || !record)
            return false;
        // Stored before it is announced, so the record has been handed to the account by the time
        // a callback runs. Callbacks come later on the delivery thread, not within this call.
        data->addRecord(record);
        m_pHub->announce(accountKey, record);
        return true;
    }

    bool removeRecord(const std::string& accountKey, const boost::shared_ptr<IData>& record) override
    {
        const auto data = m_pHub->findAccountData(accountKey);
        // Removal is not announced; subscribers hear only of records that are put.
        return data && data->removeRecord(record);
    }

    void waitForDelivery() override { m_pHub->waitForDelivery(); }

    double getTickByCode(const std::string& market, const std::string& code, double price) const override
    {
        const WN::CExchangeClient::InstrumentPtr instrument = exchange()->getInstrument(market, code);
        if (!instrument)
            return 0.0;
        const double tick = exchange()->getTableTick(instrument->priceTickTableId, price);
        // The price-dependent table goes first and the instrument's fixed tick is the fallback: a
        // table result of 0 with a priceTick of 0.01 gives 0.01.
        return tick > 0.0 ? tick : instrument->priceTick;
    }

    double getOuterHkTickByCode(const std::string& market, const std::string& code, double price) const override
    {
        // Both ways of trading a Hong Kong stock follow the exchange's table.
        return getTickByCode(market, code, price);
    }

    double getTickByPrice(int tickTableId, double price) const override
    {
        return exchange()->getTableTick(tickTableId, price);
    }

    std::string getTradingDay() const override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_strTradingDay.empty())
                return m_strTradingDay;
        }
        // Without a set day this is the machine's local date, weekends and holidays included.
        // Setting an empty day brings this fallback back.
        return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    }

    void setTradingDay(const std::string& day) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_strTradingDay = day;
    }

    OptionCombStrategies getOptionCombStrategies() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copies the map but not the strategies: the entries are shared pointers, so a change to a
        // strategy object is seen by every holder.
        return m_mapCombStrategies;
    }

    boost::shared_ptr<COptionCombStrategy> findOptionCombStrategy(int priceType, const std::string& exchange,
                                                                  const std::string& strategyCode) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // All three parts of the key must match. The parameter exchange hides the function
        // exchange() inside this method.
        const auto it = m_mapCombStrategies.find({priceType, exchange, strategyCode});
        return it == m_mapCombStrategies.end() ? boost::shared_ptr<COptionCombStrategy>() : it->second;
    }

    void setOptionCombStrategies(const OptionCombStrategies& strategies) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapCombStrategies = strategies;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_strTradingDay;
    OptionCombStrategies m_mapCombStrategies;
    const std::shared_ptr<CRecordHub> m_pHub;
};

} // namespace

const char* const kSampleRecordsResource = ":/traderservice/SampleAccountRecords.json";

// Returns how many records were put. Text that is not valid JSON yields an empty list and 0, and
// entries with an unknown account or a kind that is not positive are skipped.
int putRecordsFromJson(IDataCenter* centre, const QByteArray& json)
{
    Q_ASSERT(centre);
    const QJsonArray records = QJsonDocument::fromJson(json).object().value(QStringLiteral("records")).toArray();
    int count = 0;
    for (const QJsonValue& value : records) {
        const QJsonObject entry = value.toObject();
        const std::string accountKey = entry.value(QStringLiteral("account")).toString().toStdString();
        const int kind = entry.value(QStringLiteral("kind")).toInt();
        const auto data = centre->findAccountData(accountKey);
        if (!data || kind <= 0)
            continue;
        const boost::shared_ptr<IData> record = createTraderData(kind);
        // Field kind * 100 + 1 takes the account info, for example field 501 for kind 5. A field
        // of that number in the file would be set after it.
        record->setData(kind * 100 + 1, boost::shared_ptr<IData>(data->getAccountInfo()));
        const QJsonObject fields = entry.value(QStringLiteral("fields")).toObject();
        // Values must be JSON strings: toString() gives an empty text for a bare number, so 12 has
        // to be written as "12".
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            record->setData(it.key().toInt(), it.value().toString().toStdString());
        if (centre->putRecord(accountKey, record))
            ++count;
    }
    return count;
}

const char* const kOptionCombStrategiesResource = ":/traderservice/OptionCombStrategies.json";

// Reads leniently: a missing text becomes empty, a missing number 0, and text that is not valid
// JSON gives an empty map.
IDataCenter::OptionCombStrategies readOptionCombStrategies(const QByteArray& json)
{
    IDataCenter::OptionCombStrategies strategies;
    const QJsonArray entries = QJsonDocument::fromJson(json).object().value(QStringLiteral("strategies")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        auto strategy = boost::make_shared<COptionCombStrategy>();
        strategy->exchange = entry.value(QStringLiteral("exchange")).toString().toStdString();
        strategy->strategyCode = entry.value(QStringLiteral("strategyCode")).toString().toStdString();
        strategy->strategyName = entry.value(QStringLiteral("strategyName")).toString().toStdString();
        strategy->sameExpiryFlag = entry.value(QStringLiteral("sameExpiryFlag")).toInt();
        strategy->sameUnderlyingFlag = entry.value(QStringLiteral("sameUnderlyingFlag")).toInt();
        for (const QJsonValue& legValue : entry.value(QStringLiteral("legDefs")).toArray()) {
            const QJsonObject leg = legValue.toObject();
            auto def = boost::make_shared<COptionCombLegDef>();
            def->optionKind = leg.value(QStringLiteral("optionKind")).toInt();
            def->legSide = leg.value(QStringLiteral("legSide")).toInt();
            def->strikeRank = leg.value(QStringLiteral("strikeRank")).toInt();
            // Legs keep the order of the file.
            strategy->legDefs.push_back(def);
        }
        // The price type comes from the strategy code, not from the file: "KS" gives 5, and a code
        // unknown to DataHelper gives 0. A later entry with the same three parts replaces the
        // earlier one.
        const COptionCombStrategyKey key{DataHelper::getOptionCombStrategyPriceType(strategy->strategyCode),
                                         strategy->exchange, strategy->strategyCode};
        strategies[key] = strategy;
    }
    return strategies;
}

TraderCenter::TraderCenter()
    : m_pDataCenter(std::make_unique<CDataCenter>())
{
}

TraderCenter::~TraderCenter() = default;

TraderCenter* TraderCenter::instance()
{
    return utils::CSingletonT<TraderCenter>::instance();
}

} // namespace gqservice
