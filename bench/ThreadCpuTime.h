#pragma once
// The calling thread's own CPU time, which a loaded machine taking the
// processor away does not lengthen (the GUI thread's, in the stall lines).

#include <QtGlobal>

#include <ctime>

namespace wnbench {

inline qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace wnbench
