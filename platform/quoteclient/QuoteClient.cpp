/*
 * Plays rounds of a simulated market and hands each round's price snapshots and daily bars to
 * callbacks. CQuoteClient is a thin front: the state sits in a CQuoteHub, which the feed thread
 * shares and the request handles refer to weakly. A round, played by the feed thread or by
 * advance, raises the round counter and collects its deliveries under m_mutex, then releases it
 * and calls each callback through its gate. Publications take the same path with the caller's own
 * data. The round mutex is taken before m_mutex, and the feed thread drops the control mutex
 * before it plays.
 */
#include "quoteclient/QuoteClient.h"

#include "quoteclient/SimulatedInstrument.h"
#include "utils/CallGate.h"
#include "utils/LogCenter.h"
#include "utils/Markets.h"
#include "utils/Singleton.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace WN {

namespace {

using Clock = std::chrono::steady_clock;
using utils::callThrough;
using utils::CCallGate;

// The hub whose round (or publication) plays on this thread, if any.
thread_local const void* t_pPlayingHub = nullptr;

// Marks the hub whose callbacks run on this thread, so that stop can tell it is being called from
// inside a round. It restores the former value instead of null because rounds nest: a callback of
// one hub may advance another, and afterwards the thread is still inside the first.
class CPlayingGuard
{
public:
    explicit CPlayingGuard(const void* pHub)
        : m_pPrevious(t_pPlayingHub)
    {
        t_pPlayingHub = pHub;
    }
    ~CPlayingGuard() { t_pPlayingHub = m_pPrevious; }
    CPlayingGuard(const CPlayingGuard&) = delete;
    CPlayingGuard& operator=(const CPlayingGuard&) = delete;

private:
    const void* m_pPrevious;
};

// Held by shared_ptr in m_mapBars and in the deliveries under way, so an unsubscribe during a
// round does not destroy it under the callback. Leaving the map does not reach a delivery already
// collected, which is why unsubscribe closes the gate as well.
struct STBarSubscription {
    quoter::TSMetaInfo meta;
    std::string strKey;
    CQuoteClient::QuoterCallback callback;
    CCallGate gate;
};

} // namespace

// A snapshot request's side in the client: its code and callback.
class CQuoteSubscriber
{
public:
    CQuoteSubscriber(std::string key, CQuoteRequest::Callback callback)
        : m_strKey(std::move(key))
        , m_callback(std::move(callback))
    {
    }
    const std::string m_strKey;
    const CQuoteRequest::Callback m_callback;
    CCallGate m_gate;
};

// Everything a client holds, shared with its feed thread and (weakly) with
// the request handles, so that a client may end inside its own callback and
// a handle may outlive its client.
class CQuoteHub : public std::enable_shared_from_this<CQuoteHub>
{
public:
    explicit CQuoteHub(CExchangeClient* pExchange)
        : m_pExchange(pExchange)
    {
    }
    CQuoteHub(const CQuoteHub&) = delete;
    CQuoteHub& operator=(const CQuoteHub&) = delete;

    boost::shared_ptr<CPriceData> getStockPrice(const std::string& key);
    boost::shared_ptr<CQuoteRequest> request(const QString& code, const CQuoteRequest::Callback& callback);
    void release(const std::shared_ptr<CQuoteSubscriber>& pSubscriber);
    long long subscribe(const quoter::TSMetaInfo& meta, const CQuoteClient::QuoterCallback& callback);
    bool unsubscribe(long long id, const quoter::TSMetaInfo& meta);

    std::uint64_t seed() const;
    void setSeed(std::uint64_t seed);
    long long round() const;
    void setNextId(long long id);
    void setReleaseWaitHook(std::function<void()> hook);

    double rate() const;
    bool setRate(double rate);
    void start();
    void stop();
    bool isRunning() const;
    bool advance(int rounds);
    void shutdown();

