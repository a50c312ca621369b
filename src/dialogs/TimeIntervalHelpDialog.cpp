#include "dialogs/TimeIntervalHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "user/UserConfig.h"

namespace WN {
namespace {
// The notice's one instance, shared by tryHelp and doHelp.
CTimeIntervalHelpDialog* s_pInstance = nullptr;
} // namespace

CTimeIntervalHelpDialog::CTimeIntervalHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    helpnotice::stayOnTop(this);
}

CTimeIntervalHelpDialog::~CTimeIntervalHelpDialog() = default;

void CTimeIntervalHelpDialog::tryHelp()
{
    if (getUserConfig()->shouldHintTimeInterval)
        doHelp();
}

void CTimeIntervalHelpDialog::doHelp()
{
    // The box is not set again here: it keeps the state the user left it in.
    helpnotice::noticeInstance(s_pInstance, [] { return new CTimeIntervalHelpDialog(nullptr); })->exec();
}

void CTimeIntervalHelpDialog::onOK()
{
    // A ticked box declines further reminders; stored on every accept.
    const bool bShouldHint = !m_pCheckBox || !m_pCheckBox->isChecked();
    getUserConfig()->setShouldHintTimeInterval(bShouldHint);
}

void CTimeIntervalHelpDialog::createUi()
{
    const helpnotice::STNoticeParts parts =
        helpnotice::buildNotice(this, helpnotice::NoticeLoose, QStringLiteral("隔时交易使用提示"),
                                "wn_siz_user_algorithm_help_dialog_height", &noticecontent::addTimeIntervalContent,
                                QStringLiteral("我已阅读、充分理解并接受隔时交易使用提示，不再提醒"),
                                !getUserConfig()->shouldHintTimeInterval);
    m_pContentList = parts.pContentList;
    m_pCheckBox = parts.pCheckBox;
    m_pAcceptButton = parts.pAcceptButton;
}

} // namespace WN
