/*
 * Checks two formatters in table form: one fills a moment in seconds into a printf-like format,
 * the other turns a number of the form HHMMSS into a clock text. Input that cannot be shown gives
 * an empty string, so callers need no separate error path.
 */
#include "utils/TimeText.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// 2024-06-18 09:30:15 UTC.
constexpr double kMoment = 1718703015;

TEST(TimeText, FullTextFillsTheDateAndTimeIntoTheFormat)
{
    // The format is text first: a conversion that is not a %d form, or a seventh one, comes out
    // unchanged. The fraction is dropped, and a second before 1970 or after 9999 gives "".
    const struct {
        const char* what;
        double seconds;
        const char* format;
        const char* expected;
    } cases[] = {
        {"Chinese date and time", kMoment, "%04d年%02d月%02d日 %02d:%02d:%02d", "2024年06月18日 09:30:15"},
        {"no padding", kMoment, "%d-%d-%d %d:%d:%d", "2024-6-18 9:30:15"},
        {"padding with blanks", kMoment, "%3d|%3d", "2024|  6"},
        {"a date alone", kMoment, "%04d%02d%02d", "20240618"},
        {"percent signs", kMoment, "%d%%", "2024%"},
        {"conversions past the sixth are text", kMoment, "%d %d %d %d %d %d %d", "2024 6 18 9 30 15 %d"},
        {"other conversions are text", kMoment, "%s %x %.2f", "%s %x %.2f"},
        {"a lone percent sign", kMoment, "50%", "50%"},
        {"the epoch", 0, "%04d-%02d-%02d", "1970-01-01"},
        {"a fraction of a second", kMoment + 0.75, "%02d", "2024"},
        {"negative", -1, "%d", ""},
        {"past the year 9999", 253402300800.0, "%d", ""},
        {"the largest double", std::numeric_limits<double>::max(), "%d", ""},
        {"not a number", std::nan(""), "%d", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With false the fields are read in UTC, so the expected texts hold on a machine in any
        // zone.
        EXPECT_EQ(utils::getFullTextTimeByTime(c.seconds, false, c.format), c.expected);
    }
}

TEST(TimeText, LocalTimeFollowsTheMachinesZone)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(kMoment), Qt::LocalTime);
    EXPECT_EQ(utils::getFullTextTimeByTime(kMoment, true, "%04d%02d%02d %02d%02d%02d"),
              local.toString(QStringLiteral("yyyyMMdd HHmmss")).toStdString());
}

TEST(TimeText, TimeOfDayFromItsNumber)
{
    // 93015 splits into 09, 30 and 15. 240000 is still accepted, while 96015 has minute 60 and
    // 93061 has second 61, so both give "".
    const struct {
        int value;
        const char* expected;
    } cases[] = {
        {93015, "09:30:15"}, {0, "00:00:00"}, {235959, "23:59:59"}, {240000, "24:00:00"},
        {5, "00:00:05"},     {256000, ""},    {96015, ""},          {93061, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils::getStrTimeByTime(c.value), c.expected) << c.value;
}

} // namespace
