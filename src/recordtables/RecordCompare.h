#pragma once
// The no-value rule of record comparisons. A value equal to its type's
// no-value marker (INT_MAX, LLONG_MAX, the largest double) orders after
// every value for order 0 and before every value for another order; two
// markers are equal. Results are -1, 0 or 1.

#include <cfloat>
#include <climits>

namespace WN {
namespace record_compare {

template <class T>
int compareWithMarker(T a, T b, T marker, int order)
{
    const bool aMissing = a == marker;
    const bool bMissing = b == marker;
    if (aMissing && bMissing)
        return 0;
    if (aMissing)
        return order != 0 ? -1 : 1;
    if (bMissing)
        return order != 0 ? 1 : -1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two values closer than epsilon are equal.
inline int compareWithInvalidDouble(double a, double b, int order, double epsilon)
{
    if (a == DBL_MAX || b == DBL_MAX)
        return compareWithMarker(a, b, DBL_MAX, order);
    if (b - a > epsilon)
        return -1;
    if (a - b > epsilon)
        return 1;
    return 0;
}

inline int compareWithInvalidInt(int a, int b, int order)
{
    return compareWithMarker(a, b, INT_MAX, order);
}

inline int compareWithInvalidInt64(long long a, long long b, int order)
{
    return compareWithMarker(a, b, LLONG_MAX, order);
}

} // namespace record_compare
} // namespace WN
