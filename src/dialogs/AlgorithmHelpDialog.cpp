#include "dialogs/AlgorithmHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "dialogs/NoticeContent.h"

#include "basewidget/CheckBox.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/WidgetList.h"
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

void CAlgorithmHelpDialog::doHelp()
{
    CAlgorithmHelpDialog* notice = helpnotice::noticeInstance(s_pInstance, [] { return new CAlgorithmHelpDialog(nullptr); });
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
    setTitle(QStringLiteral("算法交易使用提示"));
    const int W = helpnotice::noticeWidth();
    const int H = helpnotice::sizeOf("wn_siz_user_algorithm_help_dialog_height");
    const int bm = getBorderMargin();
    const int textWidth = W - 20;
    m_pContentList = helpnotice::makeContentList(this, 25, 20, 15, 15, 20);
    m_pContentList->setFixedWidth(textWidth);
    m_pScrollArea = helpnotice::makeScrollArea(this, m_pContentList);
    noticecontent::addAlgorithmContent(m_pContentList, textWidth);
    helpnotice::addSeparator(m_pContentList);
    const helpnotice::STBottomRow row =
        helpnotice::addBottomRow(this, m_pContentList, QStringLiteral("我已阅读、充分理解并接受算法交易使用提示，不再提醒"),
                                 !getUserConfig()->shouldHintAlgorithm, helpnotice::BottomRowFixed);
    m_pCheckBox = row.pCheckBox;
    m_pAcceptButton = row.pAcceptButton;
    m_pContentList->updateList();
    setInnerWidget(m_pScrollArea);
    setFixedSize(W + 2 * bm, H - 30 + 2 * bm);
}

} // namespace WN
