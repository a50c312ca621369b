/*
 * Builds metrics from the store's font; an empty text gives width 0 but the full line height.
 */
#include "uiutility/SimpleText.h"

#include "uiresource/UiResource.h"

#include <QFontMetrics>

namespace QY {

QSize CSimpleText::getSize(const QString& text, const QString& fontKey)
{
    const QFontMetrics metrics(CUiResource::instance()->font(fontKey));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

} // namespace QY
