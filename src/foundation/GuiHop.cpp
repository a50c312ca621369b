#include "foundation/GuiHop.h"

#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif

namespace WN {

namespace {

// Qt guards its event queues with a futex-based mutex that ThreadSanitizer
// cannot see, so a post from a worker and any post on the GUI thread look
// like a race inside Qt. The post's own accesses are Qt's business: the
// sanitizer ignores them, and everything else the worker does stays checked.
struct CQtPostScope {
#if defined(__SANITIZE_THREAD__)
    CQtPostScope()
    {
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    }
    ~CQtPostScope()
    {
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
    }
#endif
};

} // namespace

void postToContext(QObject* context, std::function<void()> work)
{
    Q_ASSERT(context);
    [[maybe_unused]] const CQtPostScope scope;
    QObject temporary;
    QObject::connect(&temporary, &QObject::destroyed, context, [work = std::move(work)] { work(); },
                     Qt::QueuedConnection);
}

} // namespace WN
