/*
 * Keeps a list of items with one current index and builds a fresh menu from it on each click. Menu
 * choices and setCurrentItem both go through makeCurrent, which updates the face and runs the
 * callback; only a menu choice then delivers an event. Since a receiver may delete the button, the
 * menu lives apart from it and is held through a guarded pointer.
 */
#include "compositewidget/ComboPushButton.h"

#include "basewidget/Image.h"
#include "basewidget/Menu.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace QY {

namespace {
const QString kArrow = QStringLiteral("ic_img_combox_arrow");
constexpr int kTextPadding = 6;
} // namespace

CComboPushButton::CComboPushButton(const QString& imageKey, int id, QWidget* parent)
    : CPushButton(imageKey, id, parent)
{
    setTextColorKey(QStringLiteral("clr_text_default"));
}

CComboPushButton::~CComboPushButton()
{
    // The menu may be delivering the choice that deletes the button.
    if (m_pMenu) {
        m_pMenu->hide();
        m_pMenu->deleteLater();
    }
}

void CComboPushButton::addItem(int id, const QString& text, bool bSeparator, bool bCheckable, CMenu* subMenu)
{
    m_vecItems.append({id, text, bSeparator, bCheckable, subMenu});
    updateGeometry();
    // A change callback installed after the first addItem misses this initial change; one
    // installed before it is called here.
    if (m_iCurrent < 0)
        setCurrentItem(0);
}

int CComboPushButton::itemId(int index) const
{
    return index >= 0 && index < m_vecItems.size() ? m_vecItems[index].iId : -1;
}

QString CComboPushButton::itemText(int index) const
{
    return index >= 0 && index < m_vecItems.size() ? m_vecItems[index].strText : QString();
}

bool CComboPushButton::makeCurrent(int index)
{
    // Refusing the current index also ends the recursion when the callback sets the same item
    // again.
    if (index < 0 || index >= m_vecItems.size() || index == m_iCurrent)
        return false;
    m_iCurrent = index;
    setText(m_vecItems[index].strText);
    update();
    // Index and text are already updated here, so the callback can read the new currentId().
    if (m_fnChanged)
        m_fnChanged(m_vecItems[index].iId, m_vecItems[index].strText);
    return true;
}

void CComboPushButton::setCurrentItem(int index)
{
    makeCurrent(index);
}

void CComboPushButton::setChangeIndexCallback(boost::function<void(int, QString)> callback)
{
    m_fnChanged = std::move(callback);
}

void CComboPushButton::slotClicked(bool)
{
    // A menu left from an earlier click is discarded, so the button tracks one menu at a time.
    if (m_pMenu)
        m_pMenu->deleteLater();
    // Not a child of the button: a receiver of the choice may delete the
    // button while the menu is still handling the click.
    auto* menu = new CMenu;
    for (int i = 0; i < m_vecItems.size(); ++i) {
        const STItem& item = m_vecItems[i];
        if (item.bSeparator)
            menu->addSeparator();
        QAction* action = menu->addAction(item.strText);
        // The guarded pointer turns null once the owner deletes the submenu; the entry then
        // becomes an ordinary item that can be chosen.
        if (item.pSubMenu) {
            action->setMenu(item.pSubMenu);
            continue;
        }
        action->setCheckable(item.bCheckable);
        action->setChecked(item.bCheckable && i == m_iCurrent);
        // Capturing the index is enough because items are only ever appended. With the button as
        // context, the connection goes away when the button is destroyed.
        connect(action, &QAction::triggered, this, [this, i]() {
            // The callback inside makeCurrent may delete the button, so its survival is checked
            // before any member is used again. Choosing the current item stops here too, without
            // an event.
            const QPointer<CComboPushButton> alive(this);
            if (!makeCurrent(i) || !alive)
                return;
            deliverEvent(BaseEventButtonClicked, m_vecItems[i].iId, 0, QString(), nullptr);
        });
    }
    // Qt hides a menu before it emits triggered for the clicked action, so the deletion has to be
    // deferred or the choice would be lost.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    m_pMenu = menu;
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize CComboPushButton::expectedSize() const
{
    const QSize base = CPushButton::expectedSize();
    if (isImageFace())
        return base;
    // Room for the arrow and one padding is added to the base width, and the face is at least 24
    // pixels high.
    return QSize(base.width() + CImage(kArrow).size().width() + kTextPadding, std::max(base.height(), 24));
}

void CComboPushButton::paintEvent(QPaintEvent* event)
{
    const CImage arrow(kArrow);
    const QSize arrowSize = arrow.size();
    const QRect arrowRect(width() - kTextPadding - arrowSize.width(), (height() - arrowSize.height()) / 2,
                          arrowSize.width(), arrowSize.height());
    if (isImageFace()) {
        CPushButton::paintEvent(event);
        // This painter is opened after the base has finished painting, as a widget takes one
        // active painter at a time; the arrow lands on top of the image.
        QPainter painter(this);
        arrow.draw(painter, arrowRect, isEnabled());
        return;
    }
    const CUiResource* store = CUiResource::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(store->color(hasFocus() || isHovered() ? QStringLiteral("ic_clr_combox_border_focus")
                                                           : QStringLiteral("clr_combox_border")));
    painter.setBrush(store->color(QStringLiteral("clr_combox_bg")));
    // The half-pixel inset centres the one-pixel border on whole pixels, keeping it sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(buttonFont());
    painter.setPen(store->color(currentTextColorKey()));
    // Leaves one padding on each side of the text: at width 100 with a 10 pixel arrow, the arrow
    // starts at 84 and the text runs from 6 to 78. Longer text is elided.
    const QRect textRect(kTextPadding, 0, arrowRect.left() - 2 * kTextPadding, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    arrow.draw(painter, arrowRect, isEnabled());
    drawFocus(painter);
}

QRect CComboPushButton::faceTextArea() const
{
    return QRect(0, 0, width() - kTextPadding - CImage(kArrow).size().width(), height());
}

QMenu* CComboPushButton::openMenu() const
{
    return m_pMenu.data();
}

} // namespace QY
