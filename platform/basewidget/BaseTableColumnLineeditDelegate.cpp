/*
 * Runs one shared editor for all rows of a column. A press commits the open edit, notes the new
 * row and opens the editor over its cell; the callback given to open later turns the changed text
 * into an event. m_strEditKey and m_iEditRow tie the two together.
 */
#include "basewidget/BaseTableColumnLineeditDelegate.h"

#include "basewidget/BaseTableView.h"
#include "basewidget/LineEdit.h"
#include "uievent/BaseEventId.h"

#include <QTableView>

namespace QY {

CBaseTableColumnLineeditDelegate::CBaseTableColumnLineeditDelegate(int column, CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
    // The editor's own events go to the delegate's owner.
    , m_editor(column, this)
{
}

CBaseTableColumnLineeditDelegate::~CBaseTableColumnLineeditDelegate() = default;

// The stored key outlives an edit closed without a report, so the editor's state decides whether
// it counts.
const std::string& CBaseTableColumnLineeditDelegate::editingKey() const
{
    static const std::string none;
    return isEditing() ? m_strEditKey : none;
}

void CBaseTableColumnLineeditDelegate::closeEditor(bool bCommit)
{
    m_editor.close(bCommit);
}

void CBaseTableColumnLineeditDelegate::clear()
{
    closeEditor(false);
}

void CBaseTableColumnLineeditDelegate::handlePress(const std::string& key, QRect rect, QMouseEvent*, int row)
{
    if (key.empty()) {
        closeEditor(true);
        return;
    }
    closeEditor(true);
    CBaseTableView* t = table();
    // Set only after the previous edit is closed, because its callback still reads the old key and
    // row.
    m_strEditKey = key;
    m_iEditRow = row;
    m_editor.open(t ? t->tableView()->viewport() : nullptr, rect, getText(key), [this](const QString& text) {
        STCellEdit edit{m_strEditKey, m_iEditRow, column(), text};
        m_strEditKey.clear();
        m_iEditRow = -1;
        // Delivered last and from a local copy, as a receiver may delete the delegate.
        deliverEvent(BaseEventCellEdited, column(), edit.iRow, edit.strText, &edit);
    });
}

void CBaseTableColumnLineeditDelegate::handleRelease(const std::string& key, QRect, QMouseEvent*, int)
{
    if (isEditing() && key == m_strEditKey)
        getLineEdit()->setFocus(Qt::MouseFocusReason);
}

} // namespace QY
