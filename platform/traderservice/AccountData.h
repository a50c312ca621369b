#pragma once
// One account's records as the trader service's data centre keeps them
// (gqservice::IDataCenter::findAccountData): the account and its records by
// kind (metadata id), in the order they were first added.
//
// A record is one object: the data centre adds it, announces a change of its
// fields when it is put again, and drops it on removal; the account data
// answers for the object, not for its key. Every operation may be called
// from any thread; getVector hands out a copy taken under the lock.

#include "utils/WnPlatformExport.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace gqservice {

class CAccountInfo;
class IData;

class WNPLATFORM_EXPORT CAccountData
{
public:
    using Records = std::vector<boost::shared_ptr<IData>>;

    explicit CAccountData(boost::shared_ptr<CAccountInfo> account);
    CAccountData(const CAccountData&) = delete;
    CAccountData& operator=(const CAccountData&) = delete;

    // Never null.
    const boost::shared_ptr<CAccountInfo>& getAccountInfo() const { return m_pAccount; }
    // The records of a kind; empty for a kind without any.
    Records getVector(int metadataId) const;

    // The data centre's: adds the record under its kind (false when it is
    // there already), or drops it (false when it is not there). Null is
    // refused.
    bool addRecord(const boost::shared_ptr<IData>& record);
    bool removeRecord(const boost::shared_ptr<IData>& record);

private:
    const boost::shared_ptr<CAccountInfo> m_pAccount;
    mutable std::mutex m_mutex;
    std::map<int, Records> m_mapRecords;
};

} // namespace gqservice
