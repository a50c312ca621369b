/*
 * Lays out entries one slot apart and lets the mouse reorder them. A press only records a
 * candidate in m_drag, a move beyond the drag distance lifts it, and the release moves its pointer
 * within m_lstItems. Positions are derived from slot, entry height and m_iScroll by resetLayout,
 * which leaves a lifted entry where the pointer put it.
 */
#include "compositewidget/DragableList.h"

#include "basewidget/Image.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace QY {
namespace {

const int kTextMargin = 6;

// The drag handle: an image centred in its place.
class CDragHandle : public QWidget
{
public:
    explicit CDragHandle(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CImage(QStringLiteral("img_dragable_handle")).draw(painter, rect());
    }
};

} // namespace

CDragableListItem::CDragableListItem(int index, const QString& text, int auxWidth, QWidget* parent)
    : CBaseWidget(QStringLiteral("dragable_list_item"), false, parent)
    , m_iIndex(index)
    , m_strText(text)
    , m_data(text)
    , m_pAuxiliary(new CDragHandle(this))
{
    // The list takes the mouse: it moves the entries.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pAuxiliary->setFixedWidth(std::max(0, auxWidth));
}

void CDragableListItem::paintEvent(QPaintEvent*)
{
    CUiResource* store = CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), *store->getColor(QStringLiteral("clr_dragable_item_bg")));
    painter.setPen(*store->getColor(QStringLiteral("clr_dragable_item_border")));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.setPen(*store->getColor(QStringLiteral("clr_dragable_item_text")));
    // The text stops before a shown handle and takes the full width when the handle is hidden.
    // With a width of 200 and a handle of 20, right is 180 and the text gets 168 pixels from x =
    // 6.
    const int right = m_pAuxiliary->isVisible() ? m_pAuxiliary->x() : width();
    painter.drawText(QRect(kTextMargin, 0, right - 2 * kTextMargin, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_strText, Qt::ElideRight, right - 2 * kTextMargin));
}

void CDragableListItem::resizeEvent(QResizeEvent*)
{
    const int w = std::min(m_pAuxiliary->width(), width());
    m_pAuxiliary->setGeometry(width() - w, 0, w, height());
}

CDragableList::CDragableList(QWidget* parent)
    : CBaseWidget(QStringLiteral("dragable_list"), false, parent)
{
}

void CDragableList::addItem(CDragableListItem* pItem)
{
    Q_ASSERT(pItem);
    pItem->setParent(this);
    m_lstItems.append(pItem);
    resetLayout(size());
    // setParent hides a widget, so it must be shown again, here once it has its place.
    pItem->show();
}

int CDragableList::itemHeight() const
{
    return CUiResource::instance()->getSize(QStringLiteral("siz_dragable_item_height"));
}

int CDragableList::totalHeight() const
{
    return m_lstItems.size() * itemHeight();
}

void CDragableList::setScrollPosition(int y)
{
    // Ten entries of 30 in a list 200 high let y run from 0 to 100; a list that fits stays at 0.
    m_iScroll = std::clamp(y, 0, std::max(0, totalHeight() - height()));
    resetLayout(size());
}

void CDragableList::resetLayout(QSize size)
{
    const int h = itemHeight();
    for (int slot = 0; slot < m_lstItems.size(); ++slot) {
        CDragableListItem* item = m_lstItems[slot];
        if (!item || (m_drag.bLifted && item == m_drag.pItem))
            continue;
        item->setGeometry(0, slot * h - m_iScroll, size.width(), h);
    }
}

int CDragableList::slotAt(int y) const
{
    const int h = itemHeight();
    if (h <= 0 || m_lstItems.isEmpty())
        return -1;
    // A pointer above or below the entries counts as the first or last slot. With five entries of
    // 30 and a scroll of 45, y = 20 gives 65 / 30, slot 2.
    return std::clamp((y + m_iScroll) / h, 0, m_lstItems.size() - 1);
}

void CDragableList::mousePressEvent(QMouseEvent* event)
{
    m_drag = STDragState();
    if (event->button() != Qt::LeftButton)
        return;
    const int slot = slotAt(event->pos().y());
    // slotAt clamps, so a press below the last entry has to be turned away here, as does one on an
    // empty slot.
    if (slot < 0 || event->pos().y() + m_iScroll >= totalHeight() || !m_lstItems[slot])
        return;
    m_drag.pItem = m_lstItems[slot];
    m_drag.iFromSlot = slot;
    m_drag.ptPress = event->pos();
}

void CDragableList::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag.pItem || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_drag.bLifted
        && (event->pos() - m_drag.ptPress).manhattanLength() < QApplication::startDragDistance())
        return;
    m_drag.bLifted = true;
    m_drag.pItem->raise();
    const int h = itemHeight();
    // Keeps the pointer on the same spot of the entry: slot 2 with entries of 30, no scroll, a
    // press at 70 and the pointer at 95 put the top at 60 + 25 = 85.
    m_drag.pItem->move(0, m_drag.iFromSlot * h - m_iScroll + event->pos().y() - m_drag.ptPress.y());
}

void CDragableList::mouseReleaseEvent(QMouseEvent* event)
{
    const STDragState drag = m_drag;
    // Cleared before any layout, so that resetLayout no longer skips the lifted entry and puts it
    // into a slot, new or old.
    m_drag = STDragState();
    if (!drag.pItem || !drag.bLifted || event->button() != Qt::LeftButton) {
        resetLayout(size());
        return;
    }
    const int to = slotAt(event->pos().y());
    if (to >= 0 && to != drag.iFromSlot)
        m_lstItems.move(drag.iFromSlot, to);
    resetLayout(size());
}

void CDragableList::resizeEvent(QResizeEvent* event)
{
    // A taller list may leave the old scroll beyond its new limit, so it is clamped again.
    setScrollPosition(m_iScroll);
    resetLayout(event->size());
}

} // namespace QY
