#pragma once
// Free helpers shared by every subsystem: text conversion, role tests, money
// fields, epsilon comparisons, decimal counting, tick rounding and integer
// folding into a CRC-64.

#include "foundation/WnExport.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

// The UTF-8 bytes of text, up to (not including) the first NUL byte.
WNCONTROLS_EXPORT std::string qsToS(const QString& text);

// True when value equals one of the following ints before the end marker
// 2147483647, which ends the list (and is never itself a match).
WNCONTROLS_EXPORT bool isValueIn(int value, ...);

// Money fields whose decimals follow the user's precision setting instead of
// the field's own precision.
WNCONTROLS_EXPORT bool isMoneyField(int fieldId);

// Decimals needed to show value (at most 11); the no-value marker gives 2.
WNCONTROLS_EXPORT int decimalPlaces(const double& value);
// Decimals of value printed with 15 fixed decimals, trailing zeros stripped.
WNCONTROLS_EXPORT int decimalPlacesByText(const double& value);

// value rounded half up to a multiple of tick (the quotient is truncated
// toward zero after adding 0.5). A tick that is not positive, a value that is
// not finite or is the no-value marker, and a quotient beyond the 64-bit range
// give the value back unchanged.
WNCONTROLS_EXPORT double roundToTick(double value, double tick);

// Continues crc over the decimal text of value ("-12", "0").
WNCONTROLS_EXPORT std::uint64_t crc64Int(std::uint64_t crc, std::int64_t value);

namespace wn_detail {
constexpr double kEpsilon = 1e-5;
// The 32-bit truncation of a, or false when a lies outside the int range
// (or is NaN): such a value never counts as an integer.
inline bool truncateToInt32(double a, double& t)
{
    if (!(a > -2147483649.0 && a < 2147483648.0))
        return false;
    t = static_cast<double>(static_cast<std::int32_t>(a));
    return true;
}
// The 64-bit truncation of a, or false when a lies outside the range of
// the doubles that fit 64 bits (or is NaN).
inline bool truncateToInt64(double a, long long& t)
{
    constexpr double kLimit = 9223372036854774784.0; // the largest double below 2^63
    if (!(std::fabs(a) <= kLimit))
        return false;
    t = static_cast<long long>(a);
    return true;
}
} // namespace wn_detail

inline bool isZeroWithin(const double& a, const double& eps) { return std::fabs(a) <= eps; }
inline bool isEqualWithin(const double& a, const double& b, const double& eps) { return std::fabs(a - b) < eps; }
inline bool isIntegerWithin(const double& a, const double& eps)
{
    double t = 0;
    return wn_detail::truncateToInt32(a, t) && std::fabs(a - t) < eps;
}
inline bool isGreaterBy(const double& a, const double& b, const double& eps) { return a - b > eps; }
inline bool isLessBy(const double& a, const double& b, const double& eps) { return b - a > eps; }

inline bool isPositive(const double& a) { return a > wn_detail::kEpsilon; }
inline bool isNegative(const double& a) { return a < -wn_detail::kEpsilon; }
inline bool isGreater(const double& a, const double& b) { return a - b > wn_detail::kEpsilon; }
inline bool isGreaterOrEqual(const double& a, const double& b) { return !(a - b < -wn_detail::kEpsilon); }
inline bool isLess(const double& a, const double& b) { return a - b < -wn_detail::kEpsilon; }
inline bool isLessOrEqual(const double& a, const double& b) { return !(a - b > wn_detail::kEpsilon); }
inline bool isZero(const double& a) { return std::fabs(a) <= wn_detail::kEpsilon; }
inline bool isZero(const int& a) { return isZero(static_cast<double>(a)); }
inline bool isEqual(const double& a, const double& b) { return std::fabs(a - b) <= wn_detail::kEpsilon; }
inline bool isInteger(const double& a)
{
    double t = 0;
    return wn_detail::truncateToInt32(a, t) && std::fabs(a - t) <= wn_detail::kEpsilon;
}

inline double invalidDouble() { return DBL_MAX; }
inline bool isInvalidDouble(double v) { return std::fabs(v - DBL_MAX) <= wn_detail::kEpsilon; }
inline bool isInvalidDoubleExact(double v) { return v == DBL_MAX; }
inline double absAsDouble(int i) { return std::fabs(static_cast<double>(i)); }
