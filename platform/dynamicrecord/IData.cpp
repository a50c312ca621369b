#include "dynamicrecord/IData.h"

#include <cfloat>
#include <climits>

namespace gqservice {

IData::~IData() = default;

int IData::getIntByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getInt(descriptor->fieldId()) : INT_MAX;
}

long long IData::getLongByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getLong(descriptor->fieldId()) : LLONG_MAX;
}

double IData::getDoubleByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getDouble(descriptor->fieldId()) : DBL_MAX;
}

bool IData::getBoolByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getBool(descriptor->fieldId()) : false;
}

std::string IData::getStringByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getString(descriptor->fieldId()) : std::string();
}

boost::shared_ptr<IData> IData::getIDataByFieldDes(const FieldDes* descriptor) const
{
    return descriptor ? getIData(descriptor->fieldId()) : boost::shared_ptr<IData>();
}

bool IData::holdsField(int fieldId) const
{
    if (fieldId < 0)
        return false;
    const std::pair<int, int> kinds = getKindPair();
    const int kind = fieldId / 100;
    return kind == kinds.first || (kinds.second != -1 && kind == kinds.second);
}

} // namespace gqservice
