#pragma once
// The terminal's update check (a stand-in): checkUpdate starts a check and
// sigCheckUpdateFinished tells that it ended. Here the check is simulated:
// it ends after checkDurationMs (1500 ms unless set), at once within
// checkUpdate for 0, and only through finishCheck for a negative duration
// (for tests that look at a check in progress). A check asked for while
// one runs joins it. GUI thread only.

#include "utils/WnPlatformExport.h"

#include <QObject>
#include <QTimer>

namespace WN {

class WNPLATFORM_EXPORT CUpdateManager : public QObject
{
    Q_OBJECT
public:
    static CUpdateManager* instance();

    // bShowResult: the terminal tells the user the outcome (also "no update").
    void checkUpdate(bool bShowResult);
    bool isChecking() const { return m_bChecking; }
    // Checks asked for since the start, and the flag of the last one.
    int checkCount() const { return m_iCheckCount; }
    bool lastShowResult() const { return m_bLastShowResult; }

    void setCheckDurationMs(int ms);
    int checkDurationMs() const { return m_iDurationMs; }
    // Ends a running check now (nothing when none runs).
    void finishCheck();

signals:
    void sigCheckUpdateFinished();

private:
    CUpdateManager();

    QTimer m_timer;
    int m_iDurationMs = 1500;
    int m_iCheckCount = 0;
    bool m_bChecking = false;
    bool m_bLastShowResult = false;
};

} // namespace WN
