/*
 * Free functions that turn raw quote numbers into what is shown: guarded division, volumes and
 * amounts, Hong Kong price steps, market status texts and the bit fields of a security word. They
 * keep no state, and the bit tests all build on securityKind, securitySubKind or bitOf.
 */
#include "marketviews/QuoteValues.h"

#include "foundation/SharedHelpers.h"

#include "commonhelper/NumberFormat.h"
#include "exchangeclient/InstrumentDetail.h"
#include "traderservice/TraderHelpers.h"

#include <climits>
#include <cmath>

namespace WN {

namespace {

// dUpTo belongs to its band. The rows must stay in ascending order, since hkTickSize takes the
// first that fits.
struct STHkBand {
    double dUpTo;
    double dTick;
};
const STHkBand s_hkBands[] = {
    {0.25, 0.001}, {0.5, 0.005}, {10, 0.01},  {20, 0.02},   {100, 0.05}, {200, 0.1},
    {500, 0.2},    {1000, 0.5},  {2000, 1.0}, {5000, 2.0}, {9995, 5.0},
};
constexpr double kHkTopTick = 10.0;

// The kind fills bits 58 to 61 and the sub-kind bits 52 to 57; the top two bits belong to neither.
constexpr int kKindShift = 58;
constexpr std::uint64_t kKindMask = 0xF;
constexpr int kSubKindShift = 52;
constexpr std::uint64_t kSubKindMask = 0x3F;

bool bitOf(std::uint64_t word, int bit)
{
    return ((word >> bit) & 1U) != 0;
}

} // namespace

int safeIntDivide(int value, int divisor)
{
    // Returns the value undivided for INT_MAX, for a zero divisor, and for INT_MIN by -1, whose
    // quotient doesn't fit an int.
    if (value == INT_MAX || isZero(divisor) || (value == INT_MIN && divisor == -1))
        return value;
    return value / divisor;
}

// With decimals set, a volume of 1234 and a unit of 0.01 give 12.34; by price, at 10, 123.4.
double volumeValue(const CQuoteData& level, int decimals, double unit, bool byPrice, double price)
{
    double value = level.volume();
    if (decimals != 0)
        value *= unit;
    if (byPrice)
        value *= price;
    return value;
}

QString volumeText(const CQuoteData& level, int decimals, double unit, bool byPrice, double price)
{
    if (byPrice && isInvalidDouble(price))
        return QY::defaultInvalidText();
    const double value = volumeValue(level, decimals, unit, byPrice, price);
    if (decimals != 0)
        return QY::formatPriceDoubleNumber(value, unit);
    // An amount passes 2^31 easily (100000 at 30000), so it is printed in 64
    // bits; the bound is the largest double inside that range.
    constexpr double kLimit = 9223372036854774784.0;
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as
    // well.
    if (!(std::fabs(value) <= kLimit))
        return QY::defaultInvalidText();
    return QString::number(static_cast<qint64>(value));
}

double hkTickSize(double price)
{
    for (const STHkBand& band : s_hkBands) {
        if (!isGreater(price, band.dUpTo))
            return band.dTick;
    }
    return kHkTopTick;
}

double hkNextPrice(double price, bool down)
{
    if (down)
        return price - hkTickSize(price);
    return price + hkTickSize(price + hkTickSize(price));
}

// Each text starts with a space and an unlisted status gives none, so the result can be appended
// as it is.
QString marketStatusText(int status)
{
    switch (status) {
    case 11:
        return QStringLiteral(" 开盘前");
    case 12:
    case 18:
    case 19:
        return QStringLiteral(" 集合竞价");
    case 14:
    case 15:
    case 23:
    case 24:
        return QStringLiteral(" 休市中");
    case 20:
        return QStringLiteral(" 非交易");
    case 22:
        return QStringLiteral(" 盘后定价");
    default:
        return QString();
    }
}

std::uint64_t makeSecurityWord(std::uint32_t high, std::uint32_t low)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. A high half of
    // 0x04000000 sets bit 58, which is kind 1.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

int securityKind(std::uint64_t word)
{
    return static_cast<int>((word >> kKindShift) & kKindMask);
}

int securitySubKind(std::uint64_t word)
{
    return static_cast<int>((word >> kSubKindShift) & kSubKindMask);
}

bool isSecurityKind1(std::uint64_t word)
{
    return securityKind(word) == 1;
}

bool isSecurityKind5(std::uint64_t word)
{
    return securityKind(word) == 5;
}

bool isSecuritySubKind2(std::uint64_t word)
{
    return securitySubKind(word) == 2;
}

bool isSecuritySubKind3(std::uint64_t word)
{
    return securitySubKind(word) == 3;
}

bool securityFlag19(std::uint64_t word)
{
    return bitOf(word, 19);
}

bool securityFlag20(std::uint64_t word)
{
    return bitOf(word, 20);
}

bool securityFlag21(std::uint64_t word)
{
    return bitOf(word, 21);
}

bool securityLowBit1(std::uint64_t word)
{
    return bitOf(word, 1);
}

bool securityLowBit4(std::uint64_t word)
{
    return bitOf(word, 4);
}

std::string snapshotKey(const gqservice::CInstrumentDetail& instrument)
{
    return instrument.market + gqservice::KEY_SPLITTER + instrument.stockCode;
}

} // namespace WN
