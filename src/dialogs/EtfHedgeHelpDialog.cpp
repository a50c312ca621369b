/*
 * Explains one-click ETF arbitrage in a fixed text of headings and paragraphs. doHelp runs a
 * single instance that is created on first use; its constructor builds the list through initHelp
 * and then fixes the frame size. Nothing is read from or written to the user configuration.
 */
#include "dialogs/EtfHedgeHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"

#include "basewidget/WidgetList.h"

#include <QCoreApplication>

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CEtfHedgeHelpDialog* s_pInstance = nullptr;

// One paragraph of the notice; bHeading selects the heavy font and changes nothing else.
struct STParagraph {
    const char* text;
    bool bHeading;
};

// The order here is the order on screen. The texts double as translation keys, and their leading
// wide spaces make the indent.
const STParagraph kParagraphs[] = {
    {"　　一键套利是用于快速进行ETF实时套利的功能, 它利用基金价格与其单位参考净值之间的微小差异获利. "
     "溢价套利在二级市场买入成份股篮子, 在一级市场申购ETF份额, 再在二级市场卖出; 折价套利则买入ETF份额, "
     "赎回为成份股篮子后卖出. 每个完整流程都包含这三个步骤.",
     false},
    {"　　ETF实时套利需要以较大金额抓住转瞬即逝的机会, 对速度要求很高. 本功能自动完成三个步骤的交易, "
     "并根据上一步的进度启动下一步; 优先使用库存, 现金替代和盘口自动定价都是为了提高速度; 自动套利面板显示套利进度.",
     false},
    {"　　主要功能点: ", true},
    {"　　1. 优先使用库存: 勾选且持有库存时, 委托数量为目标数量减去库存; 不勾选时, 委托数量为目标数量.", false},
    {"　　2. 现金替代发生在ETF申购环节: 勾选时, 溢价套利可在成份股尚未全部买入时申购; "
     "不勾选时, 可能需要等待全部成份股买入后才能申购.",
     false},
    {"　　3. 买卖成份股时的盘口自动定价: 设置盘口比例后, 按有利于成交的价格下单.", false},
    {"　　需要关注的是: ", true},
    {"　　1. 为保证套利的时效性, 风控检查只针对第一步的任务参数, 后续任务可能在委托层面进行检查; "
     "ETF套利涉及金额较大, 请关注基金规模与交易范围, 避免因限制导致套利受阻.",
     false},
    {"　　2. 使用库存需要持仓实际存在, 请避免卖出导致持仓不足而中断套利.", false},
};
} // namespace

CEtfHedgeHelpDialog::CEtfHedgeHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    setTitle(QStringLiteral("一键套利功能使用说明"));
    helpnotice::stayOnTop(this);
}

CEtfHedgeHelpDialog::~CEtfHedgeHelpDialog() = default;

void CEtfHedgeHelpDialog::doHelp()
{
    // The pointer is not reset when the notice closes, so the dialog must not be given
    // delete-on-close: the next call would run a deleted object.
    helpnotice::noticeInstance(s_pInstance, [] { return new CEtfHedgeHelpDialog(nullptr); })->exec();
}

QY::CWidgetList* CEtfHedgeHelpDialog::initHelp()
{
    // Takes off the side margins passed to makeContentList below, 15 on each side; the two have to
    // change together.
    const int textWidth = helpnotice::sizeOf("wn_siz_etf_hedge_help_dialog_width") - 30;
    QY::CWidgetList* list = helpnotice::makeContentList(this, 15, 20, 15, 15, 15);
    // An empty font key makes addParagraph use the fixed font, and a line space of 0 leaves the
    // widget's own spacing.
    for (const STParagraph& paragraph : kParagraphs)
        helpnotice::addParagraph(list, QCoreApplication::translate("WN::CEtfHedgeHelpDialog", paragraph.text),
                                 textWidth,
                                 paragraph.bHeading ? QStringLiteral("fnt_default_normal_heavy_fix") : QString(), 0);
    return list;
}

void CEtfHedgeHelpDialog::createUi()
{
    const int W = helpnotice::sizeOf("wn_siz_etf_hedge_help_dialog_width");
    const int H = helpnotice::sizeOf("wn_siz_etf_hedge_help_dialog_height");
    const int bm = getBorderMargin();
    m_pContentList = initHelp();
    if (m_pContentList)
        setInnerWidget(m_pContentList);
    setFixedSize(W + 2 * bm, H + 30 + 2 * bm);
}

} // namespace WN
