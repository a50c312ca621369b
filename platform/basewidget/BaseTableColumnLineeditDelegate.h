#pragma once
// A column delegate whose cells are edited in a line edit: a press on a row's
// cell opens the editor over the cell with the cell's text, selected; Enter
// or leaving the editor closes it and, when the text changed, delivers
// BaseEventCellEdited (48) with a = the column and data -> an STCellEdit;
// Escape closes it unchanged. The delegate owns its editor, which it makes
// at construction without a parent and places in the table's view when it
// first opens. It is not copied (its editor is its own).
//
// A receiver of the report may delete the delegate (with its table), also
// when the loss of focus ended the edit: the editor, whose own handler is
// still running then, goes once Qt has finished with it.

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/LineEdit.h"
#include "utils/WnPlatformExport.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>

namespace QY {

class WNPLATFORM_EXPORT CBaseTableColumnLineeditDelegate : public CBaseTableColumnWidgetDelegate
{
public:
    // What EventCellEdited points at (valid while the event is handled).
    struct STCellEdit {
        std::string strKey;
        int iRow = -1;
        int iColumn = -1;
        QString strText;
    };

    CBaseTableColumnLineeditDelegate(int column, CEventDeliverer* pOwner);
    CBaseTableColumnLineeditDelegate(const CBaseTableColumnLineeditDelegate&) = delete;
    CBaseTableColumnLineeditDelegate& operator=(const CBaseTableColumnLineeditDelegate&) = delete;
    ~CBaseTableColumnLineeditDelegate() override;

    CLineEdit* getLineEdit() const { return m_pEditor; }
    // The row being edited ("" while the editor is closed).
    const std::string& editingKey() const { return m_strEditKey; }
    bool isEditing() const { return !m_strEditKey.empty(); }
    // Closes the editor; bCommit: reports a changed text first.
    void closeEditor(bool bCommit);

    void clear() override;
    // A press on a row's cell opens the editor there; below the rows it
    // closes an open one.
    void handlePress(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;
    // Keeps the focus in the editor that the press opened.
    void handleRelease(const std::string& key, QRect rect, QMouseEvent* pEvent, int row) override;

private:
    class CEditorWatcher;

    QPointer<CLineEdit> m_pEditor;
    CEditorWatcher* m_pWatcher; // a child of the editor
    QMetaObject::Connection m_connFinished;
    // Above 0 while the editor's own signal has the edit closed.
    int m_iInEditorSignal = 0;
    // Cleared by the destructor, for the editor's signal to tell.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    std::string m_strEditKey;
    int m_iEditRow = -1;
    QString m_strOriginalText;
    bool m_bClosing = false;
};

} // namespace QY
