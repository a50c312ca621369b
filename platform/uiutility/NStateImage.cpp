/*
 * Measures and paints single states of a strip pixmap from the resource store. Sizes and drawing
 * divide the same pixmap width by the state count, which the constructor keeps at 1 or more so
 * that the division is defined.
 */
#include "uiutility/NStateImage.h"

#include "uiresource/UiResource.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace QY {

CNStateImage::CNStateImage(const QString& key, int states)
    : m_strKey(key)
    , m_iStates(std::max(1, states))
{
}

int CNStateImage::width() const
{
    return CUiResource::instance()->getPixmap(m_strKey).width() / m_iStates;
}

int CNStateImage::height() const
{
    return CUiResource::instance()->getPixmap(m_strKey).height();
}

void CNStateImage::draw(QPainter& painter, const QRect& rect, int state) const
{
    if (state < 0 || state >= m_iStates)
        return;
    const QPixmap pixmap = CUiResource::instance()->getPixmap(m_strKey);
    if (pixmap.isNull())
        return;
    const int stateWidth = pixmap.width() / m_iStates;
    // A strip 66 px wide with four states gives 66 / 4 = 16, so state 2 starts at x 32 and the
    // last 2 px are never drawn.
    const QRect source(state * stateWidth, 0, stateWidth, pixmap.height());
    QRect target(QPoint(), source.size());
    target.moveTop(rect.top());
    target.moveLeft(rect.left() + (rect.width() - stateWidth) / 2);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(target, pixmap, source);
    painter.restore();
}

} // namespace QY
