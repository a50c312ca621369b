/*
 * Orders record field descriptors and answers questions about one field: its numbered properties,
 * kept as bits of one word, its rules, and its name and visibility for a trader type. Names are
 * returned by reference into the descriptor, so they stay valid only while it lives unchanged.
 */
#include "dynamicrecord/FieldDes.h"

namespace gqservice {

bool FieldDes::classCompare::operator()(const FieldDes* left, const FieldDes* right) const
{
    // Null entries (never handed out by the registry) order first and alike.
    if (!left || !right)
        return !left && right;
    if (left->m_dOrder != right->m_dOrder)
        return left->m_dOrder < right->m_dOrder;
    // The id breaks ties, so a set sorted this way keeps two fields of equal order.
    return left->m_iFieldId < right->m_iFieldId;
}

FieldDes::FieldDes(int fieldId, EKV_DATA_TYPE dataType)
    : m_iFieldId(fieldId)
    , m_eDataType(dataType)
{
}

bool FieldDes::getProperty(int n) const
{
    if (n < 0 || n > 63)
        return false;
    return (m_uProperties >> n) & 1u;
}

bool FieldDes::setProperty(int n, bool bOn)
{
    if (n < 0 || n > 63)
        return false;
    // The one must be 64 bits wide before the shift, as n reaches 63.
    const std::uint64_t bit = std::uint64_t(1) << n;
    m_uProperties = bOn ? (m_uProperties | bit) : (m_uProperties & ~bit);
    return true;
}

bool FieldDes::findFunc(int n, FuncMap::const_iterator& it) const
{
    auto found = m_mapFuncs.find(n);
    if (found == m_mapFuncs.end())
        return false;
    it = found;
    return true;
}

const std::string& pickNameByType(const std::string& plain, const std::map<int, std::string>& byType, int traderType)
{
    auto exact = byType.find(traderType);
    if (exact != byType.end())
        return exact->second;
    // The map runs upwards: with names for 1 and 2, type 3 takes the name for 1.
    for (const auto& entry : byType) {
        if (entry.first & traderType)
            return entry.second;
    }
    return plain;
}

const std::string& FieldDes::nameByType(EKvTraderType traderType) const
{
    return pickNameByType(m_strName, m_mapNames, static_cast<int>(traderType));
}

bool FieldDes::visibleByType(EKvTraderType traderType) const
{
    const int type = static_cast<int>(traderType);
    return type == 0 || (m_iVisibleMask & type) != 0;
}

} // namespace gqservice
