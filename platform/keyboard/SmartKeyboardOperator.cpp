/*
 * Drives a code pop-up from the events of a line edit that it watches through an event filter. The
 * host calls testSmartKeyboardWidget after a text change; that call searches and shows or hides
 * the pop-up, while eventFilter turns keys into moves and picks as long as the pop-up is shown. A
 * pick comes back through slotItemChosen, which remembers the code so that the same text does not
 * open the pop-up again.
 */
#include "keyboard/SmartKeyboardOperator.h"

#include "keyboard/StockCodeSmartKeyboardWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace WN {

CSmartKeyboardOperator::CSmartKeyboardOperator(QObject* parent)
    : QObject(parent)
{
}

CSmartKeyboardOperator::~CSmartKeyboardOperator()
{
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
    if (m_pWidget)
        disconnect(m_connChosen);
}

void CSmartKeyboardOperator::setLineEdit(QLineEdit* pEdit)
{
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
    // Both pointers name the same edit and must change together: m_pEdit serves the text and
    // state, m_pWatched the event filter. Null is allowed and just ends the watching.
    m_pEdit = pEdit;
    m_pWatched = pEdit;
    m_strPicked.clear();
    if (pEdit)
        pEdit->installEventFilter(this);
}

void CSmartKeyboardOperator::setSmartKeyboardWidget(CStockCodeSmartKeyboardWidget* pWidget)
{
    // Without this a pop-up replaced by another would still report its picks here.
    if (m_pWidget)
        disconnect(m_connChosen);
    m_pWidget = pWidget;
    if (m_pWidget)
        m_connChosen = connect(m_pWidget.data(), &CStockCodeSmartKeyboardWidget::sigItemChosen, this,
                               &CSmartKeyboardOperator::slotItemChosen);
}

bool CSmartKeyboardOperator::testSmartKeyboardWidget()
{
    if (!m_pWidget)
        return false;
    const QString text = m_pEdit ? m_pEdit->text().trimmed() : QString();
    if (!m_pEdit || !m_pEdit->isVisible() || !m_pEdit->isEnabled() || text.isEmpty() || text == m_strPicked) {
        hideSmartKeyboardWidget();
        return false;
    }
    // The text differs from the last pick, so the pick is forgotten: after "SH600000" is shortened
    // to "SH60000", typing the last 0 opens the pop-up again.
    m_strPicked.clear();
    if (m_pWidget->setSearchText(text) == 0) {
        hideSmartKeyboardWidget();
        return false;
    }
    if (m_bPushSelection)
        m_pWidget->setCurrentIndex(0);
    m_pWidget->showUnder(m_pEdit);
    return true;
}

void CSmartKeyboardOperator::hideSmartKeyboardWidget()
{
    if (m_pWidget)
        m_pWidget->hide();
}

bool CSmartKeyboardOperator::isSmartKeyboardWidgetShown() const
{
    return m_pWidget && m_pWidget->isVisible();
}

void CSmartKeyboardOperator::slotItemChosen(const QString& code, const QString& name)
{
    // The host usually shows the code in the edit: that text must not open
    // the pop-up again.
    m_strPicked = code;
    hideSmartKeyboardWidget();
    // Last, with the pick already stored and the pop-up hidden, so a receiver that sets the text
    // and tests again finds the final state.
    emit sigChangeText(name, code);
}

bool CSmartKeyboardOperator::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched || watched != m_pWatched.data())
        return QObject::eventFilter(watched, event);
    // Hides the pop-up but does not consume the event; the edit still handles its own focus loss
    // or hiding.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
        hideSmartKeyboardWidget();
    } else if (event->type() == QEvent::KeyPress && isSmartKeyboardWidgetShown()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            m_pWidget->moveCurrent(1);
            return true;
        case Qt::Key_Up:
            m_pWidget->moveCurrent(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no current row Enter goes on to the edit, which can then treat the text as a
            // code typed whole.
            if (m_pWidget->currentIndex() >= 0) {
                m_pWidget->chooseCurrent();
                return true;
            }
            break;
        case Qt::Key_Escape:
            hideSmartKeyboardWidget();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace WN
