#pragma once
// The trader service's centre of the logged-in session, reached as
// gqservice::TraderCenter::instance() (never null), and its data centre.
//
// Threads: every operation may be called from any thread.

#include "utils/WnPlatformExport.h"

#include <mutex>
#include <string>

namespace gqservice {

// What the session knows of the trading calendar.
class WNPLATFORM_EXPORT CDataCenter
{
public:
    CDataCenter() = default;
    CDataCenter(const CDataCenter&) = delete;
    CDataCenter& operator=(const CDataCenter&) = delete;

    // The trading day the session trades for, as the digits yyyyMMdd. The
    // service sets it at login; until then, and after an empty text is set,
    // it is the computer's date. A futures night session belongs to the
    // next trading day, so in the evening the trading day is ahead of the
    // calendar.
    std::string getTradingDay() const;
    void setTradingDay(const std::string& day);

private:
    mutable std::mutex m_mutex;
    std::string m_strTradingDay;
};

class WNPLATFORM_EXPORT TraderCenter
{
public:
    static TraderCenter* instance();

    TraderCenter() = default;
    TraderCenter(const TraderCenter&) = delete;
    TraderCenter& operator=(const TraderCenter&) = delete;

    // Never null.
    CDataCenter* getDataCenter() { return &m_dataCenter; }

private:
    CDataCenter m_dataCenter;
};

} // namespace gqservice
