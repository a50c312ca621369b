#include "foundation/ShortParameterCell.h"

#include "foundation/ShortLineEdit.h"

namespace WN {

CShortParameterCell::CShortParameterCell(int id, QString name, QString unit, QWidget* parent)
    : QY::CParameterCell(id, name, unit, parent)
{
    removeWidget(m_pLineEdit);
    // The old editor must not report its end to the cell while it goes.
    m_pLineEdit->removeEventFilter(this);
    delete m_pLineEdit;
    m_pLineEdit = new CShortLineEdit(id, this);
    resetUnits({QY::LabelData(QString(), unit)});
    m_pLineEdit->installEventFilter(this);
    addStretchWidget(m_pLineEdit, 1, QY::AnchorCenter, false);
}

} // namespace WN
