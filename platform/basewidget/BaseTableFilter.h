#pragma once
// How a column filter (HpfFilter, EFilterType) matches one cell, for every
// table of the base widget library.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <cfloat>
#include <vector>

namespace QY {

// FilterEqual: the text is one of the filter's texts. FilterContain: the
// text contains one of them, ignoring case. A filter without texts passes
// every text; FilterRange is not a text filter (false).
WNPLATFORM_EXPORT bool textPassesFilter(const HpfFilter& filter, const QString& text);
// FilterRange: the value lies in one of the filter's ranges "low~high"
// (either bound may be left out; a text without "~" is one value). A filter
// without texts passes every value; other kinds are not range filters.
WNPLATFORM_EXPORT bool valuePassesRangeFilter(const HpfFilter& filter, double value);

// One range of a range filter read once, for filters applied to many rows: a
// bound left out is open; a bound that is not a number matches nothing.
struct STFilterRange {
    double low = -DBL_MAX;
    double high = DBL_MAX;
    bool bValid = true;
};
WNPLATFORM_EXPORT std::vector<STFilterRange> parseFilterRanges(const QSet<QString>& texts);
// Whether the value lies in one of the ranges. Inline: filters call it for
// every row.
inline bool valueInFilterRanges(double value, const std::vector<STFilterRange>& ranges)
{
    for (const STFilterRange& range : ranges) {
        if (range.bValid && value >= range.low && value <= range.high)
            return true;
    }
    return false;
}

} // namespace QY