    void publish(const boost::shared_ptr<CPriceData>& snapshot);
    void publish(const quoter::TSMetaInfo& meta, const CQuoteClient::QuoterRecords& records);

private:
    // What the feed knows of one code.
    struct STFeed {
        std::shared_ptr<const CSimulatedInstrument> pSim; // null: no instrument of the exchange client
        boost::shared_ptr<CPriceData> pSnapshot;
        // Rounds count from 0, so -1 matches none and forces the first build.
        long long llSnapshotRound = -1;
        // The day's bar: high and low in ticks over rounds 0 to llBarRound.
        long long llBarRound = -1;
        // Ticks are whole numbers, so highs and lows compare exactly; they become prices only when
        // the bar is built.
        long long llHighTicks = 0;
        long long llLowTicks = 0;
        CQuoteClient::QuoterRecords lstBar;
        long long llBarRecordRound = -1;
    };
    using Subscribers = std::vector<std::shared_ptr<CQuoteSubscriber>>;
    // Owns a copy of the subscriber list, so callbacks may add or release requests while the round
    // walks through it.
    struct STDelivery {
        boost::shared_ptr<CPriceData> pSnapshot;
        Subscribers lstSubscribers;
    };
    struct STBarDelivery {
        CQuoteClient::QuoterRecords lstRecords;
        std::shared_ptr<STBarSubscription> pSubscription;
    };

    CExchangeClient* exchange() const
    {
        // Without an exchange client of its own, the hub asks for the singleton at each use, not
        // at construction.
        return m_pExchange ? m_pExchange : utils::CManualSingletonT<CExchangeClient>::instance();
    }
    // The feed of a key as of the exchange client's data; null when the key
    // is no instrument.
    STFeed* feedLocked(const std::string& key);
    // The snapshot of a key at a round: the feed's, or what was published
    // for a code that is no instrument.
    boost::shared_ptr<CPriceData> snapshotLocked(const std::string& key, long long round);
    const boost::shared_ptr<CPriceData>& roundSnapshotLocked(STFeed& feed, long long round);
    const CQuoteClient::QuoterRecords& barLocked(STFeed& feed, long long round);
    void playRound();
    void runFeed();
    static void deliver(const std::vector<STDelivery>& deliveries);
    static void deliver(const std::vector<STBarDelivery>& deliveries);

    // Borrowed: the hub does not delete it, so it must live as long as rounds are played or prices
    // asked for.
    CExchangeClient* const m_pExchange;

    // Feeds, subscribers, seed and round.
    mutable std::mutex m_mutex;
    // Inserting into a std::map leaves its other nodes in place, so a feed pointer survives the
    // adding of other keys.
    std::map<std::string, STFeed> m_mapFeeds;
    std::map<std::string, Subscribers> m_mapRequests;
    std::map<long long, std::shared_ptr<STBarSubscription>> m_mapBars;
    std::uint64_t m_uSeed = CQuoteClient::kDefaultSeed;
    long long m_llRound = 0;
    long long m_llNextId = 1;
    std::function<void()> m_fnReleaseWaitHook;

    // One round or publication at a time, in order; a callback may play or
    // publish again on its own thread.
    std::recursive_mutex m_roundMutex;

    // The feed thread.
    mutable std::mutex m_ctlMutex;
    // Wakes the feed thread when the running state, the rate or the shutdown flag changes;
    // m_cvIdle wakes a stop that waits for the round to end.
    std::condition_variable m_cvCtl;
    std::condition_variable m_cvIdle;
    double m_dRate = CQuoteClient::kDefaultRate;
    bool m_bRunning = false;
    bool m_bRateChanged = false;
    bool m_bInRound = false;
    bool m_bShutdown = false;
    std::thread m_thread;
};

