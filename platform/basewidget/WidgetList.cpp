#include "basewidget/WidgetList.h"

#include "uiresource/UiResource.h"

#include <QBoxLayout>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace QY {

CWidgetList::CWidgetList(Qt::Orientation orientation, QWidget* parent)
    : CBaseWidget(QStringLiteral("widget_list"), false, parent)
    , m_eOrientation(orientation)
    , m_pLayout(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                               this))
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(4);
}

CWidgetList::CWidgetList(Qt::Orientation orientation, const QString& bgImageKey, int leftX, int rightX, int topY,
                         int bottomY, QWidget* parent)
    : CWidgetList(orientation, parent)
{
    m_strBgImageKey = bgImageKey;
    m_aBgCuts[0] = leftX;
    m_aBgCuts[1] = rightX;
    m_aBgCuts[2] = topY;
    m_aBgCuts[3] = bottomY;
}

void CWidgetList::paintEvent(QPaintEvent* event)
{
    CBaseWidget::paintEvent(event);
    if (m_strBgImageKey.isEmpty())
        return;
    CUiResource* store = CUiResource::instance();
    const QPixmap pixmap = store->getPixmap(m_strBgImageKey);
    if (pixmap.isNull())
        return;
    const double scale = store->scale();
    auto cut = [scale](int at, int length) { return std::clamp(static_cast<int>(std::lround(at * scale)), 0, length); };
    const int w = pixmap.width();
    const int h = pixmap.height();
    const int left = cut(m_aBgCuts[0], w);
    const int right = w - std::max(left, cut(m_aBgCuts[1], w));
    const int top = cut(m_aBgCuts[2], h);
    const int bottom = h - std::max(top, cut(m_aBgCuts[3], h));
    const QMargins source(left, top, right, bottom);
    // Borders larger than the list shrink in proportion.
    auto fit = [](int first, int second, int room) {
        return first + second <= room ? first : first * room / (first + second);
    };
    const int targetLeft = fit(left, right, width());
    const int targetTop = fit(top, bottom, height());
    const QMargins target(targetLeft, targetTop, std::min(right, width() - targetLeft),
                          std::min(bottom, height() - targetTop));
    QPainter painter(this);
    qDrawBorderPixmap(&painter, rect(), target, pixmap, pixmap.rect(), source);
}

void CWidgetList::setMargin(int left, int top, int right, int bottom)
{
    m_pLayout->setContentsMargins(left, top, right, bottom);
}

void CWidgetList::setSpacing(int spacing)
{
    m_pLayout->setSpacing(spacing);
}

void CWidgetList::addFixedWidget(QWidget* w, EWidgetAnchor anchor, bool bKeepSpace)
{
    add(w, -1, anchor, bKeepSpace);
}

void CWidgetList::addStretchWidget(QWidget* w, int stretch, EWidgetAnchor anchor, bool bKeepSpace)
{
    add(w, stretch < 0 ? 0 : stretch, anchor, bKeepSpace);
}

void CWidgetList::addStretchSpace(int stretch)
{
    m_pLayout->addStretch(stretch < 0 ? 0 : stretch);
}

void CWidgetList::addFixedSpace(int length)
{
    if (length > 0)
        m_pLayout->addSpacing(length);
}

void CWidgetList::updateWidgetLength()
{
    for (int i = 0; i < m_pLayout->count(); ++i)
        if (QWidget* w = m_pLayout->itemAt(i)->widget())
            w->updateGeometry();
    m_pLayout->invalidate();
    m_pLayout->activate();
    updateGeometry();
}

bool CWidgetList::removeWidget(QWidget* w)
{
    if (!w || m_pLayout->indexOf(w) < 0)
        return false;
    m_pLayout->removeWidget(w);
    return true;
}

void CWidgetList::add(QWidget* w, int stretch, EWidgetAnchor anchor, bool bKeepSpace)
{
    if (!w || w == this)
        return;
    const bool bRow = m_eOrientation == Qt::Horizontal;
    QSizePolicy policy = w->sizePolicy();
    if (stretch < 0) {
        // At its own length along the list.
        if (bRow)
            policy.setHorizontalPolicy(QSizePolicy::Fixed);
        else
            policy.setVerticalPolicy(QSizePolicy::Fixed);
    }
    if (anchor == AnchorFill) {
        // May grow across the list (a fixed size still holds).
        if (bRow)
            policy.setVerticalPolicy(QSizePolicy::Preferred);
        else
            policy.setHorizontalPolicy(QSizePolicy::Preferred);
    }
    policy.setRetainSizeWhenHidden(bKeepSpace);
    w->setSizePolicy(policy);

    Qt::Alignment across;
    switch (anchor) {
    case AnchorFill:
        break;
    case AnchorCenter:
        across = bRow ? Qt::AlignVCenter : Qt::AlignHCenter;
        break;
    case AnchorEnd:
        across = bRow ? Qt::AlignBottom : Qt::AlignRight;
        break;
    case AnchorStart:
    default:
        across = bRow ? Qt::AlignTop : Qt::AlignLeft;
        break;
    }
    m_pLayout->addWidget(w, stretch < 0 ? 0 : stretch, across);
}

} // namespace QY
