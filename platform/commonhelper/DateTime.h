#pragma once

#include "utils/WnPlatformExport.h"

#include <QDateTime>

namespace QY {
// A time in seconds since 1970-01-01 00:00 UTC as a local date and time. A
// negative second or a missing value (INT_MAX, LLONG_MAX) gives an invalid
// QDateTime, whose texts are empty.
WNPLATFORM_EXPORT QDateTime secondToQDateTime(long long seconds);
} // namespace QY
