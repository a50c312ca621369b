/*
 * Arranges two panes beside or above each other with a splitter bar over the line between them;
 * one pane keeps a stored length and the other takes the rest. Changes to the length, the limits
 * or the open state end in resetLayout, which computes the geometry of panes and bar. The bar
 * holds the open state of both sides and reports drags and arrow clicks as events, which
 * handleEvent turns into a new length or state before laying out again.
 */
#include "foundation/SplitButtonContainer.h"

#include "foundation/UiEventId.h"
#include "foundation/WidgetSplitter.h"

#include <QResizeEvent>
#include <QStringList>

#include <algorithm>

namespace WN {
namespace {

// The bar sits this far before the line it draws, so that the line falls
// between the panes.
const int kBarLead = 3;

int bounded(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Reparents a pane and shows it, unless its host hid it on purpose.
void adoptPane(QWidget* pane, QWidget* container)
{
    if (!pane || pane == container)
        return;
    // The attribute tells a deliberate hide() from a pane that was simply never shown. It must be
    // read before setParent, which hides the widget as it moves it.
    const bool bHiddenByHost = pane->testAttribute(Qt::WA_WState_ExplicitShowHide) && pane->isHidden();
    if (pane->parentWidget() != container)
        pane->setParent(container);
    if (!bHiddenByHost)
        pane->show();
}

} // namespace

CSplitButtonContainer::CSplitButtonContainer(Qt::Orientation orientation, tagSplitButtonStyle style, int arrowFlags,
                                             int, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("split_container"), false, parent)
    , m_iOrientation(orientation)
    , m_iStyle(style)
    , m_pSplitter(new CWidgetSplitter(orientation, style, arrowFlags, this))
{
}

void CSplitButtonContainer::addChildWidget(QWidget* first, QWidget* second, bool firstFixed, int fixedLength)
{
    // A widget cannot be its own child, so the container passed as a pane counts as no pane.
    m_pFirst = first == this ? nullptr : first;
    m_pSecond = second == this ? nullptr : second;
    m_bFirstFixed = firstFixed;
    m_iFixedLength = fixedLength;
    adoptPane(m_pFirst, this);
    adoptPane(m_pSecond, this);
    // The bar is thicker than its line and overlaps both panes, so it has to stay above newly
    // adopted children to be seen and grabbed.
    if (m_pSplitter)
        m_pSplitter->raise();
    // At once, so that panes added to a shown container do not wait for a resize.
    resetLayout(size());
}

void CSplitButtonContainer::setFixedLength(int length)
{
    m_iFixedLength = length;
    resetLayout(size());
}

int CSplitButtonContainer::getFixedLength() const
{
    return m_iFixedLength;
}

void CSplitButtonContainer::setMaxinumLength(bool bOn, int maximum, int minimum)
{
    m_bLimitsOn = bOn;
    m_iMaxLength = maximum;
    m_iMinLength = minimum;
    resetLayout(size());
}

void CSplitButtonContainer::setAfterLeftMargin(int margin)
{
    // Takes effect only in a horizontal split whose second pane is the fixed one.
    m_iAfterLeftMargin = margin;
    resetLayout(size());
}

void CSplitButtonContainer::setDraggable(bool bDraggable)
{
    m_bDraggable = bDraggable;
    if (m_pSplitter) {
        m_pSplitter->setDraggable(bDraggable);
        // The bar's setDraggable only stores the flag, so the cursor has to be refreshed
        // separately.
        m_pSplitter->updateCursor();
    }
}

void CSplitButtonContainer::setSplitterInfo(int lineWidth, QString colorKey)
{
    if (!m_pSplitter)
        return;
    m_pSplitter->setLineInfo(lineWidth, colorKey);
    resetLayout(size());
}

void CSplitButtonContainer::setSplitterVisible(bool bVisible)
{
    if (m_pSplitter)
        m_pSplitter->setVisible(bVisible);
}

void CSplitButtonContainer::openAndClose(bool bFirst, bool bOpen)
{
    if (m_pSplitter)
        m_pSplitter->setSideOpen(bFirst, bOpen);
    resetLayout(size());
}

bool CSplitButtonContainer::isOpen(bool bFirst) const
{
    return m_pSplitter ? m_pSplitter->isSideOpen(bFirst) : false;
}

QString CSplitButtonContainer::param() const
{
    const bool bFirstOpen = m_pSplitter && m_pSplitter->isSideOpen(true);
    // For example 1*1*240: the first pane is the fixed one, the first side is open and the length
    // is 240. The second side's state is not part of the text.
    return QStringLiteral("%1*%2*%3").arg(m_bFirstFixed ? 1 : 0).arg(bFirstOpen ? 1 : 0).arg(m_iFixedLength);
}

void CSplitButtonContainer::setParam(const QString& text)
{
    // Empty parts are kept, so 1**240 still has three parts and its missing middle reads as 0,
    // closed. Text with another number of parts changes nothing.
    const QStringList parts = text.split(QLatin1Char('*'), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return;
    m_iFixedLength = parts[2].toInt();
    m_bFirstFixed = parts[0].toInt() != 0;
    if (m_pSplitter)
        m_pSplitter->setSideOpen(true, parts[1].toInt() != 0);
    resetLayout(size());
}

bool CSplitButtonContainer::handleEvent(int id, int, int b, QString, void*)
{
    switch (id) {
    case EventSplitterDragged: {
        const int lineWidth = m_pSplitter ? m_pSplitter->lineWidth() : 0;
        const int extent = m_iOrientation == Qt::Horizontal ? width() : height();
        // In 64 bits: the stored length may be anything a host gave.
        const long long length = m_bFirstFixed ? static_cast<long long>(m_iFixedLength) + b
                                               : static_cast<long long>(m_iFixedLength) - b;
        m_iFixedLength = static_cast<int>(std::max(0LL, std::min(length, static_cast<long long>(extent) - lineWidth)));
        applyLimits();
        resetLayout(size());
        return true;
    }
    case EventSplitterFirstSideToggled:
    case EventSplitterSecondSideToggled:
        if (m_pSplitter)
            m_pSplitter->setSideOpen(id == EventSplitterFirstSideToggled, b != 0);
        resetLayout(size());
        return true;
    default:
        // Not the base class: the host's panes' events climb on from here.
        return false;
    }
}

void CSplitButtonContainer::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resetLayout(event->size());
}

void CSplitButtonContainer::applyLimits()
{
    // The maximum first, then the minimum: with the two crossed the minimum wins.
    if (m_bLimitsOn)
        m_iFixedLength = std::max(std::min(m_iFixedLength, m_iMaxLength), m_iMinLength);
}

void CSplitButtonContainer::resetLayout(QSize size)
{
    // The limits are written into the stored length, while the clamp to the container's extent
    // further down affects only this layout. A container that shrinks and grows again therefore
    // gets its old length back.
    applyLimits();
    const int W = size.width();
    const int H = size.height();
    const bool bRow = m_iOrientation == Qt::Horizontal;
    if (!bRow && m_iOrientation != Qt::Vertical)
        return;
    const int L = m_pSplitter ? m_pSplitter->lineWidth() : 0;
    const int extent = bRow ? W : H;
    // What the container can show of the stored length (which stays as the host gave it).
    const int length = bounded(m_iFixedLength, 0, std::max(0, extent - L));
    const bool bFirstOpen = m_pSplitter && m_pSplitter->isSideOpen(true);
    const bool bSecondOpen = m_pSplitter && m_pSplitter->isSideOpen(false);

    // The fixed pane's length; with both sides closed the first rule
    // (the fixed side closed: 0) holds.
    int fixed = 0;
    // If only the other side is closed, the fixed pane takes the full extent. Closing does not
    // touch the stored length, so re-opening brings it back.
    if (m_bFirstFixed)
        fixed = !bFirstOpen ? 0 : (!bSecondOpen ? extent : length);
    else
        fixed = !bSecondOpen ? 0 : (!bFirstOpen ? extent : length);
    const int rest = std::max(0, extent - fixed - L);

    auto place = [bRow, W, H](QWidget* pane, int start, int len) {
        if (pane)
            pane->setGeometry(bRow ? QRect(start, 0, len, H) : QRect(0, start, W, len));
    };
    int barStart = 0;
    if (m_bFirstFixed) {
        place(m_pFirst, 0, fixed);
        place(m_pSecond, fixed + L, rest);
        barStart = fixed - kBarLead;
    } else {
        place(m_pSecond, extent - fixed + (bRow ? m_iAfterLeftMargin : 0), fixed);
        place(m_pFirst, 0, rest);
        barStart = extent - fixed - L - kBarLead;
    }
    if (!m_pSplitter)
        return;
    const int thickness = bRow ? m_pSplitter->width() : m_pSplitter->height();
    // With the first side closed the start would be -3 and becomes 0; with the second closed the
    // bar is pulled back to end at the container's edge. The bar shifts its line to match.
    barStart = std::max(0, std::min(std::max(barStart, 0), extent - thickness));
    m_pSplitter->setGeometry(bRow ? QRect(barStart, 0, thickness, H) : QRect(0, barStart, W, thickness));
}

} // namespace WN
