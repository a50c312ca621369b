#include "foundation/HighPerParamCell.h"

#include "foundation/SharedHelpers.h"

#include "basewidget/DoubleValidator.h"
#include "commonhelper/NumberFormat.h"

namespace WN {
namespace {
const double kPrecisionThreshold = 6.0;
const int kDefaultDecimals = 2;

// The decimals of the hint: the cell's precision when above 6, else those of
// the validator's step.
int hintDecimals(double minStep, double precision)
{
    if (precision > kPrecisionThreshold) {
        // A kept value can be anything up to the no-value marker: it must not
        // overflow the int, and more decimals than the formatter prints mean
        // nothing.
        return precision >= QY::kMaxFormatDecimals ? QY::kMaxFormatDecimals : static_cast<int>(precision);
    }
    return decimalPlaces(minStep);
}

} // namespace

CHighPerParamCell::CHighPerParamCell(int id, QString name, QString unit, QWidget* parent)
    : QY::CParameterCell(id, name, unit, parent)
{
}

CHighPerParamCell::CHighPerParamCell(int id, QString name, QStringList units, QWidget* parent)
    : QY::CParameterCell(id, name, units, parent)
{
}

CHighPerParamCell::CHighPerParamCell(int id, QString name, QStringList texts, QStringList units,
                                     const QVector<QVariant>& datas, QWidget* parent)
    : QY::CParameterCell(id, name, texts, units, datas, parent)
{
}

QString CHighPerParamCell::formatInvalidMessage(double min, double max) const
{
    int decimals = kDefaultDecimals;
    if (const auto* doubleValidator = qobject_cast<const QY::CDoubleValidator*>(validator()))
        decimals = hintDecimals(doubleValidator->minStep(), precision());
    const QString kind = decimals == 0 ? QStringLiteral("整数") : QStringLiteral("浮点数");
    const QString minText = QY::formatDoubleNumber(min, decimals, QY::CNumberFormatFlags(), false,
                                                   QStringLiteral("非法值"));
    if (isInvalidDouble(max))
        return tr("请输入不小于 ") + minText + QStringLiteral(" 的") + kind;
    const QString maxText = QY::formatDoubleNumber(max, decimals, QY::CNumberFormatFlags(), false,
                                                   QStringLiteral("非法值"));
    return tr("请输入 ") + minText + QStringLiteral(" 到 ") + maxText + QStringLiteral(" 之间的") + kind;
}

} // namespace WN