// Call with m_mutex held, and use the result only while it stays held: a later call may erase the
// feed.
CQuoteHub::STFeed* CQuoteHub::feedLocked(const std::string& key)
{
    const QString code = QString::fromStdString(key);
    CExchangeClient* pExchange = exchange();
    // Runs under m_mutex, which is not recursive, so the exchange client must not call back into
    // this hub from here.
    const CExchangeClient::InstrumentPtr detail = pExchange->getInstrument(code);
    auto it = m_mapFeeds.find(key);
    if (!detail) {
        // A published snapshot of an unknown code stays; the feed of an
        // instrument that a reload removed goes.
        if (it != m_mapFeeds.end() && it->second.pSim)
            m_mapFeeds.erase(it);
        return nullptr;
    }
    if (it == m_mapFeeds.end())
        it = m_mapFeeds.emplace(key, STFeed()).first;
    STFeed& feed = it->second;
    // Checked at each access, so neither a reload nor setSeed has to visit the feeds. A new detail
    // or seed replaces the whole feed, and the cached snapshot and the day's high and low go with
    // it.
    if (!feed.pSim || feed.pSim->detail() != detail || feed.pSim->seed() != m_uSeed) {
        feed = STFeed();
        feed.pSim = std::make_shared<const CSimulatedInstrument>(m_uSeed, detail, pExchange->getInstrumentKind(code));
    }
    return &feed;
}

boost::shared_ptr<CPriceData> CQuoteHub::snapshotLocked(const std::string& key, long long round)
{
    if (STFeed* feed = feedLocked(key))
        return roundSnapshotLocked(*feed, round);
    // Looked up afresh, since feedLocked may just have erased the entry. What is found here has no
    // simulation, only a published snapshot.
    const auto it = m_mapFeeds.find(key);
    return it == m_mapFeeds.end() ? boost::shared_ptr<CPriceData>() : it->second.pSnapshot;
}

const boost::shared_ptr<CPriceData>& CQuoteHub::roundSnapshotLocked(STFeed& feed, long long round)
{
    // Built once per round, so whoever asks during it shares one object. publish stores its
    // snapshot under the current round: one published in round 7 is returned until round 8
    // replaces it for an instrument.
    if (feed.llSnapshotRound != round || !feed.pSnapshot) {
        const gqservice::CInstrumentDetail& detail = *feed.pSim->detail();
        int status = 0;
        const bool bStatus = exchange()->getMarketStatus(detail.market, detail.productId, status, true);
        feed.pSnapshot = feed.pSim->snapshot(round, bStatus ? static_cast<double>(status) : DBL_MAX);
        feed.llSnapshotRound = round;
    }
    return feed.pSnapshot;
}

const CQuoteClient::QuoterRecords& CQuoteHub::barLocked(STFeed& feed, long long round)
{
    if (feed.llBarRecordRound == round)
        return feed.lstBar;
    const CSimulatedInstrument& sim = *feed.pSim;
    feed.lstBar.clear();
    // Set before the walks test, so that the empty list of an instrument that does not walk is
    // cached for the round too.
    feed.llBarRecordRound = round;
    if (!sim.walks())
        return feed.lstBar;
    if (feed.llBarRound < 0) {
        feed.llHighTicks = feed.llLowTicks = sim.lastTicks(0);
        feed.llBarRound = 0;
    }
    // Only rounds not seen yet are added: with llBarRound at 7, round 10 looks at 8, 9 and 10. A
    // first request in a late round goes through the whole day. Ticks of 100, 103 and 98 in rounds
    // 0 to 2 give open 100, high 103, low 98 and close 98.
    for (long long r = feed.llBarRound + 1; r <= round; ++r) {
        const long long ticks = sim.lastTicks(r);
        feed.llHighTicks = std::max(feed.llHighTicks, ticks);
        feed.llLowTicks = std::min(feed.llLowTicks, ticks);
    }
    feed.llBarRound = std::max(feed.llBarRound, round);
    // A new object for each round, because callbacks may still hold the previous bar.
    auto bar = boost::make_shared<quoter::KLineData>();
    bar->open = sim.priceOf(sim.lastTicks(0));
    bar->high = sim.priceOf(feed.llHighTicks);
    bar->low = sim.priceOf(feed.llLowTicks);
    bar->close = sim.priceOf(sim.lastTicks(round));
    feed.lstBar.push_back(bar);
    return feed.lstBar;
}

