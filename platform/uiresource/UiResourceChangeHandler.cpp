/*
 * Keeps a process-wide list of live handlers and calls each of them back after a theme or scale
 * switch. Construction and destruction edit the list under one mutex; a notification copies the
 * serials first, then looks each one up again just before its call. Serials only grow, so map
 * order is creation order and a stale serial cannot match a newer handler.
 */
#include "uiresource/UiResourceChangeHandler.h"

#include <map>
#include <mutex>
#include <vector>

namespace QY {
namespace {

// Kept apart from the store, so that replacing the store keeps the handlers,
// and never destroyed, so that handlers that outlive static destruction can
// still unregister.
struct STRegistry {
    std::mutex mutex;
    std::uint64_t uNextSerial = 1;
    std::map<std::uint64_t, CUiResourceChangeHandler*> mapHandlers;
};

STRegistry& registry()
{
    static STRegistry* s_pRegistry = new STRegistry;
    return *s_pRegistry;
}

template <class Call>
void notifyAll(Call call)
{
    STRegistry& r = registry();
    std::vector<std::uint64_t> lstSerials;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        lstSerials.reserve(r.mapHandlers.size());
        for (const auto& entry : r.mapHandlers)
            lstSerials.push_back(entry.first);
    }
    for (std::uint64_t uSerial : lstSerials) {
        CUiResourceChangeHandler* pHandler = nullptr;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.mapHandlers.find(uSerial);
            // With serials 1, 2 and 3 copied, a callback of 1 that deletes 2 makes this lookup
            // fail, and 3 is called next.
            if (it == r.mapHandlers.end())
                continue;
            pHandler = it->second;
        }
        // Called with the lock released, since a callback that creates or destroys a handler takes
        // the same non-recursive mutex.
        call(pHandler);
    }
}

} // namespace

CUiResourceChangeHandler::CUiResourceChangeHandler()
{
    STRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    m_uSerial = r.uNextSerial++;
    r.mapHandlers.emplace(m_uSerial, this);
}

CUiResourceChangeHandler::~CUiResourceChangeHandler()
{
    STRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.mapHandlers.erase(m_uSerial);
}

void CUiResourceChangeHandler::notifyThemeChanged()
{
    notifyAll([](CUiResourceChangeHandler* p) { p->themeChanged(); });
}

void CUiResourceChangeHandler::notifyScaleChanged()
{
    notifyAll([](CUiResourceChangeHandler* p) { p->scaleChanged(); });
}

int CUiResourceChangeHandler::liveHandlerCount()
{
    STRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(r.mapHandlers.size());
}

} // namespace QY
