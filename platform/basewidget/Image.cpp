#include "basewidget/Image.h"

#include "uiresource/UiResource.h"

#include <QPainter>

namespace QY {

CImage::CImage(const QString& key)
    : m_strKey(key)
{
}

bool CImage::isNull() const
{
    return m_strKey.isEmpty() || CUiResource::instance()->getPixmap(m_strKey).isNull();
}

QSize CImage::size() const
{
    return m_strKey.isEmpty() ? QSize() : CUiResource::instance()->getPixmap(m_strKey).size();
}

void CImage::draw(QPainter& painter, const QRect& rect, bool bEnabled) const
{
    if (m_strKey.isEmpty())
        return;
    CUiResource* store = CUiResource::instance();
    const QString disabledKey = m_strKey + "_d";
    const bool bOwnDisabled = !bEnabled && store->hasImage(disabledKey);
    const QPixmap pixmap = store->getPixmap(bOwnDisabled ? disabledKey : m_strKey);
    if (pixmap.isNull())
        return;
    QRect target(QPoint(), pixmap.size());
    target.moveCenter(rect.center());
    const qreal opacity = painter.opacity();
    if (!bEnabled && !bOwnDisabled)
        painter.setOpacity(opacity * 0.4);
    painter.drawPixmap(target, pixmap);
    painter.setOpacity(opacity);
}

} // namespace QY
