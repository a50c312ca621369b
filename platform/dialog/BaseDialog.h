#pragma once
// The root of the dialog library's dialogs: a QDialog that takes part in the
// event channel, runs its modal exec() through CDialogTestHook and handles
// the frame's own buttons.
//
// Frame buttons: BaseEventButtonClicked (5) reaching the dialog with
// a = DialogButtonAccept (102) runs checkOK() and, when that answers true,
// onOK() and then done(102); with a = DialogButtonClose (101) or
// DialogButtonCancel (103) it rejects. handleEvent answers true for those
// three and false for every other event, so that a pop-up built on this
// class passes its own buttons' events on (and a dialog whose buttons mean
// something else handles them in its own handleEvent first).
//
// For the hook: describeModal gives the texts of the dialog's text widgets
// and labels (one a line) and the texts of its buttons and check boxes, in
// the order they were made; pressModalButton(id) clicks the enabled push
// button with that id, so its event 5 climbs as a user's click would;
// dismissModal rejects, as Escape does.
//
// Default widget: setDefaultWidget(w) reparents w here and keeps it placed
// over defaultWidgetRect() (the whole dialog unless a subclass says
// otherwise) on every resize; a second call replaces the first widget, which
// is not deleted.

#include "basewidget/EventWidget.h"
#include "dialog/DialogTestHook.h"
#include "utils/WnPlatformExport.h"

#include <QDialog>
#include <QPointer>

namespace QY {

// The ids of the frame's own buttons.
enum EDialogButtonId {
    DialogButtonClose = 101,  // the title bar's close control
    DialogButtonAccept = 102, // OK, "接受"
    DialogButtonCancel = 103,
};

class WNPLATFORM_EXPORT CBaseDialog : public CEventWidgetT<QDialog>, public IModalDialog
{
    Q_OBJECT
public:
    explicit CBaseDialog(QWidget* parent = nullptr);
    ~CBaseDialog() override;

    // Modal, through CDialogTestHook; the result of done(), 102 for an accept.
    int exec() override;

    bool handleEvent(int id, int a, int b, QString text, void* data) override;

    void setDefaultWidget(QWidget* w);
    QWidget* defaultWidget() const { return m_pDefaultWidget; }

    void describeModal(STModalRecord& record) const override;
    bool pressModalButton(int iButton) override;
    void dismissModal() override;
    int runModalLoop() override;

protected:
    // A frame button (101, 102 or 103) was clicked.
    virtual void processDialogButtonClicked(int iButtonId);
    // Whether the accept button may end the dialog (default true).
    virtual bool checkOK();
    // What an accepted dialog does before it closes (default nothing).
    virtual void onOK();
    // Where the default widget goes (default: the whole dialog).
    virtual QRect defaultWidgetRect() const;
    // Places the default widget again (after the frame changed).
    void placeDefaultWidget();
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_pDefaultWidget;
};

} // namespace QY
