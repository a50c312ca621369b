#include "dialogs/RandVolumeHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "basewidget/WidgetList.h"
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

void CRandVolumeHelpDialog::tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (!helpnotice::hasLegOfType(orders, {2}))
        return;
    if (!getUserConfig()->shouldHintRandVolume)
        return;
    doHelp();
}

void CRandVolumeHelpDialog::doHelp()
{
    CRandVolumeHelpDialog* notice = helpnotice::noticeInstance(s_pInstance, [] { return new CRandVolumeHelpDialog(nullptr); });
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
    setTitle(QStringLiteral("随机量交易使用提示"));
    const int W = helpnotice::noticeWidth();
    const int H = helpnotice::sizeOf("wn_siz_user_rand_volume_help_dialog_height");
    const int bm = getBorderMargin();
    const int textWidth = W - 30;
    m_pContentList = helpnotice::makeContentList(this, 15, 20, 15, 15, 15);
    noticecontent::addRandVolumeContent(m_pContentList, textWidth);
    helpnotice::addSeparator(m_pContentList);
    const helpnotice::STBottomRow row =
        helpnotice::addBottomRow(this, m_pContentList, QStringLiteral("我已阅读、充分理解并接受随机量交易使用提示, 不再提醒"),
                                 !getUserConfig()->shouldHintRandVolume, helpnotice::BottomRowFixed);
    m_pCheckBox = row.pCheckBox;
    m_pAcceptButton = row.pAcceptButton;
    setInnerWidget(m_pContentList);
    setFixedSize(W + 2 * bm, H + 2 * bm);
}

} // namespace WN
