/*
 * Finds the next receiver of an event and climbs from one to the next until one accepts it.
 * Objects own a token that dies with them. Weak pointers to it cover a stored parent and the
 * receiver being called, so a deleted one is not touched again.
 */
#include "uievent/EventDeliverer.h"

#include <QWidget>

namespace QY {

CEventDeliverer::CEventDeliverer()
    : m_pAliveToken(std::make_shared<int>(0))
{
}

CEventDeliverer::CEventDeliverer(CEventDeliverer* pEventParent)
    : m_pAliveToken(std::make_shared<int>(0))
{
    setEventParent(pEventParent);
}

CEventDeliverer::~CEventDeliverer() = default;

bool CEventDeliverer::handleEvent(int, int, int, QString, void*)
{
    return false;
}

void CEventDeliverer::setEventParent(CEventDeliverer* pEventParent)
{
    // An object that was its own parent would make the climb loop forever, so it counts as none.
    m_pEventParent = pEventParent == this ? nullptr : pEventParent;
    m_wpEventParentAlive = m_pEventParent ? m_pEventParent->m_pAliveToken : std::weak_ptr<int>();
}

CEventDeliverer* CEventDeliverer::nextDeliverer() const
{
    // A set parent that has died ends the climb; the widget's ancestors are not tried instead.
    if (m_pEventParent)
        return m_wpEventParentAlive.expired() ? nullptr : m_pEventParent;
    // Cross-cast to the widget side of the object, if it has one.
    const QWidget* widget = dynamic_cast<const QWidget*>(this);
    if (!widget || widget->isWindow())
        return nullptr;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* deliverer = dynamic_cast<CEventDeliverer*>(p))
            return deliverer;
        if (p->isWindow())
            return nullptr;
    }
    return nullptr;
}

void CEventDeliverer::deliverEvent(int id, int a, int b, QString text, void* data)
{
    CEventDeliverer* target = nextDeliverer();
    while (target) {
        std::weak_ptr<int> alive = target->m_pAliveToken;
        if (target->handleEvent(id, a, b, text, data))
            return;
        if (alive.expired())
            return;
        target = target->nextDeliverer();
    }
}

} // namespace QY
