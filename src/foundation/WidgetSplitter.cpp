/*
 * Draws the split line inside a wider bar that is easier to grab, and turns mouse drags and arrow
 * clicks into events. A click changes nothing here by itself: the event goes up, the container
 * answers with setSideOpen, and that updates the arrows, the cursor and the line. The two open
 * flags decide which arrows show, where the line and arrows sit across the bar and whether a drag
 * may start.
 */
#include "foundation/WidgetSplitter.h"

#include "foundation/SplitButtonContainer.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "uiresource/UiResource.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace WN {
namespace {

const int kBarExtra = 6; // the bar is the line plus this, across
// Bits of the arrow flags; 3 asks for both arrows.
const int kFirstArrowFlag = 1;
const int kSecondArrowFlag = 2;

QString arrowKey(int orientation, int style, bool bFirst)
{
    QString key;
    if (orientation == Qt::Horizontal)
        key = bFirst ? QStringLiteral("ic_img_splitter_btn_left") : QStringLiteral("ic_img_splitter_btn_right");
    else
        key = bFirst ? QStringLiteral("ic_img_splitter_btn_up") : QStringLiteral("ic_img_splitter_btn_down");
    return style == SplitButtonStylePlain ? key : key + QStringLiteral("_blue");
}

} // namespace

CWidgetSplitter::CWidgetSplitter(int orientation, int style, int arrowFlags, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("spliter_widget"), false, parent)
    , m_iOrientation(orientation)
    , m_iStyle(style)
    , m_iArrowFlags(arrowFlags)
{
    // With any other orientation both button pointers stay null, which is why later methods test
    // them.
    if (m_iOrientation == Qt::Horizontal || m_iOrientation == Qt::Vertical) {
        m_pFirstButton = new QY::CPushButton(arrowKey(m_iOrientation, m_iStyle, true), 0, this);
        m_pSecondButton = new QY::CPushButton(arrowKey(m_iOrientation, m_iStyle, false), 1, this);
        for (QY::CPushButton* button : {m_pFirstButton, m_pSecondButton}) {
            button->setFocusPolicy(Qt::NoFocus);
            button->setCursor(Qt::ArrowCursor);
        }
    }
    updateCursor();
    setLineInfo(1, QStringLiteral("clr_widget_spliter_default"));
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so an
    // unwanted arrow needs its own hide().
    if (m_pFirstButton && !(m_iArrowFlags & kFirstArrowFlag))
        m_pFirstButton->hide();
    if (m_pSecondButton && !(m_iArrowFlags & kSecondArrowFlag))
        m_pSecondButton->hide();
}

bool CWidgetSplitter::isSideOpen(bool bFirst) const
{
    return bFirst ? m_bFirstOpen : m_bSecondOpen;
}

void CWidgetSplitter::setLineInfo(int iWidth, QString colorKey)
{
    // No wider than a widget can be, bar and all.
    m_iLineWidth = std::clamp(iWidth, 0, QWIDGETSIZE_MAX - kBarExtra);
    m_strLineColorKey = colorKey;
    // Only the thickness is set here. The container reads it back through width() or height() and
    // sets the length along the split itself.
    if (m_iOrientation == Qt::Horizontal)
        resize(m_iLineWidth + kBarExtra, height());
    else
        resize(width(), m_iLineWidth + kBarExtra);
    fitButtons();
    update();
}

// Across, an arrow button is as thick as the bar, whose child it is: its own
// padding around the image would only be cut off.
void CWidgetSplitter::fitButtons()
{
    const int across = m_iLineWidth + kBarExtra;
    for (QY::CPushButton* button : {m_pFirstButton, m_pSecondButton}) {
        if (!button)
            continue;
        const QSize own = button->expectedSize();
        button->resize(m_iOrientation == Qt::Horizontal ? QSize(across, own.height()) : QSize(own.width(), across));
    }
    // Centring depends on the button sizes, so the arrows are placed again after being resized.
    layoutButtons(size());
}

