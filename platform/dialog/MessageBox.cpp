/*
 * Builds a styled QMessageBox and runs it modally through the dialog hook. The static calls create
 * a box on the heap and hand it to execAndFree; exec() enters CDialogTestHook::runModal, which
 * calls back into describeModal and then, depending on the answer, into runModalLoop,
 * pressModalButton or dismissModal. Button texts are set once in the constructor, while applyLook
 * rebuilds the style sheets after a theme or scale change.
 */
#include "dialog/MessageBox.h"

#include "uiresource/UiResource.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>

namespace QY {
namespace {

// The face keys of the small normal buttons, so that a box's buttons look
// like the terminal's other buttons.
QString faceKey(ENormalButtonType type, const char* part)
{
    // Any type other than NormalButtonSecondary gets the primary keys; that type with "border"
    // gives "ic_clr_btn_secondary_border".
    return QString::fromLatin1(type == NormalButtonSecondary ? "ic_clr_btn_secondary_" : "ic_clr_btn_primary_") +
           QString::fromLatin1(part);
}

QString buttonSheet(ENormalButtonType type)
{
    CUiResource* store = CUiResource::instance();
    auto color = [&](const char* part) { return store->getColorSheetByKey(faceKey(type, part)); };
    // One multi-argument arg() call fills all nine places in a single pass, so a percent sign
    // inside a fetched fragment is not taken for a place.
    return QStringLiteral("QPushButton { %1 min-width: 64px; min-height: 22px; padding: 0px 12px;"
                          " border: 1px solid %2; border-radius: 3px; background-color: %3; color: %4; }"
                          " QPushButton:hover { background-color: %5; color: %6; }"
                          " QPushButton:pressed { background-color: %7; color: %6; }"
                          " QPushButton:disabled { background-color: %8; border-color: %8; color: %9; }")
        .arg(store->getFontFragment(QStringLiteral("fnt_btn_default")), color("border"), color("background"),
             color("text"), color("background_hover"), color("text_hover"), color("background_pressed"),
             color("background_disabled"), color("text_disabled"));
}

} // namespace

CMessageBox::CMessageBox(CButtonStyle* style, QMessageBox::Icon icon, const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QWidget* parent,
                         QMessageBox::StandardButton defaultButton)
    : CEventWidgetT<QMessageBox>(parent)
    , m_style(style ? *style : CButtonStyle())
{
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStandardButtons(buttons);
    // The parameter named buttons hides the method here, hence the qualified call. A style with no
    // text for a button leaves Qt's own text.
    for (QAbstractButton* b : QMessageBox::buttons()) {
        const StandardButton which = standardButton(b);
        const QString buttonText = m_style.buttonText(which);
        if (!buttonText.isEmpty())
            b->setText(buttonText);
        // An auto-default button answers Enter while it has the focus, so this is turned off
        // before a default is chosen.
        if (auto* push = qobject_cast<QPushButton*>(b))
            push->setAutoDefault(false);
    }
    // A default that is not among the box's buttons is ignored.
    if (defaultButton != QMessageBox::NoButton && button(defaultButton))
        setDefaultButton(defaultButton);
    applyLook();
}

// Fonts and colours are fetched as plain text, so a new theme or scale shows only after the sheets
// are built again. Each button gets its own sheet because its type picks the face.
void CMessageBox::applyLook()
{
    CUiResource* store = CUiResource::instance();
    setStyleSheet(QStringLiteral("QLabel { %1 color: %2; }")
                      .arg(store->getFontFragment(QStringLiteral("fnt_default_normal")),
                           store->getColorSheetByKey(QStringLiteral("clr_text_default"))));
    for (QAbstractButton* b : QMessageBox::buttons())
        b->setStyleSheet(buttonSheet(m_style.buttonType(standardButton(b))));
}

void CMessageBox::themeChanged()
{
    applyLook();
}

void CMessageBox::scaleChanged()
{
    applyLook();
}

int CMessageBox::exec()
{
    return CDialogTestHook::runModal(this, *this);
}

QMessageBox::StandardButton CMessageBox::execAndFree(CMessageBox* box, bool bStayOnTop)
{
    // Done before the exec, so that the recorded window flags include the hint.
    if (bStayOnTop)
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    // The box must come from new. A parent destroyed while the box is open takes the box with it;
    // the guard is then null and the delete does nothing.
    QPointer<CMessageBox> pGuard(box);
    const int iResult = box->exec();
    delete pGuard.data();
    return static_cast<QMessageBox::StandardButton>(iResult);
}

QMessageBox::StandardButton CMessageBox::showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton, bool bStayOnTop)
{
    return execAndFree(new CMessageBox(nullptr, icon, title, text, buttons, parent, defaultButton), bStayOnTop);
}

QMessageBox::StandardButton CMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton, bool bStayOnTop)
{
    return showBox(QMessageBox::Information, parent, title, text, buttons, defaultButton, bStayOnTop);
}

QMessageBox::StandardButton CMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton defaultButton, bool bStayOnTop)
{
    return showBox(QMessageBox::Critical, parent, title, text, buttons, defaultButton, bStayOnTop);
}

// A Yes and No box without a chosen escape button has no Cancel, two buttons and no RejectRole
// among them: the result is null and dismissModal ends the box with NoButton.
QAbstractButton* CMessageBox::dismissButton() const
{
    if (QAbstractButton* chosen = escapeButton())
        return chosen;
    if (QAbstractButton* cancel = button(QMessageBox::Cancel))
        return cancel;
    const QList<QAbstractButton*> lstButtons = QMessageBox::buttons();
    if (lstButtons.size() == 1)
        return lstButtons.first();
    QAbstractButton* rejecting = nullptr;
    for (QAbstractButton* b : lstButtons) {
        if (buttonRole(b) != QMessageBox::RejectRole)
            continue;
        if (rejecting)
            return nullptr; // two of them: no rule picks one
        rejecting = b;
    }
    return rejecting;
}

void CMessageBox::describeModal(STModalRecord& record) const
{
    record.strText = text();
    for (QAbstractButton* b : QMessageBox::buttons())
        record.lstButtonTexts << b->text();
    record.iButtons = static_cast<int>(standardButtons());
    record.iDefaultButton = defaultButton() ? static_cast<int>(standardButton(defaultButton())) : 0;
    record.iIcon = static_cast<int>(icon());
}

bool CMessageBox::pressModalButton(int iButton)
{
    // click() on a disabled button does nothing and would leave the box open, so false tells
    // runModal to dismiss it instead.
    QAbstractButton* b = button(static_cast<QMessageBox::StandardButton>(iButton));
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

void CMessageBox::dismissModal()
{
    if (QAbstractButton* b = dismissButton()) {
        // Going through the click makes the exec return this button's value and runs its slots as
        // for a user.
        b->click();
        return;
    }
    done(QMessageBox::NoButton);
}

int CMessageBox::runModalLoop()
{
    // The qualified call reaches Qt's loop directly; a plain exec() is the override above and
    // would enter runModal again without end.
    return QMessageBox::exec();
}

} // namespace QY
