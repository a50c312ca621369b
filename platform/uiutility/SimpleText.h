#pragma once
// Measures a one-line text in a font of the UI resource store, as the
// controls that lay out painted texts ask it (the GUI thread).

#include "utils/WnPlatformExport.h"

#include <QSize>
#include <QString>

namespace QY {

class WNPLATFORM_EXPORT CSimpleText
{
public:
    // The advance width and the line height of the text in the font of the
    // key at the current UI scale (an unknown key measures in the store's
    // fall-back font).
    static QSize getSize(const QString& text, const QString& fontKey);
};

} // namespace QY
