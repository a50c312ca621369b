#include "traderservice/TraderCenter.h"

#include "utils/Singleton.h"

#include <QDate>

namespace gqservice {

std::string CDataCenter::getTradingDay() const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_strTradingDay.empty())
            return m_strTradingDay;
    }
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
}

void CDataCenter::setTradingDay(const std::string& day)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strTradingDay = day;
}

TraderCenter* TraderCenter::instance()
{
    return utils::CSingletonT<TraderCenter>::instance();
}

} // namespace gqservice
