/*
 * Rounds the price to one integer count of equal parts, then takes whole units, 32nds and the
 * leftover fraction from that count by integer division, so rounding happens once and the three
 * results agree. The outputs are cleared first, which leaves zeros behind a failed call.
 */
#include "commonhelper/PriceIn32nds.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numeric>

namespace QY {

namespace {
constexpr int kThirtySeconds = 32;
constexpr long long kMaxDivisions = 256;
} // namespace

bool get32HexDisplay(double value, double tick, int& whole, int& thirtySeconds, STFraction& fraction)
{
    whole = 0;
    thirtySeconds = 0;
    fraction = STFraction();
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || value == DBL_MAX || !(magnitude < static_cast<double>(INT_MAX)))
        return false;
    long long divisions = 1;
    if (tick > 0.0 && std::isfinite(tick))
        divisions = std::llround(1.0 / (tick * kThirtySeconds));
    divisions = std::max(1LL, std::min(divisions, kMaxDivisions));

    const long long perUnit = kThirtySeconds * divisions;
    // Rounding before the split carries upwards: with a tick of 1/64, 109.999 gives 7040 parts, so
    // 110 and 0. 110.515625 gives 7073, so 110, then 16 and 1/2.
    const long long parts = std::llround(magnitude * static_cast<double>(perUnit));
    const long long units = parts / perUnit;
    if (units > INT_MAX)
        return false;
    const long long rest = parts % perUnit;
    whole = static_cast<int>(value < 0 ? -units : units);
    thirtySeconds = static_cast<int>(rest / divisions);
    const long long numerator = rest % divisions;
    if (numerator != 0) {
        const long long common = std::gcd(numerator, divisions);
        fraction.numerator = static_cast<int>(numerator / common);
        fraction.denominator = static_cast<int>(divisions / common);
    }
    return true;
}

} // namespace QY
