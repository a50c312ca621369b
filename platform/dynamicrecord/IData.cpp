/*
 * Holds the record code that needs no storage of its own. Getters by descriptor forward to the
 * virtual getters by field id, and protected helpers give derived classes shared ways to seed a
 * key hash, compare key texts and write sortable bytes.
 */
#include "dynamicrecord/IData.h"

#include "utils/Crc64.h"

#include <cfloat>
#include <climits>
#include <string>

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

std::uint64_t IData::seedKeyHash(std::uint64_t keyHash, int seed)
{
    if (seed == 0)
        return keyHash;
    const std::string text = std::to_string(seed);
    // The key's hash is the starting value, so seed 12 carries it on over the two characters "12".
    return crc64(keyHash, text.data(), text.size());
}

bool IData::keyOrderBytes(std::string&) const
{
    return false;
}

void IData::appendOrderedText(const std::string& text, std::string& out)
{
    for (char c : text) {
        out.push_back(c);
        // The 1 keeps a zero byte above the end mark: "a" gives 61 0 0 and orders before "a" plus
        // a zero byte, 61 0 1 0 0, whatever field follows.
        if (c == '\0')
            out.push_back('\1');
    }
    out.push_back('\0');
    out.push_back('\0');
}

int IData::compareKeyText(const boost::shared_ptr<IData>& other) const
{
    if (!other)
        return 1;
    const int r = getKey().compare(other->getKey());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool IData::holdsField(int fieldId) const
{
    // Division rounds toward zero, so -5 / 100 would otherwise match kind 0.
    if (fieldId < 0)
        return false;
    const std::pair<int, int> kinds = getKindPair();
    const int kind = fieldId / 100;
    return kind == kinds.first || (kinds.second != -1 && kind == kinds.second);
}

} // namespace gqservice
