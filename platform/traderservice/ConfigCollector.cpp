/*
 * Hands out the one shared collector and guards its date text with a mutex, held while the string
 * is copied in or out, so a reader gets a whole date.
 */
#include "traderservice/ConfigCollector.h"

#include "utils/Singleton.h"

namespace gqservice {

ConfigCollector* ConfigCollector::instance()
{
    return utils::CSingletonT<ConfigCollector>::instance();
}

std::string ConfigCollector::getTechStockDate() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_strTechStockDate;
}

void ConfigCollector::setTechStockDate(const std::string& date)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_strTechStockDate = date;
}

} // namespace gqservice
