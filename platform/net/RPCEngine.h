#pragma once
// The RPC engine's job queues: named strands on the engine's own worker
// threads. Work posted to one strand runs one handler at a time, in posting
// order, never on the calling thread; different strands run side by side.
//
// The engine is a process service (utils::CSingletonT<net::RPCEngine>); its
// threads start with it. shutdown() ends them, either after every queued
// handler ran (handlers may post more; those run too) or at once, destroying
// the queued handlers unrun so that what they hold is released. The host
// calls it before it exits; tests call it before they reset the singleton.
// After a shutdown, strands still accept work but nothing runs it.
//
// A strand handed out keeps the engine's job queue alive, so a holder that
// outlives the engine posts into a dead queue instead of freed memory.

#include "utils/WnPlatformExport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/io_context_strand.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net {

class WNPLATFORM_EXPORT RPCEngine
{
public:
    using Strand = boost::asio::io_context::strand;

    enum class EPending { Run, Drop };

    // threadCount 0: a small pool sized from the machine (2 to 4 threads).
    explicit RPCEngine(unsigned threadCount = 0);
    // Shuts down, dropping what is still queued.
    ~RPCEngine();

    RPCEngine(const RPCEngine&) = delete;
    RPCEngine& operator=(const RPCEngine&) = delete;

    // The one strand of that name; the same object for every caller.
    boost::shared_ptr<Strand> getStrand(const std::string& name);

    // Ends the worker threads; returns once none runs. Called again, or from
    // a handler of the engine itself (which cannot wait for its own thread),
    // it does nothing more than stop the queue.
    void shutdown(EPending pending = EPending::Run);

    bool isRunning() const;
    unsigned threadCount() const;
    // True on one of this engine's worker threads.
    bool isEngineThread() const;

private:
    class CContext;
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    std::shared_ptr<CContext> m_pContext;
    std::unique_ptr<WorkGuard> m_pWork;
    std::vector<std::thread> m_vecThreads;
    std::vector<std::thread::id> m_vecThreadIds; // fixed at construction
    std::map<std::string, boost::shared_ptr<Strand>> m_mapStrands;
    mutable std::mutex m_mutex;
    bool m_bRunning = true;
};

} // namespace net
