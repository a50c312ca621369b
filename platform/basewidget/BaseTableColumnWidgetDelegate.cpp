/*
 * Supplies the neutral behaviour of a column delegate: mouse and paint handlers do nothing, and
 * the text comes from the table. Subclasses override just what they need and report upwards
 * through the event parent, which is the owner.
 */
#include "basewidget/BaseTableColumnWidgetDelegate.h"

#include "basewidget/BaseTableView.h"
#include "uievent/BaseEventId.h"

namespace QY {

CBaseTableColumnWidgetDelegate::CBaseTableColumnWidgetDelegate(int column, CEventDeliverer* pOwner)
    : CEventDeliverer(pOwner)
    , m_iColumn(column)
{
}

// The base is built from the other's event parent, so a copy reports to the same owner and not to
// the delegate it was copied from. The table pointer is shared and not owned.
CBaseTableColumnWidgetDelegate::CBaseTableColumnWidgetDelegate(const CBaseTableColumnWidgetDelegate& other)
    : CEventDeliverer(other.eventParent())
    , m_iColumn(other.m_iColumn)
    , m_pTable(other.m_pTable)
{
}

CBaseTableColumnWidgetDelegate& CBaseTableColumnWidgetDelegate::operator=(const CBaseTableColumnWidgetDelegate& other)
{
    if (this != &other) {
        setEventParent(other.eventParent());
        m_iColumn = other.m_iColumn;
        m_pTable = other.m_pTable;
    }
    return *this;
}

CBaseTableColumnWidgetDelegate::~CBaseTableColumnWidgetDelegate() = default;

void CBaseTableColumnWidgetDelegate::clear() {}

QString CBaseTableColumnWidgetDelegate::getText(const std::string& key)
{
    // The table pointer is null until a table takes the delegate, hence the empty text.
    return m_pTable ? m_pTable->cellText(key, m_iColumn) : QString();
}

int CBaseTableColumnWidgetDelegate::getAdjustedWidth()
{
    return -1;
}

void CBaseTableColumnWidgetDelegate::handlePaint(const std::string&, QRect, QPainter*, bool) {}

void CBaseTableColumnWidgetDelegate::handleMouseMove(const std::string&, QRect, QMouseEvent*, int) {}

void CBaseTableColumnWidgetDelegate::handlePress(const std::string&, QRect, QMouseEvent*, int) {}

void CBaseTableColumnWidgetDelegate::handleRelease(const std::string&, QRect, QMouseEvent*, int) {}

void CBaseTableColumnWidgetDelegate::handleLeave() {}

bool CBaseTableColumnWidgetDelegate::isDrawTextSelf()
{
    return false;
}

void CBaseTableColumnWidgetDelegate::requestColumnRepaint()
{
    // The column is read at the time of the call, so after setColumn the request names the new
    // column.
    deliverEvent(BaseEventColumnRepaint, m_iColumn, 0);
}

} // namespace QY
