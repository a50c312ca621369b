#include "dialogs/CustomAlgorithmHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/WidgetList.h"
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

void CCustomAlgorithmHelpDialog::doHelp()
{
    CCustomAlgorithmHelpDialog* notice = helpnotice::noticeInstance(s_pInstance, [] { return new CCustomAlgorithmHelpDialog(nullptr); });
    notice->setChecked();
    notice->exec();
}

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
    m_pScrollArea->handleWheel(event);
}

void CCustomAlgorithmHelpDialog::createUi()
{
    setTitle(QStringLiteral("回转算法使用提示"));
    const int W = helpnotice::noticeWidth();
    const int H = helpnotice::sizeOf("wn_siz_user_algorithm_help_dialog_height");
    const int bm = getBorderMargin();
    const int textWidth = W - 30;
    m_pContentList = helpnotice::makeContentList(this, 15, 20, 15, 15, 15);
    m_pContentList->setFixedWidth(textWidth);
    m_pScrollArea = helpnotice::makeScrollArea(this, m_pContentList);
    noticecontent::addCustomAlgorithmContent(m_pContentList, textWidth);
    helpnotice::addSeparator(m_pContentList);
    const helpnotice::STBottomRow row =
        helpnotice::addBottomRow(this, m_pContentList, QStringLiteral("我已阅读、充分理解并接受回转算法使用提示，不再提醒"),
                                 !getUserConfig()->shouldHintCustomAlgorithmHelpDialog, helpnotice::BottomRowFixed);
    m_pCheckBox = row.pCheckBox;
    m_pAcceptButton = row.pAcceptButton;
    m_pContentList->updateList();
    setInnerStretchWidget(m_pScrollArea, bm + 15, getTitleHeight() + bm, bm + 1, bm + 1);
    setFixedSize(W + 10 + 2 * bm, H + 2 * bm);
}

} // namespace WN
