#pragma once
// Prices quoted in 32nds of a unit, as overseas bond futures are: 110.515625
// is 110 and 16.5 32nds, which a quote shows as "110-16+".

#include "utils/WnPlatformExport.h"

namespace QY {

// A part of one 32nd: numerator / denominator in lowest terms; 0 / 0 when
// the price lies on a whole 32nd.
struct STFraction {
    int numerator = 0;
    int denominator = 0;

    bool isZero() const { return numerator == 0; }
};

// Splits a price, rounded to its tick, into whole units, 32nds (0 to 31) and
// a fraction of a 32nd. The tick sets how finely a 32nd divides: 1/64 gives
// halves, 1/128 quarters, 1/256 eighths; a tick of 1/32 or coarser (or not
// positive) gives whole 32nds, and a 32nd divides at most 256 ways. The
// magnitude is split and whole takes the value's sign, so a value between
// -1 and 0 has whole 0: callers that show a sign take it from the value.
// False, and all zero, for a value that is not finite, is the no-value
// marker (the largest double) or whose whole part passes the int range.
WNPLATFORM_EXPORT bool get32HexDisplay(double value, double tick, int& whole, int& thirtySeconds, STFraction& fraction);

} // namespace QY
