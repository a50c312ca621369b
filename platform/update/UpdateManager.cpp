/*
 * Simulates a check as a flag that checkUpdate sets and finishCheck clears, with a single-shot
 * timer between them for positive durations.
 */
#include "update/UpdateManager.h"

namespace WN {

CUpdateManager* CUpdateManager::instance()
{
    static CUpdateManager* s_pManager = new CUpdateManager;
    return s_pManager;
}

CUpdateManager::CUpdateManager()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CUpdateManager::finishCheck);
}

void CUpdateManager::checkUpdate(bool bShowResult)
{
    // Updated before the test for a running check, so a joined request counts too and replaces the
    // flag.
    ++m_iCheckCount;
    m_bLastShowResult = bShowResult;
    if (m_bChecking)
        return;
    m_bChecking = true;
    if (m_iDurationMs == 0)
        finishCheck();
    else if (m_iDurationMs > 0)
        m_timer.start(m_iDurationMs);
}

void CUpdateManager::setCheckDurationMs(int ms)
{
    m_iDurationMs = ms;
}

void CUpdateManager::finishCheck()
{
    if (!m_bChecking)
        return;
    m_timer.stop();
    // Cleared before the signal, so a directly connected slot can start a new check.
    m_bChecking = false;
    emit sigCheckUpdateFinished();
}

} // namespace WN
