#pragma once
// A parameter cell whose hint for a value out of range says which range and
// which kind of number it takes: "请输入 1 到 100 之间的整数",
// "请输入不小于 0.01 的浮点数".

#include "foundation/WnExport.h"

#include "compositewidget/ParameterCell.h"

namespace WN {

class WNCONTROLS_EXPORT CHighPerParamCell : public QY::CParameterCell
{
public:
    CHighPerParamCell(int id, QString name, QString unit, QWidget* parent = nullptr);
    CHighPerParamCell(int id, QString name, QStringList units, QWidget* parent = nullptr);
    CHighPerParamCell(int id, QString name, QStringList texts, QStringList units, const QVector<QVariant>& datas,
                      QWidget* parent = nullptr);

    // The bounds get the decimals of the validator's step, or the cell's
    // precision when that is above 6 (at most what the number formatter
    // prints); 2 without a double validator. Zero decimals is an integer.
    QString formatInvalidMessage(double min, double max) const override;
};

} // namespace WN