boost::shared_ptr<CPriceData> CQuoteHub::getStockPrice(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return snapshotLocked(key, m_llRound);
}

boost::shared_ptr<CQuoteRequest> CQuoteHub::request(const QString& code, const CQuoteRequest::Callback& callback)
{
    auto pSubscriber = std::make_shared<CQuoteSubscriber>(code.toStdString(), callback);
    // Without a callback the handle is returned but no round knows of it. The code is not checked:
    // a request for an unknown one stays registered and hears only what is published under that
    // key. Nothing is delivered here; the first call comes with the next round or publication.
    if (callback) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapRequests[pSubscriber->m_strKey].push_back(pSubscriber);
    }
    return boost::shared_ptr<CQuoteRequest>(new CQuoteRequest(code, weak_from_this(), std::move(pSubscriber)));
}

void CQuoteHub::release(const std::shared_ptr<CQuoteSubscriber>& pSubscriber)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapRequests.find(pSubscriber->m_strKey);
        if (it != m_mapRequests.end()) {
            Subscribers& list = it->second;
            // Compares the pointers, so of two requests for the same code only the one being
            // released goes.
            list.erase(std::remove(list.begin(), list.end(), pSubscriber), list.end());
            if (list.empty())
                m_mapRequests.erase(it);
        }
        hook = m_fnReleaseWaitHook;
    }
    // Closed with m_mutex free. A callback still running may need that lock, for instance in
    // getStockPrice, and waiting for it with the lock held would never end.
    pSubscriber->m_gate.close(hook);
}

long long CQuoteHub::subscribe(const quoter::TSMetaInfo& meta, const CQuoteClient::QuoterCallback& callback)
{
    // Only daily K-line data is offered; 0 tells the caller that there is no subscription, as it
    // does for an unknown instrument.
    if (meta.dataType != quoter::QuoterDataKLine || meta.period != quoter::kDailyPeriodMs)
        return 0;
    const std::string key = utils::kvStockKey(meta.market, meta.stockCode);
    if (!exchange()->getInstrument(QString::fromStdString(key)))
        return 0;
    auto pSubscription = std::make_shared<STBarSubscription>();
    pSubscription->meta = meta;
    pSubscription->strKey = key;
    pSubscription->callback = callback;
    std::lock_guard<std::mutex> lock(m_mutex);
    // With the counter at 2147483647 the caller gets 2147483648, so ids need a 64-bit holder.
    long long id = m_llNextId++;
    // 0 is "none" and 2147483647 the no-value marker of the holders.
    if (id == 0 || id == INT_MAX)
        id = m_llNextId++;
    m_mapBars[id] = std::move(pSubscription);
    return id;
}

bool CQuoteHub::unsubscribe(long long id, const quoter::TSMetaInfo& meta)
{
    std::shared_ptr<STBarSubscription> pSubscription;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_mapBars.find(id);
        // The id alone is not enough: if the meta differs, the subscription stays and false is
        // returned.
        if (it == m_mapBars.end() || it->second->meta != meta)
            return false;
        // Moved out before the erase, so that the gate outlives the map entry and can be closed
        // after the lock is gone.
        pSubscription = std::move(it->second);
        m_mapBars.erase(it);
        hook = m_fnReleaseWaitHook;
    }
    pSubscription->gate.close(hook);
    return true;
}

std::uint64_t CQuoteHub::seed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uSeed;
}

void CQuoteHub::setSeed(std::uint64_t seed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Feeds are left alone; feedLocked notices the new seed at the next access and rebuilds them.
    // The round counter goes on.
    m_uSeed = seed;
}

long long CQuoteHub::round() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_llRound;
}

void CQuoteHub::setNextId(long long id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_llNextId = id;
}

void CQuoteHub::setReleaseWaitHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fnReleaseWaitHook = std::move(hook);
}

double CQuoteHub::rate() const
{
    std::lock_guard<std::mutex> lock(m_ctlMutex);
    return m_dRate;
}

