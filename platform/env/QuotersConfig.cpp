/*
 * Hands out the quote settings as a plain copy filled from an atomic in a process-wide singleton.
 */
#include "env/QuotersConfig.h"

#include "utils/Singleton.h"

namespace WN {

CQuoterServersParam CQuotersConfig::getConfig() const
{
    CQuoterServersParam param;
    param.quoteLevel = m_iQuoteLevel.load();
    return param;
}

CQuotersConfig* getQuotersConfig()
{
    return utils::CSingletonT<CQuotersConfig>::instance();
}

} // namespace WN
