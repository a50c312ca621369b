/*
 * Converts epoch seconds to local time after screening out negative and marker values.
 */
#include "commonhelper/DateTime.h"

#include <climits>

namespace QY {

QDateTime secondToQDateTime(long long seconds)
{
    if (seconds < 0 || seconds == INT_MAX || seconds == LLONG_MAX)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

} // namespace QY
