/*
 * Checks the path of an event from the deliverer that raises it to the receivers above. The climb
 * passes over plain widgets, stops at a receiver that returns true and goes on after one that
 * returns false. An explicit event parent decides the next step if set; otherwise the Qt parents
 * do, up to the top-level window. CNode plays both sender and receiver, while CRecordingHost at
 * the top notes what arrives. The nodes are heap children of a host on the stack, which frees
 * them.
 */
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <functional>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// A control that raises events and receives with a configurable answer.
class CNode : public QWidget, public QY::CEventDeliverer
{
public:
    explicit CNode(QWidget* parent)
        : QWidget(parent)
    {
    }
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // The id is noted before the handler runs, so consumed events are listed too, and no
        // member is used after a handler that deletes the node.
        m_lstSeen.push_back(id);
        if (m_handler)
            return m_handler(id, a, b, text, data);
        return QY::CEventDeliverer::handleEvent(id, a, b, text, data);
    }
    void raise(int id, int a = 0, int b = 0, QString text = QString(), void* data = nullptr)
    {
        deliverEvent(id, a, b, text, data);
    }
    // When empty, the base class answers, and the event climbs on.
    std::function<bool(int, int, int, QString, void*)> m_handler;
    QVector<int> m_lstSeen;
};

// A deliverer that is not a widget, such as a table-column delegate.
class CDelegateLike : public QY::CEventDeliverer
{
public:
    // Without a widget there are no Qt parents to follow, so the owner given here is the next
    // receiver; null means there is none.
    explicit CDelegateLike(QY::CEventDeliverer* owner)
        : QY::CEventDeliverer(owner)
    {
    }
    void raise(int id, int a) { deliverEvent(id, a, 0, QString(), nullptr); }
};

TEST(EventRouting, UnconsumedEventClimbsThroughPlainWidgetsToTheHost)
{
    CRecordingHost host;
    auto* plain = new QWidget(&host);
    auto* middle = new CNode(plain);
    auto* plain2 = new QWidget(middle);
    auto* sender = new CNode(plain2);

    // Delivery ends before raise() returns, so the address of a local may travel as data. The host
    // must get this same pointer.
    int payload = 7;
    sender->raise(EventButtonClicked, 3, 4, "key", &payload);

    EXPECT_EQ(middle->m_lstSeen, QVector<int>{EventButtonClicked});
    ASSERT_EQ(host.events().size(), 1);
    const auto& e = host.events().front();
    EXPECT_EQ(e.id, EventButtonClicked);
    EXPECT_EQ(e.a, 3);
    EXPECT_EQ(e.b, 4);
    EXPECT_EQ(e.text, "key");
    EXPECT_EQ(e.data, &payload);
    EXPECT_TRUE(sender->m_lstSeen.isEmpty()) << "a sender never receives its own event";
}

TEST(EventRouting, ConsumerInTheMiddleStopsTheClimb)
{
    CRecordingHost host;
    auto* middle = new CNode(&host);
    auto* sender = new CNode(middle);
    // Only the link event gets true. Both events reach the middle node, but the host sees just the
    // button event with a = 2.
    middle->m_handler = [](int id, int, int, QString, void*) { return id == EventLinkClicked; };

    sender->raise(EventLinkClicked, 1);
    sender->raise(EventButtonClicked, 2);

    EXPECT_EQ(middle->m_lstSeen, (QVector<int>{EventLinkClicked, EventButtonClicked}));
    EXPECT_TRUE(host.matches({{EventButtonClicked, 2, 0, ""}})) << host.dump();
}

TEST(EventRouting, ReceiverThatAnswersFalseWithoutItsBaseLetsTheEventGoOn)
{
    CRecordingHost host;
    auto* container = new CNode(&host);
    auto* pane = new CNode(container);
    container->m_handler = [](int, int, int, QString, void*) { return false; };

    pane->raise(EventCheckBoxToggled, 9, 1);
    EXPECT_TRUE(host.matches({{EventCheckBoxToggled, 9, 1, ""}})) << host.dump();
}

