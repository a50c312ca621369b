#pragma once
// The plain base widget of the terminal's controls.

#include "basewidget/EventWidget.h"
#include "utils/WnPlatformExport.h"

#include <QString>

namespace QY {

class WNPLATFORM_EXPORT CBaseWidget : public CEventWidgetT<QWidget>
{
    Q_OBJECT
public:
    // bStyledBackground: a style sheet's background is painted (Qt's
    // WA_StyledBackground); a plain widget paints nothing of its own.
    CBaseWidget(const QString& objectName, bool bStyledBackground, QWidget* parent = nullptr);

    // Makes w (reparented here) fill this widget inside the given margins; a
    // second call replaces the first widget (which is not deleted).
    void setInnerStretchWidget(QWidget* w, int left, int top, int right, int bottom);
};

// Whether a layout of w's parent (at any depth) places w.
WNPLATFORM_EXPORT bool isPlacedByLayout(const QWidget* w);

} // namespace QY
