/*
 * Runs a dialog modally and turns its frame buttons' events into a result. A button event enters
 * handleEvent(), which passes the three frame ids to processDialogButtonClicked(); that one
 * rejects, or asks checkOK(), runs onOK() and closes. Subclasses change these steps by overriding
 * the virtual methods.
 */
#include "dialog/BaseDialog.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "uievent/BaseEventId.h"

#include <QAbstractButton>
#include <QLabel>

namespace QY {

CBaseDialog::CBaseDialog(QWidget* parent)
    : CEventWidgetT<QDialog>(parent)
{
}

CBaseDialog::~CBaseDialog() = default;

int CBaseDialog::exec()
{
    return CDialogTestHook::runModal(this, *this);
}

bool CBaseDialog::handleEvent(int id, int a, int, QString, void*)
{
    if (id != BaseEventButtonClicked)
        return false;
    if (a != DialogButtonClose && a != DialogButtonAccept && a != DialogButtonCancel)
        return false;
    processDialogButtonClicked(a);
    return true;
}

void CBaseDialog::setDefaultWidget(QWidget* w)
{
    m_pDefaultWidget = w;
    if (!w)
        return;
    // setParent() hides the widget, hence the show() below, once it has been placed.
    w->setParent(this);
    placeDefaultWidget();
    w->show();
}

QRect CBaseDialog::defaultWidgetRect() const
{
    return rect();
}

void CBaseDialog::placeDefaultWidget()
{
    // The pointer turns null when the widget is deleted elsewhere, so a later resize does nothing.
    if (m_pDefaultWidget)
        m_pDefaultWidget->setGeometry(defaultWidgetRect());
}

void CBaseDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeDefaultWidget();
}

void CBaseDialog::processDialogButtonClicked(int iButtonId)
{
    if (iButtonId != DialogButtonAccept) {
        reject();
        return;
    }
    // A false answer leaves the dialog open and onOK() is not run.
    if (!checkOK())
        return;
    onOK();
    // The result is 102, not QDialog::Accepted (1), so callers of exec() must compare with
    // DialogButtonAccept; reject() gives 0.
    done(DialogButtonAccept);
}

bool CBaseDialog::checkOK()
{
    return true;
}

void CBaseDialog::onOK()
{
}

void CBaseDialog::describeModal(STModalRecord& record) const
{
    QStringList lstTexts;
    // Visibility is not checked here, so texts of hidden children are listed too; empty texts are
    // left out.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (const auto* text = qobject_cast<const CSimpleTextWidget*>(w)) {
            if (!text->text().isEmpty())
                lstTexts << text->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!label->text().isEmpty())
                lstTexts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                record.lstButtonTexts << button->text();
        }
    }
    record.strText = lstTexts.join(QLatin1Char('\n'));
}

bool CBaseDialog::pressModalButton(int iButton)
{
    for (CPushButton* button : findChildren<CPushButton*>()) {
        // isVisibleTo() asks whether the button would show once the dialog does, so it also works
        // before the dialog is on screen.
        if (button->id() == iButton && button->isEnabled() && button->isVisibleTo(this)) {
            button->click();
            return true;
        }
    }
    return false;
}

void CBaseDialog::dismissModal()
{
    reject();
}

int CBaseDialog::runModalLoop()
{
    // The qualified call enters Qt's own loop; a plain exec() would reach the override above and
    // go into the hook again.
    return QDialog::exec();
}

} // namespace QY
