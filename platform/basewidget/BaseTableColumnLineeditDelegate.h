#pragma once
// A column delegate whose cells are edited in a line edit: a press on a row's
// cell opens the editor over the cell with the cell's text, selected; Enter
// or leaving the editor closes it and, when the text changed, delivers
// BaseEventCellEdited (48) with a = the column, b = the row and data -> an
// STCellEdit; Escape closes it unchanged. The delegate owns its editor
// (BaseTableCellEditor.h), which it places in the table's view when it
// first opens. It is not copied (its editor is its own).
//
// A receiver of the report may delete the delegate (with its table), also
// when the loss of focus ended the edit: the editor, whose own handler is
// still running then, goes once Qt has finished with it.

#include "basewidget/BaseTableCellEditor.h"
#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/HpfTableTypes.h"
#include "basewidget/LineEdit.h"
#include "utils/WnPlatformExport.h"

#include <string>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnLineeditDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    using STCellEdit = QY::STCellEdit;

    CBaseTableColumnLineeditDelegate(int column, CEventDeliverer* pOwner);
    CBaseTableColumnLineeditDelegate(const CBaseTableColumnLineeditDelegate&) = delete;
    CBaseTableColumnLineeditDelegate& operator=(const CBaseTableColumnLineeditDelegate&) = delete;
    ~CBaseTableColumnLineeditDelegate() override;

    CLineEdit* getLineEdit() const { return m_editor.lineEdit(); }
    // The row being edited ("" while the editor is closed).
    const std::string& editingKey() const;
    bool isEditing() const { return m_editor.isOpen(); }
    // Closes the editor; bCommit: reports a changed text first.
    void closeEditor(bool bCommit);

    void clear() override;
    // A press on a row's cell opens the editor there; below the rows it
    // closes an open one.
    void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;
    // Keeps the focus in the editor that the press opened.
    void handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;

private:
    CTableCellEditor m_editor;
    std::string m_strEditKey;
    int m_iEditRow = -1;
};

} // namespace QY
