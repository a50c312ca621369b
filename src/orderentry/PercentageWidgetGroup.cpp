/*
 * Lays out a row of buttons of which a click selects one, and reports choices and focus moves to
 * its host through deliverEvent. A click reaches slotBtnClick, which updates the check marks,
 * takes the keyboard focus and then sends the chosen id. The group holds the focus for its buttons
 * and shows it as a dashed frame on the checked one. Code that changes the row or its size ends in
 * resizeLayout, which places the buttons from left to right.
 */
#include "orderentry/PercentageWidgetGroup.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/SelectorHead.h"

#include <QKeyEvent>

#include <algorithm>

namespace WN {
namespace {
const int kButtonHeight = 24;

// The Tab and Shift+Tab (Backtab) presses that Qt turns into focus moves.
bool isFocusMoveKey(const QKeyEvent* event)
{
    // Shift is not excluded, so Shift+Tab passes in either form, while Ctrl+Tab and Alt+Tab go on
    // to the base class.
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

CPercentageWidgetGroup::CPercentageWidgetGroup(int id, QWidget* parent)
    : QY::CBaseWidget(QStringLiteral("CPercentageWidgetGroup"), false, parent)
    , m_iId(id)
{
}

CPercentageWidgetGroup::~CPercentageWidgetGroup() = default;

// A width of -1 lets the button share the free room; another value fixes it. Fixed widths are
// stored by id, so ids should be distinct within the group.
void CPercentageWidgetGroup::addBtn(int id, const QString& text, int width)
{
    auto* button = new CPercentageWidget(id, this);
    button->setFixedHeight(kButtonHeight);
    button->setDrawLine(false);
    button->addBtn(id, text);
    button->setTextColorKey(QStringLiteral("clr_percent_widget_back_text2"));
    button->setLineColorKey(QStringLiteral("clr_control_border_grey"));
    button->setBgColorKey(QStringLiteral("clr_percent_widget_not_select_bg"));
    const QString buyFlag = QStringLiteral("clr_order_direction_widget_stock_buy_flag");
    button->setSelectTextColorKey(buyFlag);
    button->setSelectLineColorKey(buyFlag);
    button->setSelectFlagBgColorKey(buyFlag);
    button->setSelectBgColorKey(QStringLiteral("clr_order_direction_widget_stock_buy_select"));
    connect(button, &CPercentageWidget::sigBtnClick, this, &CPercentageWidgetGroup::slotBtnClick);
    // Qt does not show a child by itself when its parent is already visible.
    button->show();
    m_lstButtons.append(button);
    if (width != -1) {
        button->setFixedWidth(width);
        m_mapFixedWidths[id] = width;
    }
    resizeLayout();
}

// Unlike slotBtnClick, this calls neither setFocus nor deliverEvent itself.
void CPercentageWidgetGroup::setButtonCheckedByID(int id)
{
    checkButtonsWithId(m_lstButtons, id);
    resizeLayout();
}

int CPercentageWidgetGroup::getCheckedButtonID() const
{
    return checkedButtonId(m_lstButtons);
}

// Reaches only the buttons present now; addBtn gives later ones the default line key again.
void CPercentageWidgetGroup::setPercentageLineColorKey(const QString& key)
{
    for (CPercentageWidget* button : qAsConst(m_lstButtons))
        button->setLineColorKey(key);
}

void CPercentageWidgetGroup::clear()
{
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        // Unparenting takes the button out of the group at once, while deleteLater keeps the
        // object alive until control returns to the event loop, as clear() may run inside that
        // button's own click signal.
        button->setParent(nullptr);
        button->deleteLater();
    }
    m_lstButtons.clear();
}

void CPercentageWidgetGroup::scaleChanged()
{
    resizeLayout();
}

// An id that no button has unchecks the whole row, but neither takes the focus nor sends an event.
// Clicking the button already checked sends the event again.
void CPercentageWidgetGroup::slotBtnClick(int id)
{
    bool bMatched = false;
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        const bool bThis = button->getID() == id;
        button->setChecked(bThis);
        button->setWidgetFocusIn(bThis);
        bMatched = bMatched || bThis;
    }
    // Must follow the loop: gaining the focus runs focusInEvent, which looks for the checked
    // button to frame.
    if (bMatched)
        setFocus(Qt::OtherFocusReason);
    resizeLayout();
    // Last: the receiver may delete this group.
    if (bMatched)
        deliverEvent(EventPercentageChosen, m_iId, id, QString(), nullptr);
}

bool CPercentageWidgetGroup::event(QEvent* event)
{
    // Qt moves the focus on Tab and Shift+Tab (Backtab) before keyPressEvent
    // would see them; the group hands the focus on through its host instead.
    if (event->type() == QEvent::KeyPress && isFocusMoveKey(static_cast<QKeyEvent*>(event))) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        // Touches no member, since the receiver called from keyPressEvent may have deleted the
        // group.
        return true;
    }
    return QY::CBaseWidget::event(event);
}

// Sends 1 to move on and 0 to move back, with the key code as decimal text: Key_Up gives 0 and
// "16777235". Other keys go to the base class, so the initial -1 is never sent.
void CPercentageWidgetGroup::keyPressEvent(QKeyEvent* event)
{
    int forward = -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        forward = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        forward = 0;
        break;
    case Qt::Key_Tab:
        forward = event->modifiers() & Qt::ShiftModifier ? 0 : 1;
        break;
    default:
        QY::CBaseWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Last: the receiver may delete this group.
    deliverEvent(EventFocusNavigate, m_iId, forward, QString::number(event->key(), 10), static_cast<void*>(this));
}

void CPercentageWidgetGroup::focusInEvent(QFocusEvent* event)
{
    QY::CBaseWidget::focusInEvent(event);
    if (CPercentageWidget* button = firstCheckedButton(m_lstButtons))
        button->setWidgetFocusIn(true);
}

// Removes only the dashed frame; the button stays checked.
void CPercentageWidgetGroup::focusOutEvent(QFocusEvent* event)
{
    QY::CBaseWidget::focusOutEvent(event);
    if (CPercentageWidget* button = firstCheckedButton(m_lstButtons))
        button->setWidgetFocusIn(false);
}

void CPercentageWidgetGroup::resizeEvent(QResizeEvent* event)
{
    QY::CBaseWidget::resizeEvent(event);
    resizeLayout();
}

// Gives fixed buttons their width and splits the rest evenly. With width 200, one fixed button of
// 40 and three free ones, share is 160 / 3 = 53, and the last pixel stays empty at the right. If
// the fixed widths exceed the room, share is 0 and not negative.
void CPercentageWidgetGroup::resizeLayout()
{
    int fixedSum = 0;
    for (int w : qAsConst(m_mapFixedWidths))
        fixedSum += w;
    // Fixed widths registered before clear() still count, so there may be no
    // free button to share the room, or fewer than the count suggests.
    const int freeCount = m_lstButtons.size() - m_mapFixedWidths.size();
    const int share = freeCount > 0 ? std::max(0, (width() - fixedSum) / freeCount) : 0;
    int x = 0;
    for (CPercentageWidget* button : qAsConst(m_lstButtons)) {
        button->move(x, 0);
        if (!m_mapFixedWidths.contains(button->getID()) && freeCount > 0)
            button->setFixedWidth(share);
        // Read after setFixedWidth, so that the next button starts at the new right edge.
        x += button->width();
    }
}

} // namespace WN
