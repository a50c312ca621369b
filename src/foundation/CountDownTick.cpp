/*
 * Holds the tick period in one atomic, so that reads and writes from different threads do not
 * race.
 */
#include "foundation/CountDownTick.h"

#include <atomic>

namespace WN {
namespace {
const int kSecondMs = 1000;
std::atomic<int> s_iIntervalMs{kSecondMs};
} // namespace

int CCountDownTick::intervalMs()
{
    // Relaxed order is enough, as no other data is published through this value.
    return s_iIntervalMs.load(std::memory_order_relaxed);
}

void CCountDownTick::setIntervalMs(int ms)
{
    s_iIntervalMs.store(ms > 0 ? ms : kSecondMs, std::memory_order_relaxed);
}

} // namespace WN