void CWidgetSplitter::updateCursor()
{
    if (!m_bDraggable)
        setCursor(Qt::ArrowCursor);
    else if (m_iOrientation == Qt::Horizontal)
        setCursor(Qt::SplitHCursor);
    else if (m_iOrientation == Qt::Vertical)
        setCursor(Qt::SplitVCursor);
}

void CWidgetSplitter::setSideOpen(bool bFirst, bool bOpen)
{
    (bFirst ? m_bFirstOpen : m_bSecondOpen) = bOpen;
    // The side's own button, the other one, and the flag that keeps both shown.
    QY::CPushButton* own = bFirst ? m_pFirstButton : m_pSecondButton;
    QY::CPushButton* other = bFirst ? m_pSecondButton : m_pFirstButton;
    const int otherFlag = bFirst ? kSecondArrowFlag : kFirstArrowFlag;
    if (own && other) {
        // With a single arrow the two buttons take turns. If only the first is asked for, closing
        // the first side hides it and shows the second, whose click re-opens the side; opening
        // swaps them back. If the other arrow is permanent, the side's own button is merely
        // disabled.
        if (m_iArrowFlags & otherFlag) {
            own->setEnabled(bOpen);
        } else {
            own->setVisible(bOpen);
            other->setVisible(!bOpen);
        }
    }
    // A drag needs both sides open, so the bar stops offering the split cursor once a side closes.
    if (!bOpen)
        setCursor(Qt::ArrowCursor);
    else
        updateCursor();
    layoutButtons(size());
    // The line moves within the bar, which may itself stay where it is.
    update();
}

void CWidgetSplitter::layoutButtons(QSize size)
{
    const int flags = m_iArrowFlags & (kFirstArrowFlag | kSecondArrowFlag);
    if (!flags || !m_pFirstButton || !m_pSecondButton)
        return;
    const bool bRow = m_iOrientation == Qt::Horizontal;
    const int sizeAcross = bRow ? size.width() : size.height();
    const int sizeAlong = bRow ? size.height() : size.width();
    auto place = [bRow](QY::CPushButton* button, int across, int along) {
        button->move(bRow ? across : along, bRow ? along : across);
    };
    auto acrossOf = [&](QY::CPushButton* button) {
        const int w = bRow ? button->width() : button->height();
        // A closed second side puts the bar at the far end, so the arrow sits flush with the far
        // edge; a closed first side puts it at the near edge. The second side is tested first and
        // decides when both are closed.
        if (!m_bSecondOpen)
            return sizeAcross - w;
        if (!m_bFirstOpen)
            return 0;
        return (sizeAcross - w) / 2;
    };
    auto alongOf = [bRow](QY::CPushButton* button) { return bRow ? button->height() : button->width(); };
    auto centred = [&](QY::CPushButton* button) { return (sizeAlong - alongOf(button)) / 2; };

    if (flags == (kFirstArrowFlag | kSecondArrowFlag)) {
        if (m_bFirstOpen && m_bSecondOpen) {
            m_pFirstButton->show();
            m_pSecondButton->show();
            // The two arrows meet at the middle: with length 200 and buttons 40 long, the first
            // starts at 60 and the second at 100.
            place(m_pFirstButton, acrossOf(m_pFirstButton), sizeAlong / 2 - alongOf(m_pFirstButton));
            place(m_pSecondButton, acrossOf(m_pSecondButton), sizeAlong / 2);
        } else if (m_bFirstOpen != m_bSecondOpen) {
            // The open side's arrow is the one that remains, because a click on it brings the
            // closed side back.
            QY::CPushButton* closedSide = m_bFirstOpen ? m_pSecondButton : m_pFirstButton;
            QY::CPushButton* openSide = m_bFirstOpen ? m_pFirstButton : m_pSecondButton;
            closedSide->hide();
            openSide->show();
            place(openSide, acrossOf(openSide), centred(openSide));
        }
        return;
    }
    // Visibility is decided in setSideOpen and the constructor; here only the arrow that is not
    // hidden gets a position.
    for (QY::CPushButton* button : {m_pFirstButton, m_pSecondButton})
        if (!button->isHidden())
            place(button, acrossOf(button), centred(button));
}

