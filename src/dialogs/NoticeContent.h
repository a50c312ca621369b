#pragma once
// What each usage notice shows between its title and its separator line,
// added to the notice's content list at the text width given. The smart-
// algorithm and round-trip notices read their help records from the
// environment's algorithm configuration, once, when they are built.

#include "foundation/WnExport.h"

class QString;

namespace QY {
class CWidgetList;
} // namespace QY

namespace WN {
namespace noticecontent {

WNCONTROLS_AUTOTEST_EXPORT void addAlgorithmContent(QY::CWidgetList* list, int textWidth);
WNCONTROLS_AUTOTEST_EXPORT void addRandVolumeContent(QY::CWidgetList* list, int textWidth);
WNCONTROLS_AUTOTEST_EXPORT void addTimeIntervalContent(QY::CWidgetList* list, int textWidth);
WNCONTROLS_AUTOTEST_EXPORT void addKvAlgorithmContent(QY::CWidgetList* list, int textWidth);
WNCONTROLS_AUTOTEST_EXPORT void addCustomAlgorithmContent(QY::CWidgetList* list, int textWidth);

// The height a plain text takes wrapped at width in the notices' fixed font,
// measured with a text widget made for it and deleted at once.
WNCONTROLS_AUTOTEST_EXPORT int measuredHeight(const QString& plainText, int width);

} // namespace noticecontent
} // namespace WN
