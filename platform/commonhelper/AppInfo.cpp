/*
 * Puts the version text in its shown form and keeps the system-information command in one setting
 * guarded by a mutex, which is handed out as a copy.
 */
#include "commonhelper/AppInfo.h"

#include <mutex>

namespace QY {
namespace {
std::mutex s_commandMutex;
STCommand s_command;

STCommand defaultSysInfoCmd()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("msinfo32.exe"), {}};
#else
    return {QStringLiteral("gnome-system-monitor"), {QStringLiteral("--show-resources-tab")}};
#endif
}
} // namespace

QString version(const QString& appVersion)
{
    const QString text = appVersion.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
        return text;
    return QLatin1Char('V') + text;
}

STCommand getSysInfoCmd()
{
    std::lock_guard<std::mutex> lock(s_commandMutex);
    // The program alone decides: with an empty one, stored arguments are ignored and the default's
    // are used.
    return s_command.strProgram.isEmpty() ? defaultSysInfoCmd() : s_command;
}

void setSysInfoCmd(const STCommand& command)
{
    std::lock_guard<std::mutex> lock(s_commandMutex);
    s_command = command;
}

} // namespace QY
