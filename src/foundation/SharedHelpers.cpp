/*
 * Stateless helpers for text conversion, integer membership tests, counting decimals, snapping a
 * value to a tick and feeding an integer's decimal digits to a checksum. Counting decimals takes
 * one of two routes: repeated multiplication by ten for ordinary values, and a fixed 15-digit text
 * for those the multiplication cannot judge.
 */
#include "foundation/SharedHelpers.h"

#include "utils/Crc64.h"

#include <QByteArray>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <locale>
#include <sstream>

namespace {
constexpr int kEndMarker = 2147483647;

// Sorted ascending for a binary search.
constexpr int kMoneyFields[] = {
    54319, 54330, 54331, 54332, 54333, 54334, 54335, 54336, 54340, 54342, 54365, 54366,
    54419, 54431, 54522, 54526, 54549, 54612, 54722, 54750, 86707, 86715, 86717, 86718,
    87622, 87629, 1634712, 1634713, 1634718, 1634719, 1634720, 1634721, 1634728, 1634729,
    1634730, 1634731, 1634732, 1634733, 1684208, 1684215, 1684227, 1684228,
};
} // namespace

std::string qsToS(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The copy ends at the first zero byte, so text with an embedded NUL is cut there.
    return std::string(bytes.constData(), ::strnlen(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The list must hold ints and end with kEndMarker, since without a match nothing else stops the
// loop. The marker is tested first, so a search for 2147483647 itself gives false.
bool isValueIn(int value, ...)
{
    va_list args;
    va_start(args, value);
    bool found = false;
    for (;;) {
        const int element = va_arg(args, int);
        if (element == kEndMarker)
            break;
        if (element == value) {
            found = true;
            break;
        }
    }
    va_end(args);
    return found;
}

bool isMoneyField(int fieldId)
{
    return std::binary_search(std::begin(kMoneyFields), std::end(kMoneyFields), fieldId);
}

int decimalPlacesByText(const double& value)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed, std::ios::floatfield);
    os.precision(15);
    os << value;
    const std::string text = os.str();
    const std::size_t dot = text.find('.');
    // Infinities and NaN print without a dot and get the default of 2.
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos)
        return 2;
    std::string fraction = text.substr(dot + 1);
    const std::size_t last = fraction.find_last_not_of('0');
    // For 0.0000005 the fraction is 000000500000000, its last nonzero digit has index 6, and the
    // result is 7.
    return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

int decimalPlaces(const double& value)
{
    if (value == DBL_MAX)
        return 2;
    // Ticks and steps are positive; a finite negative value counts by its
    // magnitude instead of through the text path, which exposes binary error.
    if (value < 0 && std::isfinite(value))
        return decimalPlaces(-value);
    // Written as a negation so that NaN takes the text route too, together with zero.
    if (!(value >= 1e-6))
        return decimalPlacesByText(value);
    const double eps = value <= 1e-5 ? 1e-6 : 1e-5;
    double x = value;
    int n = 0;
    for (;;) {
        if (isIntegerWithin(x, eps))
            return n;
        if (n > 10)
            return n;
        x *= 10;
        ++n;
    }
}

double roundToTick(double value, double tick)
{
    if (!(tick > 0) || !std::isfinite(tick) || !std::isfinite(value) || value == DBL_MAX)
        return value;
    // With value 10.07 and tick 0.05 the quotient is about 201.9, which truncates to 201 and gives
    // 10.05.
    const double quotient = value / tick + 0.5;
    // 2^63: beyond it the 64-bit truncation is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(quotient > -kLimit && quotient < kLimit))
        return value;
    return static_cast<double>(static_cast<std::int64_t>(quotient)) * tick;
}

std::uint64_t crc64Int(std::uint64_t crc, std::int64_t value)
{
    char buffer[24];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Digits are written from the end backwards, and the body runs once even for zero, giving "0".
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return crc64(crc, p, static_cast<std::size_t>(end - p));
}
