#pragma once
// Process-wide service singletons of the utility library.
//
// CSingletonT<T>::instance() creates T on first use (thread-safe) and keeps it
// for the life of the process. CManualSingletonT<T> is the same store for
// services that the host creates and destroys itself; instance() still
// creates one on first use so that a control never dereferences null.
//
// Tests replace or reset an instance with setInstance()/reset(); the old
// object is deleted. Neither may race with readers of instance().
//
// The store's static data is one object in the process, whichever library
// or executable asks first (it is visible across shared libraries).

#include "utils/WnPlatformExport.h"

#include <atomic>
#include <mutex>

namespace utils {

namespace detail {
template <class T, class Tag>
class WNPLATFORM_TEMPLATE_VISIBLE TSingletonStore
{
public:
    static T* get()
    {
        T* p = s_pInstance.load(std::memory_order_acquire);
        if (p)
            return p;
        std::lock_guard<std::recursive_mutex> lock(mutex());
        p = s_pInstance.load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            s_pInstance.store(p, std::memory_order_release);
        }
        return p;
    }
    static T* peek() { return s_pInstance.load(std::memory_order_acquire); }
    static void replace(T* pNew)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex());
        T* pOld = s_pInstance.exchange(pNew, std::memory_order_acq_rel);
        delete pOld;
    }

private:
    static std::recursive_mutex& mutex()
    {
        static std::recursive_mutex s_mutex;
        return s_mutex;
    }
    static inline std::atomic<T*> s_pInstance{nullptr};
};
struct WNPLATFORM_TEMPLATE_VISIBLE SingletonTag {};
struct WNPLATFORM_TEMPLATE_VISIBLE ManualSingletonTag {};
} // namespace detail

template <class T>
class CSingletonT
{
public:
    static T* instance() { return Store::get(); }
    // Installs pInstance (may be null: the next instance() makes a fresh one).
    static void setInstance(T* pInstance) { Store::replace(pInstance); }
    static void reset() { Store::replace(nullptr); }

private:
    using Store = detail::TSingletonStore<T, detail::SingletonTag>;
};

template <class T>
class CManualSingletonT
{
public:
    static T* instance() { return Store::get(); }
    static bool exists() { return Store::peek() != nullptr; }
    static T* create() { return Store::get(); }
    static void destroy() { Store::replace(nullptr); }
    static void setInstance(T* pInstance) { Store::replace(pInstance); }
    static void reset() { Store::replace(nullptr); }

private:
    using Store = detail::TSingletonStore<T, detail::ManualSingletonTag>;
};

} // namespace utils
