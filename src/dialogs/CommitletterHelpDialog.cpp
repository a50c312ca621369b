/*
 * Shows a commitment letter, either the built-in text or one taken from the user configuration,
 * and asks for OK or Cancel. The constructor fixes the source of the text before createUi builds
 * the scrolled letter and its two buttons. A click comes back through handleEvent, which turns the
 * button id into the dialog's result.
 */
#include "dialogs/CommitletterHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/WidgetList.h"
#include "user/UserConfig.h"

#include <QLabel>

#include <algorithm>

namespace WN {
namespace {
// The letter's width in the dialog, inside the content list's margins.
const int kTextWidth = 450;
// The least height of the text list, so that a short letter does not pull the buttons up under it.
const int kMinTextHeight = 360;

// %1: the configured commitment, as it stands.
const char kConfiguredLetter[] =
    "<div style=\"width:700px; height:700px;\">"
    "<p align=\"center\" style=\"font-weight:bold; font-size:23px;\">客户承诺<br/></p>"
    "<p align=\"justify\" style=\"text-indent:25px; font-size:13px; line-height:24px;\">%1</p>"
    "</div>";

const char kBuiltInLetter[] =
    "<div style=\"width:700px; height:700px;\">"
    "<p align=\"center\" style=\"font-weight:bold; font-size:23px;\">客户承诺<br/></p>"
    "<p style=\"text-indent:25px; font-size:13px; line-height:24px;\">"
    "本机构作为理性的机构投资者，充分了解并知悉债券投资的商业风险与法律风险。"
    "本机构的授权代表已充分知悉投资顾问所提供投资建议及其执行的相关风险，"
    "自愿承担管理人依据投资建议进行投资所产生的全部后果，并自行处理由此引起的一切纠纷。"
    "本机构确认，投资建议符合法律法规及证券监管机构的相关规定，不存在内幕交易、违规关联交易、操纵市场、"
    "利益输送或不当信息披露等情形。本机构知悉，所购买债券不受评级与价格的限制（成交价格可能高于中债估值3%），"
    "且存在违约的可能，相关风险由本机构以信托财产承担。本机构确认，所有交易均为正常交易，交易要素均已知悉并认可。"
    "由此产生的一切后果由本机构及信托财产承担，与贵公司无关。"
    "</p>"
    "</div>";
} // namespace

CCommitletterHelpDialog::CCommitletterHelpDialog(QWidget* parent, bool bFromConfig)
    : QY::CCommonDialog(parent)
    , m_bFromConfig(bFromConfig)
{
    // The dialog deletes itself on close, so it has to be created with new and must not be kept
    // for a second showing.
    setAttribute(Qt::WA_DeleteOnClose);
    createUi();
    setCloseButtonEnabled(false);
    setTitle(QStringLiteral("承诺函"));
}

CCommitletterHelpDialog::~CCommitletterHelpDialog() = default;

void CCommitletterHelpDialog::createUi()
{
    const int W = helpnotice::sizeOf("siz_user_agreement_dialog_width");
    const int H = helpnotice::sizeOf("siz_user_agreement_dialog_height");
    QY::CWidgetList* content = helpnotice::makeContentList(this, 15, 0, 15, 15, 10);
    // The frame is W - 80 wide without its borders, and stretchInFrame takes another 16 for its
    // insets. That leaves W - 96 for the scroll area, 22 more than this list needs.
    content->setFixedWidth(W - 118);
    m_pScrollArea = helpnotice::makeScrollArea(this, content);

    QY::CWidgetList* textList = helpnotice::makeContentList(content, 0, 10, 0, 0, 0);
    textList->setFixedWidth(kTextWidth);
    auto* label = new QLabel(textList);
    label->setWordWrap(true);
    // The template is translated before the commitment is filled in, so a translation has to keep
    // %1. The configured text lands inside rich text, where a plain line break counts as a space.
    label->setText(m_bFromConfig ? tr(kConfiguredLetter).arg(getUserConfig()->getComitmentInfo()) : tr(kBuiltInLetter));
    // Sized as it is shown: at the text list's width, its wrapped height.
    label->resize(kTextWidth, label->heightForWidth(kTextWidth));
    // The 70 is room added to the wrapped text. A label 200 high gives 270 and is raised to 360;
    // one 400 high gives 470.
    textList->setFixedHeight(std::max(label->height() + 70, kMinTextHeight));
    textList->addStretchWidget(label, 1, QY::AnchorFill, false);
    content->addFixedWidget(textList, QY::AnchorFill, false);

    m_pOkButton = helpnotice::makeLetterButton(0, QStringLiteral("确定"), this);
    m_pOkButton->setDefault(true);
    m_pOkButton->setAutoDefault(true);
    m_pCancelButton = helpnotice::makeLetterButton(1, QStringLiteral("取消"), this);
    // Keeps Cancel from taking over the default role that OK has.
    m_pCancelButton->setAutoDefault(false);
    helpnotice::addLetterButtonRow(content, {m_pOkButton, m_pCancelButton});

    content->updateList();
    helpnotice::stretchInFrame(this, m_pScrollArea);
    const int bm = getBorderMargin();
    setFixedSize(W - 80 + 2 * bm, H - 115 + 2 * bm);
}

// For a button click, a carries the id given in createUi: 0 accepts, 1 rejects. Clicks with
// another id are reported as handled and do nothing.
bool CCommitletterHelpDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id != EventButtonClicked)
        return QY::CBaseDialog::handleEvent(id, a, b, text, data);
    if (a == 0)
        accept();
    else if (a == 1)
        reject();
    return true;
}

} // namespace WN
