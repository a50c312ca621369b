/*
 * Lays widgets out in a row or column through a box layout that ends in an expanding spacer. All
 * additions are inserted before that spacer, and add() turns the wanted length and anchor into a
 * size policy and an alignment. After a change of lengths or visibility the cached sizes are
 * dropped and the layout runs at once; a list that no layout places then resizes itself.
 */
#include "basewidget/WidgetList.h"

#include "uiresource/UiResource.h"

#include "basewidget/Image.h"

#include <QBoxLayout>
#include <QPainter>

namespace QY {
namespace {

// A box layout whose last item, an expanding spacer, takes the room that
// nothing else takes, so that Qt does not spread fixed widgets apart. The
// spacer does not make the list itself expand in its parent's layout.
class CListLayout : public QBoxLayout
{
public:
    CListLayout(Qt::Orientation orientation, QWidget* parent)
        : QBoxLayout(orientation == Qt::Horizontal ? LeftToRight : TopToBottom, parent)
    {
        const bool bRow = orientation == Qt::Horizontal;
        addItem(new QSpacerItem(0, 0, bRow ? QSizePolicy::Expanding : QSizePolicy::Minimum,
                                bRow ? QSizePolicy::Minimum : QSizePolicy::Expanding));
    }

    // Asks the items before the closing spacer only, so a list of fixed widgets reports no
    // direction, while a stretch space or a stretched widget makes the list expand along its
    // length.
    Qt::Orientations expandingDirections() const override
    {
        Qt::Orientations directions;
        for (int i = 0; i < count() - 1; ++i)
            directions |= itemAt(i)->expandingDirections();
        return directions;
    }
};

} // namespace

CWidgetList::CWidgetList(Qt::Orientation orientation, QWidget* parent)
    : CBaseWidget(QStringLiteral("widget_list"), false, parent)
    , m_eOrientation(orientation)
    , m_pLayout(new CListLayout(orientation, this))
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
    // The base paints first, so the image covers what it drew; child widgets paint after their
    // parent and so stay on top of the image.
    CBaseWidget::paintEvent(event);
    if (m_strBgImageKey.isEmpty())
        return;
    QPainter painter(this);
    drawNineGrid(painter, rect(), CUiResource::instance()->getPixmap(m_strBgImageKey), m_aBgCuts[0], m_aBgCuts[1],
                 m_aBgCuts[2], m_aBgCuts[3]);
}

int CWidgetList::tailIndex() const
{
    // Inserting at the spacer's index pushes it back by one, so it stays last: with two widgets
    // count() is 3, and the next widget goes to index 2.
    return m_pLayout->count() - 1;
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
    // A negative stretch is raised to 0 because add() reads a negative value as "fixed"; 0 still
    // gives the widget an expanding policy.
    add(w, stretch < 0 ? 0 : stretch, anchor, bKeepSpace);
}

void CWidgetList::addStretchSpace(int stretch)
{
    m_pLayout->insertStretch(tailIndex(), stretch < 0 ? 0 : stretch);
}

void CWidgetList::addFixedSpace(int length)
{
    if (length > 0)
        m_pLayout->insertSpacing(tailIndex(), length);
}

void CWidgetList::updateWidgetLength()
{
    for (int i = 0; i < m_pLayout->count(); ++i)
        if (QWidget* w = m_pLayout->itemAt(i)->widget())
            w->updateGeometry();
    // Order matters: invalidate drops the layout's cached sizes, activate places the widgets by
    // the fresh hints, and the last call tells whatever holds this list that its own hint has
    // changed.
    m_pLayout->invalidate();
    m_pLayout->activate();
    updateGeometry();
}

void CWidgetList::updateList()
{
    updateWidgetLength();
    if (isPlacedByLayout(this))
        return;
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    // Equal minimum and maximum mean a fixed width, which replaces the hint: a list fixed at 200
    // with a hint of 340 stays 200 wide. The height is treated alike.
    if (minimumWidth() == maximumWidth())
        size.setWidth(minimumWidth());
    if (minimumHeight() == maximumHeight())
        size.setHeight(minimumHeight());
    resize(size);
}

void CWidgetList::setWidgetVisible(QWidget* w, bool bVisible)
{
    if (!w || m_pLayout->indexOf(w) < 0)
        return;
    w->setVisible(bVisible);
    updateList();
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
    // policy is a copy of the widget's own, so none of these settings counts until setSizePolicy
    // hands it back.
    policy.setRetainSizeWhenHidden(bKeepSpace);
    w->setSizePolicy(policy);

    // Left empty for AnchorFill, since an alignment would hold the widget to its hinted size
    // across the list instead of giving it the whole breadth.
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
    m_pLayout->insertWidget(tailIndex(), w, stretch < 0 ? 0 : stretch, across);
}

} // namespace QY
