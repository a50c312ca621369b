/*
 * Passes each request to open a URL or start a process to a replaceable function slot, or to Qt
 * when the slot is empty. The two slots are static, so setOpeners takes effect for every caller at
 * the next request. A recorder saves both slots, installs lambdas that log the request, and puts
 * the saved ones back when destroyed; nested recorders must therefore end in reverse order of
 * creation.
 */
#include "uiutility/DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>

namespace QY {
namespace {

CDesktopOpener::FOpenUrl& urlOpener()
{
    static CDesktopOpener::FOpenUrl s_fn;
    return s_fn;
}

CDesktopOpener::FStartDetached& processStarter()
{
    static CDesktopOpener::FStartDetached s_fn;
    return s_fn;
}

} // namespace

bool CDesktopOpener::openUrl(const QUrl& url)
{
    const FOpenUrl& fn = urlOpener();
    return fn ? fn(url) : QDesktopServices::openUrl(url);
}

bool CDesktopOpener::startDetached(const STCommand& process)
{
    // Refused before the slot is consulted, so a recorder does not log it.
    if (process.strProgram.isEmpty())
        return false;
    const FStartDetached& fn = processStarter();
    return fn ? fn(process) : QProcess::startDetached(process.strProgram, process.lstArguments);
}

QString CDesktopOpener::fileExplorer()
{
#ifdef Q_OS_WIN
    return QStringLiteral("explorer.exe");
#else
    return QStringLiteral("xdg-open");
#endif
}

void CDesktopOpener::setOpeners(FOpenUrl openUrl, FStartDetached startDetached)
{
    urlOpener() = std::move(openUrl);
    processStarter() = std::move(startDetached);
}

CDesktopOpener::CRecorder::CRecorder(FOpenUrl urlHandler, bool bProcessesStart)
    : m_fnPreviousUrl(urlOpener())
    , m_fnPreviousProcess(processStarter())
{
    setOpeners(
        [this, urlHandler](const QUrl& url) {
            m_lstUrls << url.toString();
            m_lstLog << QStringLiteral("url ") + url.toString();
            // Without a urlHandler the URL is recorded but reported as not opened.
            return urlHandler ? urlHandler(url) : false;
        },
        [this, bProcessesStart](const STCommand& process) {
            m_lstProcesses << process;
            // Program "xdg-open" with the argument "/tmp" is logged as "process xdg-open /tmp".
            m_lstLog << (QStringList{QStringLiteral("process"), process.strProgram} + process.lstArguments)
                            .join(QLatin1Char(' '));
            return bProcessesStart;
        });
}

CDesktopOpener::CRecorder::~CRecorder()
{
    setOpeners(m_fnPreviousUrl, m_fnPreviousProcess);
}

void CDesktopOpener::CRecorder::clear()
{
    m_lstUrls.clear();
    m_lstProcesses.clear();
    m_lstLog.clear();
}

} // namespace QY
