/*
 * Toggles a lock that disables a companion widget, and places itself beside that widget.
 * slotClicked() and setLocked() both go through applyLocked(), which keeps state, companion, image
 * and event in step.
 */
#include "foundation/LockButton.h"

#include "foundation/UiEventId.h"

namespace WN {
namespace {
const int kBuddyHeightCap = 26;
} // namespace

CLockButton::CLockButton(int id, QWidget* parent, QWidget* buddy)
    : QY::CPushButton(QString(), id, parent)
    , m_pBuddy(buddy)
{
    updateImage();
}

void CLockButton::slotClicked(bool)
{
    applyLocked(!m_bLocked);
}

void CLockButton::setLocked(bool bLocked)
{
    // There is no check for an unchanged state, so setting the same value again still sends the
    // event.
    applyLocked(bLocked);
}

void CLockButton::applyLocked(bool bLocked)
{
    m_bLocked = bLocked;
    if (m_pBuddy)
        m_pBuddy->setEnabled(!m_bLocked);
    updateImage();
    // Last: the receiver may delete this button.
    deliverEvent(EventLockToggled, id(), m_bLocked ? 1 : 0, text(), static_cast<void*>(this));
}

void CLockButton::setXDeviation(int iDeviation)
{
    m_iXDeviation = iDeviation;
}

void CLockButton::moveAddress()
{
    if (!m_pBuddy)
        return;
    setVisible(!m_pBuddy->isHidden());
    const QRect buddy = m_pBuddy->geometry();
    // Both widgets need the same parent for these coordinates to agree. The cap keeps the button
    // near the top of a tall companion: with heights 40 and 20 the offset is (26 - 20) / 2 = 3.
    move(buddy.x() + buddy.width() + 1, buddy.y() + (std::min(buddy.height(), kBuddyHeightCap) - height()) / 2);
}

void CLockButton::setImage(const QString& key)
{
    QY::CPushButton::setImage(key, 1);
}

void CLockButton::updateImage()
{
    setImage(m_bLocked ? QStringLiteral("img_valueInvest_cell_lock") : QStringLiteral("img_valueInvest_cell_unlock"));
}

} // namespace WN
