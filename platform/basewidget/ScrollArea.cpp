/*
 * Sets up a frameless scroll area and keeps its viewport painted in the colour of a resource key.
 * The constructor, a new key and a theme change all go through applyBackground(), which looks the
 * colour up again, because the palette holds a colour and not the key.
 */
#include "basewidget/ScrollArea.h"

#include "basewidget/StandScrollBar.h"
#include "uiresource/UiResource.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace QY {

CScrollArea::CScrollArea(QWidget* parent)
    : CEventWidgetT<QScrollArea>(parent)
    , m_strBackgroundKey(QStringLiteral("clr_palette_window"))
{
    setObjectName(QStringLiteral("scroll_area"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area takes ownership of the bar set here and deletes the one it replaces.
    setVerticalScrollBar(new CStandScrollBar(0, Qt::Vertical, this));
    setHorizontalScrollBar(new CStandScrollBar(0, Qt::Horizontal, this));
    applyBackground();
}

void CScrollArea::setBackgroundColorKey(const QString& key)
{
    m_strBackgroundKey = key;
    applyBackground();
}

void CScrollArea::applyBackground()
{
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, *CUiResource::instance()->getColor(m_strBackgroundKey));
    viewport()->setPalette(pal);
    // Without auto fill the viewport would not paint its palette's background itself.
    viewport()->setAutoFillBackground(true);
    viewport()->update();
}

void CScrollArea::handleWheel(QWheelEvent* event)
{
    if (!event)
        return;
    wheelEvent(event);
}

void CScrollArea::themeChanged()
{
    applyBackground();
    refreshLook();
}

void CScrollArea::scaleChanged()
{
    refreshLook();
}

} // namespace QY
