/*
 * Draws a one-pixel frame around a widget list, over what the base class paints, in one of two
 * theme colours.
 */
#include "foundation/LineWidgetList.h"

#include "uiresource/UiResource.h"

#include <QPainter>

namespace WN {

CLineWidgetList::CLineWidgetList(Qt::Orientation orientation, QWidget* parent)
    : QY::CWidgetList(orientation, parent)
{
}

void CLineWidgetList::setColor(int selector)
{
    m_iColorSelector = selector;
    update();
}

void CLineWidgetList::paintEvent(QPaintEvent* event)
{
    QY::CWidgetList::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Only selector 1 picks the line colour; any other value gives the combo box border colour.
    painter.setPen(QPen(*QY::CUiResource::instance()->getColor(m_iColorSelector == 1 ? QStringLiteral("clr_line")
                                                                                    : QStringLiteral("clr_combox_border")),
                        1));
    // A one-pixel outline reaches one pixel beyond the given size, so without the - 1 the right
    // and bottom edges would fall outside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace WN
