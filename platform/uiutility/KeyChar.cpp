/*
 * Classifies a key event by its key code alone, not by its text.
 */
#include "uiutility/KeyChar.h"

#include <QKeyEvent>

namespace QY {

bool isKeyChar(const QKeyEvent* event)
{
    if (!event)
        return false;
    const int key = event->key();
    return key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
}

} // namespace QY
