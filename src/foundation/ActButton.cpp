/*
 * A button that switches between single and multiple account mode on each click and shows the
 * image of the current mode.
 */
#include "foundation/ActButton.h"

namespace WN {

CActButton::CActButton(int id, QWidget* parent, bool bSingle)
    : QY::CPushButton(QString(), id, parent)
    , m_bSingle(bSingle)
{
    updateBtnImage();
}

void CActButton::setActMode(bool bSingle)
{
    m_bSingle = bSingle;
    updateBtnImage();
}

void CActButton::updateBtnImage()
{
    setImage(m_bSingle ? QStringLiteral("img_single_account") : QStringLiteral("img_multiple_account"), 0);
}

void CActButton::setImage(const QString& key, int)
{
    QY::CPushButton::setImage(key, 1);
}

void CActButton::slotClicked(bool checked)
{
    // Flipped before the base handles the click, so its handling already finds the new mode.
    m_bSingle = !m_bSingle;
    updateBtnImage();
    QY::CPushButton::slotClicked(checked);
}

} // namespace WN
