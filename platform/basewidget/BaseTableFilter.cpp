/*
 * Decides whether one cell's text or number passes a column filter. The text check works on the
 * filter's own texts, while the number check first turns them into ranges and then looks for one
 * that holds the value. A caller with many rows can do these two steps itself and keep the ranges
 * between rows.
 */
#include "basewidget/BaseTableFilter.h"

namespace QY {

bool textPassesFilter(const HpfFilter& filter, const QString& text)
{
    if (filter.second.isEmpty())
        return true;
    switch (filter.first) {
    case FilterEqual:
        return filter.second.contains(text);
    case FilterContain:
        for (const QString& part : filter.second) {
            if (text.contains(part, Qt::CaseInsensitive))
                return true;
        }
        return false;
    default:
        return false;
    }
}

bool valuePassesRangeFilter(const HpfFilter& filter, double value)
{
    if (filter.second.isEmpty())
        return true;
    if (filter.first != FilterRange)
        return false;
    return valueInFilterRanges(value, parseFilterRanges(filter.second));
}

std::vector<STFilterRange> parseFilterRanges(const QSet<QString>& texts)
{
    std::vector<STFilterRange> ranges;
    ranges.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        STFilterRange range;
        const int tilde = text.indexOf(QLatin1Char('~'));
        // Without a tilde both bounds read the same text, so "5" gives 5 to 5. "~10" has an empty
        // low text and keeps the default -DBL_MAX, and "abc~10" ends with bValid false.
        const QString lowText = (tilde < 0 ? text : text.left(tilde)).trimmed();
        const QString highText = (tilde < 0 ? text : text.mid(tilde + 1)).trimmed();
        bool bOk = true;
        if (!lowText.isEmpty()) {
            range.low = lowText.toDouble(&bOk);
            range.bValid = range.bValid && bOk;
        }
        if (!highText.isEmpty()) {
            range.high = highText.toDouble(&bOk);
            range.bValid = range.bValid && bOk;
        }
        ranges.push_back(range);
    }
    return ranges;
}

} // namespace QY
