#include "foundation/GuiHop.h"

#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}
#endif

namespace WN {

CQtPostScope::CQtPostScope()
{
#if defined(__SANITIZE_THREAD__)
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
}

CQtPostScope::~CQtPostScope()
{
#if defined(__SANITIZE_THREAD__)
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
}

void postToContext(QObject* context, std::function<void()> work)
{
    Q_ASSERT(context);
#if defined(__SANITIZE_THREAD__)
    // What the poster wrote before the post happens before the work: Qt's
    // queue orders the two, but the sanitizer cannot see it do so.
    __tsan_release(context);
#endif
    [[maybe_unused]] const CQtPostScope scope;
    QObject temporary;
    QObject::connect(
        &temporary, &QObject::destroyed, context,
        [context, work = std::move(work)] {
#if defined(__SANITIZE_THREAD__)
            __tsan_acquire(context);
#else
            Q_UNUSED(context);
#endif
            work();
        },
        Qt::QueuedConnection);
}

} // namespace WN
