/*
 * Shows a usage notice for orders that have a leg of type 13, until the user ticks the box that
 * declines it. tryHelp filters, doHelp runs the one kept notice through exec, and onOK writes the
 * box back to the user configuration that tryHelp reads next time. The body text comes from
 * noticecontent::addKvAlgorithmContent while the notice is being built.
 */
#include "dialogs/KvAlgorithmHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ScrollArea.h"
#include "user/UserConfig.h"

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CKvAlgorithmHelpDialog* s_pInstance = nullptr;
} // namespace

CKvAlgorithmHelpDialog::CKvAlgorithmHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    helpnotice::stayOnTop(this);
}

CKvAlgorithmHelpDialog::~CKvAlgorithmHelpDialog() = default;

void CKvAlgorithmHelpDialog::tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (!helpnotice::hasLegOfType(orders, {13}))
        return;
    if (!getUserConfig()->shouldHintKvAlgorithmHelpDialog)
        return;
    doHelp();
}

void CKvAlgorithmHelpDialog::doHelp()
{
    CKvAlgorithmHelpDialog* notice =
        helpnotice::noticeInstance(s_pInstance, [] { return new CKvAlgorithmHelpDialog(nullptr); });
    // The instance is kept between showings, so the box is set again from the configuration each
    // time; otherwise it would still show the state of the last visit.
    notice->setChecked();
    notice->exec();
}

void CKvAlgorithmHelpDialog::setChecked()
{
    if (m_pCheckBox)
        m_pCheckBox->setChecked(!getUserConfig()->shouldHintKvAlgorithmHelpDialog);
}

void CKvAlgorithmHelpDialog::onOK()
{
    // A ticked box declines further reminders; stored on every accept.
    const bool bShouldHint = !m_pCheckBox || !m_pCheckBox->isChecked();
    getUserConfig()->setShouldHintKvAlgorithmHelpDialog(bShouldHint);
}

// Passes the wheel on to the scroll area that createUi stored. There is no null test, so createUi
// must have run, as it does in the constructor.
void CKvAlgorithmHelpDialog::handleWheel(QWheelEvent* event)
{
    m_pScrollArea->handleWheel(event);
}

void CKvAlgorithmHelpDialog::createUi()
{
    const helpnotice::STNoticeParts parts =
        helpnotice::buildNotice(this, helpnotice::NoticeStretched, QStringLiteral("智能算法使用提示"),
                                "wn_siz_user_algorithm_help_dialog_height", &noticecontent::addKvAlgorithmContent,
                                QStringLiteral("我已阅读、充分理解并接受智能算法使用提示，不再提醒"),
                                !getUserConfig()->shouldHintKvAlgorithmHelpDialog);
    m_pContentList = parts.pContentList;
    m_pScrollArea = parts.pScrollArea;
    m_pCheckBox = parts.pCheckBox;
    m_pAcceptButton = parts.pAcceptButton;
}

} // namespace WN
