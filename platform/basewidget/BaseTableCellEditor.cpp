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
    m_connFinished = connect(m_pEdit.data(), &QLineEdit::editingFinished, m_pEdit.data(), [this, alive = m_pAlive]() {
        if (!m_bOpen)
            return;
        ++m_iInEditSignal;
        close(true);
        if (*alive)
            --m_iInEditSignal;
    });
}

CTableCellEditor::~CTableCellEditor()
{
    *m_pAlive = false;
    if (!m_pEdit)
        return;
    m_pEdit->removeEventFilter(this);
    if (m_iInEditSignal == 0) {
        delete m_pEdit.data();
        return;
    }
    // Deleted by a receiver of the commit that the edit's own key or focus
    // handling raised: the edit hears nothing more from here and goes once
    // that handling is over, out of the view that may go now.
    QObject::disconnect(m_connFinished);
    m_pEdit->hide();
    m_pEdit->setParent(nullptr);
    m_pEdit->deleteLater();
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
