/*
 * Answers from the innermost living test clock, or from the steady clock when there is none. Test
 * clocks chain through m_pPrevious, so they must be destroyed in the reverse order of their
 * creation.
 */
#include "utils/Clock.h"

#include <atomic>
#include <chrono>

namespace utils {
namespace {
std::atomic<CTestClock*> s_pTestClock{nullptr};
} // namespace

double clockMSec()
{
    if (const CTestClock* clock = s_pTestClock.load(std::memory_order_acquire))
        return clock->m_dNow;
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

CTestClock::CTestClock(double startMSec)
    : m_dNow(startMSec)
    , m_pPrevious(s_pTestClock.exchange(this, std::memory_order_acq_rel))
{
}

CTestClock::~CTestClock()
{
    s_pTestClock.store(m_pPrevious, std::memory_order_release);
}

} // namespace utils
