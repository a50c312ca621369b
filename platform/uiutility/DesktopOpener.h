#pragma once
// The one way the library opens something on the desktop: a URL with the
// desktop's URL handler (QDesktopServices), or a detached process. A process
// is always a program with its list of arguments, never a command string,
// so that no text handed on (a path, a name) can change what runs.
//
// Both can be replaced, for a host with its own launcher or for a test:
// CDesktopOpener::CRecorder records what would open and opens nothing while
// it lives. GUI thread only.

#include "commonhelper/AppInfo.h"
#include "utils/WnPlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

namespace QY {

class WNPLATFORM_EXPORT CDesktopOpener
{
public:
    using FOpenUrl = std::function<bool(const QUrl& url)>;
    using FStartDetached = std::function<bool(const STCommand& process)>;

    // Whether the desktop took the URL.
    static bool openUrl(const QUrl& url);
    // Whether the program started.
    static bool startDetached(const STCommand& process);
    // The desktop's file explorer, which opens the path it is given as its
    // argument: "explorer.exe" on Windows, the desktop's opener "xdg-open"
    // elsewhere.
    static QString fileExplorer();

    // Replaces the desktop's URL handler and process start; an empty
    // function restores the desktop's own.
    static void setOpeners(FOpenUrl openUrl, FStartDetached startDetached);

    // Records every URL and process asked for while it lives; nothing opens.
    // A URL counts as opened when urlHandler (if given) says so, as a URL
    // handler registered with the desktop would; a process counts as
    // started when bProcessesStart. The openers before it come back at its end.
    class CRecorder
    {
    public:
        explicit CRecorder(FOpenUrl urlHandler = FOpenUrl(), bool bProcessesStart = true);
        ~CRecorder();
        CRecorder(const CRecorder&) = delete;
        CRecorder& operator=(const CRecorder&) = delete;

        // Every URL asked for, in order (the URL's own text, QUrl::toString).
        QStringList urls() const { return m_lstUrls; }
        QVector<STCommand> processes() const { return m_lstProcesses; }
        // Both in the order asked: "url <text>" or "process <program> <argument>...".
        QStringList log() const { return m_lstLog; }
        bool isEmpty() const { return m_lstLog.isEmpty(); }
        void clear();

    private:
        FOpenUrl m_fnPreviousUrl;
        FStartDetached m_fnPreviousProcess;
        QStringList m_lstUrls;
        QVector<STCommand> m_lstProcesses;
        QStringList m_lstLog;
    };
};

} // namespace QY
