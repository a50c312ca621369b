/*
 * Keeps an account's records in one list per getBaseId() value, with a mutex held around each use
 * of the map. Records are matched by pointer, so two objects with equal fields count as two.
 */
#include "traderservice/AccountData.h"

#include "dynamicrecord/IData.h"
#include "traderstruct/TraderRecords.h"

#include <algorithm>
#include <utility>

namespace gqservice {

CAccountData::CAccountData(boost::shared_ptr<CAccountInfo> account)
    : m_pAccount(std::move(account))
{
}

CAccountData::Records CAccountData::getVector(int metadataId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_mapRecords.find(metadataId);
    // The copied list shares its record objects with the map, but later additions and removals do
    // not show in it.
    return it == m_mapRecords.end() ? Records() : it->second;
}

bool CAccountData::addRecord(const boost::shared_ptr<IData>& record)
{
    if (!record)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the list when the kind's first record arrives.
    Records& records = m_mapRecords[record->getBaseId()];
    if (std::find(records.begin(), records.end(), record) != records.end())
        return false;
    records.push_back(record);
    return true;
}

bool CAccountData::removeRecord(const boost::shared_ptr<IData>& record)
{
    if (!record)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto kind = m_mapRecords.find(record->getBaseId());
    if (kind == m_mapRecords.end())
        return false;
    const auto it = std::find(kind->second.begin(), kind->second.end(), record);
    if (it == kind->second.end())
        return false;
    // An emptied list stays in the map; getVector() answers the same either way.
    kind->second.erase(it);
    return true;
}

} // namespace gqservice
