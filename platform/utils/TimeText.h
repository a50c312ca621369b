#pragma once
// Date and time texts of the utility library. Texts are UTF-8.

#include "utils/WnPlatformExport.h"

#include <string>

namespace utils {

// A moment given in seconds since 1970-01-01 00:00 UTC, as local time
// (bLocalTime) or as UTC, written with format: its integer conversions
// ("%d", with an optional "0" flag and width, as in "%04d") take the year,
// month, day, hour, minute and second in that order, "%%" writes "%", and
// everything else is copied. A conversion past the sixth, or any other
// "%" sequence, is copied as written. An empty text for seconds that are not
// finite, are negative or lie past the year 9999.
WNPLATFORM_EXPORT std::string getFullTextTimeByTime(double seconds, bool bLocalTime, const std::string& format);

// A time of day given as the number HHMMSS (93015 is 09:30:15) as
// "HH:MM:SS"; an empty text for a number that is no time of day (negative,
// hours above 24, minutes or seconds above 59).
WNPLATFORM_EXPORT std::string getStrTimeByTime(int hhmmss);

} // namespace utils
