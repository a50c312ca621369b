/*
 * Presents one record as a table row, giving each column's value as text, number or colour.
 * Columns known to the extra data model are answered there under the record's key; the others go
 * through locate(), which finds the field description and the record holding the field. A missing
 * value is an empty string or the largest number of the type, and the numeric getters carry that
 * mark over from one type to the next.
 */
#include "recordtables/HpfRecordRow.h"

#include "commonhelper/NumberFormat.h"
#include "commonhelper/StringConvert.h"
#include "dynamicrecord/IData.h"
#include "dynamicrecord/TypeManager.h"
#include "uiresource/UiResource.h"

#include <cfloat>
#include <climits>
#include <utility>

namespace WN {

namespace {

// The record itself when it holds the field, else the first record nested
// in it that does.
boost::shared_ptr<gqservice::IData> holderOf(const boost::shared_ptr<gqservice::IData>& record, int fieldId)
{
    if (!record)
        return {};
    if (record->holdsField(fieldId))
        return record;
    // Looks one level down only; records nested deeper are not searched.
    for (const auto& entry : record->getFieldDes()) {
        if (!entry.second || entry.second->dataType() != gqservice::KV_DATA_IDATA)
            continue;
        boost::shared_ptr<gqservice::IData> nested = record->getIData(entry.first);
        if (nested && nested->holdsField(fieldId))
            return nested;
    }
    return {};
}

} // namespace

// The key is read from m_pRecord, since record has been moved from by then; this relies on
// m_pRecord being declared before m_strKey. A null record gives an empty key and blank cells
// outside the extra model.
CHpfRecordRow::CHpfRecordRow(const CHpfDataModel& model, boost::shared_ptr<gqservice::IData> record)
    : m_pRecord(std::move(record))
    , m_pExtra(model.getExtraDataModel())
    , m_eTradeType(model.tradeType())
    , m_strKey(m_pRecord ? m_pRecord->getKey() : std::string())
{
    const QMap<int, int> fieldColumns = model.fieldColumnMap();
    for (auto it = fieldColumns.cbegin(); it != fieldColumns.cend(); ++it) {
        gqservice::FieldDes* des = nullptr;
        // A column is kept only if the model's description carries the very field id mapped to it.
        // Otherwise it stays out of the map and locate() fails for it.
        if (model.getFieldDesID(it.value(), des) && des && des->fieldId() == it.key())
            m_mapColumnDes.insert(it.value(), des);
    }
}

bool CHpfRecordRow::isExtra(int column) const
{
    return m_pExtra && m_pExtra->exist(column);
}

// On false there is no value to read, and holder and des must not be used: des may already be set
// when no record holds the field.
bool CHpfRecordRow::locate(int column, boost::shared_ptr<gqservice::IData>& holder,
                           const gqservice::FieldDes*& des) const
{
    des = m_mapColumnDes.value(column, nullptr);
    if (!des)
        return false;
    holder = holderOf(m_pRecord, des->fieldId());
    return holder != nullptr;
}

QString CHpfRecordRow::getDisplayQString(int column)
{
    if (isExtra(column))
        return m_pExtra->getString(m_strKey, column);
    boost::shared_ptr<gqservice::IData> holder;
    const gqservice::FieldDes* des = nullptr;
    if (!locate(column, holder, des))
        return {};
    const int f = des->fieldId();
    switch (des->dataType()) {
    case gqservice::KV_DATA_BOOL:
        return holder->getBool(f) ? QStringLiteral("是") : QStringLiteral("否");
    case gqservice::KV_DATA_INT: {
        const int value = holder->getInt(f);
        // The largest value of the type stands for "not set" and gives an empty cell, here as in
        // the other numeric cases.
        return value == INT_MAX ? QString() : QY::formatIntNumber(value, 0, des->formatFlag());
    }
    case gqservice::KV_DATA_INT64: {
        const long long value = holder->getLong(f);
        return value == LLONG_MAX ? QString() : QY::formatLonglongNumber(value, 0, des->formatFlag());
    }
    case gqservice::KV_DATA_DOUBLE: {
        const double value = holder->getDouble(f);
        return value == DBL_MAX ? QString() : QY::formatDoubleNumber(value, des->precision(), des->formatFlag());
    }
    case gqservice::KV_DATA_ENUM: {
        const int value = holder->getInt(f);
        if (value == INT_MAX)
            return {};
        const std::string name =
            gqservice::TypeManager::instance()->getEnumItemName(des->enumTypeName(), value, m_eTradeType);
        // A value without a known name is shown as its number, so the cell does not look unset.
        return name.empty() ? QString::number(value) : QY::sToQs(name);
    }
    case gqservice::KV_DATA_IDATA: {
        const boost::shared_ptr<gqservice::IData> nested = holder->getIData(f);
        return nested ? QY::sToQs(nested->getKey()) : QString();
    }
    default:
        return QY::sToQs(holder->getString(f));
    }
}

QString CHpfRecordRow::getQString(int column)
{
    return getDisplayQString(column);
}

// Extra columns filter on their delegate string, which is asked for separately from the display
// string; other columns filter on exactly what they show.
QString CHpfRecordRow::getFilterQString(int column)
{
    return isExtra(column) ? m_pExtra->getDelegateString(m_strKey, column) : getDisplayQString(column);
}

int CHpfRecordRow::getInt(int column)
{
    if (isExtra(column))
        return m_pExtra->getInt(m_strKey, column);
    const long long value = getLongLong(column);
    // Anything outside the int range is reported as no value: 3000000000 gives INT_MAX instead of
    // a wrapped negative number.
    return value == LLONG_MAX || value > INT_MAX || value < INT_MIN ? INT_MAX : static_cast<int>(value);
}

long long CHpfRecordRow::getLongLong(int column)
{
    if (isExtra(column))
        return m_pExtra->getLonglong(m_strKey, column);
    boost::shared_ptr<gqservice::IData> holder;
    const gqservice::FieldDes* des = nullptr;
    if (!locate(column, holder, des))
        return LLONG_MAX;
    switch (des->dataType()) {
    case gqservice::KV_DATA_BOOL:
        return holder->getBool(des->fieldId()) ? 1 : 0;
    case gqservice::KV_DATA_INT:
    case gqservice::KV_DATA_ENUM: {
        const int value = holder->getInt(des->fieldId());
        // The mark has to be widened too, or an unset int would come out as the ordinary number
        // 2147483647.
        return value == INT_MAX ? LLONG_MAX : value;
    }
    case gqservice::KV_DATA_INT64:
        return holder->getLong(des->fieldId());
    default:
        // Doubles and texts have no integer form here, so getInt() reports them as missing as
        // well.
        return LLONG_MAX;
    }
}

double CHpfRecordRow::getDouble(int column)
{
    if (isExtra(column))
        return m_pExtra->getDouble(m_strKey, column);
    boost::shared_ptr<gqservice::IData> holder;
    const gqservice::FieldDes* des = nullptr;
    if (!locate(column, holder, des))
        return DBL_MAX;
    // Read directly, because getLongLong() returns no value for doubles. Other types go through
    // it, and whole numbers beyond 2^53 may be rounded by the cast.
    if (des->dataType() == gqservice::KV_DATA_DOUBLE)
        return holder->getDouble(des->fieldId());
    const long long value = getLongLong(column);
    return value == LLONG_MAX ? DBL_MAX : static_cast<double>(value);
}

const QColor* CHpfRecordRow::getColor(int column)
{
    if (isExtra(column))
        return m_pExtra->getColor(m_strKey, column);
    // The record's own columns share one default text colour, whatever their value.
    return QY::CUiResource::instance()->getColor(QStringLiteral("clr_text_default"));
}

std::string CHpfRecordRow::key()
{
    return m_strKey;
}

} // namespace WN
