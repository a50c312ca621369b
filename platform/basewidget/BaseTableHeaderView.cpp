#include "basewidget/BaseTableHeaderView.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QPainter>
#include <QPainterPath>

namespace QY {

namespace {
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;
} // namespace

CBaseTableHeaderView::CBaseTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    applyLook();
}

void CBaseTableHeaderView::applyLook()
{
    setFont(CUiResource::instance()->font(tablekey::kHeaderFont));
    if (orientation() == Qt::Horizontal)
        setFixedHeight(tableHeaderHeight());
    viewport()->update();
    updateGeometry();
}

QSize CBaseTableHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Horizontal)
        size.setHeight(tableHeaderHeight());
    return size;
}

void CBaseTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const CUiResource* resource = CUiResource::instance();
    painter->save();
    painter->fillRect(rect, resource->color(tablekey::kHeaderBackground));
    painter->setPen(resource->color(tablekey::kGrid));
    painter->drawLine(rect.topRight() + QPoint(0, 4), rect.bottomRight() - QPoint(0, 4));
    painter->setPen(resource->color(tablekey::kBorder));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QColor text = resource->color(tablekey::kHeaderText);
    const int padding = tableCellPadding();
    QRect textRect = rect.adjusted(padding, 0, -padding, 0);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const QRect arrow(textRect.right() - kArrowWidth + 1, rect.center().y() - kArrowHeight / 2, kArrowWidth,
                          kArrowHeight);
        QPainterPath path;
        // Up for ascending, down for descending.
        if (sortIndicatorOrder() == Qt::AscendingOrder) {
            path.moveTo(arrow.left(), arrow.bottom() + 1);
            path.lineTo(arrow.right() + 1, arrow.bottom() + 1);
            path.lineTo(arrow.center().x() + 0.5, arrow.top());
        } else {
            path.moveTo(arrow.topLeft());
            path.lineTo(arrow.right() + 1, arrow.top());
            path.lineTo(arrow.center().x() + 0.5, arrow.bottom() + 1);
        }
        path.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(path, text);
        textRect.setRight(arrow.left() - padding);
    }
    const QVariant alignment = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                                       : QVariant();
    const int flags = alignment.isValid() ? alignment.toInt() : static_cast<int>(defaultAlignment());
    const QString label = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->setPen(text);
    painter->setFont(font());
    painter->drawText(textRect, flags, painter->fontMetrics().elidedText(label, Qt::ElideRight, textRect.width()));
    painter->restore();
}

} // namespace QY
