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
    [[maybe_unused]] const CQtPostScope scope;
    QObject temporary;
    QObject::connect(&temporary, &QObject::destroyed, context, [work = std::move(work)] { work(); },
                     Qt::QueuedConnection);
}

} // namespace WN
