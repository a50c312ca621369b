/*
 * Logs each event that reaches the host, then decides whether it is consumed. The queries read
 * that log in arrival order, and it grows until clear() is called. Recording comes before any
 * deletion or consumption, so those settings never hide an event from the log.
 */
#include "RecordingHost.h"

#include "foundation/UiEventId.h"

#include <sstream>

namespace wntest {

// googletest calls this to show an event in a failed check. An id with an empty name prints the
// number alone, as in {7, a 1, b 0, and so on.
void PrintTo(const STRecordedEvent& e, std::ostream* os)
{
    const char* name = uiEventIdName(e.id);
    *os << "{" << e.id << (*name ? " " : "") << name << ", a " << e.a << ", b " << e.b << ", \""
        << e.text.toStdString() << "\", data " << e.data << "}";
}

CRecordingHost::CRecordingHost(QWidget* parent)
    : QWidget(parent)
{
    resize(400, 300);
}

bool CRecordingHost::handleEvent(int id, int a, int b, QString text, void* data)
{
    m_lstEvents.push_back({id, a, b, text, data});
    // If the widget has already been destroyed, the QPointer is null and the normal consume rules
    // apply.
    if (id == m_iDeleteOn && m_pVictim) {
        // Disarmed before the delete, so an event raised during destruction cannot start a second
        // one.
        m_iDeleteOn = -1;
        delete m_pVictim.data();
        return true;
    }
    return m_bConsumeAll || m_setConsumed.contains(id);
}

QVector<int> CRecordingHost::ids() const
{
    QVector<int> result;
    for (const auto& e : m_lstEvents)
        result.push_back(e.id);
    return result;
}

int CRecordingHost::count(int id) const
{
    int n = 0;
    for (const auto& e : m_lstEvents)
        n += e.id == id ? 1 : 0;
    return n;
}

QVector<STRecordedEvent> CRecordingHost::eventsWithId(int id) const
{
    QVector<STRecordedEvent> result;
    for (const auto& e : m_lstEvents)
        if (e.id == id)
            result.push_back(e);
    return result;
}

// A negative id matches any event. The pointer goes into the log, so use it before another event
// arrives or clear() runs.
const STRecordedEvent* CRecordingHost::last(int id) const
{
    for (int i = m_lstEvents.size() - 1; i >= 0; --i)
        if (id < 0 || m_lstEvents[i].id == id)
            return &m_lstEvents[i];
    return nullptr;
}

bool CRecordingHost::matches(const QVector<STEv>& expected) const
{
    // Order and number must agree too: a missing or extra event fails the match, and an empty list
    // matches only an empty log.
    if (expected.size() != m_lstEvents.size())
        return false;
    for (int i = 0; i < expected.size(); ++i) {
        const auto& e = m_lstEvents[i];
        const auto& x = expected[i];
        if (e.id != x.id || e.a != x.a || e.b != x.b || e.text != x.text)
            return false;
    }
    return true;
}

std::string CRecordingHost::dump() const
{
    std::ostringstream os;
    for (const auto& e : m_lstEvents) {
        PrintTo(e, &os);
        os << "\n";
    }
    return os.str();
}

} // namespace wntest
