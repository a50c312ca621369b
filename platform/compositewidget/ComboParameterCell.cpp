/*
 * Extends the parameter cell with a combo placed on either side of the edit, and formats values by
 * a per-unit decimals table. Units outside that table go through the base cell's own number path.
 */
#include "compositewidget/ComboParameterCell.h"

#include <cfloat>
#include <cmath>

namespace QY {

CComboParameterCell::CComboParameterCell(int id, const CComboParameterData& data, QWidget* parent)
    : CParameterCell(id, data.strName, data.lstUnits, parent)
    , m_pCombo(new CComboBox(id, this))
    , m_mapDecimals(data.mapDecimals)
{
    for (const auto& item : data.lstComboItems)
        m_pCombo->addItem(item.first, item.second);
    if (data.iComboPosition == CComboParameterData::ComboBeforeEdit) {
        // The edit is already in the row, so it is taken out and added again to land behind the
        // combo.
        removeWidget(m_pLineEdit);
        addFixedWidget(m_pCombo, AnchorFill, false);
        addStretchWidget(m_pLineEdit, 1, AnchorFill, false);
    } else {
        addFixedWidget(m_pCombo, AnchorFill, false);
    }
}

void CComboParameterCell::setComboVisible(bool bVisible)
{
    // Kept apart from the widget's state, since Qt reports a child of a hidden cell as not
    // visible.
    m_bComboVisible = bVisible;
    m_pCombo->setVisible(bVisible);
}

bool CComboParameterCell::setCurrentComboData(int data)
{
    const int index = m_pCombo->findData(data);
    if (index < 0)
        return false;
    m_pCombo->setCurrentIndex(index);
    return true;
}

int CComboParameterCell::currentComboData() const
{
    const QVariant data = m_pCombo->currentData();
    return data.isValid() ? data.toInt() : -1;
}

void CComboParameterCell::setValue(double value)
{
    const int decimals = decimalsOf(unit());
    if (decimals < 0 || value == DBL_MAX || !std::isfinite(value)) {
        setDouble(value);
        return;
    }
    // Fixed notation keeps trailing zeros: 12.5 with 2 decimals becomes "12.50".
    setString(QString::number(value, 'f', decimals));
}

} // namespace QY
