#pragma once
// Gives a widget and everything inside it one pop-up style (0 the normal
// look, 1 the look of a pop-up window): every widget of the tree that is a
// CUiResourceChangeHandler takes the style and looks its keys up again.

#include "utils/WnPlatformExport.h"

class QWidget;

namespace QY {

// Nothing for a null widget.
WNPLATFORM_EXPORT void recursiveSetPopupStyle(QWidget* widget, int iStyle);

} // namespace QY
