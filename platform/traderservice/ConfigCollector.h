#pragma once
// The trader service's collected settings of the deployment that the quote
// controls read: whether the main-board registration rules apply, and the
// date that splits the STAR growth tier into the stocks listed before it
// and the newly registered ones.
//
// Reached as gqservice::ConfigCollector::instance() (never null). Every
// operation may be called from any thread.

#include "utils/WnPlatformExport.h"

#include <atomic>
#include <mutex>
#include <string>

namespace gqservice {

class WNPLATFORM_EXPORT ConfigCollector
{
public:
    static ConfigCollector* instance();

    ConfigCollector() = default;
    ConfigCollector(const ConfigCollector&) = delete;
    ConfigCollector& operator=(const ConfigCollector&) = delete;

    // Main-board stocks listed under the registration rules count as
    // registered securities. Off until set.
    bool useRegistRules() const { return m_bUseRegistRules.load(); }
    void setUseRegistRules(bool bOn) { m_bUseRegistRules.store(bOn); }

    // yyyyMMdd; empty until set (the readers then take their own default).
    std::string getTechStockDate() const;
    void setTechStockDate(const std::string& date);

private:
    std::atomic<bool> m_bUseRegistRules{false};
    mutable std::mutex m_mutex;
    std::string m_strTechStockDate;
};

} // namespace gqservice
