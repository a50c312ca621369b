/*
 * Keeps a set of push buttons exclusive by id instead of relying on Qt's own grouping. Clicks
 * arrive through handleEvent, which settles the checks with setCheckedByID and then passes the
 * event on. Buttons are held by QPointer, so one deleted elsewhere reads as null and is skipped by
 * the loops, though count() still includes its place.
 */
#include "compositewidget/PushButtonGroup.h"

#include "basewidget/PushButton.h"
#include "uiresource/UiResource.h"
#include "uievent/BaseEventId.h"

#include <QPainter>

namespace QY {

CPushButtonGroup::CPushButtonGroup(Qt::Orientation orientation, QWidget* parent)
    : CWidgetList(orientation, parent)
{
}

CPushButtonGroup::~CPushButtonGroup() = default;

bool CPushButtonGroup::addButton(CPushButton* button)
{
    Q_ASSERT(button);
    // Tested before the button is touched, so a refused one stays as it was. Unique ids are also
    // what lets setCheckedByID check exactly one button.
    if (buttonByID(button->id()))
        return false;
    button->setCheckable(true);
    // The group decides the check: Qt's own toggle on click would uncheck
    // the checked button.
    button->setAutoExclusive(false);
    m_lstButtons.append(button);
    addFixedWidget(button, AnchorCenter, false);
    return true;
}

CPushButton* CPushButtonGroup::buttonByID(int id) const
{
    for (const auto& button : m_lstButtons)
        if (button && button->id() == id)
            return button;
    return nullptr;
}

QList<int> CPushButtonGroup::ids() const
{
    QList<int> result;
    for (const auto& button : m_lstButtons)
        if (button)
            result.append(button->id());
    return result;
}

bool CPushButtonGroup::setCheckedByID(int id)
{
    if (!buttonByID(id))
        return false;
    for (const auto& button : m_lstButtons)
        if (button)
            button->setChecked(button->id() == id);
    return true;
}

int CPushButtonGroup::checkedID() const
{
    for (const auto& button : m_lstButtons)
        if (button && button->isChecked())
            return button->id();
    return -1;
}

bool CPushButtonGroup::setVisibleByID(int id, bool bVisible)
{
    CPushButton* button = buttonByID(id);
    if (!button)
        return false;
    setWidgetVisible(button, bVisible);
    return true;
}

bool CPushButtonGroup::isVisibleByID(int id) const
{
    const CPushButton* button = buttonByID(id);
    // isHidden reflects the button's own state, so the answer holds even while the group itself is
    // not on screen.
    return button && !button->isHidden();
}

void CPushButtonGroup::setBackgroundColorKey(const QString& key)
{
    m_strBgColorKey = key;
    update();
}

bool CPushButtonGroup::handleEvent(int id, int a, int b, QString text, void* data)
{
    // Qt toggled the clicked button before its click: check it again and the
    // others off, then let the click climb on.
    if (id == BaseEventButtonClicked)
        setCheckedByID(a);
    return CWidgetList::handleEvent(id, a, b, text, data);
}

void CPushButtonGroup::paintEvent(QPaintEvent* event)
{
    if (!m_strBgColorKey.isEmpty()) {
        // The inner scope ends this painter before the base class paints, as a widget takes only
        // one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), CUiResource::instance()->color(m_strBgColorKey));
    }
    CWidgetList::paintEvent(event);
}

} // namespace QY
