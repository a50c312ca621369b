#pragma once
// The event channel of the UI event library.
//
// A control raises an event with deliverEvent(id, a, b, text, data). The
// event goes to the nearest deliverer above the sender and its handleEvent()
// runs; while the answer is false the event climbs on, and it stops at the
// first receiver that answers true. "Above" is, in this order:
//   1. an explicit event parent (setEventParent: a column delegate's owning
//      table, a pop-up's owning control);
//   2. for a widget, the nearest Qt ancestor that is a deliverer, skipping
//      plain widgets in between.
// An event does not climb past a top-level window unless that window's
// deliverer has an explicit event parent. The base handleEvent() answers
// false, so a receiver that answers false (whether or not it asked its base
// class) lets the event go on upward.

#include "utils/WnPlatformExport.h"

#include <QString>

#include <memory>

class QObject;

namespace QY {

class WNPLATFORM_EXPORT CEventDeliverer
{
public:
    CEventDeliverer();
    explicit CEventDeliverer(CEventDeliverer* pEventParent);
    virtual ~CEventDeliverer();
    CEventDeliverer(const CEventDeliverer&) = delete;
    CEventDeliverer& operator=(const CEventDeliverer&) = delete;

    virtual bool handleEvent(int id, int a, int b, QString text, void* data);

    void setEventParent(CEventDeliverer* pEventParent);
    CEventDeliverer* eventParent() const { return m_pEventParent; }

    // The deliverer the next event of this one would reach first (null when none).
    CEventDeliverer* nextDeliverer() const;

protected:
    void deliverEvent(int id, int a = 0, int b = 0, QString text = QString(), void* data = nullptr);

private:
    CEventDeliverer* m_pEventParent = nullptr;
    std::weak_ptr<int> m_wpEventParentAlive;
    // Lets a climb notice that a receiver destroyed itself while handling.
    std::shared_ptr<int> m_pAliveToken;
};

} // namespace QY
