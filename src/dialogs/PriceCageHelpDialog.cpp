/*
 * Shows a fixed page of price limit rules with a single confirm button. The constructor builds
 * everything: createUi puts the rule text in a fixed-size list, wraps that in a scroll area, adds
 * the button row and sets the window size. handleEvent turns a click on the button into accept.
 */
#include "dialogs/PriceCageHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"
#include "foundation/UiEventId.h"

#include "basewidget/PushButton.h"
#include "basewidget/ScrollArea.h"
#include "basewidget/WidgetList.h"

#include <QLabel>

namespace WN {
namespace {
// The adjacent literals form a single string, and createUi hands it to tr() whole. The full text
// is therefore the translation key, and editing any part of it means the translation entry has to
// be updated too.
const char kPriceCageRules[] =
    "<div style=\"width:700px; height:700px;\">"
    "<p style=\"font-weight:bold; font-size:14px;\">上交所:</p>"
    "<p style=\"font-weight:bold; font-size:14px;\">【主板】</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px;\">"
    "连续竞价阶段，买入申报价格不得高于买入基准价格的102%和买入基准价格以上十个申报价格最小变动单位孰高值；"
    "卖出申报价格不得低于卖出基准价格的98%和卖出基准价格以下十个申报价格最小变动单位孰低值。</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px;\">"
    "主板股票上市首5个交易日、退市整理期首日及恢复上市首日：开盘集合竞价阶段，有效申报价格不得高于前收盘价格的900%，"
    "且不得低于前收盘价格的50%；收盘集合竞价阶段及盘中临时停牌期间，有效申报价格不得高于最近成交价的110%，"
    "且不得低于最近成交价的90%。</p>"
    "<p style=\"font-weight:bold; font-size:14px;\">【科创板】</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px;\">"
    "连续竞价阶段，买入申报价格不得高于买入基准价格的102%；卖出申报价格不得低于卖出基准价格的98%。</p>"
    "<p style=\"font-weight:bold; font-size:14px;\">【风险警示板、优先股】</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px;\">"
    "连续竞价阶段，买入申报价格不得高于买入基准价格的102%和买入基准价格以上十个申报价格最小变动单位孰高值；"
    "卖出申报价格不得低于卖出基准价格的98%和卖出基准价格以下十个申报价格最小变动单位孰低值。</p>"
    "<p style=\"font-weight:bold; font-size:14px;\">深交所:</p>"
    "<p style=\"font-weight:bold; font-size:14px;\">【主板、创业板】</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px;\">"
    "连续竞价阶段，买入申报价格不得高于买入基准价格的102%和买入基准价格以上十个申报价格最小变动单位孰高值；"
    "卖出申报价格不得低于卖出基准价格的98%和卖出基准价格以下十个申报价格最小变动单位孰低值。</p>"
    "<p style=\"text-indent:25px; font-size:14px; line-height:24px; font-weight:bold;\">"
    "买入（卖出）基准价格为即时揭示的最低卖出（最高买入）申报价格；无即时揭示的最低卖出（最高买入）申报价格的，"
    "为即时揭示的最高买入（最低卖出）申报价格；无即时揭示的最高买入（最低卖出）申报价格的，为最近成交价；"
    "当日无成交的，为前收盘价。</p>"
    "<hr style=\"height:2px; border:none; background-color:#ccc;\"/>"
    "</div>";
} // namespace

CPriceCageHelpDialog::CPriceCageHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    // Qt deletes the dialog when it closes, so an instance has to be created with new and must not
    // be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    createUi();
    setCloseButtonEnabled(false);
    setTitle(QStringLiteral("有效价格申报说明"));
}

CPriceCageHelpDialog::~CPriceCageHelpDialog() = default;

void CPriceCageHelpDialog::createUi()
{
    QY::CWidgetList* content = helpnotice::makeContentList(this, 15, 15, 10, 15, 5);
    // Wider than the text list below by 30, 762 against 732, which leaves room at its sides.
    // Change the two widths together.
    content->setFixedWidth(762);
    m_pScrollArea = helpnotice::makeScrollArea(this, content);

    QY::CWidgetList* textList = helpnotice::makeContentList(content, 0, 10, 0, 0, 0);
    textList->setFixedSize(732, 640);
    auto* label = new QLabel(textList);
    label->setWordWrap(true);
    label->setText(tr(kPriceCageRules));
    textList->addStretchWidget(label, 1, QY::AnchorFill, false);
    content->addFixedWidget(textList, QY::AnchorFill, false);

    // The id 0 given here is the value handleEvent compares with a.
    m_pOkButton = helpnotice::makeLetterButton(0, QStringLiteral("确定"), this);
    m_pOkButton->setDefault(true);
    m_pOkButton->setAutoDefault(true);
    helpnotice::addLetterButtonRow(content, {m_pOkButton});

    // Comes after the text and the button row have been added, so the update covers both.
    content->updateList();
    helpnotice::stretchInFrame(this, m_pScrollArea);
    // The border is added on both sides, so the area inside it stays 800 by 745: a border margin
    // of 10 gives a window of 820 by 765.
    const int bm = getBorderMargin();
    setFixedSize(800 + 2 * bm, 745 + 2 * bm);
}

bool CPriceCageHelpDialog::handleEvent(int id, int a, int b, QString text, void* data)
{
    // Only button clicks are handled here; every other event goes on to the base dialog. A click
    // with an id other than 0 is reported as handled but closes nothing.
    if (id != EventButtonClicked)
        return QY::CBaseDialog::handleEvent(id, a, b, text, data);
    if (a == 0)
        accept();
    return true;
}

} // namespace WN
