#pragma once
// The no-value rule of record comparisons. A value equal to its type's
// no-value marker (INT_MAX, LLONG_MAX, the largest double) orders after
// every value for order 0 and before every value for another order; two
// markers are equal. Results are -1, 0 or 1. Also the trade-time order of
// futures night sessions.

#include <cctype>
#include <cfloat>
#include <climits>
#include <string>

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

// -1, 0 or 1 by the sign of a comparison's answer.
inline int signOf(long long value)
{
    return (value > 0) - (value < 0);
}

template <class T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A missing record, or a missing row, orders before a present one; two are
// equal. True when either is missing, the answer then in r.
template <class P>
bool compareNullRowsFirst(const P& a, const P& b, int& r)
{
    if (a && b)
        return false;
    r = !a ? (b ? -1 : 0) : 1;
    return true;
}

// The night session of the futures markets: up to 03:00:00 after midnight,
// and from 21:00:00 to midnight.
constexpr int kAfterMidnightEnd = 30000;
constexpr int kEveningStart = 210000;
constexpr int kEveningEnd = 240000;

// The number in a text: white space and one sign skipped, then every
// decimal digit of the rest in order, other characters skipped ("09:30:15"
// gives 93015); 0 for an empty text. Kept to 32 bits.
inline int parseLeadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    unsigned int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            value = value * 10u + static_cast<unsigned int>(text[i] - '0');
    }
    return static_cast<int>(bNegative ? 0u - value : value);
}

// The value of a trade-time text: its first six characters once the colons
// are dropped, so that "21:30:00" and "213000" both give 213000.
inline int tradeTimeValue(const std::string& text)
{
    std::string digits;
    digits.reserve(6);
    for (char c : text) {
        if (c == ':')
            continue;
        digits.push_back(c);
        if (digits.size() == 6)
            break;
    }
    return parseLeadingInt(digits);
}

// -2 before midnight in a futures night session, -1 after midnight, else 0.
inline int nightSessionRank(bool bFutures, int time)
{
    if (!bFutures)
        return 0;
    if (time >= 0 && time <= kAfterMidnightEnd)
        return -1;
    if (time >= kEveningStart && time <= kEveningEnd)
        return -2;
    return 0;
}

// Trade times by session rank, then by value, INT_MAX after every other
// value: a futures night session orders before the day it belongs to.
inline int compareTradeTime(bool bFuturesA, const std::string& timeA, bool bFuturesB, const std::string& timeB)
{
    const int a = tradeTimeValue(timeA);
    const int b = tradeTimeValue(timeB);
    const int rankA = nightSessionRank(bFuturesA, a);
    const int rankB = nightSessionRank(bFuturesB, b);
    if (rankA != rankB)
        return threeWay(rankA, rankB);
    return threeWay(a, b);
}

} // namespace record_compare
} // namespace WN
