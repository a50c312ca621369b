/*
 * Paints a table's header sections and turns a press on a section's funnel into a signal. A
 * column's filter state comes from a callback and decides the button's width, its place and its
 * painting. Colours are looked up by key at each paint, while the font and height are pushed into
 * the widget by applyLook, which the setters call after a change. A press on a funnel and its
 * release are paired through one flag.
 */
#include "basewidget/BaseTableHeaderView.h"

#include "basewidget/BaseTableLook.h"
#include "uiresource/UiResource.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

namespace QY {

namespace {
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;
constexpr int kFilterWidth = 9;
constexpr int kFilterHeight = 9;
} // namespace

CBaseTableHeaderView::CBaseTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    applyLook();
}

void CBaseTableHeaderView::applyLook()
{
    setFont(CUiResource::instance()->font(m_strFontKey.isEmpty() ? tablekey::kHeaderFont : m_strFontKey));
    // Only a horizontal header gets a fixed height; a vertical one has to span the rows beside it.
    if (orientation() == Qt::Horizontal)
        setFixedHeight(m_iFixedHeight > 0 ? m_iFixedHeight : tableHeaderHeight());
    viewport()->update();
    updateGeometry();
}

QSize CBaseTableHeaderView::sizeHint() const
{
    // The base class works out a height from the section contents. It is replaced by the height
    // applyLook fixes, so that the layout and the widget agree.
    QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Horizontal)
        size.setHeight(m_iFixedHeight > 0 ? m_iFixedHeight : tableHeaderHeight());
    return size;
}

void CBaseTableHeaderView::setFilterState(std::function<EFilterState(int column)> fnState)
{
    // The callback is asked anew at each paint, press and geometry query, and its answers are not
    // kept. When an answer changes later, the header needs a repaint to show it. An empty function
    // takes the filter buttons away.
    m_fnFilterState = std::move(fnState);
    viewport()->update();
}

CBaseTableHeaderView::EFilterState CBaseTableHeaderView::filterState(int column) const
{
    return m_fnFilterState ? m_fnFilterState(column) : FilterNone;
}

int CBaseTableHeaderView::filterButtonExtent(int column) const
{
    // The funnel plus the gap that separates it from the text: with a padding of 6 this is 9 + 6 =
    // 15.
    return filterState(column) == FilterNone ? 0 : kFilterWidth + tableCellPadding();
}

QRect CBaseTableHeaderView::filterButtonRect(int column) const
{
    if (filterState(column) == FilterNone || isSectionHidden(column))
        return {};
    // Must give the same place as the funnel in paintSection. A section at 100 with width 80 and
    // padding 6 gives right = 174 and a button from x 165 to 173; paintSection reaches 165 from
    // its text edge 173 as 173 - 9 + 1.
    const int right = sectionViewportPosition(column) + sectionSize(column) - tableCellPadding();
    return QRect(right - kFilterWidth, (height() - kFilterHeight) / 2, kFilterWidth, kFilterHeight);
}

void CBaseTableHeaderView::setHeaderTextInfo(const QString& colorKey, const QString& fontKey)
{
    m_strTextColorKey = colorKey;
    m_strFontKey = fontKey;
    applyLook();
}

QString CBaseTableHeaderView::textColorKey() const
{
    return m_strTextColorKey.isEmpty() ? tablekey::kHeaderText : m_strTextColorKey;
}

void CBaseTableHeaderView::setHeaderHeight(int height)
{
    m_iFixedHeight = height;
    applyLook();
}

int CBaseTableHeaderView::numberButtonWidth() const
{
    // The parent is the table view once the header has been set on it. With another parent, or
    // none, the width is 0.
    const auto* view = qobject_cast<const QTableView*>(parentWidget());
    if (!view || view->verticalHeader()->isHidden())
        return 0;
    return view->verticalHeader()->width();
}

void CBaseTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (orientation() == Qt::Horizontal && event->button() == Qt::LeftButton) {
        const int column = logicalIndexAt(event->pos());
        if (column >= 0 && filterButtonRect(column).adjusted(-2, -4, 2, 4).contains(event->pos())) {
            // Set before the signal: a directly connected slot runs inside the emit, and if it
            // opens a menu with its own event loop the release can arrive before the emit returns.
            m_bFilterPress = true;
            event->accept();
            emit sigFilterClicked(column);
            return;
        }
    }
    // A press that goes to the base class clears the flag, so a filter press whose release never
    // came cannot swallow this one's release.
    m_bFilterPress = false;
    QHeaderView::mousePressEvent(event);
}

void CBaseTableHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bFilterPress) {
        m_bFilterPress = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// The right side fills inwards: the funnel, then the sort arrow, each moving the text's right edge
// left. With a section from 0 to 79 and padding 6, the text area starts as 6 to 73; the funnel
// begins at 65 and cuts it to 59, the arrow begins at 53 and cuts it to 47. The label is elided to
// what is left.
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

    const QColor text = resource->color(textColorKey());
    const int padding = tableCellPadding();
    QRect textRect = rect.adjusted(padding, 0, -padding, 0);
    // Switched on after the straight lines are drawn, so that they stay sharp while the slanted
    // shapes below get smooth edges.
    painter->setRenderHint(QPainter::Antialiasing);
    // In a vertical header the index is a row, so the callback, which expects a column, is not
    // asked.
    const EFilterState state = orientation() == Qt::Horizontal ? filterState(logicalIndex) : FilterNone;
    if (state != FilterNone) {
        const QRect funnel(textRect.right() - kFilterWidth + 1, rect.center().y() - kFilterHeight / 2, kFilterWidth,
                           kFilterHeight);
        QPainterPath path;
        path.moveTo(funnel.left(), funnel.top());
        // QRect::right() is left + width - 1, so the outline adds 1 to reach the outer edge of the
        // last pixel.
        path.lineTo(funnel.right() + 1, funnel.top());
        path.lineTo(funnel.center().x() + 2, funnel.top() + kFilterHeight / 2);
        path.lineTo(funnel.center().x() + 2, funnel.bottom() + 1);
        path.lineTo(funnel.center().x() - 1, funnel.bottom() - 1);
        path.lineTo(funnel.center().x() - 1, funnel.top() + kFilterHeight / 2);
        path.closeSubpath();
        painter->fillPath(path, state == FilterSet ? resource->color(tablekey::kFilterActive) : text);
        textRect.setRight(funnel.left() - padding);
    }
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
        painter->fillPath(path, text);
        textRect.setRight(arrow.left() - padding);
    }
    const QVariant alignment = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                                       : QVariant();
    const int flags = alignment.isValid() ? alignment.toInt() : static_cast<int>(defaultAlignment());
    const QString label = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->setPen(text);
    painter->setFont(font());
    // The metrics come from the painter, so the font has to be set before the label is elided.
    painter->drawText(textRect, flags, painter->fontMetrics().elidedText(label, Qt::ElideRight, textRect.width()));
    painter->restore();
}

} // namespace QY
