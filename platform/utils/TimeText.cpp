/*
 * Turns moments and HHMMSS numbers into text without keeping state. The moment formatter splits
 * the time into six numbers, then walks the format once, using readIntConversion to recognise a
 * conversion and padded to write the next number; input out of range yields an empty text.
 */
#include "utils/TimeText.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace utils {

namespace {

// "%[0][width]d" at format[pos]; its end, zero flag and width, or false.
bool readIntConversion(const std::string& format, std::size_t pos, std::size_t& end, bool& bZero, int& width)
{
    std::size_t i = pos + 1;
    bZero = i < format.size() && format[i] == '0';
    if (bZero)
        ++i;
    width = 0;
    // The bound stops after three digits and so keeps width from overflowing; a fourth digit then
    // fails the 'd' test, and the sequence is copied as text.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && width < 100)
        width = width * 10 + (format[i++] - '0');
    if (i >= format.size() || format[i] != 'd')
        return false;
    end = i + 1;
    return true;
}

std::string padded(int value, bool bZero, int width)
{
    std::string digits = std::to_string(value);
    // Zeros go behind a minus sign and spaces before it: -5 at width 4 gives "-005" or "  -5". A
    // number wider than width is never cut.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(value < 0 && bZero ? 1 : 0, static_cast<std::size_t>(width) - digits.size(), bZero ? '0' : ' ');
    return digits;
}

} // namespace

std::string getFullTextTimeByTime(double seconds, bool bLocalTime, const std::string& format)
{
    // 253402300799 is 9999-12-31 23:59:59 UTC.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 253402300799.0)
        return {};
    // The cast drops the fraction, so 59.9 is still second 59.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds),
                                                           bLocalTime ? Qt::LocalTime : Qt::UTC);
    const QDate date = moment.date();
    const QTime time = moment.time();
    const int parts[] = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};

    // Written by hand rather than through printf: the format's conversions
    // must never read past the six numbers.
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            text += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            text += '%';
            i += 2;
            continue;
        }
        std::size_t end = 0;
        bool bZero = false;
        int width = 0;
        // The count is tested first, so a seventh conversion never indexes parts. A number is used
        // up only when a conversion was recognised.
        if (next < sizeof parts / sizeof parts[0] && readIntConversion(format, i, end, bZero, width)) {
            text += padded(parts[next++], bZero, width);
            i = end;
        } else {
            // Copies just the '%'; the following characters pass through the loop as ordinary
            // text.
            text += format[i++];
        }
    }
    return text;
}

std::string getStrTimeByTime(int hhmmss)
{
    if (hhmmss < 0)
        return {};
    // 93015 splits into 9, 930 % 100 = 30 and 15.
    const int hour = hhmmss / 10000;
    const int minute = hhmmss / 100 % 100;
    const int second = hhmmss % 100;
    // Hour 24 is let through, so 240000 gives "24:00:00". The limits also keep each part to two
    // digits, which fits the buffer.
    if (hour > 24 || minute > 59 || second > 59)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

} // namespace utils
