/*
 * Shows a resource image as the leading action of an editable combo box and refreshes it whenever
 * the theme or scale changes.
 */
#include "compositewidget/IconComboBox.h"

#include "uiresource/UiResource.h"

#include <QAction>
#include <QLineEdit>

#include <utility>

namespace QY {

CIconComboBox::CIconComboBox(QString imageKey, int id, QWidget* parent)
    : CComboBox(id, parent)
    , m_strImageKey(std::move(imageKey))
{
    // Must come before applyIcon: a combo box has a line edit only while it is editable.
    setEditable(true);
    applyIcon();
}

void CIconComboBox::applyIcon()
{
    CUiResource* store = CUiResource::instance();
    const bool bHasImage = !m_strImageKey.isEmpty() && store->hasImage(m_strImageKey);
    const QIcon icon = bHasImage ? QIcon(store->getPixmap(m_strImageKey)) : QIcon();
    // An existing action is reused, so repeated switches never add a second icon; a missing image
    // leaves it with an empty one.
    if (m_pIconAction)
        m_pIconAction->setIcon(icon);
    else if (bHasImage)
        m_pIconAction = lineEdit()->addAction(icon, QLineEdit::LeadingPosition);
}

void CIconComboBox::themeChanged()
{
    CComboBox::themeChanged();
    applyIcon();
}

void CIconComboBox::scaleChanged()
{
    CComboBox::scaleChanged();
    applyIcon();
}

} // namespace QY
