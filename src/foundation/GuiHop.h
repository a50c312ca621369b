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

} // namespace WN
