#pragma once
// The host panels whose code entry has a direction button, and those among
// them whose button speaks of long and short (see EOpParamWidgetID).

#include "foundation/SharedHelpers.h"

#include <climits>

namespace WN {

inline bool hasDirectionButton(int widgetId)
{
    return isValueIn(widgetId, 1, 2, 3, 4, 19, 20, 21, 22, 56, INT_MAX);
}

inline bool isLongShortWidget(int widgetId)
{
    return isValueIn(widgetId, 1, 2, 19, 20, 56, INT_MAX);
}

} // namespace WN
