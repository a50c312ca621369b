/*
 * Records a key combination instead of typed text: the edit is read-only, and a key press is
 * turned into a sequence whose name is displayed. Ignored keys go on to the parent, Backspace and
 * Shift combinations reset the display, a bare digit or letter is refused with a tip, and a
 * reserved sequence leaves the display as it was.
 */
#include "foundation/ShortcutKeyLineEdit.h"

#include "basewidget/MessageTip.h"
#include "uiutility/KeyChar.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace WN {
namespace {

// Editing shortcuts every edit keeps for itself.
const char* const s_arrReservedSequences[] = {"CTRL+S", "CTRL+C", "CTRL+V", "CTRL+A", "CTRL+D", "CTRL+Z", "CTRL+X"};

bool isIgnoredKey(int key)
{
    switch (key) {
    case Qt::Key_unknown:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace

CShortcutKeyLineEdit::CShortcutKeyLineEdit(int id, QWidget* parent)
    : QY::CLineEdit(id, parent)
{
    setReadOnly(true);
}

void CShortcutKeyLineEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (isIgnoredKey(key)) {
        // Left to the window: Escape closes, Return accepts, Tab moves on.
        event->ignore();
        return;
    }
    event->accept();
    if (key == Qt::Key_Backspace) {
        clearText();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) {
        clearText();
        return;
    }
    const bool bCommand = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    // Qt keeps modifiers in bits above the key code, so adding them yields the combined value
    // QKeySequence expects, such as Ctrl+Alt+F5.
    if (modifiers & Qt::ControlModifier)
        key += Qt::CTRL;
    if (modifiers & Qt::AltModifier)
        key += Qt::ALT;
    const bool bDigit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    if (!bCommand && (bDigit || QY::isKeyChar(event))) {
        QY::CMessageTip::showTip(this, QStringLiteral("快捷键不支持单独数字或者字母"), 64, 2, 2, 300);
        clearText();
        return;
    }
    // Portable text does not depend on the platform or the translation, so the comparison below
    // works everywhere. It spells the modifier "Ctrl", hence the case-insensitive match.
    const QString sequence = QKeySequence(key).toString(QKeySequence::PortableText);
    for (const char* reserved : s_arrReservedSequences)
        if (sequence.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return;
    const QString hint = emptyHintText();
    // With a hint the sequence goes in brackets after it, as in hint(Ctrl+F5).
    setText(hint.isEmpty() ? sequence : hint + QLatin1Char('(') + sequence + QLatin1Char(')'));
}

void CShortcutKeyLineEdit::clearText()
{
    const QString hint = emptyHintText();
    setText(hint.isEmpty() ? QStringLiteral("无") : hint);
}

} // namespace WN