bool CQuoteHub::setRate(double rate)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // zero, negative and too large rates.
    if (!(rate > 0.0 && rate <= CQuoteClient::kMaxRate))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_ctlMutex);
        m_dRate = rate;
        // Ends the feed thread's current wait, so the new interval counts from now and a slow old
        // one need not run out first.
        m_bRateChanged = true;
    }
    m_cvCtl.notify_all();
    return true;
}

void CQuoteHub::start()
{
    {
        std::lock_guard<std::mutex> lock(m_ctlMutex);
        if (m_bShutdown || m_bRunning)
            return;
        m_bRunning = true;
        // The thread is made once and sleeps through a stop, so later starts only set the flag.
        // Its shared_ptr keeps the hub alive until runFeed returns.
        if (!m_thread.joinable())
            m_thread = std::thread([self = shared_from_this()] { self->runFeed(); });
    }
    m_cvCtl.notify_all();
}

void CQuoteHub::stop()
{
    std::unique_lock<std::mutex> lock(m_ctlMutex);
    m_bRunning = false;
    m_cvCtl.notify_all();
    // In a callback of a round: that round cannot be waited for.
    if (t_pPlayingHub == this)
        return;
    // On return the feed thread has no round in progress. Rounds played by advance are not waited
    // for, since only runFeed sets m_bInRound.
    m_cvIdle.wait(lock, [this] { return !m_bInRound; });
}

bool CQuoteHub::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_ctlMutex);
    return m_bRunning;
}

bool CQuoteHub::advance(int rounds)
{
    // Keeps manual rounds from mixing with timed ones. It is asked once, before the first round;
    // zero or negative rounds play nothing and still return true.
    if (isRunning())
        return false;
    for (int i = 0; i < rounds; ++i)
        playRound();
    return true;
}

void CQuoteHub::shutdown()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_ctlMutex);
        m_bShutdown = true;
        m_bRunning = false;
        // Taken out under the lock but ended without it, because runFeed needs m_ctlMutex to see
        // the flag and return. m_bShutdown is not reset, so a later start does nothing.
        thread = std::move(m_thread);
    }
    m_cvCtl.notify_all();
    // Ended inside a callback on its own thread: the thread finishes its
    // round on the hub it shares and then sees the shutdown.
    utils::endServiceThread(thread);
}

void CQuoteHub::runFeed()
{
    utils::setThreadName("quoteclient");
    std::unique_lock<std::mutex> lock(m_ctlMutex);
    // The deadline of the next round. It moves on from the previous deadline, not from the end of
    // the round, so playing time adds no drift: at 250 ms intervals, a round due at 1000 that ends
    // at 1100 is followed by one at 1250. If it ends at 1900, the next is due at 1900 and the
    // missed ones are dropped.
    Clock::time_point next;
    bool bFresh = true;
    while (!m_bShutdown) {
        if (!m_bRunning) {
            // The old deadline is stale after a pause; the first round after a start comes one
            // full interval later, not at once.
            bFresh = true;
            m_cvCtl.wait(lock, [this] { return m_bShutdown || m_bRunning; });
            continue;
        }
        // Worked out on each pass to pick up a new rate; 4 rounds a second give 250 ms.
        const auto interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_dRate));
        if (bFresh || m_bRateChanged) {
            next = Clock::now() + interval;
            bFresh = false;
            m_bRateChanged = false;
        }
        // True means that a flag ended the wait, so the state is looked at again. Only a deadline
        // reached with the flags unchanged plays a round.
        if (m_cvCtl.wait_until(lock, next, [this] { return m_bShutdown || !m_bRunning || m_bRateChanged; }))
            continue;
        // Set before the unlock, so a stop that gets the lock during the round knows it has to
        // wait.
        m_bInRound = true;
        // Callbacks may call stop, start or setRate, which take this mutex.
        lock.unlock();
        playRound();
        lock.lock();
        m_bInRound = false;
        m_cvIdle.notify_all();
        // A late round does not make the next ones come in a burst.
        next = std::max(next + interval, Clock::now());
    }
}

