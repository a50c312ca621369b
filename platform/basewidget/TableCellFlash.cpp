/*
 * Finds cells whose text differs from the one of the previous refresh and keeps each marked until
 * its expiry time. The texts of a running pass gather in one map and are compared with the map of
 * the last pass, which they then replace. A single one-shot timer serves all expiries by waiting
 * for the earliest. A refresh must call beginPass, then track, then endPass.
 */
#include "basewidget/TableCellFlash.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace QY {

namespace {
constexpr int kDefaultDurationMs = 500;
std::atomic<int> s_iDurationMs{kDefaultDurationMs};

qint64 nowMs()
{
    // Milliseconds of a monotonic clock.
    return QDeadlineTimer::current().deadline();
}
} // namespace

CTableCellFlash::CTableCellFlash(QObject* parent)
    : QObject(parent)
    , m_pTimer(new QTimer(this))
{
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, &CTableCellFlash::onTimeout);
}

CTableCellFlash::~CTableCellFlash() = default;

int CTableCellFlash::durationMs()
{
    return s_iDurationMs.load();
}

void CTableCellFlash::setDurationMs(int ms)
{
    s_iDurationMs.store(ms > 0 ? ms : kDefaultDurationMs);
}

void CTableCellFlash::beginPass()
{
    m_mapNext.clear();
}

void CTableCellFlash::track(const std::string& key, int column, const QString& text)
{
    auto last = m_mapLast.find(key);
    if (last != m_mapLast.end()) {
        for (const auto& cell : last->second) {
            if (cell.first == column) {
                if (cell.second != text)
                    start(key, column);
                break;
            }
        }
    }
    m_mapNext[key].emplace_back(column, text);
}

void CTableCellFlash::endPass()
{
    m_mapLast.swap(m_mapNext);
    m_mapNext.clear();
}

void CTableCellFlash::start(const std::string& key, int column)
{
    m_mapExpiry[CCell(key, column)] = nowMs() + durationMs();
    // A running timer already waits for an earlier expiry while the duration stays unchanged, so
    // it is left alone.
    if (!m_pTimer->isActive())
        scheduleNext();
}

bool CTableCellFlash::isFlashing(const std::string& key, int column) const
{
    return !m_mapExpiry.empty() && m_mapExpiry.count(CCell(key, column)) != 0;
}

void CTableCellFlash::clear()
{
    m_pTimer->stop();
    m_mapExpiry.clear();
    m_mapLast.clear();
    m_mapNext.clear();
}

void CTableCellFlash::scheduleNext()
{
    if (m_mapExpiry.empty())
        return;
    qint64 next = m_mapExpiry.begin()->second;
    for (const auto& entry : m_mapExpiry)
        next = std::min(next, entry.second);
    m_pTimer->start(static_cast<int>(std::max<qint64>(0, next - nowMs())));
}

void CTableCellFlash::onTimeout()
{
    const qint64 now = nowMs();
    // Stays false when the cell was restarted meanwhile: started at 0 and again at 300 ms, it
    // expires at 800, so the timeout at 500 erases nothing and only sets the timer again.
    bool bEnded = false;
    for (auto it = m_mapExpiry.begin(); it != m_mapExpiry.end();) {
        if (it->second <= now) {
            it = m_mapExpiry.erase(it);
            bEnded = true;
        } else {
            ++it;
        }
    }
    // Set before the signal, so that a slot calling start() or clear() meets a timer that matches
    // the map.
    scheduleNext();
    if (bEnded)
        emit sigFlashEnded();
}

} // namespace QY
