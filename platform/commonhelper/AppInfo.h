#pragma once
// The product's version text and the system-information tool, as the
// common helpers give them to the about box.

#include "utils/WnPlatformExport.h"

#include <QString>
#include <QStringList>

namespace QY {

// A program to start and its arguments, kept apart: a process is never
// started from one command string.
struct STCommand {
    QString strProgram;
    QStringList lstArguments;
};

// The version as the product shows it: "V" before the configured text
// ("3.2.1.1024" gives "V3.2.1.1024"); a text that already begins with "V"
// or "v", or an empty one, comes back trimmed as it is.
WNPLATFORM_EXPORT QString version(const QString& appVersion);

// The system-information tool: "msinfo32.exe" on Windows, elsewhere the
// desktop's system monitor ("gnome-system-monitor" on its resources page),
// unless set.
WNPLATFORM_EXPORT STCommand getSysInfoCmd();
// An empty program returns to the default.
WNPLATFORM_EXPORT void setSysInfoCmd(const STCommand& command);

} // namespace QY