void CQuoteHub::playRound()
{
    // Held until the last callback returns, so a publication from another thread cannot overtake
    // the round or mix with it.
    std::lock_guard<std::recursive_mutex> roundLock(m_roundMutex);
    const CPlayingGuard playing(this);
    std::vector<STDelivery> deliveries;
    std::vector<STBarDelivery> bars;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Raised before anything is built, so the first round played is 1; round 0 is what
        // getStockPrice shows before that.
        const long long round = ++m_llRound;
        // A round brings news of instruments only; what was published for
        // other codes was delivered then.
        for (const auto& entry : m_mapRequests) {
            if (STFeed* feed = feedLocked(entry.first))
                deliveries.push_back({roundSnapshotLocked(*feed, round), entry.second});
        }
        for (const auto& entry : m_mapBars) {
            // Creates the feed on first use, and gives null once a reload has removed the
            // instrument: the subscription then stays but hears nothing.
            STFeed* feed = feedLocked(entry.second->strKey);
            if (feed)
                bars.push_back({barLocked(*feed, round), entry.second});
        }
    }
    // m_mutex is free from here on, so callbacks may ask for prices, make requests or release
    // them. All snapshots go out before the first bar.
    deliver(deliveries);
    deliver(bars);
}

void CQuoteHub::deliver(const std::vector<STDelivery>& deliveries)
{
    for (const STDelivery& delivery : deliveries) {
        // The list dates from the start of the delivery, so it may name subscribers released
        // since; the call goes through the gate that release closes.
        for (const std::shared_ptr<CQuoteSubscriber>& subscriber : delivery.lstSubscribers)
            callThrough(subscriber->m_gate, [&] { subscriber->m_callback(delivery.pSnapshot); });
    }
}

void CQuoteHub::deliver(const std::vector<STBarDelivery>& deliveries)
{
    for (const STBarDelivery& delivery : deliveries) {
        STBarSubscription& subscription = *delivery.pSubscription;
        callThrough(subscription.gate, [&] {
            // An instrument that does not walk still gets its call, with a count of 0 and no
            // records.
            subscription.callback(subscription.meta.dataType, static_cast<int>(delivery.lstRecords.size()),
                                  delivery.lstRecords);
        });
    }
}

void CQuoteHub::publish(const boost::shared_ptr<CPriceData>& snapshot)
{
    if (!snapshot)
        return;
    std::lock_guard<std::recursive_mutex> roundLock(m_roundMutex);
    const CPlayingGuard playing(this);
    std::vector<STDelivery> deliveries(1);
    deliveries[0].pSnapshot = snapshot;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The form without a splitter, such as "SH600000", because requests are filed under it;
        // getKey would not match.
        const std::string key = utils::kvStockKey(snapshot->market, snapshot->stockCode);
        STFeed* feed = feedLocked(key);
        // The feed made here has no pSim, which marks it as published only: feedLocked does not
        // erase it and rounds pass it over.
        if (!feed)
            feed = &m_mapFeeds[key];
        feed->pSnapshot = snapshot;
        // The counter is not raised. An instrument's next round overwrites the snapshot; for any
        // other code it stays until the next publication.
        feed->llSnapshotRound = m_llRound;
        const auto it = m_mapRequests.find(key);
        if (it != m_mapRequests.end())
            deliveries[0].lstSubscribers = it->second;
    }
    deliver(deliveries);
}

void CQuoteHub::publish(const quoter::TSMetaInfo& meta, const CQuoteClient::QuoterRecords& records)
{
    std::lock_guard<std::recursive_mutex> roundLock(m_roundMutex);
    const CPlayingGuard playing(this);
    std::vector<STBarDelivery> deliveries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_mapBars) {
            // Subscriptions with an equal meta each get their own call. The records are not
            // stored, so the next round sends the simulated bar again.
            if (entry.second->meta == meta)
                deliveries.push_back({records, entry.second});
        }
    }
    deliver(deliveries);
}

