/*
 * Builds a statistics cell by column type: whole numbers go through wholeStatText, doubles are
 * clamped and then formatted, and other types give an empty text. The value kept by setInfo is
 * read when a cell is asked for, so a new one shows at the next query.
 */
#include "HpfAlgoPerformModel.h"

#include "RecordRules.h"

#include "commonhelper/NumberFormat.h"
#include "dynamicrecord/FieldDes.h"
#include "user/UserConfig.h"

namespace WN {

namespace {

// The performance fields whose statistics cell shows the table's value.
constexpr int kInfoFieldA = 2030512;
constexpr int kInfoFieldB = 2030610;

} // namespace

CHpfAlgoPerformModel::CHpfAlgoPerformModel()
    : CHpfDataModel(-1, gqservice::KvTraderStock)
{
}

CHpfAlgoPerformModel::~CHpfAlgoPerformModel() = default;

void CHpfAlgoPerformModel::setInfo(double value)
{
    m_dInfo = value;
}

QString CHpfAlgoPerformModel::getStatDispalyQString(int column)
{
    using namespace record_rules;
    const QVariant::Type type = columnType(column);
    gqservice::FieldDes* des = nullptr;
    // Only metadata columns have a descriptor; an added column shows nothing.
    if (!getFieldDesID(column, des))
        return {};
    const bool bClamp = des->getProperty(PropClamp);
    switch (type) {
    case QVariant::Int:
    case QVariant::LongLong:
        return wholeStatText(getStatColumnLongLong(column), bClamp);
    case QVariant::Double: {
        const int f = des->fieldId();
        // The kept value replaces the sum before the clamp, so under PropClamp a kept -2.5 is
        // shown as 0, just as a sum would be.
        double value = f == kInfoFieldA || f == kInfoFieldB ? m_dInfo : getStatColumnDouble(column);
        if (bClamp && value < 0)
            value = 0;
        if (des->getProperty(PropTimeSeconds))
            return {};
        // The user's segment flag is read at each call, so a changed setting reaches the cell the
        // next time it is asked for.
        if (des->getProperty(PropSpaced))
            return QY::formatDoubleNumberSpace(value, des->precision(),
                                               des->formatFlag() | getUserConfig()->getSegmentedFormatFlag(), false,
                                               QY::defaultInvalidText());
        return QY::formatDoubleNumber(value, des->precision(), des->formatFlag(), false, QY::defaultInvalidText());
    }
    default:
        return {};
    }
}

} // namespace WN
