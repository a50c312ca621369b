#pragma once
// The environment library's settings of the quote servers the terminal uses.
//
// One configuration lives for the process (WN::getQuotersConfig(), never
// null). Any thread may read and write it.

#include "utils/WnPlatformExport.h"

#include <atomic>

namespace WN {

class WNPLATFORM_EXPORT CQuoterServersParam
{
public:
    // Every level a quote server can deliver.
    static constexpr int kAllLevels = 5;

    // How many price levels a side the configured server delivers in lite
    // mode; kAllLevels unless set.
    int quoteLevel = kAllLevels;
};

class WNPLATFORM_EXPORT CQuotersConfig
{
public:
    CQuotersConfig() = default;
    CQuotersConfig(const CQuotersConfig&) = delete;
    CQuotersConfig& operator=(const CQuotersConfig&) = delete;

    // A copy of the current parameters.
    CQuoterServersParam getConfig() const;
    void setQuoteLevel(int level) { m_iQuoteLevel.store(level); }

private:
    std::atomic<int> m_iQuoteLevel{CQuoterServersParam::kAllLevels};
};

// utils::CSingletonT<WN::CQuotersConfig>::instance().
WNPLATFORM_EXPORT CQuotersConfig* getQuotersConfig();

} // namespace WN
