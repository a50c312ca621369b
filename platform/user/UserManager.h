#pragma once
// The user library's service object: owns the logged-in user's configuration
// and its shadow copy.
// Reached as utils::CSingletonT<WN::CUserManager>::instance().

#include "user/UserConfig.h"
#include "utils/WnPlatformExport.h"

#include <memory>

namespace WN {

class WNPLATFORM_EXPORT CUserManager
{
public:
    CUserManager();
    ~CUserManager();
    CUserManager(const CUserManager&) = delete;
    CUserManager& operator=(const CUserManager&) = delete;

    // The one configuration of the process; never null, never replaced.
    CUserConfig* getUserConfig() const { return m_pUserConfig.get(); }
    // The shadow copy (see WN::getUserConfigShadow); never null, never replaced.
    CUserConfig* getUserConfigShadow() const { return m_pUserConfigShadow.get(); }

private:
    std::unique_ptr<CUserConfig> m_pUserConfig;
    std::unique_ptr<CUserConfig> m_pUserConfigShadow;
};

} // namespace WN
