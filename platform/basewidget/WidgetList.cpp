#include "basewidget/WidgetList.h"

#include <QBoxLayout>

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
    // Along the list: at its own length, or taking its share of the free
    // length whatever policy the widget brought (a radio button's height is
    // Fixed, a line edit's too).
    const QSizePolicy::Policy along = stretch < 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding;
    if (bRow)
        policy.setHorizontalPolicy(along);
    else
        policy.setVerticalPolicy(along);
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
