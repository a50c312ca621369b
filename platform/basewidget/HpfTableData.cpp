/*
 * Supplies the defaults of a row's virtual methods, several of which call other virtuals, so
 * overriding one also changes those built on it. getQString() feeds the display text and through
 * it the column filter's text; it also feeds the range filter's text and number. The number
 * getters return the markers that the model's default compare() takes for missing cells.
 */
#include "basewidget/HpfTableData.h"

#include "commonhelper/StringConvert.h"
#include "utils/Crc64.h"

#include <cfloat>
#include <climits>

namespace QY {

IBaseHpfTableData::~IBaseHpfTableData() = default;

QString IBaseHpfTableData::getDisplayQString(int column)
{
    return getQString(column);
}

QString IBaseHpfTableData::getQString(int)
{
    return {};
}

int IBaseHpfTableData::getInt(int)
{
    return INT_MAX;
}

double IBaseHpfTableData::getDouble(int)
{
    return DBL_MAX;
}

long long IBaseHpfTableData::getLongLong(int)
{
    return LLONG_MAX;
}

const QColor* IBaseHpfTableData::getColor(int)
{
    return nullptr;
}

QString IBaseHpfTableData::qsKey()
{
    return sToQs(key());
}

QString IBaseHpfTableData::getFilterQString(int column)
{
    return getDisplayQString(column);
}

QString IBaseHpfTableData::getRangeFilterQString(int column)
{
    return getQString(column);
}

QString IBaseHpfTableData::getDisplayUnit(int)
{
    return {};
}

int IBaseHpfTableData::getIndexFromName(const QString&)
{
    return -1;
}

QString IBaseHpfTableData::getItemIconKey(int)
{
    return {};
}

QString IBaseHpfTableData::getItemIconTip(int)
{
    return {};
}

bool IBaseHpfTableData::isShowUnderTip(int)
{
    return false;
}

QString IBaseHpfTableData::getUnderTipText(int)
{
    return {};
}

CAlignFlags IBaseHpfTableData::alignFlag(int)
{
    return noAlign();
}

// The model's key index hashes key() itself, so overriding this does not change how the model
// finds a row.
std::uint64_t IBaseHpfTableData::hashKey()
{
    return utils::hash(key());
}

bool IBaseHpfTableData::is32HexMode()
{
    return false;
}

bool IBaseHpfTableData::isIgnoreSummary()
{
    return false;
}

bool IBaseHpfTableData::isPrecFactorAtttibute()
{
    return false;
}

int IBaseHpfTableData::getPrecFactor()
{
    return 0;
}

bool IBaseHpfTableData::isPrecFactorColumn(int)
{
    return false;
}

void IBaseHpfTableData::assign(const boost::shared_ptr<IBaseHpfTableData>&) {}

bool IBaseHpfTableData::getRangeFilterNumber(int column, double& value)
{
    bool bOk = false;
    // A failed conversion also sets value to 0, so callers must go by the result: an empty text
    // gives false, " 12.5 " gives 12.5.
    value = getRangeFilterQString(column).trimmed().toDouble(&bOk);
    return bOk;
}

} // namespace QY
