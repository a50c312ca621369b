#pragma once
// The period of the library's one-second count-downs (count-down button,
// timer tip). Tests shorten it so that a count-down runs in milliseconds.

#include "foundation/WnExport.h"

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT CCountDownTick
{
public:
    static int intervalMs();
    // A period of 0 or less restores 1000 ms.
    static void setIntervalMs(int ms);
};

} // namespace WN
