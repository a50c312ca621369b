#pragma once
// How modal dialogs of the dialog library run, and how a test takes their
// place. Every stand-in dialog's exec() goes through CDialogTestHook::runModal:
//
//   - a handler installed (setHandler / CScope) is called when the exec
//     starts, with the dialog and what it shows; its answer ends the exec at
//     once (a button pressed, a result, a dismissal) or lets the real modal
//     loop run with a time limit (live, for tests that click inside);
//   - without a handler, on a headless platform ("offscreen", "minimal"),
//     the dialog is dismissed, as Escape would, so that no test ever blocks;
//   - without a handler on a real display the real modal loop runs.
//
// Every exec is recorded (class, title, text, buttons, icon, window flags,
// result), whichever way it ran. A dialog with Qt::WA_DeleteOnClose is
// deleted after an answered exec, as Qt's own exec does. GUI thread only.

#include "utils/WnPlatformExport.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QDialog;

namespace QY {

// What a modal dialog showed when its exec started, and how it ended.
struct STModalRecord {
    QString strClass;          // the dialog's meta-object class name
    QString strTitle;          // window title
    QString strText;           // the main text (a message box's text)
    QStringList lstButtonTexts; // texts of the buttons, in the order shown
    int iButtons = 0;          // QMessageBox::StandardButtons of a message box, else 0
    int iDefaultButton = 0;    // the default standard button, 0 for none
    int iIcon = 0;             // QMessageBox::Icon of a message box, else 0
    Qt::WindowFlags flags;     // window flags at the start of the exec
    int iResult = 0;           // what exec() returned
    bool bLive = false;        // the real modal loop ran
};

// The answer a test gives to a modal exec.
class WNPLATFORM_EXPORT CModalAnswer
{
public:
    enum EKind {
        AnswerDismiss = 0, // as Escape or the frame's close button
        AnswerButton = 1,  // a button pressed (a message box: the standard button; other dialogs: the button id)
        AnswerResult = 2,  // done(result)
        AnswerLive = 3,    // the real modal loop; dismissed when it outlasts the limit
    };

    static CModalAnswer dismiss() { return CModalAnswer(AnswerDismiss, 0); }
    static CModalAnswer button(int iButton) { return CModalAnswer(AnswerButton, iButton); }
    static CModalAnswer result(int iResult) { return CModalAnswer(AnswerResult, iResult); }
    static CModalAnswer live(int iTimeoutMs = 5000) { return CModalAnswer(AnswerLive, iTimeoutMs); }

    EKind kind() const { return m_eKind; }
    int value() const { return m_iValue; }

private:
    CModalAnswer(EKind kind, int value)
        : m_eKind(kind)
        , m_iValue(value)
    {
    }
    EKind m_eKind;
    int m_iValue;
};

// What a dialog of the library offers the hook.
class WNPLATFORM_EXPORT IModalDialog
{
public:
    virtual ~IModalDialog() = default;
    // Fills text, buttons and icon (class, title and flags are the hook's).
    virtual void describeModal(STModalRecord& record) const = 0;
    // Presses a button as a click would; false when there is no such enabled button.
    virtual bool pressModalButton(int iButton) = 0;
    // Ends the dialog as Escape or the frame's close button would.
    virtual void dismissModal() = 0;
    // The real modal loop (the Qt base class's exec).
    virtual int runModalLoop() = 0;
};

class WNPLATFORM_EXPORT CDialogTestHook
{
public:
    using FHandler = std::function<CModalAnswer(QDialog* dialog, const STModalRecord& shown)>;

    // An empty handler restores the default behaviour.
    static void setHandler(FHandler handler);
    static bool hasHandler();
    // Every exec since the last clear, in the order they ended.
    static QVector<STModalRecord> records();
    static int recordCount();
    // The exec that ended last (an empty record when none).
    static STModalRecord lastRecord();
    static void clearRecords();

    // Runs one modal exec of dialog (which implements modal) and returns its result.
    static int runModal(QDialog* dialog, IModalDialog& modal);

    // Installs a handler for its life and clears the records; the previous
    // handler comes back at its end.
    class CScope
    {
    public:
        explicit CScope(FHandler handler);
        // Answers every exec the same way.
        explicit CScope(CModalAnswer answer);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        FHandler m_fnPrevious;
    };
};

} // namespace QY
