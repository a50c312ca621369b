/*
 * Exercises an engine that hands out named strands and runs their handlers on its own threads. The
 * tests post lambdas that record what happened in atomics, promises or strand-only data, then wait
 * on a future or on shutdown before checking the record. They cover strand identity, ordering
 * within a strand, independence between strands, and both ways of treating queued work at
 * shutdown. Waits on futures are mostly bounded, so a stuck handler shows up as a failed
 * assertion. Locals captured by reference have to outlive the handlers that use them.
 */
#include "net/RPCEngine.h"

#include "utils/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using net::RPCEngine;
using namespace std::chrono_literals;

// Waits for every handler posted to the strand before this call.
void drain(RPCEngine::Strand& strand)
{
    std::promise<void> done;
    // The marker goes to the back of the queue, so its completion shows that the handlers ahead of
    // it have finished.
    strand.post([&done] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
}

TEST(RPCEngine, OneStrandPerName)
{
    RPCEngine engine(2);
    const auto pModel = engine.getStrand("hpfmodel");
    ASSERT_TRUE(pModel);
    EXPECT_EQ(engine.getStrand("hpfmodel"), pModel);
    EXPECT_NE(engine.getStrand("common"), pModel);
    EXPECT_EQ(engine.threadCount(), 2u);
    EXPECT_TRUE(engine.isRunning());
    EXPECT_FALSE(engine.isEngineThread());
}

TEST(RPCEngine, TheServiceSingletonHandsOutStrands)
{
    RPCEngine* pEngine = utils::CSingletonT<RPCEngine>::instance();
    const auto pStrand = pEngine->getStrand("common");
    bool bOnEngine = false;
    std::promise<void> done;
    pStrand->post([&] {
        // A plain bool is enough: set_value happens after this write and the wait below returns
        // after set_value, so the read is ordered.
        bOnEngine = pEngine->isEngineThread();
        done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(bOnEngine);
    EXPECT_GE(pEngine->threadCount(), 2u);
    utils::CSingletonT<RPCEngine>::reset();
}

TEST(RPCEngineThreads, HandlersOfAStrandRunOneAtATimeInPostingOrder)
{
    RPCEngine engine(4);
    const auto pStrand = engine.getStrand("hpfmodel");
    constexpr int kPosters = 4;
    constexpr int kEach = 500;
    // The inner vectors need no lock because the strand runs one handler at a time, and the test
    // thread reads them only after the drain.
    std::vector<std::vector<int>> seen(kPosters); // written only on the strand
    std::atomic<int> inFlight{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> onCaller{0};

    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            const auto caller = std::this_thread::get_id();
            for (int i = 0; i < kEach; ++i) {
                // The indices and the caller's id are copied, since the handler may run after the
                // loop has moved on or the posting thread has ended.
                pStrand->post([&, p, i, caller] {
                    // fetch_add returns the previous count: 0 when the handler is alone, 1 if
                    // another is still between its add and its subtract.
                    if (inFlight.fetch_add(1) != 0)
                        ++overlaps;
                    if (std::this_thread::get_id() == caller)
                        ++onCaller;
                    seen[p].push_back(i);
                    inFlight.fetch_sub(1);
                });
            }
        });
    }
    // Joining first puts all 4 * 500 = 2000 handlers in the queue before drain adds its marker.
    for (std::thread& t : posters)
        t.join();
    drain(*pStrand);

    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(onCaller.load(), 0);
    for (int p = 0; p < kPosters; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kEach));
        // Posters may interleave with each other, so order is checked only within one poster's own
        // sequence, 0 to 499.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[p][i], i);
    }
}

