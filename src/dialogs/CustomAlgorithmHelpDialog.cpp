/*
 * Shows the round trip algorithm's notice for orders of type 16, unless the user has declined it.
 * tryHelp makes both checks and hands over to doHelp, which refreshes the box and runs the single
 * instance; onOK stores the answer. The setting is separate from the algorithm notice's, so
 * declining one leaves the other active.
 */
#include "dialogs/CustomAlgorithmHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ScrollArea.h"
#include "user/UserConfig.h"

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CCustomAlgorithmHelpDialog* s_pInstance = nullptr;
} // namespace

CCustomAlgorithmHelpDialog::CCustomAlgorithmHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    helpnotice::stayOnTop(this);
}

CCustomAlgorithmHelpDialog::~CCustomAlgorithmHelpDialog() = default;

void CCustomAlgorithmHelpDialog::tryHelp(const std::vector<gqservice::CCodeOrderParam>& orders)
{
    if (!helpnotice::hasLegOfType(orders, {16}))
        return;
    if (!getUserConfig()->shouldHintCustomAlgorithmHelpDialog)
        return;
    doHelp();
}

// Can be called directly to show the notice whatever the setting says.
void CCustomAlgorithmHelpDialog::doHelp()
{
    CCustomAlgorithmHelpDialog* notice =
        helpnotice::noticeInstance(s_pInstance, [] { return new CCustomAlgorithmHelpDialog(nullptr); });
    notice->setChecked();
    notice->exec();
}

// buildNotice ticks the box only at creation; this brings it in line with the setting, with the
// sense reversed: hints wanted means unticked.
void CCustomAlgorithmHelpDialog::setChecked()
{
    if (m_pCheckBox)
        m_pCheckBox->setChecked(!getUserConfig()->shouldHintCustomAlgorithmHelpDialog);
}

void CCustomAlgorithmHelpDialog::onOK()
{
    // A ticked box declines further reminders; stored on every accept.
    const bool bShouldHint = !m_pCheckBox || !m_pCheckBox->isChecked();
    getUserConfig()->setShouldHintCustomAlgorithmHelpDialog(bShouldHint);
}

void CCustomAlgorithmHelpDialog::handleWheel(QWheelEvent* event)
{
    // Used without a null check, which holds because NoticeStretched creates a scroll area.
    // NoticePlain or NoticeLoose would leave the pointer null.
    m_pScrollArea->handleWheel(event);
}

void CCustomAlgorithmHelpDialog::createUi()
{
    // The height key is shared with the algorithm notice, so changing that size resizes both.
    const helpnotice::STNoticeParts parts =
        helpnotice::buildNotice(this, helpnotice::NoticeStretched, QStringLiteral("回转算法使用提示"),
                                "wn_siz_user_algorithm_help_dialog_height", &noticecontent::addCustomAlgorithmContent,
                                QStringLiteral("我已阅读、充分理解并接受回转算法使用提示，不再提醒"),
                                !getUserConfig()->shouldHintCustomAlgorithmHelpDialog);
    m_pContentList = parts.pContentList;
    m_pScrollArea = parts.pScrollArea;
    m_pCheckBox = parts.pCheckBox;
    m_pAcceptButton = parts.pAcceptButton;
}

} // namespace WN
