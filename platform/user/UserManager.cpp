/*
 * Builds both configurations up front, so neither getter ever returns null.
 */
#include "user/UserManager.h"

namespace WN {

CUserManager::CUserManager()
    : m_pUserConfig(new CUserConfig)
    , m_pUserConfigShadow(new CUserConfig)
{
}

CUserManager::~CUserManager() = default;

} // namespace WN
