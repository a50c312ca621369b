#pragma once
// Hands work from any thread to the thread of a context object (for
// controls, the GUI thread): the work runs from that thread's event loop
// after the caller's call returns, or never when the context is destroyed
// first. The hop is the queued destroyed() signal of a temporary object,
// connected with the context as receiver, so Qt drops it together with the
// context's other posted events. The caller must know the context alive
// for the duration of the call.

#include <QObject>

#include <functional>

namespace WN {

void postToContext(QObject* context, std::function<void()> work);

// Qt guards its event queues with a futex-based mutex that ThreadSanitizer
// cannot see, so a post from a worker and any post on the GUI thread look
// like a race inside Qt. While a scope lives on a thread, the sanitizer
// ignores that thread's accesses: it wraps the post alone (postToContext,
// or a queued signal emitted from a worker), and everything else the worker
// does stays checked. Without the sanitizer it does nothing.
class CQtPostScope
{
public:
    CQtPostScope();
    ~CQtPostScope();
    CQtPostScope(const CQtPostScope&) = delete;
    CQtPostScope& operator=(const CQtPostScope&) = delete;
};

} // namespace WN