bool CWidgetSplitter::handleEvent(int id, int a, int, QString, void*)
{
    if (id != EventButtonClicked || (a != 0 && a != 1))
        return false;
    // An arrow first undoes a closing of the opposite side and only then closes its own. From both
    // open, button 0 closes the first side, button 1 re-opens it, and a second press of button 1
    // closes the second side.
    if (a == 0) {
        if (!m_bSecondOpen)
            deliverEvent(EventSplitterSecondSideToggled, 0, 1, QString(), nullptr);
        else
            deliverEvent(EventSplitterFirstSideToggled, 0, 0, QString(), nullptr);
    } else {
        if (!m_bFirstOpen)
            deliverEvent(EventSplitterFirstSideToggled, 0, 1, QString(), nullptr);
        else
            deliverEvent(EventSplitterSecondSideToggled, 0, 0, QString(), nullptr);
    }
    return true;
}

void CWidgetSplitter::mousePressEvent(QMouseEvent* event)
{
    if (m_bDraggable && m_bFirstOpen && m_bSecondOpen) {
        m_bDragging = true;
        m_ptPress = event->pos();
    }
    event->accept();
}

void CWidgetSplitter::mouseMoveEvent(QMouseEvent* event)
{
    // A move that is still on the press point would send an offset of 0 and cause a needless
    // layout.
    if (!m_bDragging || event->pos() == m_ptPress) {
        QY::CBaseWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // The press point stays: the bar moves with the layout, so the next
    // offset is measured from the same point of the bar again.
    const int offset = m_iOrientation == Qt::Horizontal ? event->pos().x() - m_ptPress.x()
                                                        : event->pos().y() - m_ptPress.y();
    // Pressed at 3 and moved to 8, the offset is 5. Once the container has moved the bar by 5 the
    // pointer is at 3 again, so the next offset holds only the new movement.
    deliverEvent(EventSplitterDragged, 0, offset, QString(), nullptr);
}

// Release and leave both end here, so a later move without a new press is not taken for a drag.
void CWidgetSplitter::endDrag()
{
    m_bDragging = false;
    m_ptPress = QPoint(0, 0);
}

void CWidgetSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    endDrag();
    QY::CBaseWidget::mouseReleaseEvent(event);
}

void CWidgetSplitter::leaveEvent(QEvent* event)
{
    endDrag();
    QY::CBaseWidget::leaveEvent(event);
}

void CWidgetSplitter::paintEvent(QPaintEvent*)
{
    // A zero width removes only the line; the bar keeps its extra thickness and can still be
    // dragged.
    if (m_iLineWidth <= 0)
        return;
    const bool bRow = m_iOrientation == Qt::Horizontal;
    const int sizeAcross = bRow ? width() : height();
    // The line's centre across the bar.
    int centre = sizeAcross / 2;
    if (!m_bFirstOpen)
        centre = m_iLineWidth / 2;
    // In a bar 7 thick a line of 1 starts at 3 with both sides open, at 0 with the first closed
    // and at 6 with the second closed. This test comes last, so it wins when both are closed, as
    // it does for the arrows.
    if (!m_bSecondOpen)
        centre = m_iLineWidth / 2 + (sizeAcross - m_iLineWidth);
    const int start = centre - m_iLineWidth / 2;
    QPainter painter(this);
    const QColor& color = *QY::CUiResource::instance()->getColor(m_strLineColorKey);
    if (bRow)
        painter.fillRect(QRect(start, 0, m_iLineWidth, height()), color);
    else
        painter.fillRect(QRect(0, start, width(), m_iLineWidth), color);
}

void CWidgetSplitter::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    layoutButtons(event->size());
}

} // namespace WN
