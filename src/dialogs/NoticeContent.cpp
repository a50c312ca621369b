#include "dialogs/NoticeContent.h"

#include "basewidget/WidgetList.h"

namespace WN {
namespace noticecontent {

// The texts and pictures come with the notices' content; until then each
// notice shows its frame alone.
void addAlgorithmContent(QY::CWidgetList*, int) {}
void addRandVolumeContent(QY::CWidgetList*, int) {}
void addTimeIntervalContent(QY::CWidgetList*, int) {}
void addKvAlgorithmContent(QY::CWidgetList*, int) {}
void addCustomAlgorithmContent(QY::CWidgetList*, int) {}

} // namespace noticecontent
} // namespace WN
