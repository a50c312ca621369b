#include "net/RPCEngine.h"

#include <algorithm>

namespace net {

// io_context keeps shutdown() (which destroys queued handlers unrun)
// protected; the engine needs it to drop what is queued.
class RPCEngine::CContext : public boost::asio::io_context
{
public:
    using boost::asio::io_context::shutdown;
};

RPCEngine::RPCEngine(unsigned threadCount)
    : m_pContext(std::make_shared<CContext>())
    , m_pWork(std::make_unique<WorkGuard>(m_pContext->get_executor()))
{
    if (threadCount == 0)
        threadCount = std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
    m_vecThreads.reserve(threadCount);
    for (unsigned i = 0; i < threadCount; ++i)
        m_vecThreads.emplace_back([pContext = m_pContext] { pContext->run(); });
    for (const std::thread& thread : m_vecThreads)
        m_vecThreadIds.push_back(thread.get_id());
}

RPCEngine::~RPCEngine()
{
    shutdown(EPending::Drop);
}

boost::shared_ptr<RPCEngine::Strand> RPCEngine::getStrand(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    boost::shared_ptr<Strand>& pStrand = m_mapStrands[name];
    if (!pStrand) {
        std::shared_ptr<CContext> pContext = m_pContext;
        pStrand.reset(new Strand(*pContext), [pContext](Strand* p) { delete p; });
    }
    return pStrand;
}

void RPCEngine::shutdown(EPending pending)
{
    std::vector<std::thread> vecThreads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (pending == EPending::Drop || !m_bRunning)
            m_pContext->stop();
        m_pWork.reset();
        m_bRunning = false;
        if (isEngineThread()) {
            // The calling thread cannot join itself: stop the queue and let
            // the threads end on their own (each holds the queue alive).
            m_pContext->stop();
            for (std::thread& thread : m_vecThreads)
                thread.detach();
            m_vecThreads.clear();
            return;
        }
        vecThreads.swap(m_vecThreads);
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    if (pending == EPending::Drop) {
        // Release what the unrun handlers hold (often the last reference to
        // a model) now, not when the last strand goes.
        m_pContext->shutdown();
    }
}

bool RPCEngine::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bRunning;
}

unsigned RPCEngine::threadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bRunning ? static_cast<unsigned>(m_vecThreadIds.size()) : 0u;
}

bool RPCEngine::isEngineThread() const
{
    const std::thread::id self = std::this_thread::get_id();
    return std::find(m_vecThreadIds.begin(), m_vecThreadIds.end(), self) != m_vecThreadIds.end();
}

} // namespace net
