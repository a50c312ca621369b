#pragma once
// The theme-switch library: applies one of the terminal's named themes to
// the whole terminal. The terminal's names map onto the resource store's
// themes: "new" is the light theme, "skyblue" the dark one; a store theme's
// own name ("light", "dark") works as well. An unknown name changes nothing
// (one WARN line). GUI thread only.
//
// Every call is recorded, known name or not, so that a test can tell which
// switches a control asked for.

#include "utils/WnPlatformExport.h"

#include <QString>
#include <QStringList>

namespace WN {

WNPLATFORM_EXPORT void setCurrentTheme(const QString& theme);

// The names given to setCurrentTheme since the start or the last clear, in
// order.
WNPLATFORM_EXPORT QStringList currentThemeCalls();
WNPLATFORM_EXPORT void clearCurrentThemeCalls();

} // namespace WN
