#pragma once
// A host widget that records every event reaching it, in order, with its five
// values; it consumes the ids it is told to and lets the others climb on.

#include "uievent/EventDeliverer.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

#include <ostream>

namespace wntest {

struct STRecordedEvent {
    int id = 0;
    int a = 0;
    int b = 0;
    QString text;
    void* data = nullptr;

    bool operator==(const STRecordedEvent& other) const
    {
        return id == other.id && a == other.a && b == other.b && text == other.text && data == other.data;
    }
};
void PrintTo(const STRecordedEvent& e, std::ostream* os);

// An expected event without a data check.
struct STEv {
    int id;
    int a;
    int b;
    QString text;
};

class CRecordingHost : public QWidget, public QY::CEventDeliverer
{
public:
    explicit CRecordingHost(QWidget* parent = nullptr);

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    void consume(int id) { m_setConsumed.insert(id); }
    // Deletes w (with delete, as a host may) when an event with this id
    // arrives, and consumes that event; once.
    void deleteOn(int id, QWidget* w)
    {
        m_iDeleteOn = id;
        m_pVictim = w;
    }
    void consumeAll(bool bAll) { m_bConsumeAll = bAll; }
    void clear() { m_lstEvents.clear(); }

    const QVector<STRecordedEvent>& events() const { return m_lstEvents; }
    QVector<int> ids() const;
    int count(int id) const;
    // Events with this id, in order.
    QVector<STRecordedEvent> eventsWithId(int id) const;
    const STRecordedEvent* last(int id = -1) const;
    // Compares id, a, b and text of every recorded event against the list.
    bool matches(const QVector<STEv>& expected) const;
    std::string dump() const;

    // Re-raises an event from this host, as a control inside it would.
    void raise(int id, int a = 0, int b = 0, QString text = QString(), void* data = nullptr)
    {
        deliverEvent(id, a, b, text, data);
    }

private:
    QVector<STRecordedEvent> m_lstEvents;
    QSet<int> m_setConsumed;
    bool m_bConsumeAll = false;
    int m_iDeleteOn = -1;
    QPointer<QWidget> m_pVictim;
};

} // namespace wntest
