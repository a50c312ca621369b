/*
 * Draws a frameless tool window with a border and lets the user move it by its title band. Press,
 * move and release share m_bDragging and m_ptDragOffset: a left press in the band starts the drag,
 * moves follow the cursor and the left release ends it. The event parent follows the Qt parent
 * until reportTo sets another target.
 */
#include "dialog/FloatWidget.h"

#include "uiresource/UiResource.h"

#include <QMouseEvent>
#include <QPainter>

namespace QY {

namespace {

// w itself counts; a null w, or a chain without a deliverer, gives null.
CEventDeliverer* delivererAtOrAbove(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* deliverer = dynamic_cast<CEventDeliverer*>(w))
            return deliverer;
    }
    return nullptr;
}

} // namespace

CFloatWidget::CFloatWidget(bool bMovable, QWidget* parent)
    : CBaseDialog(parent)
    , m_bMovable(bMovable)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setEventParent(delivererAtOrAbove(parent));
}

CFloatWidget::~CFloatWidget() = default;

void CFloatWidget::reportTo(QWidget* w)
{
    // Not reset in this class, so later parent changes no longer redirect the events.
    m_bOwnReportTarget = true;
    setEventParent(delivererAtOrAbove(w));
}

int CFloatWidget::titleBarHeight() const
{
    return CUiResource::instance()->getSize("siz_float_widget_title_height");
}

int CFloatWidget::borderWidth() const
{
    return CUiResource::instance()->getSize("siz_dialog_border_margin");
}

QRect CFloatWidget::defaultWidgetRect() const
{
    const int b = borderWidth();
    return rect().adjusted(b, b, -b, -b);
}

bool CFloatWidget::event(QEvent* event)
{
    // ParentChange arrives after the change, so parentWidget() is already the new parent.
    if (event->type() == QEvent::ParentChange && !m_bOwnReportTarget)
        setEventParent(delivererAtOrAbove(parentWidget()));
    return CBaseDialog::event(event);
}

void CFloatWidget::paintEvent(QPaintEvent*)
{
    CUiResource* store = CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), *store->getColor("clr_dialog_background"));
    const int b = borderWidth();
    if (b <= 0)
        return;
    const QColor border = *store->getColor("clr_dialog_border");
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), b), border);
    // QRect::bottom() is the last row inside: with top 0, height 100 and b = 2 it is 99, so the
    // strip starts at 98 and covers rows 98 and 99.
    painter.fillRect(QRect(r.left(), r.bottom() - b + 1, r.width(), b), border);
    painter.fillRect(QRect(r.left(), r.top(), b, r.height()), border);
    painter.fillRect(QRect(r.right() - b + 1, r.top(), b, r.height()), border);
}

void CFloatWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bMovable && event->button() == Qt::LeftButton && event->pos().y() < borderWidth() + titleBarHeight()) {
        m_bDragging = true;
        // For a window at (100, 50) pressed at (130, 60) the offset is (30, 10); a cursor at (200,
        // 80) then moves the window to (170, 70).
        m_ptDragOffset = event->globalPos() - frameGeometry().topLeft();
        return;
    }
    CBaseDialog::mousePressEvent(event);
}

void CFloatWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragging) {
        move(event->globalPos() - m_ptDragOffset);
        return;
    }
    CBaseDialog::mouseMoveEvent(event);
}

void CFloatWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging && event->button() == Qt::LeftButton) {
        m_bDragging = false;
        return;
    }
    CBaseDialog::mouseReleaseEvent(event);
}

} // namespace QY
