#pragma once
// What each usage notice shows between its title and its separator line,
// added to the notice's content list at the text width given.

namespace QY {
class CWidgetList;
} // namespace QY

namespace WN {
namespace noticecontent {

void addAlgorithmContent(QY::CWidgetList* list, int textWidth);
void addRandVolumeContent(QY::CWidgetList* list, int textWidth);
void addTimeIntervalContent(QY::CWidgetList* list, int textWidth);
void addKvAlgorithmContent(QY::CWidgetList* list, int textWidth);
void addCustomAlgorithmContent(QY::CWidgetList* list, int textWidth);

} // namespace noticecontent
} // namespace WN
