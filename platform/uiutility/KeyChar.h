#pragma once
// Key classification of the UI utility library.

#include "utils/WnPlatformExport.h"

class QKeyEvent;

namespace QY {

// Whether the key of event types a visible character on its own: a letter,
// a digit, the blank or ASCII punctuation (Qt key codes 0x20 to 0x7e),
// whatever modifiers are held. Function, navigation and modifier keys are
// not characters; a null event is none.
WNPLATFORM_EXPORT bool isKeyChar(const QKeyEvent* event);

} // namespace QY
