/*
 * Wraps the T-board panel in a popup with three footer buttons and returns the contract picked in
 * it. The caller sets the dialog up with initInferface, which builds the panel, and then normally
 * runs pickContract, which centres the dialog, executes it and reads the panel's selection if it
 * was accepted. Button clicks from the children reach handleEvent, which ends the dialog or
 * swallows the click. The accounts are filled in again at each show.
 */
#include "marketviews/TBoardManagerDialog.h"

#include "foundation/UiEventId.h"
#include "marketviews/TBoardManagerWidget.h"

#include "basewidget/MediumNormalButton.h"
#include "basewidget/WidgetList.h"
#include "dialog/BaseDialog.h"
#include "uiresource/UiResource.h"
#include "uiutility/PopupStyle.h"
#include "uiutility/ScreenPoint.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace WN {

CTBoardManagerDialog::CTBoardManagerDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    setTitle(QStringLiteral("T型管理"));
    // Takes away the title bar's context help button and keeps the other window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

CTBoardManagerDialog::~CTBoardManagerDialog() = default;

// Has to run before the dialog is used, since the panel is created here; createUi comes first
// because m_pPanel is dereferenced right after it. Each call builds a new set of widgets, so it is
// meant for one call per dialog. Trader types not named here keep their current size, at least 400
// by 500.
void CTBoardManagerDialog::initInferface(gqservice::EKvTraderType traderType)
{
    setMinimumSize(400, 500);
    if (traderType == gqservice::KvTraderStockOption)
        resize(800, 590);
    else if (traderType == gqservice::KvTraderFutureOption || traderType == gqservice::KvTraderFuture)
        resize(1060, 780);
    createUi();
    m_pPanel->initInferface(traderType);
}

void CTBoardManagerDialog::createUi()
{
    auto* list = new QY::CWidgetList(Qt::Vertical, this);
    list->setMargin(0, 0, 0, 5);
    list->setSpacing(0);

    m_pPanel = new CTBoardManagerWidget(InferfaceTypePopup, true, list);
    list->addStretchWidget(m_pPanel, 1, QY::AnchorFill, false);

    auto* buttons = new QY::CWidgetList(Qt::Horizontal, list);
    buttons->setSpacing(10);
    // The stretch space stands before the buttons and so pushes them to the right end of the row.
    buttons->addStretchSpace();
    const QY::CUiResource* store = QY::CUiResource::instance();
    const QSize buttonSize(store->getSize(QStringLiteral("siz_user_agreement_dialog_btn_width")),
                           store->getSize(QStringLiteral("siz_user_agreement_dialog_btn_height")));
    // Pairs each member pointer with its id and text, so the loop can create a button and store it
    // in the right member. The texts are UTF-8 bytes, hence fromUtf8 below.
    const struct {
        QY::CMediumNormalButton** ppButton;
        int id;
        const char* text;
    } footerButtons[] = {
        {&m_pOkButton, QY::DialogButtonAccept, "确定"},
        {&m_pClearButton, kClearButtonId, "清空"},
        {&m_pCancelButton, QY::DialogButtonCancel, "取消"},
    };
    for (const auto& entry : footerButtons) {
        auto* button = new QY::CMediumNormalButton(entry.id, true, buttons);
        button->setText(QString::fromUtf8(entry.text));
        button->setFixedSize(buttonSize);
        buttons->addFixedWidget(button, QY::AnchorCenter, false);
        *entry.ppButton = button;
    }
    buttons->setFixedHeight(buttonSize.height() + 10);
    list->addFixedWidget(buttons, QY::AnchorFill, false);

    setInnerWidget(list);
}

QString CTBoardManagerDialog::getTableSelectedContractCode() const
{
    return m_pPanel ? m_pPanel->getTableSelectedContractCode() : QString();
}

void CTBoardManagerDialog::setStockCode(const QString& code)
{
    if (m_pPanel)
        m_pPanel->setStockCode(code);
}

bool CTBoardManagerDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    switch (id) {
    case EventButtonClicked:
        // Accepting and rejecting end exec() in pickContract with results 1 and 0.
        if (a == QY::DialogButtonAccept)
            accept();
        else if (a == QY::DialogButtonClose || a == QY::DialogButtonCancel)
            reject();
        // Any other click, "清空" among them, is taken and does nothing.
        return true;
    case EventUnderlyingChanged:
        // Applies the popup style to the dialog and its descendants again when the underlying
        // changes, and the event stops here.
        QY::recursiveSetPopupStyle(this, 1);
        return true;
    default:
        return QY::CBaseDialog::handleEvent(id, a, b, text, data);
    }
}

// Also runs inside exec(), so the account list is refreshed before the user can pick.
void CTBoardManagerDialog::showEvent(QShowEvent* event)
{
    QY::CCommonDialog::showEvent(event);
    if (m_pPanel)
        m_pPanel->fillAccountComboboxData(false);
}

QString CTBoardManagerDialog::pickContract(const QWidget* opener)
{
    // Done before exec() because the position is computed from the dialog's current size, which
    // initInferface has set by then.
    centreOnScreenOf(opener);
    // exec() runs its own event loop, in which the dialog may be deleted, for example together
    // with its parent. The guard is tested first afterwards, so no member is touched once the
    // dialog is gone. A cancelled dialog gives an empty string.
    const QPointer<CTBoardManagerDialog> alive(this);
    const int result = exec();
    return alive && result == 1 ? getTableSelectedContractCode() : QString();
}

void CTBoardManagerDialog::centreOnScreenOf(const QWidget* opener)
{
    // Without an opener, or when it has no screen, the primary screen is used; with no screen at
    // all the dialog is not moved.
    QScreen* screen = opener ? opener->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centred in the screen's own area: on a second screen, whose area does
    // not start at 0, half the right edge would lie on the first.
    const QRect area = screen->availableGeometry();
    // With an area starting at 1920 and 1920 wide, a dialog 800 wide gets left = 1920 + 1120 / 2 =
    // 2480. If the dialog is larger than the area, the offset turns negative, and ptInsideScreen
    // gets the point and the size to adjust it.
    const QPoint centred(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    move(QY::ptInsideScreen(centred, screen, width(), height()));
}

} // namespace WN
