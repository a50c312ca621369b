#include "foundation/StandardRefreshButtonTabControl.h"

#include "foundation/UiEventId.h"

#include "basewidget/SmallNoNormalButton.h"

#include <QPointer>

namespace WN {
namespace {
const int kButtonGap = 10; // after the last tab page
const int kButtonTop = 5;
} // namespace

CStandardRefreshButtonTabControl::CStandardRefreshButtonTabControl(QWidget* parent)
    : QY::CStandardTabControl(parent)
    , m_pRefreshButton(new QY::CSmallNoNormalButton(kRefreshButtonId, true, QStringLiteral("刷新"), this))
{
    // An icon and the plain button text: an action beside the tabs, not one
    // more tab title in the emphasis colour.
    m_pRefreshButton->setImage(QStringLiteral("wn_img_tab_refresh"), 1);
    m_pRefreshButton->setTextColorKey(QStringLiteral("ic_clr_btn_text"));
    m_pRefreshButton->raise();
}

void CStandardRefreshButtonTabControl::activateTab(int index)
{
    // A host connected to the tab signal may delete the control.
    const QPointer<CStandardRefreshButtonTabControl> alive(this);
    QY::CStandardTabControl::activateTab(index);
    if (alive)
        m_pRefreshButton->raise();
}

void CStandardRefreshButtonTabControl::resizeEvent(QResizeEvent* event)
{
    QY::CStandardTabControl::resizeEvent(event);
    int x = 0;
    for (int w : tabPageWidths())
        x += w;
    m_pRefreshButton->move(x + kButtonGap, kButtonTop);
}

bool CStandardRefreshButtonTabControl::handleEvent(int id, int a, int b, QString text, void* data)
{
    // Every button click ends here, the refresh button's becoming a refresh
    // request: buttons placed on the tab pages do not report past the control.
    if (id == EventButtonClicked) {
        if (a == kRefreshButtonId)
            deliverEvent(EventRefreshClicked, 0, 0, QString(), nullptr);
        return true;
    }
    return QY::CStandardTabControl::handleEvent(id, a, b, text, data);
}

} // namespace WN
