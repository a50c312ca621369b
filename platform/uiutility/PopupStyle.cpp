/*
 * Sets the style on the widget itself and then on its descendants, since findChildren leaves the
 * root out.
 */
#include "uiutility/PopupStyle.h"

#include "uiresource/UiResourceChangeHandler.h"

#include <QWidget>

namespace QY {

void recursiveSetPopupStyle(QWidget* widget, int iStyle)
{
    if (!widget)
        return;
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* w : widgets) {
        if (auto* handler = dynamic_cast<CUiResourceChangeHandler*>(w)) {
            handler->setPopupStyle(iStyle);
            // Comes after setPopupStyle so that the new lookup sees the new style.
            handler->themeChanged();
        }
    }
}

} // namespace QY
