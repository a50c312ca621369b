#pragma once
// The millisecond clock of the utility library.
//
// clockMSec() reads a steady clock: milliseconds (with fractions) since an
// unspecified start, never going back, unaffected by changes of the wall
// clock. Controls compare two readings (a double click, a guard time); the
// value itself means nothing.
//
// clockMSec() may be called on any thread. Tests replace the clock with a
// CTestClock, which they move by hand: while one lives, clockMSec() answers
// its time. A test clock is made, moved and read on one thread (a GUI-thread
// test); it is no seam for threaded code.

#include "utils/WnPlatformExport.h"

namespace utils {

WNPLATFORM_EXPORT double clockMSec();

class WNPLATFORM_EXPORT CTestClock
{
public:
    // The clock starts at startMSec.
    explicit CTestClock(double startMSec = 1.0e6);
    // Puts back the clock that was there before (the steady clock, or an
    // outer test clock).
    ~CTestClock();
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;

    double now() const { return m_dNow; }
    void set(double msec) { m_dNow = msec; }
    void advance(double msec) { m_dNow += msec; }

private:
    friend double clockMSec();
    double m_dNow;
    CTestClock* m_pPrevious;
};

} // namespace utils