TEST(RPCEngineThreads, DifferentStrandsRunSideBySide)
{
    // Two threads are the minimum here: one stays blocked in A's handler while the other runs B's.
    RPCEngine engine(2);
    std::promise<void> bStarted;
    std::promise<bool> aSawB;
    // A waits for B: with one strand's handlers serialising the other, this
    // would time out.
    engine.getStrand("a")->post([&, fB = bStarted.get_future().share()] {
        aSawB.set_value(fB.wait_for(10s) == std::future_status::ready);
    });
    engine.getStrand("b")->post([&] { bStarted.set_value(); });
    auto fA = aSawB.get_future();
    // This wait is longer than the 10 s inside A's handler, so a B that never starts arrives as
    // false and not as a timeout here.
    ASSERT_EQ(fA.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(fA.get());
}

TEST(RPCEngineThreads, ShutdownRunsWhatIsQueuedAndWhatItPosts)
{
    RPCEngine engine(2);
    const auto pStrand = engine.getStrand("hpfmodel");
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i) {
        // Each of the 100 handlers posts one more, possibly while shutdown is already in progress,
        // which makes the expected total 200.
        pStrand->post([&, pStrand] {
            ++ran;
            pStrand->post([&] { ++ran; }); // follow-up work of a batch
        });
    }
    engine.shutdown(RPCEngine::EPending::Run);
    EXPECT_EQ(ran.load(), 200);
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.threadCount(), 0u);

    // Stopped: work is accepted and never runs.
    pStrand->post([&] { ++ran; });
    // A second shutdown has to return as well, and Run must not pick up the handler posted after
    // the stop.
    engine.shutdown(RPCEngine::EPending::Run);
    EXPECT_EQ(ran.load(), 200);
}

TEST(RPCEngineThreads, DroppingShutdownReleasesQueuedHandlersUnrun)
{
    RPCEngine engine(2);
    const auto pStrand = engine.getStrand("hpfmodel");
    std::promise<void> gate;
    std::promise<void> blocking;
    // This handler occupies the strand until the gate opens, so the ten posted later stay queued
    // behind it.
    pStrand->post([&, fGate = gate.get_future().share()] {
        blocking.set_value();
        fGate.wait();
    });
    // Without this wait, shutdown could drop the blocking handler before it had started.
    blocking.get_future().wait();

    auto pHeld = std::make_shared<int>(7); // what a queued batch keeps alive
    const std::weak_ptr<int> wHeld = pHeld;
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i)
        pStrand->post([&ran, pHeld] { ran += *pHeld; });
    // From here the queued lambdas are the only owners of the int, so the weak pointer expires
    // only once they are destroyed.
    pHeld.reset();

    // Shutdown gets its own thread because this one must still open the gate. Opening it before
    // isRunning turns false could let a queued handler start and add 7 to ran.
    std::thread stopper([&] { engine.shutdown(RPCEngine::EPending::Drop); });
    while (engine.isRunning())
        std::this_thread::yield();
    gate.set_value(); // the running handler ends; nothing after it starts
    stopper.join();

    EXPECT_EQ(ran.load(), 0);
    EXPECT_TRUE(wHeld.expired());
    EXPECT_EQ(engine.threadCount(), 0u);
}

TEST(RPCEngineThreads, AHandlerMayShutTheEngineDown)
{
    RPCEngine engine(2);
    std::promise<void> done;
    engine.getStrand("common")->post([&] {
        // Called on an engine thread, shutdown cannot wait for that same thread to end; reaching
        // set_value proves that the call returned.
        engine.shutdown();
        done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(engine.isRunning());
}

TEST(RPCEngineThreads, AStrandOutlivingItsEngineIsSafeToPostTo)
{
    boost::shared_ptr<RPCEngine::Strand> pStrand;
    {
        RPCEngine engine(2);
        // The strand pointer leaves the inner scope while the engine is destroyed at its closing
        // brace, so the post below meets a strand without an engine.
        pStrand = engine.getStrand("hpfmodel");
    }
    auto pHeld = std::make_shared<int>(1);
    const std::weak_ptr<int> wHeld = pHeld;
    bool bRan = false;
    pStrand->post([&bRan, pHeld] { bRan = true; });
    pHeld.reset();
    EXPECT_FALSE(wHeld.expired()); // queued
    pStrand.reset();                // the last holder frees the queue
    EXPECT_TRUE(wHeld.expired());
    EXPECT_FALSE(bRan);
}

} // namespace
