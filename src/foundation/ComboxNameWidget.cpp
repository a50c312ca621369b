/*
 * Puts a name label and a combo box side by side, with the combo box taking the width the label
 * leaves.
 */
#include "foundation/ComboxNameWidget.h"

#include "basewidget/ComboBox.h"
#include "basewidget/SimpleTextWidget.h"


namespace WN {

CComboxNameWidget::CComboxNameWidget(int id, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, parent)
    , m_iId(id)
    , m_pCombobox(new QY::CComboBox(id, this))
    , m_pNameLabel(new QY::CSimpleTextWidget(false, id, QString(), this))
{
    addFixedWidget(m_pNameLabel, QY::AnchorFill, false);
    addStretchWidget(m_pCombobox, 1, QY::AnchorFill, false);
}

void CComboxNameWidget::setName(const QString& name)
{
    m_pNameLabel->setText(name, 100000);
    updateWidgetLength();
}

QY::CComboBox* CComboxNameWidget::getCombobox()
{
    return m_pCombobox;
}

void CComboxNameWidget::scaleChanged()
{
    // The label has a fixed place in the row, so it must get its new size before the row is laid
    // out again.
    m_pNameLabel->resize(m_pNameLabel->minimumSizeHint());
    updateWidgetLength();
}

} // namespace WN
