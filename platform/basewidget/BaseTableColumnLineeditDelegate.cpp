#include "basewidget/BaseTableColumnLineeditDelegate.h"

#include "basewidget/BaseTableView.h"
#include "basewidget/LineEdit.h"
#include "uievent/BaseEventId.h"

#include <QKeyEvent>
#include <QTableView>

namespace QY {

// Escape on the editor: close without a report. (Enter and the loss of focus
// come as the edit's editingFinished.)
class CBaseTableColumnLineeditDelegate::CEditorWatcher : public QObject
{
public:
    CEditorWatcher(CBaseTableColumnLineeditDelegate* pDelegate, QObject* parent)
        : QObject(parent)
        , m_pDelegate(pDelegate)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            m_pDelegate->isEditing()) {
            m_pDelegate->closeEditor(false);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CBaseTableColumnLineeditDelegate* m_pDelegate;
};

CBaseTableColumnLineeditDelegate::CBaseTableColumnLineeditDelegate(int column, CEventDeliverer* pOwner)
    : CBaseTableColumnWidgetDelegate(column, pOwner)
    , m_pEditor(new CLineEdit(column))
{
    m_pEditor->hide();
    // The editor's own events go to the delegate's owner.
    m_pEditor->setEventParent(this);
    m_pEditor->installEventFilter(new CEditorWatcher(this, m_pEditor));
    QObject::connect(m_pEditor.data(), &QLineEdit::editingFinished, m_pEditor.data(), [this]() {
        if (isEditing())
            closeEditor(true);
    });
}

CBaseTableColumnLineeditDelegate::~CBaseTableColumnLineeditDelegate()
{
    delete m_pEditor.data();
}

void CBaseTableColumnLineeditDelegate::closeEditor(bool bCommit)
{
    if (!isEditing() || m_bClosing || !m_pEditor)
        return;
    m_bClosing = true;
    STCellEdit edit{m_strEditKey, m_iEditRow, column(), m_pEditor->text()};
    m_strEditKey.clear();
    m_iEditRow = -1;
    m_pEditor->hide();
    m_bClosing = false;
    if (bCommit && edit.strText != m_strOriginalText)
        deliverEvent(BaseEventCellEdited, column(), edit.iRow, edit.strText, &edit);
}

void CBaseTableColumnLineeditDelegate::clear()
{
    closeEditor(false);
}

void CBaseTableColumnLineeditDelegate::handlePress(const std::string& key, QRect rect, QMouseEvent*, int row)
{
    if (key.empty() || !m_pEditor) {
        closeEditor(true);
        return;
    }
    if (isEditing())
        closeEditor(true);
    if (!m_pEditor)
        return;
    if (CBaseTableView* t = table()) {
        QWidget* viewport = t->tableView()->viewport();
        if (m_pEditor->parentWidget() != viewport)
            m_pEditor->setParent(viewport);
    }
    m_strEditKey = key;
    m_iEditRow = row;
    m_strOriginalText = getText(key);
    m_pEditor->setGeometry(rect);
    m_pEditor->setText(m_strOriginalText);
    m_pEditor->selectAll();
    m_pEditor->show();
    m_pEditor->setFocus(Qt::MouseFocusReason);
}

void CBaseTableColumnLineeditDelegate::handleRelease(const std::string& key, QRect, QMouseEvent*, int)
{
    if (m_pEditor && isEditing() && key == m_strEditKey)
        m_pEditor->setFocus(Qt::MouseFocusReason);
}

} // namespace QY
