/*
 * Decides how a modal exec ends and keeps a record of it. runModal describes the dialog, asks the
 * installed handler for an answer, carries it out through the dialog's IModalDialog side and
 * stores the record last. Handler and records share one process-wide state without a lock, so
 * calls belong on the GUI thread. A CScope swaps a handler in and puts the previous one back,
 * which works only when scopes end in the reverse order of their start.
 */
#include "dialog/DialogTestHook.h"

#include "utils/LogCenter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace QY {
namespace {

struct STHookState {
    CDialogTestHook::FHandler fnHandler;
    QVector<STModalRecord> lstRecords;
};

STHookState& hookState()
{
    // Built on first use, so a call made while other statics are being constructed already finds
    // it.
    static STHookState s_state;
    return s_state;
}

bool isHeadless()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

void CDialogTestHook::setHandler(FHandler handler)
{
    hookState().fnHandler = std::move(handler);
}

bool CDialogTestHook::hasHandler()
{
    return static_cast<bool>(hookState().fnHandler);
}

QVector<STModalRecord> CDialogTestHook::records()
{
    return hookState().lstRecords;
}

int CDialogTestHook::recordCount()
{
    return hookState().lstRecords.size();
}

STModalRecord CDialogTestHook::lastRecord()
{
    const auto& lstRecords = hookState().lstRecords;
    return lstRecords.isEmpty() ? STModalRecord() : lstRecords.last();
}

void CDialogTestHook::clearRecords()
{
    hookState().lstRecords.clear();
}

// A null dialog gives 0 and leaves no record.
int CDialogTestHook::runModal(QDialog* dialog, IModalDialog& modal)
{
    if (!dialog)
        return 0;
    STModalRecord record;
    record.strClass = QString::fromLatin1(dialog->metaObject()->className());
    record.strTitle = dialog->windowTitle();
    record.flags = dialog->windowFlags();
    modal.describeModal(record);

    // Stays the answer when no handler is set on a headless display; a real display gets live(0),
    // the modal loop without a time limit.
    CModalAnswer answer = CModalAnswer::dismiss();
    // A copy: the handler may replace itself.
    const FHandler fnHandler = hookState().fnHandler;
    if (fnHandler) {
        answer = fnHandler(dialog, record);
    } else if (!isHeadless()) {
        answer = CModalAnswer::live(0);
    } else {
        GQ_LOG_INFO(dialog, "no one answers the modal {} \"{}\" on a headless display: dismissed",
                    record.strClass.toStdString(), record.strTitle.toStdString());
    }

    // Carrying out the answer can run slots that delete the dialog, so its result is read only
    // while this guard still holds it.
    QPointer<QDialog> pGuard(dialog);
    int iResult = 0;
    if (answer.kind() == CModalAnswer::AnswerLive) {
        record.bLive = true;
        // Local to this block: once the loop returns the timer is gone and cannot dismiss a later
        // exec.
        QTimer limit;
        if (answer.value() > 0) {
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, dialog, [&modal, pGuard] {
                if (pGuard && pGuard->isVisible()) {
                    GQ_LOG_WARN(pGuard.data(), "modal {} still open at its time limit: dismissed",
                                pGuard->metaObject()->className());
                    modal.dismissModal();
                }
            });
            limit.start(answer.value());
        }
        iResult = modal.runModalLoop();
    } else {
        // Read now, because the dialog may be gone once the answer has been carried out.
        const bool bDeleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
        // An answer that leaves the dialog open then yields 0, not the result of an earlier exec.
        dialog->setResult(0);
        switch (answer.kind()) {
        case CModalAnswer::AnswerButton:
            if (!modal.pressModalButton(answer.value())) {
                GQ_LOG_WARN(dialog, "modal {} has no enabled button {}: dismissed", record.strClass.toStdString(),
                            answer.value());
                modal.dismissModal();
            }
            break;
        case CModalAnswer::AnswerResult:
            dialog->done(answer.value());
            break;
        default:
            modal.dismissModal();
            break;
        }
        if (pGuard) {
            iResult = dialog->result();
            if (bDeleteOnClose)
                delete dialog;
        }
    }
    record.iResult = iResult;
    // Stored only after the exec has ended, so an exec nested inside this one comes first in the
    // list.
    hookState().lstRecords.push_back(record);
    return iResult;
}

CDialogTestHook::CScope::CScope(FHandler handler)
    : m_fnPrevious(hookState().fnHandler)
{
    clearRecords();
    setHandler(std::move(handler));
}

CDialogTestHook::CScope::CScope(CModalAnswer answer)
    : CScope(FHandler([answer](QDialog*, const STModalRecord&) { return answer; }))
{
}

CDialogTestHook::CScope::~CScope()
{
    // The records stay, so a test can still read them after the scope.
    setHandler(std::move(m_fnPrevious));
}

} // namespace QY
