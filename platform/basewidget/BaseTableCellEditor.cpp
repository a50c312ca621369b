#include "basewidget/BaseTableCellEditor.h"

#include "basewidget/LineEdit.h"

#include <QKeyEvent>

namespace QY {

CTableCellEditor::CTableCellEditor(int id, CEventDeliverer* pEventParent)
    : m_pEdit(new CLineEdit(id))
{
    m_pEdit->hide();
    m_pEdit->setEventParent(pEventParent);
    m_pEdit->installEventFilter(this);
    connect(m_pEdit.data(), &QLineEdit::editingFinished, this, [this]() { close(true); });
}

CTableCellEditor::~CTableCellEditor()
{
    if (m_pEdit) {
        m_pEdit->removeEventFilter(this);
        delete m_pEdit.data();
    }
}

CLineEdit* CTableCellEditor::lineEdit() const
{
    return m_pEdit.data();
}

void CTableCellEditor::open(QWidget* viewport, const QRect& rect, const QString& text, FnCommitted onCommitted)
{
    close(true);
    if (!m_pEdit)
        return;
    if (viewport && m_pEdit->parentWidget() != viewport)
        m_pEdit->setParent(viewport);
    m_bOpen = true;
    m_strOriginal = text;
    m_fnCommitted = std::move(onCommitted);
    m_pEdit->setGeometry(rect);
    m_pEdit->setText(text);
    m_pEdit->selectAll();
    m_pEdit->show();
    m_pEdit->setFocus(Qt::MouseFocusReason);
}

void CTableCellEditor::close(bool bCommit)
{
    if (!m_bOpen || !m_pEdit)
        return;
    // Hiding takes the focus away, which finishes the editing once more.
    m_bOpen = false;
    const QString text = m_pEdit->text();
    const FnCommitted committed = std::move(m_fnCommitted);
    m_fnCommitted = nullptr;
    m_pEdit->hide();
    if (bCommit && text != m_strOriginal && committed)
        committed(text);
}

bool CTableCellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit.data() && m_bOpen && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace QY
