#pragma once
// A parameter cell with a choice beside its edit: the name, the edit with
// the units as its labels, and a combo box (for instance the base of a ratio
// unit) that the host shows for the units it belongs to.
//
// The combo raises the events of every combo box (70, 72, 73) with a = the
// cell's id; a host that shows it read-only disables it.

#include "basewidget/ComboBox.h"
#include "compositewidget/ParameterCell.h"
#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace QY {

// What a combo parameter cell is made of.
struct CComboParameterData {
    enum EComboPosition {
        ComboBeforeEdit = 0,
        ComboAfterEdit = 1,
    };

    QString strName;
    QStringList lstUnits;
    QVector<QPair<QString, int>> lstComboItems; // text, item data
    // Decimals a value of a unit is shown with; a unit without an entry
    // follows its validator.
    QMap<QString, int> mapDecimals;
    int iComboPosition = ComboAfterEdit; // EComboPosition
};

class WNPLATFORM_EXPORT CComboParameterCell : public CParameterCell
{
    Q_OBJECT
public:
    CComboParameterCell(int id, const CComboParameterData& data, QWidget* parent = nullptr);

    CComboBox* comboBox() const { return m_pCombo; }
    // Whether the combo is meant to show (it shows while the cell does).
    void setComboVisible(bool bVisible);
    bool isComboVisible() const { return m_bComboVisible; }
    // Selects the item with that data; false (no change) when none has it.
    bool setCurrentComboData(int data);
    // The current item's data; -1 without a current item.
    int currentComboData() const;

    // Shows value with the current unit's decimals and takes it as accepted
    // (as setDouble for a unit without decimals of its own, and for no value).
    void setValue(double value);
    // The decimals of the unit's entry, or -1 when it has none.
    int decimalsOf(const QString& unit) const { return m_mapDecimals.value(unit, -1); }

private:
    CComboBox* m_pCombo;
    QMap<QString, int> m_mapDecimals;
    bool m_bComboVisible = true;
};

} // namespace QY
