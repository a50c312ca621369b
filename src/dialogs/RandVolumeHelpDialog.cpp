/*
 * Shows the random volume notice for orders that have a leg of type 2, unless the user has
 * declined it. The tick box and the stored hint flag are opposites: setChecked inverts the flag on
 * the way in, and onOK inverts the box on the way out.
 */
#include "dialogs/RandVolumeHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "user/UserConfig.h"

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CRandVolumeHelpDialog* s_pInstance = nullptr;
} // namespace

CRandVolumeHelpDialog::CRandVolumeHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    helpnotice::stayOnTop(this);
}

CRandVolumeHelpDialog::~CRandVolumeHelpDialog() = default;

// With the flag true the box opens unticked, and accepting it untouched stores true again, so the
// next matching order brings the notice back. A tick stores false, and the second test then
// returns early.
void CRandVolumeHelpDialog::tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (!helpnotice::hasLegOfType(orders, {2}))
        return;
    if (!getUserConfig()->shouldHintRandVolume)
        return;
    doHelp();
}

// Does not look at the flag, so a direct call shows the notice even after it was declined, with
// the box ticked.
void CRandVolumeHelpDialog::doHelp()
{
    CRandVolumeHelpDialog* notice =
        helpnotice::noticeInstance(s_pInstance, [] { return new CRandVolumeHelpDialog(nullptr); });
    notice->setChecked();
    notice->exec();
}

void CRandVolumeHelpDialog::setChecked()
{
    if (m_pCheckBox)
        m_pCheckBox->setChecked(!getUserConfig()->shouldHintRandVolume);
}

void CRandVolumeHelpDialog::onOK()
{
    // A ticked box declines further reminders; stored on every accept.
    const bool bShouldHint = !m_pCheckBox || !m_pCheckBox->isChecked();
    getUserConfig()->setShouldHintRandVolume(bShouldHint);
}

void CRandVolumeHelpDialog::createUi()
{
    const helpnotice::STNoticeParts parts =
        helpnotice::buildNotice(this, helpnotice::NoticePlain, QStringLiteral("随机量交易使用提示"),
                                "wn_siz_user_rand_volume_help_dialog_height", &noticecontent::addRandVolumeContent,
                                QStringLiteral("我已阅读、充分理解并接受随机量交易使用提示, 不再提醒"),
                                !getUserConfig()->shouldHintRandVolume);
    m_pContentList = parts.pContentList;
    m_pCheckBox = parts.pCheckBox;
    m_pAcceptButton = parts.pAcceptButton;
}

} // namespace WN
