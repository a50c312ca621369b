#pragma once
// The terminal's message box: a QMessageBox with the terminal's button texts
// and faces (CButtonStyle) and colours from the resource store. Its exec()
// is modal and runs through CDialogTestHook, so tests answer it there.
// Without a default button (NoButton) no button answers Enter.

#include "basewidget/EventWidget.h"
#include "dialog/ButtonStyle.h"
#include "dialog/DialogTestHook.h"
#include "utils/WnPlatformExport.h"

#include <QMessageBox>

namespace QY {

class WNPLATFORM_EXPORT CMessageBox : public CEventWidgetT<QMessageBox>, public IModalDialog
{
    Q_OBJECT
public:
    // style may be null (the default style); it is copied.
    CMessageBox(CButtonStyle* style, QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons, QWidget* parent = nullptr,
                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Modal; returns the pressed standard button (NoButton when dismissed
    // without one).
    int exec() override;

    // A box on the stack of the call, shown modally and freed after it; the
    // pressed button. bStayOnTop keeps the box above other windows.
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                   bool bStayOnTop = false);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                bool bStayOnTop = false);

    const CButtonStyle& buttonStyle() const { return m_style; }
    // The button Escape presses: the one set with setEscapeButton, else
    // Cancel, else the only button, else the only rejecting one; null when
    // the box cannot be escaped.
    QAbstractButton* dismissButton() const;

    void themeChanged() override;
    void scaleChanged() override;

    void describeModal(STModalRecord& record) const override;
    bool pressModalButton(int iButton) override;
    void dismissModal() override;
    int runModalLoop() override;

protected:
    // Runs box modally (above the other windows with bStayOnTop), frees it
    // (unless something freed it meanwhile) and returns the pressed button.
    static QMessageBox::StandardButton execAndFree(CMessageBox* box, bool bStayOnTop = false);

private:
    static QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                               const QString& text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton, bool bStayOnTop);
    void applyLook();

    CButtonStyle m_style;
};

} // namespace QY
