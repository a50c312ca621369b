#include "foundation/GuiHop.h"

#include <utility>

namespace WN {

void postToContext(QObject* context, std::function<void()> work)
{
    Q_ASSERT(context);
    QObject temporary;
    QObject::connect(&temporary, &QObject::destroyed, context, [work = std::move(work)] { work(); },
                     Qt::QueuedConnection);
}

} // namespace WN
