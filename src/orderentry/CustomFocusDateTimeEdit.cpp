#include "orderentry/CustomFocusDateTimeEdit.h"

#include "foundation/UiEventId.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace WN {

CCustomFocusDateTimeEdit::CCustomFocusDateTimeEdit(QWidget* parent, const QString& format)
    : QY::CTimeEdit(0, parent, QStringLiteral("hh:mm:ss"))
{
    setDisplayFormat(format);
}

CCustomFocusDateTimeEdit::~CCustomFocusDateTimeEdit() = default;

bool CCustomFocusDateTimeEdit::event(QEvent* event)
{
    // Qt turns Tab and Shift+Tab (Backtab) into section moves, and at the
    // last section into a focus move, before keyPressEvent would see them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QY::CTimeEdit::event(event);
}

void CCustomFocusDateTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const bool bSelected = lineEdit()->hasSelectedText();
    switch (event->key()) {
    case Qt::Key_Left:
        event->accept();
        // Before the first section Qt would move the focus away.
        if (currentSectionIndex() > 0) {
            focusNextPrevChild(false);
            update();
        }
        return;
    case Qt::Key_Right:
        event->accept();
        if (lineEdit()->cursorPosition() >= lineEdit()->text().size()) {
            deliverNavigate(event, true);
        } else if (currentSectionIndex() + 1 < sectionCount()) {
            focusNextPrevChild(true);
            update();
        } else {
            // After the last section Qt would move the focus away.
            lineEdit()->setCursorPosition(lineEdit()->text().size());
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (bSelected)
            break;
        event->accept();
        deliverNavigate(event, event->key() == Qt::Key_Down);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        deliverNavigate(event, true);
        return;
    case Qt::Key_Tab:
        event->accept();
        deliverNavigate(event, !(event->modifiers() & Qt::ShiftModifier));
        return;
    case Qt::Key_Backtab:
        event->accept();
        deliverNavigate(event, false);
        return;
    default:
        break;
    }
    QY::CTimeEdit::keyPressEvent(event);
}

void CCustomFocusDateTimeEdit::deliverNavigate(const QKeyEvent* event, bool bForward)
{
    // Last: the receiver may delete this edit.
    deliverEvent(EventFocusNavigate, 0, bForward ? 1 : 0, QString::number(event->key(), 10), static_cast<void*>(this));
}

} // namespace WN
