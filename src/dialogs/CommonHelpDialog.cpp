/*
 * Explains the arbitrage parameters in a fixed text with no reminder box. doHelp creates the one
 * instance on first use and runs it; the constructor has createUi size the frame around the list
 * that initHelp fills from the paragraph table. The content is built once, so later showings reuse
 * the same widgets.
 */
#include "dialogs/CommonHelpDialog.h"

#include "dialogs/HelpNoticeFrame.h"

#include "basewidget/WidgetList.h"

#include <QCoreApplication>

namespace WN {
namespace {
// The notice's one instance (see helpnotice::noticeInstance).
CCommonHelpDialog* s_pInstance = nullptr;

// Shown in this order, one text widget for each entry. The strings are also the lookup keys for
// translation, so changing one detaches it from its translated text. The line breaks and leading
// spaces inside an entry form its layout.
const char* const kParagraphs[] = {
    "　　套利是平台为现货与期货对冲提供的功能. 套利时机决定期货的对冲时点: 现货优先是指现货成交达到套利时机后再对冲期货; "
    "期货优先是指先对冲一次期货, 再进行现货成交, 当现货达到套利时机时再对冲一次. 优先比例用于计算单次对冲的期货手数. "
    "套利合约只能是IF, IC, IH三个品种之一. 套利方式分为手动和自动, 自动又分为按合约价值, 按固定金额和按固定手数三种, "
    "详细说明如下:",
    "1. 手动: 现货成交金额大于等于1手期货合约价值时, 可手动对冲1手.",
    "2. 自动按合约价值: 当现货成交金额×套利比例 ≥ 1手合约价值×每次对冲手数X时, 对冲X手; "
    "X = (预计现货总市值×套利比例 / 1手合约价值)×优先比例.",
    "3. 自动按固定金额M: 当现货成交金额 ≥ M×X时, 对冲X手; X = (预计现货总市值 / M)×优先比例.",
    "4. 自动按固定手数N: 当现货成交金额 ≥ (预计现货总市值 / N)×X时, 对冲X手; "
    "X = (预计现货总市值 / (预计现货总市值 / N))×优先比例.",
    "注意: ",
    "①1手期货合约价值 = 最新价×合约乘数; 期货篮子的价值为篮子中各合约价值之和.",
    "②套利比例取值为1到200的整数.",
    "③交易方向的对应关系如下:\r\n"
    "    买入: 勾选优先平多时, 先平多仓再开空仓; 不勾选时, 直接开空仓.\r\n"
    "    卖出: 不勾选允许开多时, 直接平空仓, 空仓不足时停止套利; 勾选允许开多且不勾选优先开多时, 先平空仓再开多仓; "
    "两者都勾选时, 直接开多仓.",
    "④优先比例取值为0到100的整数; 每次对冲手数四舍五入取整, 最少为1手.",
    "⑤手动方式下, 套利比例, 套利时机和优先比例的设置将被隐藏.",
    "⑥优先比例受套利算法设置(单笔基准量和基准量比例, 最大和最小单笔量)影响. 例如: 固定手数5, 优先比例100%, "
    "基准量为目标量, 基准量比例0%, 最小单笔量1, 最大单笔量10000时, 单笔委托为1手而单次对冲为5手, "
    "因此每个委托间隔发出1手; 若委托次数限制为4次, 则5手的对冲在4手后停止.",
    "⑦风险敞口按本次对冲的委托量计算:\r\n"
    "    风险敞口 = 股票(买入)市值 - 期货(开空 + 平多)市值 = 期货(开多 + 平空)市值 - 股票(卖出)市值.",
    "⑧总交易量按套利合约市值和篮子权重选择时, 可根据期货篮子的价值计算现货篮子的分配, 套利合约也可切换为套利篮子.",
};
} // namespace

CCommonHelpDialog::CCommonHelpDialog(QWidget* parent)
    : QY::CCommonDialog(parent)
{
    createUi();
    setTitle(QStringLiteral("套利参数提示"));
    helpnotice::stayOnTop(this);
}

CCommonHelpDialog::~CCommonHelpDialog() = default;

void CCommonHelpDialog::doHelp()
{
    helpnotice::noticeInstance(s_pInstance, [] { return new CCommonHelpDialog(nullptr); })->exec();
}

// Accepting stores nothing, as this notice has no setting of its own.
void CCommonHelpDialog::onOK()
{
}

QY::CWidgetList* CCommonHelpDialog::initHelp()
{
    // The 30 are the list's left and right margins, 15 each: at a width of 600 the text gets 570.
    const int textWidth = helpnotice::sizeOf("wn_siz_user_common_help_dialog_width") - 30;
    QY::CWidgetList* list = helpnotice::makeContentList(this, 15, 20, 15, 15, 15);
    // The context given to translate must stay equal to the one the translations were made under,
    // or the source text is shown.
    for (const char* paragraph : kParagraphs)
        helpnotice::addParagraph(list, QCoreApplication::translate("WN::CCommonHelpDialog", paragraph), textWidth,
                                 QString(), 6);
    helpnotice::addSeparator(list);
    return list;
}

void CCommonHelpDialog::createUi()
{
    const int W = helpnotice::sizeOf("wn_siz_user_common_help_dialog_width");
    const int H = helpnotice::sizeOf("wn_siz_user_common_help_dialog_height");
    const int bm = getBorderMargin();
    m_pContentList = initHelp();
    if (m_pContentList)
        setInnerWidget(m_pContentList);
    // The configured size is meant without borders, so the border margin is added once for each
    // side.
    setFixedSize(W + 2 * bm, H + 30 + 2 * bm);
}

} // namespace WN
