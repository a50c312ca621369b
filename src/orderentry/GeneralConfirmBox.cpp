/*
 * Shows order legs in a modal table and returns the user's OK or Cancel as the result of exec().
 * The static affirm() picks the box: a shared one kept for later calls, or a temporary one when
 * column headers are overridden. It loads the rows, then the member affirm() focuses OK and blocks
 * until the box ends. Loading adds to the rows already there, so the OK, Cancel, Escape and
 * dismissModal() paths empty the table before they end the box.
 */
#include "orderentry/GeneralConfirmBox.h"

#include "foundation/UiEventId.h"
#include "orderentry/GeneralConfirmWidget.h"

#include "basewidget/MediumNormalButton.h"
#include "basewidget/PushButton.h"
#include "basewidget/WidgetList.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace WN {

namespace {
constexpr int kMinTableWidth = 1000;
constexpr int kMinTableHeight = 350;
const QSize kButtonSize(80, 26);
} // namespace

CGeneralConfirmBox* CGeneralConfirmBox::m_pInstance = nullptr;

int CGeneralConfirmBox::affirm(const Params& params, const QMap<int, QString>& headers)
{
    if (!headers.isEmpty()) {
        // A box of its own for these headers, freed once it answered, so
        // that no hidden box stays behind in the active window.
        const QPointer<CGeneralConfirmBox> box = new CGeneralConfirmBox(QApplication::activeWindow());
        // The box is freed by hand below, after exec() has returned, so closing it must not delete
        // it first.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->loadParams(params, headers);
        const int result = box->affirm();
        // As a child of the active window the box may die with it while exec() runs; the QPointer
        // is null then, and deleting null does nothing.
        delete box.data();
        return result;
    }
    if (!m_pInstance)
        m_pInstance = new CGeneralConfirmBox(QApplication::activeWindow());
    // No headers go in here: overrides are not undone by a later load and would stay on the shared
    // box.
    m_pInstance->loadParams(params, QMap<int, QString>());
    return m_pInstance->affirm();
}

CGeneralConfirmBox::CGeneralConfirmBox(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    setTitle(QStringLiteral("参数确认"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    createUi();
}

CGeneralConfirmBox::~CGeneralConfirmBox()
{
    // Only the shared box itself lets go of it: a box made for header
    // overrides dying must not orphan the shared one.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

void CGeneralConfirmBox::createUi()
{
    auto* outer = new QY::CWidgetList(Qt::Vertical, this);
    outer->setMargin(0, 0, 0, 0);
    outer->setSpacing(0);

    m_pConfirmWidget = new CGeneralConfirmWidget(this);
    outer->addStretchWidget(m_pConfirmWidget, 1, QY::AnchorFill, false);
    outer->addFixedSpace(10);

    auto* buttons = new QY::CWidgetList(Qt::Horizontal, outer);
    buttons->setMargin(15, 10, 15, 5);
    buttons->setSpacing(10);
    buttons->addStretchSpace(1);
    const struct {
        QY::CMediumNormalButton** ppButton;
        int id;
        const char* text;
    } entries[] = {
        {&m_pOkButton, ButtonOk, "确定"},
        {&m_pCancelButton, ButtonCancel, "取消"},
    };
    for (const auto& entry : entries) {
        // The id comes back as a in handleEvent(), which tells OK from Cancel by it.
        auto* button = new QY::CMediumNormalButton(entry.id, true, this);
        // Tab and clicks do not move the focus to a button; affirm() puts it on OK itself.
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(QString::fromUtf8(entry.text));
        button->setFixedSize(kButtonSize);
        buttons->addFixedWidget(button, QY::AnchorCenter, false);
        *entry.ppButton = button;
    }
    m_pOkButton->setDefault(true);
    m_pOkButton->setAutoDefault(true);
    buttons->setFixedHeight(
        QY::CUiResource::instance()->getSize(QStringLiteral("wn_siz_setting_inner_bottom_btn_height")) + 10);
    outer->addFixedWidget(buttons, QY::AnchorFill, false);
    outer->addFixedSpace(15);

    setInnerWidget(outer);
    if (closeButton())
        closeButton()->setEnabled(false);
    // The table's minimum plus the frame: with a border of 5 and a title of 30, 1010 by 390.
    setMinimumSize(kMinTableWidth + 2 * getBorderMargin(), kMinTableHeight + getTitleHeight() + 2 * getBorderMargin());
}

void CGeneralConfirmBox::loadParams(const Params& params, const QMap<int, QString>& headers)
{
    m_pConfirmWidget->loadParams(params, headers);
}

int CGeneralConfirmBox::affirm()
{
    raise();
    // Qt remembers a focus set on a hidden widget and applies it once exec() shows the box.
    m_pOkButton->setFocus(Qt::OtherFocusReason);
    return exec();
}

bool CGeneralConfirmBox::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventButtonClicked)
        return QY::CBaseDialog::handleEvent(id, a, b, text, data);
    if (a == ButtonOk) {
        clearRows();
        accept();
    } else if (a == ButtonCancel) {
        clearRows();
        reject();
    }
    // A click with another id counts as handled too, and leaves the box open.
    return true;
}

void CGeneralConfirmBox::keyPressEvent(QKeyEvent* event)
{
    // Escape ends the box as "取消" does (the dialog's own handling would
    // reject it a second time).
    if (event->key() != Qt::Key_Escape) {
        QY::CCommonDialog::keyPressEvent(event);
        return;
    }
    clearRows();
    reject();
}

void CGeneralConfirmBox::dismissModal()
{
    clearRows();
    reject();
}

void CGeneralConfirmBox::clearRows()
{
    m_pConfirmWidget->clear();
}

} // namespace WN
