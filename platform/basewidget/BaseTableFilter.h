#pragma once
// How a column filter (HpfFilter, EFilterType) matches one cell, for every
// table of the base widget library.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

namespace QY {

// FilterEqual: the text is one of the filter's texts. FilterContain: the
// text contains one of them, ignoring case. A filter without texts passes
// every text; FilterRange is not a text filter (false).
WNPLATFORM_EXPORT bool textPassesFilter(const HpfFilter& filter, const QString& text);
// FilterRange: the value lies in one of the filter's ranges "low~high"
// (either bound may be left out; a text without "~" is one value). A filter
// without texts passes every value; other kinds are not range filters.
WNPLATFORM_EXPORT bool valuePassesRangeFilter(const HpfFilter& filter, double value);

} // namespace QY
