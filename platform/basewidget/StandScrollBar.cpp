/*
 * Reports each change of the scroll bar's value as an event and dresses the bar with a style sheet
 * built from the resource store. The sheet contains finished colours and pixel sizes, so
 * applyLook() must build it anew after a theme or scale change.
 */
#include "basewidget/StandScrollBar.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <algorithm>

namespace QY {

CStandScrollBar::CStandScrollBar(int id, Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
    , m_iId(id)
{
    setObjectName(QStringLiteral("CStandScrollBar"));
    // valueChanged also fires when code sets a different value, so the event does not prove that a
    // user moved the bar.
    connect(this, &QScrollBar::valueChanged, this,
            [this](int value) { deliverEvent(BaseEventScrollBarMoved, m_iId, value); });
    applyLook();
}

void CStandScrollBar::themeChanged()
{
    applyLook();
}

void CStandScrollBar::scaleChanged()
{
    applyLook();
}

void CStandScrollBar::applyLook()
{
    const CUiResource* resource = CUiResource::instance();
    const bool bVertical = orientation() == Qt::Vertical;
    const int extent = resource->getSize(QStringLiteral("siz_scrollbar_extent"));
    // A handle never shrinks below what a pointer can still take.
    const int minimum = std::max(16, 2 * extent);
    // The extent is set across the bar, the handle's minimum along it. An extent of 10 gives a
    // minimum of 20 and a radius of 4, half of the 8 px left inside the margins; an extent of 6
    // gives the minimum of 16. The nine values go in by one arg() call, which is the most it
    // takes, so the rules for the line and page parts have their own string and numbering.
    const QString sheet =
        QStringLiteral("QScrollBar { background: %1; border: none; margin: 0px; %2: %3px; }"
                       "QScrollBar::handle { background: %4; border-radius: %5px; margin: 1px; min-%6: %7px; }"
                       "QScrollBar::handle:hover { background: %8; }"
                       "QScrollBar::handle:pressed { background: %9; }")
            .arg(resource->getColorSheetByKey(QStringLiteral("ic_clr_scrollbar_groove")),
                 bVertical ? QStringLiteral("width") : QStringLiteral("height"), QString::number(extent),
                 resource->getColorSheetByKey(QStringLiteral("ic_clr_scrollbar_handle")),
                 QString::number(std::max(1, extent / 2 - 1)),
                 bVertical ? QStringLiteral("height") : QStringLiteral("width"), QString::number(minimum),
                 resource->getColorSheetByKey(QStringLiteral("ic_clr_scrollbar_handle_hover")),
                 resource->getColorSheetByKey(QStringLiteral("ic_clr_scrollbar_handle_pressed")))
        + QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { border: none; background: none; %1: 0px; }"
                         "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
              .arg(bVertical ? QStringLiteral("height") : QStringLiteral("width"));
    setStyleSheet(sheet);
}

} // namespace QY
