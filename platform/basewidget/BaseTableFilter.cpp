#include "basewidget/BaseTableFilter.h"

namespace QY {

namespace {
bool inRange(double value, const QString& range)
{
    const int tilde = range.indexOf(QLatin1Char('~'));
    const QString lowText = (tilde < 0 ? range : range.left(tilde)).trimmed();
    const QString highText = (tilde < 0 ? range : range.mid(tilde + 1)).trimmed();
    bool bOk = true;
    if (!lowText.isEmpty()) {
        const double low = lowText.toDouble(&bOk);
        if (!bOk || value < low)
            return false;
    }
    if (!highText.isEmpty()) {
        const double high = highText.toDouble(&bOk);
        if (!bOk || value > high)
            return false;
    }
    return true;
}
} // namespace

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
    for (const QString& range : filter.second) {
        if (inRange(value, range))
            return true;
    }
    return false;
}

} // namespace QY
