#pragma once
// What every base widget is: a Qt widget that delivers events upward
// (CEventDeliverer) and looks its resource keys up again when the theme or
// the scale changes (CUiResourceChangeHandler). By default a switch only asks
// for a new layout and a repaint: widgets that paint read their colours and
// fonts from the resource store on each paint.

#include "uievent/EventDeliverer.h"
#include "uiresource/UiResourceChangeHandler.h"

#include <QWidget>

namespace QY {

template <class TWidget>
class CEventWidgetT : public TWidget, public CEventDeliverer, public CUiResourceChangeHandler
{
public:
    explicit CEventWidgetT(QWidget* parent = nullptr)
        : TWidget(parent)
    {
    }

    void themeChanged() override { refreshLook(); }
    void scaleChanged() override { refreshLook(); }

protected:
    void refreshLook()
    {
        TWidget::updateGeometry();
        TWidget::update();
    }
};

} // namespace QY
