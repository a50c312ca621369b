/*
 * Shows a centred pair of links, delete and edit, for one row. Each link carries a fixed id, and
 * handleEvent() turns a click on it into a row event. That event carries m_iId instead of the
 * link's id, so one receiver can serve many rows.
 */
#include "foundation/DeleteOrEditWidget.h"

#include "foundation/UiEventId.h"

#include "basewidget/SimpleTextWidget.h"

namespace WN {
namespace {
const int kDeleteLinkId = 0;
const int kEditLinkId = 1;
} // namespace

CDeleteOrEditWidget::CDeleteOrEditWidget(int id, bool bEdit, bool bDelete, QWidget* parent)
    : QY::CWidgetList(Qt::Horizontal, parent)
    , m_iId(id)
{
    setMargin(0, 0, 0, 0);
    // This stretch and the one after the links share the spare width, which keeps one link or two
    // in the middle.
    addStretchSpace();
    auto addLink = [this](int linkId, const QString& text) {
        auto* link = new QY::CSimpleTextWidget(true, linkId, text, this);
        link->setColorKey(QStringLiteral("clr_delete_or_edit_text"));
        addFixedWidget(link, QY::AnchorFill, true);
        return link;
    };
    if (bDelete)
        m_pDeleteLink = addLink(kDeleteLinkId, QStringLiteral("删除"));
    if (bEdit)
        m_pEditLink = addLink(kEditLinkId, QStringLiteral("编辑"));
    addStretchSpace();
}

bool CDeleteOrEditWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    // Link clicks with other ids, like all other events, go on to the base class.
    if (id == EventLinkClicked && (a == kDeleteLinkId || a == kEditLinkId)) {
        deliverEvent(a == kDeleteLinkId ? EventRowDeleteClicked : EventRowEditClicked, m_iId, 0, QString(), nullptr);
        return true;
    }
    return QY::CWidgetList::handleEvent(id, a, b, text, data);
}

} // namespace WN
