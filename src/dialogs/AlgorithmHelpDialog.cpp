/*
 * Shows the algorithm trading notice for orders of certain types and lets the user decline further
 * reminders. tryHelp checks the order types and the stored setting, then doHelp runs the single
 * instance; onOK writes the box back to the user configuration, where the next tryHelp reads it.
 */
#include "dialogs/AlgorithmHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "user/UserConfig.h"

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CAlgorithmHelpDialog* s_pInstance = nullptr;
} // namespace

CAlgorithmHelpDialog::CAlgorithmHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    helpnotice::stayOnTop(this);
}

CAlgorithmHelpDialog::~CAlgorithmHelpDialog() = default;

void CAlgorithmHelpDialog::tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (!helpnotice::hasLegOfType(orders, {1, 7}))
        return;
    if (!getUserConfig()->shouldHintAlgorithm)
        return;
    doHelp();
}

// Does not look at the setting, so a direct call shows the notice even after reminders were
// declined.
void CAlgorithmHelpDialog::doHelp()
{
    CAlgorithmHelpDialog* notice =
        helpnotice::noticeInstance(s_pInstance, [] { return new CAlgorithmHelpDialog(nullptr); });
    // The instance is reused, so its box must be set again from the stored setting before it is
    // shown; a tick that was not accepted last time is dropped here.
    notice->setChecked();
    notice->exec();
}

void CAlgorithmHelpDialog::setChecked()
{
    if (m_pCheckBox)
        m_pCheckBox->setChecked(!getUserConfig()->shouldHintAlgorithm);
}

void CAlgorithmHelpDialog::onOK()
{
    // A ticked box declines further reminders; stored on every accept.
    const bool bShouldHint = !m_pCheckBox || !m_pCheckBox->isChecked();
    getUserConfig()->setShouldHintAlgorithm(bShouldHint);
}

void CAlgorithmHelpDialog::createUi()
{
    const helpnotice::STNoticeParts parts =
        helpnotice::buildNotice(this, helpnotice::NoticeScrolled, QStringLiteral("算法交易使用提示"),
                                "wn_siz_user_algorithm_help_dialog_height", &noticecontent::addAlgorithmContent,
                                QStringLiteral("我已阅读、充分理解并接受算法交易使用提示，不再提醒"), !getUserConfig()->shouldHintAlgorithm);
    m_pContentList = parts.pContentList;
    m_pScrollArea = parts.pScrollArea;
    m_pCheckBox = parts.pCheckBox;
    m_pAcceptButton = parts.pAcceptButton;
}

} // namespace WN
