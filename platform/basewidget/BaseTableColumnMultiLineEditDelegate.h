#pragma once
// A column of several line edits per row (BaseTableColumnMultiCellBaseDelegate.h):
// each sub-cell shows its text in an edit's frame. A press on a sub-cell
// opens the delegate's editor (BaseTableCellEditor.h) over it with its text,
// selected; Enter or leaving the editor stores a changed text and delivers
// BaseEventCellEdited (48) with a = the column, b = the row and data -> an
// STCellEdit (row key, row, column, text, sub-cell), the last thing the edit
// does; Escape closes it unchanged. It is not copied (its editor is its
// own).

#include "basewidget/BaseTableCellEditor.h"
#include "basewidget/BaseTableColumnMultiCellBaseDelegate.h"
#include "utils/WnPlatformExport.h"

namespace QY {

class CLineEdit;

class WNPLATFORM_EXPORT CBaseTableColumnMultiLineEditDelegate : public CBaseTableColumnMultiCellBaseDelegate
{
public:
    CBaseTableColumnMultiLineEditDelegate(int column, int cells, CEventDeliverer* pOwner);
    CBaseTableColumnMultiLineEditDelegate(const CBaseTableColumnMultiLineEditDelegate&) = delete;
    CBaseTableColumnMultiLineEditDelegate& operator=(const CBaseTableColumnMultiLineEditDelegate&) = delete;
    ~CBaseTableColumnMultiLineEditDelegate() override;

    CLineEdit* getLineEdit() const { return m_editor.lineEdit(); }
    bool isEditing() const { return m_editor.isOpen(); }
    void closeEditor(bool bCommit) { m_editor.close(bCommit); }

    void clear() override;
    void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;

protected:
    void paintSubCell(QPainter* pPainter, const QRect& rect, const std::string& key, int cell, bool bSelected) override;

private:
    CTableCellEditor m_editor;
};

} // namespace QY