CQuoteRequest::CQuoteRequest(const QString& code, std::weak_ptr<CQuoteHub> pHub,
                             std::shared_ptr<CQuoteSubscriber> pSubscriber)
    : m_strCode(code)
    , m_pHub(std::move(pHub))
    , m_pSubscriber(std::move(pSubscriber))
{
}

CQuoteRequest::~CQuoteRequest()
{
    // lock keeps the hub alive for the length of the call. If the hub is gone, there is no list to
    // leave and only the gate remains to be closed.
    if (const std::shared_ptr<CQuoteHub> hub = m_pHub.lock())
        hub->release(m_pSubscriber);
    else
        m_pSubscriber->m_gate.close(std::function<void()>());
}

// The last two arguments have no effect: the request goes to the singleton client with the code
// and callback alone.
boost::shared_ptr<CQuoteRequest> CQuoteRequest::makeRequest(const QString& code, const Callback& callback, bool,
                                                            ESubscribeType)
{
    return utils::CManualSingletonT<CQuoteClient>::instance()->request(code, callback);
}

CQuoteClient::CQuoteClient()
    : CQuoteClient(nullptr)
{
}

CQuoteClient::CQuoteClient(CExchangeClient* pExchange)
    : m_pHub(std::make_shared<CQuoteHub>(pExchange))
{
}

CQuoteClient::~CQuoteClient()
{
    // Ends the feed but not necessarily the hub, which a call further up the stack or the feed
    // thread may still hold.
    m_pHub->shutdown();
}

boost::shared_ptr<CPriceData> CQuoteClient::getStockPrice(const QString& code, bool) const
{
    return m_pHub->getStockPrice(code.toStdString());
}

boost::shared_ptr<CQuoteRequest> CQuoteClient::request(const QString& code, const CQuoteRequest::Callback& callback)
{
    return m_pHub->request(code, callback);
}

long long CQuoteClient::subscribeQuoter(const quoter::TSMetaInfo& meta, const QuoterCallback& callback)
{
    return m_pHub->subscribe(meta, callback);
}

bool CQuoteClient::unsubQuoter(long long id, const quoter::TSMetaInfo& meta)
{
    const std::shared_ptr<CQuoteHub> hub = m_pHub; // the client may end in a callback of a wait
    return hub->unsubscribe(id, meta);
}

std::uint64_t CQuoteClient::seed() const
{
    return m_pHub->seed();
}

void CQuoteClient::setSeed(std::uint64_t seed)
{
    m_pHub->setSeed(seed);
}

double CQuoteClient::rate() const
{
    return m_pHub->rate();
}

bool CQuoteClient::setRate(double roundsPerSecond)
{
    return m_pHub->setRate(roundsPerSecond);
}

void CQuoteClient::start()
{
    m_pHub->start();
}

void CQuoteClient::stop()
{
    m_pHub->stop();
}

bool CQuoteClient::isRunning() const
{
    return m_pHub->isRunning();
}

long long CQuoteClient::round() const
{
    return m_pHub->round();
}

bool CQuoteClient::advance(int rounds)
{
    // A callback may end the client while its rounds play.
    const std::shared_ptr<CQuoteHub> hub = m_pHub;
    return hub->advance(rounds);
}

void CQuoteClient::publish(const boost::shared_ptr<CPriceData>& snapshot)
{
    // As in advance, a callback may destroy the client and m_pHub with it; the local pointer keeps
    // the hub until publish returns.
    const std::shared_ptr<CQuoteHub> hub = m_pHub;
    hub->publish(snapshot);
}

void CQuoteClient::publish(const quoter::TSMetaInfo& meta, const QuoterRecords& records)
{
    const std::shared_ptr<CQuoteHub> hub = m_pHub;
    hub->publish(meta, records);
}

void CQuoteClient::setNextSubscriptionId(long long id)
{
    // Later ids count up from here, so none of them may belong to a live subscription: subscribe
    // would replace that entry in the map.
    m_pHub->setNextId(id);
}

void CQuoteClient::setReleaseWaitHook(std::function<void()> hook)
{
    m_pHub->setReleaseWaitHook(std::move(hook));
}

} // namespace WN
