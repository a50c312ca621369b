#pragma once
// The themed scroll bar of the base widget library: a QScrollBar without
// arrow buttons whose groove and handle take their colours from resource
// keys (a theme switch applies them again), and which raises
// EventScrollBarMoved (15) with a = its id and b = the new value whenever
// its value changes: a drag, a wheel turn, a key, a page click or a change
// made by code alike. A bar handed to a scroll area
// (setVerticalScrollBar) raises it to the nearest deliverer above the area.

#include "uievent/EventDeliverer.h"
#include "uiresource/UiResourceChangeHandler.h"
#include "utils/WnPlatformExport.h"

#include <QScrollBar>

namespace QY {

class WNPLATFORM_EXPORT CStandScrollBar : public QScrollBar, public CEventDeliverer, public CUiResourceChangeHandler
{
    Q_OBJECT
public:
    CStandScrollBar(int id, Qt::Orientation orientation, QWidget* parent = nullptr);

    int id() const { return m_iId; }

    void themeChanged() override;
    void scaleChanged() override;

private:
    void applyLook();

    int m_iId;
};

} // namespace QY