TEST(EventRouting, ReceiverMayRaiseANewEventWhileHandling)
{
    CRecordingHost host;
    auto* middle = new CNode(&host);
    auto* sender = new CNode(middle);
    // The new event starts above this node, so it does not come back here. Input 0 becomes a
    // delete event and 1 an edit event, both with 42, while the link event itself is consumed.
    middle->m_handler = [middle](int id, int a, int, QString, void*) {
        if (id != EventLinkClicked)
            return false;
        middle->raise(a == 0 ? EventRowDeleteClicked : EventRowEditClicked, 42);
        return true;
    };
    sender->raise(EventLinkClicked, 0);
    sender->raise(EventLinkClicked, 1);
    EXPECT_TRUE(host.matches({{EventRowDeleteClicked, 42, 0, ""}, {EventRowEditClicked, 42, 0, ""}})) << host.dump();
}

TEST(EventRouting, DelegateReportsToItsOwnerAndOnUpward)
{
    CRecordingHost host;
    auto* table = new CNode(&host);
    CDelegateLike delegate(table);
    delegate.raise(EventColumnRepaint, 5);
    EXPECT_EQ(table->m_lstSeen, QVector<int>{EventColumnRepaint});
    EXPECT_TRUE(host.matches({{EventColumnRepaint, 5, 0, ""}}));

    CDelegateLike orphan(nullptr);
    orphan.raise(EventColumnRepaint, 5); // goes nowhere, harmlessly
    EXPECT_EQ(host.events().size(), 1);
}

TEST(EventRouting, StopsAtATopLevelWindowUnlessItHasAnEventParent)
{
    CRecordingHost host;
    auto* owner = new CNode(&host);
    // A pop-up: a top-level window that is a Qt child of the owner.
    auto* popup = new CNode(owner);
    // The flag makes the node a window of its own although its Qt parent is still the owner, and
    // that is where the climb ends.
    popup->setWindowFlags(Qt::Popup);
    auto* item = new CNode(popup);

    item->raise(EventSelectionChanged);
    EXPECT_EQ(popup->m_lstSeen, QVector<int>{EventSelectionChanged});
    EXPECT_TRUE(owner->m_lstSeen.isEmpty());
    EXPECT_TRUE(host.events().isEmpty());

    popup->setEventParent(owner);
    item->raise(EventSelectionChanged);
    EXPECT_EQ(owner->m_lstSeen, QVector<int>{EventSelectionChanged});
    // One event, not two: the raise before the event parent was set left nothing behind to deliver
    // later.
    EXPECT_EQ(host.count(EventSelectionChanged), 1);
}

TEST(EventRouting, ExplicitEventParentWinsOverTheQtParent)
{
    CRecordingHost hostA;
    CRecordingHost hostB;
    auto* sender = new CNode(&hostA);
    sender->setEventParent(&hostB);
    sender->raise(EventCodeChosen, 0, 0, "600000");
    EXPECT_TRUE(hostA.events().isEmpty());
    EXPECT_TRUE(hostB.matches({{EventCodeChosen, 0, 0, "600000"}}));
}

TEST(EventRouting, ReceiverThatDeletesItselfEndsTheClimbSafely)
{
    CRecordingHost host;
    auto* middle = new CNode(&host);
    auto* sender = new CNode(&host);
    // The sender is a sibling tied in by event parent. As a Qt child of the middle node it would
    // be deleted along with it, in the midst of its own raise().
    sender->setEventParent(middle);
    middle->m_handler = [middle](int, int, int, QString, void*) {
        delete middle;
        return false;
    };
    sender->raise(EventButtonClicked, 1);
    EXPECT_TRUE(host.events().isEmpty());
}

TEST(EventRouting, HostCanConsumeSelectedIds)
{
    CRecordingHost outer;
    auto* host = new CRecordingHost(&outer);
    // Consuming does not hide the event from this host: it lists both ids, and only the link event
    // goes on to the outer one.
    host->consume(EventButtonClicked);
    auto* sender = new CNode(host);
    sender->raise(EventButtonClicked, 1);
    sender->raise(EventLinkClicked, 2);
    EXPECT_EQ(host->ids(), (QVector<int>{EventButtonClicked, EventLinkClicked}));
    EXPECT_EQ(outer.ids(), QVector<int>{EventLinkClicked});
}

} // namespace
