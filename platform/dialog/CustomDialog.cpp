/*
 * Draws and runs a window frame of its own: border, title bar, close control and one inner widget.
 * The frame's sizes come from the resource store, and titleBarRect() derives the bar from them for
 * painting, dragging and placing the close control. placeChildren() sets the geometry of the close
 * control and the inner widget, and runs after a resize, a theme or scale change, or a new inner
 * widget. The first showing centres the window through CDialogHelper.
 */
#include "dialog/CustomDialog.h"

#include "basewidget/PushButton.h"
#include "uiresource/UiResource.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace QY {
namespace {
const int kTitlePadding = 12; // left of the title, right of the close control
} // namespace

CCustomDialog::CCustomDialog(QWidget* parent)
    : CBaseDialog(parent)
    , m_pCloseButton(new CPushButton(QStringLiteral("img_dialog_close"), DialogButtonClose, this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    // Enter in a QDialog can press an auto-default button; turning this off keeps Enter from
    // closing the dialog through the close control.
    m_pCloseButton->setAutoDefault(false);
    const int bm = getBorderMargin();
    // With a border of 4 and a title of 30 the margins are 4, 34, 4, 4; they must be set before
    // placeChildren() uses them.
    m_innerMargins = QMargins(bm, bm + getTitleHeight(), bm, bm);
    placeChildren();
}

CCustomDialog::~CCustomDialog() = default;

void CCustomDialog::setTitle(const QString& title)
{
    setWindowTitle(title);
    update(titleBarRect());
}

void CCustomDialog::setInnerWidget(QWidget* w)
{
    const int bm = getBorderMargin();
    setInnerStretchWidget(w, bm, bm + getTitleHeight(), bm, bm);
}

void CCustomDialog::setInnerStretchWidget(QWidget* w, int left, int top, int right, int bottom)
{
    if (!w || w == this)
        return;
    m_pInner = w;
    m_innerMargins = QMargins(left, top, right, bottom);
    // Reparenting hides a widget and resets its window flags, so a widget that is already a child
    // here is left as it is.
    if (w->parentWidget() != this)
        w->setParent(this);
    w->show();
    placeChildren();
}

int CCustomDialog::getBorderMargin() const
{
    return CUiResource::instance()->getSize(QStringLiteral("siz_dialog_border_margin"));
}

int CCustomDialog::getTitleHeight() const
{
    return CUiResource::instance()->getSize(QStringLiteral("siz_dialog_title_height"));
}

void CCustomDialog::setCloseButtonEnabled(bool bEnabled)
{
    m_pCloseButton->setEnabled(bEnabled);
}

void CCustomDialog::setCloseButtonVisible(bool bVisible)
{
    m_pCloseButton->setVisible(bVisible);
}

QRect CCustomDialog::titleBarRect() const
{
    const int bm = getBorderMargin();
    // The border is taken off both sides: 400 wide with a border of 4 gives x = 4 and a width of
    // 392.
    return QRect(bm, bm, width() - 2 * bm, getTitleHeight());
}

void CCustomDialog::placeChildren()
{
    const QRect bar = titleBarRect();
    const QSize closeSize = m_pCloseButton->expectedSize();
    // QRect::right() is the last pixel inside, hence the + 1. With the bar ending at 395 and a
    // control 16 wide, x is 396 - 12 - 16 = 368, which leaves 12 pixels free on its right.
    m_pCloseButton->setGeometry(bar.right() + 1 - kTitlePadding - closeSize.width(),
                                bar.top() + (bar.height() - closeSize.height()) / 2, closeSize.width(),
                                closeSize.height());
    // A 400 x 300 dialog with margins 4, 34, 4, 4 gives the inner widget 392 x 262 at (4, 34).
    if (m_pInner)
        m_pInner->setGeometry(rect().marginsRemoved(m_innerMargins));
}

void CCustomDialog::themeChanged()
{
    placeChildren();
    refreshLook();
}

void CCustomDialog::scaleChanged()
{
    placeChildren();
    refreshLook();
}

QRect CCustomDialog::getMaskRect() const
{
    const int border = getBorderMargin();
    // Computed from the frame's sizes, not from m_innerMargins, so margins given to
    // setInnerStretchWidget() do not change it.
    return rect().adjusted(border, border + getTitleHeight(), -border, -border);
}

void CCustomDialog::paintEvent(QPaintEvent*)
{
    CUiResource* store = CUiResource::instance();
    QPainter painter(this);
    painter.fillRect(rect(), *store->getColor(QStringLiteral("clr_dialog_background")));
    const QRect bar = titleBarRect();
    painter.fillRect(bar, *store->getColor(QStringLiteral("clr_dialog_title_background")));
    painter.setPen(*store->getColor(QStringLiteral("clr_dialog_border")));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(*store->getFont(QStringLiteral("fnt_dialog_title")));
    painter.setPen(*store->getColor(QStringLiteral("clr_dialog_title_text")));
    QRect textArea = bar.adjusted(kTitlePadding, 0, -kTitlePadding, 0);
    // The title ends before a visible close control; with the control hidden it may use the whole
    // padded bar.
    if (m_pCloseButton->isVisible())
        textArea.setRight(m_pCloseButton->geometry().left() - kTitlePadding);
    const QString shown = painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CCustomDialog::resizeEvent(QResizeEvent* event)
{
    CBaseDialog::resizeEvent(event);
    placeChildren();
}

void CCustomDialog::showEvent(QShowEvent* event)
{
    CBaseDialog::showEvent(event);
    // Later showings keep the position the user dragged the window to, unless the flag was
    // cleared.
    if (!m_bShown) {
        m_bShown = true;
        CDialogHelper::fixCenter(this);
    }
}

void CCustomDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && titleBarRect().contains(event->pos())) {
        m_bDragging = true;
        // The offset from the window's corner to the cursor stays fixed during a drag: a press at
        // (510, 205) on a window at (500, 200) stores (10, 5), and a cursor at (560, 245) then
        // moves the window to (550, 240).
        m_ptDragOffset = event->globalPos() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    CBaseDialog::mousePressEvent(event);
}

void CCustomDialog::mouseMoveEvent(QMouseEvent* event)
{
    // The held button is checked as well as the flag, so a move without the left button down does
    // not drag the window.
    if (m_bDragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPos() - m_ptDragOffset);
        event->accept();
        return;
    }
    CBaseDialog::mouseMoveEvent(event);
}

void CCustomDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDragging && event->button() == Qt::LeftButton) {
        m_bDragging = false;
        event->accept();
        return;
    }
    CBaseDialog::mouseReleaseEvent(event);
}

void CDialogHelper::fixCenter(QWidget* w)
{
    if (!w)
        return;
    // The parent's window comes first, then the screen under the window's centre, then the primary
    // screen; if none gives an area, the window stays where it is.
    QRect area;
    if (QWidget* parent = w->parentWidget())
        area = parent->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::screenAt(w->geometry().center()))
        area = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        area = primary->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = w->frameGeometry();
    frame.moveCenter(area.center());
    // move() places a window by its frame's corner, so the frame rectangle is centred, not the
    // client area.
    w->move(frame.topLeft());
}

} // namespace QY
