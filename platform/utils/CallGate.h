#pragma once
// The calls of one subscriber's callback in flight, for services that call
// back on threads of their own. A caller enters before and leaves after each
// call (callThrough); close() lets no new call in and waits for the calls
// running on other threads. A call on the closing thread itself is the
// closer's own caller and is not waited for, so a subscriber may end its
// subscription inside its own callback. Never close while holding a lock
// that a callback takes.

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace utils {

class CCallGate
{
public:
    bool enter()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bClosed)
            return false;
        m_lstRunning.push_back(std::this_thread::get_id());
        return true;
    }

    void leave()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find(m_lstRunning.begin(), m_lstRunning.end(), std::this_thread::get_id());
        if (it != m_lstRunning.end())
            m_lstRunning.erase(it);
        m_cvLeft.notify_all();
    }

    // waitHook runs, outside the gate's lock, before waiting for a call on
    // another thread (a test seam); it may be empty.
    void close(const std::function<void()>& waitHook = {})
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_bClosed = true;
        if (!runsElsewhereLocked())
            return;
        if (waitHook) {
            lock.unlock();
            waitHook();
            lock.lock();
        }
        m_cvLeft.wait(lock, [this] { return !runsElsewhereLocked(); });
    }

private:
    bool runsElsewhereLocked() const
    {
        const std::thread::id self = std::this_thread::get_id();
        return std::any_of(m_lstRunning.begin(), m_lstRunning.end(),
                           [self](std::thread::id id) { return id != self; });
    }

    std::mutex m_mutex;
    std::condition_variable m_cvLeft;
    bool m_bClosed = false;
    std::vector<std::thread::id> m_lstRunning;
};

// Ends a service's own thread: joins it, or detaches it when called on that
// thread itself (the service ended inside one of its callbacks), which then
// finishes what it runs and sees the end. Nothing for a thread not running.
inline void endServiceThread(std::thread& thread)
{
    if (!thread.joinable())
        return;
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

// Calls fn through the gate, unless the gate is closed.
template <class Fn>
void callThrough(CCallGate& gate, Fn&& fn)
{
    if (!gate.enter())
        return;
    fn();
    gate.leave();
}

} // namespace utils
