/*
 * Nests a vertical widget list in a scroll area that fills this widget: added widgets go to the
 * list, and the area only scrolls it.
 */
#include "basewidget/VScrollWidgetList.h"

#include "basewidget/StandScrollBar.h"
#include "basewidget/WidgetList.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace QY {

CVScrollWidgetList::CVScrollWidgetList(int flags, QWidget* parent)
    : CBaseWidget(QStringLiteral("vscroll_widget_list"), false, parent)
    , m_iFlags(flags)
    , m_pArea(new QScrollArea(this))
    , m_pContent(new CWidgetList(Qt::Vertical))
{
    m_pArea->setFrameShape(QFrame::NoFrame);
    m_pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (flags & VScrollBarAsNeeded) {
        // The id is 0 in each list, so the bar's moved event does not tell two lists apart by id.
        m_pArea->setVerticalScrollBar(new CStandScrollBar(0, Qt::Vertical, m_pArea));
        m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_pArea->viewport()->setAutoFillBackground(false);
    // Lets the area size the content: it follows the viewport's width and outgrows its height only
    // when the widgets need more.
    m_pArea->setWidgetResizable(true);
    m_pContent->setMargin(0, 0, 0, 0);
    m_pContent->setSpacing(0);
    // The area takes ownership of the content, which was created without a parent.
    m_pArea->setWidget(m_pContent);
    // The area fills its widget's background; the list shows its parent's.
    m_pContent->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pArea);
}

void CVScrollWidgetList::addWidget(QWidget* w)
{
    m_pContent->addFixedWidget(w, AnchorStart, false);
    m_pContent->updateWidgetLength();
}

} // namespace QY
