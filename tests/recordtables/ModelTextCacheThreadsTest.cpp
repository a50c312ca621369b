#include "LogTestSupport.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

using namespace wntest;
using WN::CModelTextCache;

namespace {

// Threads of this process. A worker that ends itself is detached: the test
// waits for it to leave before the process exits, since a thread still
// unwinding its thread-local data then would run after Qt is gone.
int processThreadCount()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

bool waitForThreadCount(int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (processThreadCount() > count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

QString producerLine(int producer, int seq)
{
    return QStringLiteral("P%1 %2 [09:31:%3] 委托 600000 浦发银行 买入 %4股 @10.52")
        .arg(producer)
        .arg(seq)
        .arg(seq % 60, 2, 10, QLatin1Char('0'))
        .arg(100 * (seq % 50 + 1));
}

// Producers on four threads post single lines and small batches while the
// GUI thread switches wrapping, changes the width and reads. Afterwards
// every line is there once, whole, in each producer's order.
TEST(ModelTextCacheThreads, ProducersOnSeveralThreadsWhileTheGuiRewrapsAndReads)
{
    constexpr int kProducers = 4;
    constexpr int kLines = 1500;
    auto cache = boost::make_shared<CModelTextCache>();
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            int seq = 0;
            while (seq < kLines) {
                // One, two or three lines a batch.
                QStringList batch;
                for (int n = 0; n <= seq % 3 && seq < kLines; ++n)
                    batch << producerLine(p, seq++);
                cache->dataCallBack(batch.join(QLatin1Char('\n')), p);
            }
            --running;
        });
    }
    int round = 0;
    while (running.load() > 0) {
        cache->setAutoLine(round % 3 != 0);
        cache->setSplitWidth(101 + (round * 37) % 300);
        const int size = cache->getDataSize();
        for (const CModelTextCache::LogTextPtr& piece : cache->getDataRange(std::max(0, size - 40), 40))
            ASSERT_FALSE(piece->strText.contains(QLatin1Char('\n')));
        (void)cache->getData(size / 2);
        QString all;
        if (round % 16 == 0)
            cache->getAllText(all);
        (void)cache->takeDirty();
        ++round;
    }
    for (std::thread& t : producers)
        t.join();
    ASSERT_TRUE(cache->waitForJobs(30000));

    cache->setAutoLine(false);
    const QVector<CModelTextCache::LogTextPtr> pieces = cache->getDataRange(0, cache->getDataSize());
    ASSERT_EQ(pieces.size(), kProducers * kLines);
    int next[kProducers] = {};
    for (int i = 0; i < pieces.size(); ++i) {
        const int p = pieces[i]->iType;
        ASSERT_TRUE(p >= 0 && p < kProducers);
        ASSERT_EQ(u8(pieces[i]->strText), u8(producerLine(p, next[p]))) << "piece " << i;
        ++next[p];
        if (i > 0) {
            ASSERT_GT(pieces[i]->iGroup, pieces[i - 1]->iGroup);
        }
    }
}

// Notes the thread its destructor ran on.
struct STEndProbe {
    std::mutex mutex;
    std::condition_variable cv;
    bool bEnded = false;
    std::thread::id thread;
};

class CProbeCache : public CTestTextCache
{
public:
    explicit CProbeCache(STEndProbe& probe)
        : m_probe(probe)
    {
    }
    ~CProbeCache()
    {
        std::lock_guard<std::mutex> lock(m_probe.mutex);
        m_probe.bEnded = true;
        m_probe.thread = std::this_thread::get_id();
        m_probe.cv.notify_all();
    }

private:
    STEndProbe& m_probe;
};

// The view goes while text is still queued: the queued jobs hold the cache,
// the last of them destroys it on the worker thread itself, which must
// neither wait for itself nor pull its job queue from under its feet.
TEST(ModelTextCacheThreads, ACacheWhoseLastOwnerIsAQueuedJobEndsOnItsWorker)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        STEndProbe probe;
        auto cache = boost::make_shared<CProbeCache>(probe);
        const int threadsBefore = processThreadCount() - 1; // less the cache's worker
        {
            // The worker waits for this reader in its first batch.
            const auto reading = cache->readLock();
            for (int i = 0; i < 50; ++i)
                cache->dataCallBack(QStringLiteral("撤单回报 %1").arg(i), 0);
            cache.reset();
        }
        std::unique_lock<std::mutex> lock(probe.mutex);
        ASSERT_TRUE(probe.cv.wait_for(lock, std::chrono::seconds(30), [&probe] { return probe.bEnded; }));
        EXPECT_NE(probe.thread, std::this_thread::get_id());
        lock.unlock();
        EXPECT_TRUE(waitForThreadCount(threadsBefore));
    }
}

TEST(ModelTextCacheThreads, WaitingForJobsFromAProducerThread)
{
    auto cache = boost::make_shared<CModelTextCache>();
    std::thread producer([&cache] {
        for (int i = 0; i < 200; ++i)
            cache->dataCallBack(QStringLiteral("行情推送 %1").arg(i), 1);
        EXPECT_TRUE(cache->waitForJobs(30000));
        EXPECT_EQ(cache->getDataSize(), 200);
    });
    producer.join();
}

} // namespace
