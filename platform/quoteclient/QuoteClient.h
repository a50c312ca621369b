#pragma once
// The quote client: market snapshots and daily-bar subscriptions, fed by a
// simulated market.
//
// Reached as utils::CManualSingletonT<WN::CQuoteClient>::instance(). Codes
// are the exchange client's keys (utils::kvStockKey: "SH600000").
//
// The feed. Every instrument of the exchange client (it follows reloads)
// walks on its tick grid in rounds, as CSimulatedInstrument describes:
// reference = basePrice, limits 0 -> the largest double, the trading status
// from the exchange client (getMarketStatus of the market and productId,
// falling back to the market), up to quoteDepth levels a side. Under a seed,
// an instrument's round n depends only on the seed, its key (and static
// data) and n. A new client stands at round 0 with its feed stopped:
// - start() plays one round every 1/rate seconds on the client's own thread
//   ("quoteclient"), stop() ends that;
// - while stopped, advance(n) plays n rounds on the calling thread, with the
//   values the thread would have given;
// - publish() hands a caller's exact snapshot (or bar records) to
//   getStockPrice and the subscribers, on the calling thread; the next round
//   replaces a published snapshot of a known instrument.
// A round builds snapshots only for the codes that someone subscribed;
// getStockPrice builds the current round of any other code on demand.
//
// Subscriptions. A snapshot request (CQuoteRequest::makeRequest) gets every
// snapshot of its code that a round or a publication makes; a bar
// subscription (subscribeQuoter, data type 3001 with the daily period) gets
// the day's bar of its instrument at every round: open = the base price,
// high and low over the rounds so far, close = the round's last price (an
// instrument that does not walk gets an empty list). Callbacks run on the
// thread that plays the round or publishes, one round at a time, never
// under a lock of the client, so they may ask, subscribe and release.
// Releasing the last handle of a request, or unsubQuoter, returns only once
// no callback of it runs on another thread; released inside its own
// callback, it returns at once and that call is the last. Do not release
// while holding a lock that a callback takes.
//
// Threads: every operation may be called from any thread. The exchange
// client given must outlive the quote client; without one the singleton is
// looked up at each use.

#include "exchangeclient/ExchangeClient.h"
#include "quoteclient/PriceData.h"
#include "quoter/QuoterRecords.h"
#include "utils/WnPlatformExport.h"

#include <QString>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace WN {

// What a snapshot request asks for; callers pass 0 and the stand-in serves
// snapshots whatever the type.
enum ESubscribeType : int {
    SubscribeSnapshot = 0,
};

class CQuoteHub;
class CQuoteSubscriber;

// A live snapshot request; the request ends when its last handle goes.
class WNPLATFORM_EXPORT CQuoteRequest
{
public:
    using Callback = boost::function<void(const boost::shared_ptr<CPriceData>&)>;

    // A request to the singleton client for the snapshots of a code (known
    // or not yet known). bReserved has no meaning here; callers pass false.
    static boost::shared_ptr<CQuoteRequest> makeRequest(const QString& code, const Callback& callback,
                                                        bool bReserved = false,
                                                        ESubscribeType eType = SubscribeSnapshot);

    ~CQuoteRequest();
    CQuoteRequest(const CQuoteRequest&) = delete;
    CQuoteRequest& operator=(const CQuoteRequest&) = delete;

    const QString& getCode() const { return m_strCode; }

private:
    friend class CQuoteHub;
    CQuoteRequest(const QString& code, std::weak_ptr<CQuoteHub> pHub, std::shared_ptr<CQuoteSubscriber> pSubscriber);

    QString m_strCode;
    std::weak_ptr<CQuoteHub> m_pHub;
    std::shared_ptr<CQuoteSubscriber> m_pSubscriber;
};

class WNPLATFORM_EXPORT CQuoteClient
{
public:
    using QuoterRecords = std::vector<boost::shared_ptr<quoter::QuoterBase>>;
    // (data type of the records, their count, the records).
    using QuoterCallback = boost::function<void(int, int, const QuoterRecords&)>;

    static constexpr std::uint64_t kDefaultSeed = 20240603;
    // Rounds a second (updates a second of each instrument).
    static constexpr double kDefaultRate = 2.0;
    static constexpr double kMaxRate = 1000.0;

    CQuoteClient();
    // pExchange is borrowed and must outlive the client.
    explicit CQuoteClient(CExchangeClient* pExchange);
    ~CQuoteClient();
    CQuoteClient(const CQuoteClient&) = delete;
    CQuoteClient& operator=(const CQuoteClient&) = delete;

    // The newest snapshot of a code; empty for a code that is neither an
    // instrument nor published. bReserved has no meaning here.
    boost::shared_ptr<CPriceData> getStockPrice(const QString& code, bool bReserved = false) const;
    // What CQuoteRequest::makeRequest does, on this client. An empty
    // callback gives a handle that is never called.
    boost::shared_ptr<CQuoteRequest> request(const QString& code, const CQuoteRequest::Callback& callback);

    // A bar subscription; its id (never 0 or 2147483647), or 0 for an
    // unknown instrument or another data type or period than daily bars.
    long long subscribeQuoter(const quoter::TSMetaInfo& meta, const QuoterCallback& callback);
    // Ends a subscription; false (nothing ended) for an unknown id or a meta
    // info that differs from the one subscribed with.
    bool unsubQuoter(long long id, const quoter::TSMetaInfo& meta);

    // The feed (see above). setSeed takes effect from the next snapshot
    // built; setRate refuses a rate that is not in (0, kMaxRate].
    std::uint64_t seed() const;
    void setSeed(std::uint64_t seed);
    double rate() const;
    bool setRate(double roundsPerSecond);
    void start();
    // Returns once no round runs on the client's thread; called in a
    // callback of a round it returns at once, and the thread ends after the
    // round it plays.
    void stop();
    bool isRunning() const;
    // The last round played (0 for a new client).
    long long round() const;
    // False, and nothing played, while the feed runs.
    bool advance(int rounds = 1);
    // A snapshot, keyed by its market and stockCode; an empty one is ignored.
    void publish(const boost::shared_ptr<CPriceData>& snapshot);
    // Bar records to the bar subscriptions of exactly this meta info.
    void publish(const quoter::TSMetaInfo& meta, const QuoterRecords& records);

    // Test seams: the id the next bar subscription gets (ids count up from
    // it; ids above 2^31 catch a holder that keeps them in an int), and a
    // hook run when a release starts to wait for a callback in flight.
    void setNextSubscriptionId(long long id);
    void setReleaseWaitHook(std::function<void()> hook);

private:
    std::shared_ptr<CQuoteHub> m_pHub;
};

} // namespace WN
