/*
 * Draws the closed face of the select combos and switches their pointer shape, working only from
 * what the caller passes in.
 */
#include "SelectComboFace.h"

#include "uiresource/UiResource.h"
#include "uiutility/NStateImage.h"

#include <QPainter>
#include <QWidget>

namespace WN {

void setComboCursor(QWidget& widget, Qt::CursorShape shape)
{
    if (widget.cursor().shape() != shape)
        widget.setCursor(shape);
}

void paintSelectComboFace(QWidget& widget, bool bRound, int count, const QString& noun, const QY::CNStateImage& arrow)
{
    const int w = widget.width();
    const int h = widget.height();
    QY::CUiResource* store = QY::CUiResource::instance();
    QPainter painter(&widget);

    painter.save();
    painter.setPen(*store->getColor(QStringLiteral("clr_combox_border")));
    painter.setBrush(*store->getColor(QStringLiteral("clr_combox_bg")));
    // An outline one pixel wide reaches one pixel past the rectangle's size, so a width of 100
    // needs 99 here to stay inside.
    const QRect frame(0, 0, w - 1, h - 1);
    if (bRound)
        painter.drawRoundedRect(frame, 5.0, 8.0, Qt::AbsoluteSize);
    else
        painter.drawRect(frame);
    // Gives back the widget's own pen; the text would otherwise take the border colour.
    painter.restore();

    // A count of 3 with the noun "产品" gives "已选中 3 个产品".
    const QString text = QStringLiteral("已选中 %1 个%2").arg(count).arg(noun);
    painter.drawText(QRect(QPoint(8, 0), QPoint(w - 18, h - 1)), Qt::AlignLeft | Qt::AlignVCenter, text);

    arrow.draw(painter, QRect(w - 20, (h - arrow.height()) / 2, 10, h - 4), 1);
}

} // namespace WN
