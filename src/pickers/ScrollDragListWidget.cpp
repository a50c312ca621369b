/*
 * Sets a draggable list beside a vertical scroll bar and keeps the two in step. updateScrollBar
 * compares the list's total height with the given one and sets up the bar; the bar's value then
 * reaches the list through verticalScrollValue. Here only a resize calls updateScrollBar, so code
 * that changes the entries has to call it as well.
 */
#include "ScrollDragListWidget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace WN {
namespace {

const int kScrollBarWidth = 15;

} // namespace

CDragableListSubItem::CDragableListSubItem(int index, const QString& text, int auxWidth, QWidget* parent)
    : QY::CDragableListItem(index, text, auxWidth, parent)
{
    auxiliaryWidget()->hide();
}

CTraderDragableList::CTraderDragableList(QWidget* parent)
    : QY::CDragableList(parent)
{
}

void CTraderDragableList::clearItems()
{
    // Reset before the entries are deleted, so that no drag goes on with an entry that is gone.
    m_drag = STDragState();
    qDeleteAll(m_lstItems);
    m_lstItems.clear();
    resetLayout(size());
}

CScrollDragListWidget::CScrollDragListWidget(QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("scroll_drag_list_widget"), false, parent)
    , m_pList(new CTraderDragableList(this))
    , m_pScrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_pScrollBar->setFocusPolicy(Qt::NoFocus);
    m_pScrollBar->setFixedWidth(kScrollBarWidth);
    m_pScrollBar->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pList);
    layout->addWidget(m_pScrollBar);
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, &CScrollDragListWidget::verticalScrollValue);
}

void CScrollDragListWidget::updateScrollBar(QSize size)
{
    const int total = m_pList->totalHeight();
    m_bScrollBarShown = total > size.height();
    m_pScrollBar->setVisible(m_bScrollBarShown);
    if (!m_bScrollBarShown) {
        // Going back to 0 also scrolls the list to its top, through valueChanged.
        m_pScrollBar->setValue(0);
        return;
    }
    // Entries 300 high in a widget of 200 give the range 0 to 100; a value of 150 left from a
    // smaller widget drops to 100.
    const int maximum = total - size.height();
    m_pScrollBar->setRange(0, maximum);
    m_pScrollBar->setValue(std::min(m_pScrollBar->value(), maximum));
    m_pScrollBar->setPageStep(size.height());
}

void CScrollDragListWidget::verticalScrollValue(int nValue)
{
    m_pList->setScrollPosition(nValue);
}

void CScrollDragListWidget::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    updateScrollBar(event->size());
}

} // namespace WN
