/*
 * Resolves resource keys to pixmaps at paint time and draws stretchable images in nine parts.
 * CImage holds only its key, so its null test, size and drawing each ask the resource store
 * afresh. drawNineGrid takes its source borders from nineGridBorders, which scales the cut lines
 * to the pixmap, then fits those borders to the target before Qt draws.
 */
#include "basewidget/Image.h"

#include "uiresource/UiResource.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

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
    // The "_d" image is looked up only for a disabled draw; having one also turns off the fading
    // below.
    const bool bOwnDisabled = !bEnabled && store->hasImage(disabledKey);
    const QPixmap pixmap = store->getPixmap(bOwnDisabled ? disabledKey : m_strKey);
    if (pixmap.isNull())
        return;
    // The image is not scaled to rect: a larger one reaches past it on both sides.
    QRect target(QPoint(), pixmap.size());
    target.moveCenter(rect.center());
    // Fading multiplies what the caller set: a painter at 0.5 draws at 0.5 * 0.4 = 0.2 and gets
    // its 0.5 back.
    const qreal opacity = painter.opacity();
    if (!bEnabled && !bOwnDisabled)
        painter.setOpacity(opacity * kDisabledOpacity);
    painter.drawPixmap(target, pixmap);
    painter.setOpacity(opacity);
}

QMargins nineGridBorders(const QSize& imageSize, int leftX, int rightX, int topY, int bottomY)
{
    const double scale = CUiResource::instance()->scale();
    auto cut = [scale](int at, int length) { return std::clamp(static_cast<int>(std::lround(at * scale)), 0, length); };
    const int w = imageSize.width();
    const int h = imageSize.height();
    const int left = cut(leftX, w);
    const int top = cut(topY, h);
    // Taking the larger cut keeps the right line from falling before the left one, so the two
    // borders together never exceed the image.
    return QMargins(left, top, w - std::max(left, cut(rightX, w)), h - std::max(top, cut(bottomY, h)));
}

void drawNineGrid(QPainter& painter, const QRect& target, const QPixmap& pixmap, int leftX, int rightX, int topY,
                  int bottomY)
{
    if (pixmap.isNull())
        return;
    const QMargins source = nineGridBorders(pixmap.size(), leftX, rightX, topY, bottomY);
    const int left = source.left();
    const int right = source.right();
    const int top = source.top();
    const int bottom = source.bottom();
    // Borders larger than the target shrink in proportion.
    auto fit = [](int first, int second, int room) {
        // Borders 10 and 30 in a room of 20 give 10 * 20 / 40 = 5; the second border then takes
        // the remaining 15, so rounding loses no pixel.
        return first + second <= room ? first : first * room / (first + second);
    };
    const int targetLeft = fit(left, right, target.width());
    const int targetTop = fit(top, bottom, target.height());
    const QMargins margins(targetLeft, targetTop, std::min(right, target.width() - targetLeft),
                           std::min(bottom, target.height() - targetTop));
    qDrawBorderPixmap(&painter, target, margins, pixmap, pixmap.rect(), source);
}

} // namespace QY
