/*
 * Lets the user filter accounts by kind through a button and a menu of ticks, with one bit per
 * kind. Module switches decide at construction which kinds are offered, and a click rebuilds the
 * menu from that mask and the current filter. Ticks can be changed freely while the menu stays
 * open; when it hides, it sends the combined bits to the button, which updates its text, width and
 * stored filter and then signals its listeners. The broker type test answers from the same stored
 * filter and mask.
 */
#include "pickers/AccountsFilterButton.h"
#include "pickers/FilterFlagMenu_Assets.h"

#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "traderservice/TraderTypes.h"
#include "utils/Clock.h"
#include "utils/Singleton.h"
#include "utils/StringList.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>

#include <cmath>
#include <cstdint>

namespace WN {
namespace {

using namespace gqservice;

// The 31 bits below the sign bit, so it includes the bit of the menu's "all" item as well as those
// of the kinds.
const int kAllAccounts = 0x7fffffff;
// The menu's "all" item.
const int kAllItemBit = 0x40000000;
const int kVeskKindMask = 0x2000 | 0x10000; // foreign futures and electronic accounts
const double kClickGuardMSec = 150.0;
const int kNarrowTextWidth = 110;
const int kNarrowButtonWidth = 120;
const int kTextPadding = 30;

// Ties one filter bit to its menu text, its short button text and the broker types it lets
// through. The texts are read as UTF-8.
struct STAccountKind {
    int iBit;
    const char* szMenuText;
    const char* szShortText;
    EKVBrokerType arrBrokerTypes[2]; // the second repeats the first when a kind has one
};

// In menu order.
const STAccountKind kKinds[] = {
    {0x1, "股票账号", "股", {KvBrokerStock, KvBrokerStock}},
    {0x2, "期货账号", "期", {KvBrokerFuture, KvBrokerFuture}},
    {0x4, "信用账号", "信", {KvBrokerCredit, KvBrokerCredit}},
    {0x8, "沪港通账号", "沪港", {KvBrokerHGT, KvBrokerHGT}},
    {0x10, "深港通账号", "深港", {KvBrokerSGT, KvBrokerSGT}},
    {0x20, "期货期权账号", "权", {KvBrokerFutureOption, KvBrokerFutureOption}},
    {0x40, "股票期权账号", "权", {KvBrokerStockOption, KvBrokerStockOption}},
    {0x80, "场外账号", "场外", {KvBrokerOtc, KvBrokerOtc}},
    {0x100, "贵金属账号", "贵", {KvBrokerGold, KvBrokerGold}},
    {0x200, "美股收益互换账号", "美股", {KvBrokerUsEquitySwap, KvBrokerUsEquitySwap}},
    {0x400, "全国股转账号", "全国", {KvBrokerNeeq, KvBrokerNeeq}},
    {0x800, "全业务账号", "全业务", {KvBrokerAllBusiness, KvBrokerAllBusiness}},
    {0x1000, "场外理财账户", "场外理财", {KvBrokerOtcWealth, KvBrokerOtcWealth}},
    {0x2000, "期货外盘", "外期", {KvBrokerForeignFuture, KvBrokerForeignFuture}},
    {0x4000, "银行间账号", "银间", {KvBrokerInterbank, KvBrokerInterbank}},
    {0x8000, "银行账号", "银行", {KvBrokerBank, KvBrokerBank}},
    {0x10000, "电子盘账号", "电子", {KvBrokerElectronic, KvBrokerElectronicOther}},
};

// The switches that offer the kinds, in the order they are asked (each as
// {"mdl_tradetype", "mdl_tradetype_" + word}). A kind already offered is not
// asked again: the index-option switch only when the futures-option one is off.
const struct {
    const char* szWord;
    int iBit;
} kKindSwitches[] = {
    {"future", 0x2},
    {"stock", 0x1},
    {"credit", 0x4},
    {"gold", 0x100},
    {"futures_option", 0x20},
    {"future_index_option", 0x20},
    {"option", 0x40},
    {"ggt", 0x8},
    {"overseastock", 0x200},
    {"neeq", 0x400},
    {"sgt", 0x10},
    {"readonly_pbt", 0x800},
    {"financeproducts", 0x1000},
    {"outter", 0x2000},
    {"interbank", 0x4000},
    {"bank", 0x8000},
    {"otc", 0x80},
    {"electronic", 0x10000},
};

// Holds just when the full set of 31 bits is present. A flag made of the offered kinds alone does
// not count; the menu's "all" bit is what onFilterFlag turns into the full value.
bool isAllFilter(int flag)
{
    return (flag & kAllAccounts) == kAllAccounts;
}

} // namespace

CAccountsFilterButton::CAccountsFilterButton(const QString& s, int id, int leftX, int rightX, int topY, int bottomY,
                                             QWidget* parent)
    : QY::CPushButton(s, id, leftX, rightX, topY, bottomY, parent)
    , m_iFilterFlag(kAllAccounts)
    , m_iKindMask(kAllAccounts)
{
    setText(getAcntFilterBtnShowText(kAllAccounts));
    initAcntTypeMask();
}

// Works out which kinds are offered. The Vesk client gets a fixed pair without asking a switch;
// otherwise the mask gathers the bits whose module is on, and may end up 0.
void CAccountsFilterButton::initAcntTypeMask()
{
    if (getConfig()->isVeskClient()) {
        m_iKindMask = kVeskKindMask;
        return;
    }
    const luawrapper::LuaModuleCtrl* switches = utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
    int mask = 0;
    for (const auto& entry : kKindSwitches) {
        if (mask & entry.iBit)
            continue;
        if (switches->checkModule(utils::CStringList() << "mdl_tradetype"
                                                       << std::string("mdl_tradetype_") + entry.szWord))
            mask |= entry.iBit;
    }
    m_iKindMask = mask;
}

// Gives the menu text of a single bit. A bit without a table entry gives an empty string.
QString CAccountsFilterButton::getAcntFilterShowQs(int bit) const
{
    if (bit == kAllItemBit || bit == kAllAccounts)
        return QStringLiteral("全部账号");
    for (const STAccountKind& kind : kKinds)
        if (kind.iBit == bit)
            return QString::fromUtf8(kind.szMenuText);
    return QString();
}

// Joins the short texts of the ticked kinds that are offered. Two option kinds share one short
// text, so repeats are dropped: with 0x1, 0x20 and 0x40 offered, flag 0x61 gives "股|权". No match
// gives an empty text.
QString CAccountsFilterButton::getAcntFilterBtnShowText(int flag) const
{
    if (isAllFilter(flag))
        return getAcntFilterShowQs(kAllAccounts);
    const int kinds = flag & m_iKindMask;
    QStringList lstParts;
    for (const STAccountKind& kind : kKinds) {
        const QString part = QString::fromUtf8(kind.szShortText);
        if ((kinds & kind.iBit) && !lstParts.contains(part))
            lstParts << part;
    }
    return lstParts.join(QLatin1Char('|'));
}

// The full filter passes any broker type, even one missing from the table. Otherwise a type passes
// through a kind that is both ticked and offered.
bool CAccountsFilterButton::isPassBrokerTypeFilter(int brokerType) const
{
    if (isAllFilter(m_iFilterFlag))
        return true;
    const int kinds = m_iFilterFlag & m_iKindMask;
    for (const STAccountKind& kind : kKinds)
        if ((kinds & kind.iBit) && (kind.arrBrokerTypes[0] == brokerType || kind.arrBrokerTypes[1] == brokerType))
            return true;
    return false;
}

void CAccountsFilterButton::updateAcntFilterShow(int flag)
{
    // Nothing ticked means no filtering, so 0 becomes the full filter instead of one that hides
    // all accounts.
    const int filter = flag == 0 ? kAllAccounts : flag;
    setText(getAcntFilterBtnShowText(filter));
    fitWidth();
    // The filter is stored before the signal, because listeners that call isPassBrokerTypeFilter
    // need the new value. The text likewise has to be set before fitWidth, which measures it.
    m_iFilterFlag = filter;
    emit sigAssetStatusItemUpdateView(m_iId);
}

void CAccountsFilterButton::fitWidth()
{
    // "fnt_btn_default", the font the button draws its text in.
    const int textWidth = QFontMetrics(buttonFont()).horizontalAdvance(text());
    // Text 109 pixels wide gives a 120 pixel button, and text 110 wide gives 140.
    setFixedWidth(textWidth < kNarrowTextWidth ? kNarrowButtonWidth : textWidth + kTextPadding);
}

void CAccountsFilterButton::themeChanged()
{
    // A width fitted to the text follows the font.
    if (minimumWidth() == maximumWidth())
        fitWidth();
    QY::CPushButton::themeChanged();
}

// Equal minimum and maximum widths are the mark setFixedWidth leaves. A button that was never
// fitted fails the test and keeps the width its layout gives it.
void CAccountsFilterButton::scaleChanged()
{
    if (minimumWidth() == maximumWidth())
        fitWidth();
    QY::CPushButton::scaleChanged();
}

void CAccountsFilterButton::onFilterFlag(int flag)
{
    // The "all" bit outweighs the kind bits sent with it: 0x40000003 becomes the full filter,
    // while 0x3 is applied as it is.
    updateAcntFilterShow((flag & kAllItemBit) ? kAllAccounts : flag);
}

void CAccountsFilterButton::slotClicked(bool)
{
    const double now = utils::clockMSec();
    // A click less than 150 ms after the last accepted one is ignored. The absolute difference
    // matters if the clock jumps back: a plain negative difference would block clicks until the
    // time caught up.
    if (std::fabs(now - m_dLastClickTime) < kClickGuardMSec)
        return;
    m_dLastClickTime = now;
    // The menu is created and connected once, then reused; connecting on each click would make
    // onFilterFlag run several times.
    if (!m_pMenu) {
        m_pMenu = new FilterFlagMenu_Assets(this);
        connect(m_pMenu, &FilterFlagMenu_Assets::sig_setFlag, this, &CAccountsFilterButton::onFilterFlag);
    }
    m_pMenu->clear();
    addFilterAction(kAllItemBit, m_iFilterFlag == kAllAccounts);
    const auto mask = static_cast<std::uint32_t>(m_iKindMask);
    // The bit is unsigned so that shifting past the top yields 0 and ends the loop. Rising bits
    // also give the same order as the kinds table.
    for (std::uint32_t bit = 0x1; bit != 0; bit <<= 1)
        if (mask & bit)
            addFilterAction(static_cast<int>(bit), (static_cast<std::uint32_t>(m_iFilterFlag) & bit) != 0);
    // popup() returns at once, so the result arrives later through onFilterFlag.
    m_pMenu->popup(QCursor::pos());
}

// The menu owns the action, so the clear() before the next build deletes it. The bit travels as
// the action's data, and the menu reads it back from there.
void CAccountsFilterButton::addFilterAction(int bit, bool bChecked)
{
    auto* action = new QAction(getAcntFilterShowQs(bit), m_pMenu);
    action->setCheckable(true);
    action->setChecked(bChecked);
    action->setData(bit);
    m_pMenu->addAction(action);
}

FilterFlagMenu_Assets::FilterFlagMenu_Assets(QWidget* parent)
    : QY::CMenu(parent)
{
}

// A release that flips an item is kept from the base class, which would otherwise trigger the item
// and close the menu, so several kinds can be ticked in one go.
void FilterFlagMenu_Assets::mouseReleaseEvent(QMouseEvent* event)
{
    if (!flip(actionAt(event->pos())))
        QY::CMenu::mouseReleaseEvent(event);
}

void FilterFlagMenu_Assets::keyPressEvent(QKeyEvent* event)
{
    // A plain menu would close first and trigger the item after it applied
    // the ticks, losing the keyboard user's choice.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && flip(activeAction())) {
        event->accept();
        return;
    }
    QY::CMenu::keyPressEvent(event);
}

// Returns false when there is nothing to flip, such as no item under the cursor or a disabled one,
// and the caller then hands the event to the base class.
bool FilterFlagMenu_Assets::flip(QAction* item)
{
    if (!item || !item->isCheckable() || !item->isEnabled())
        return false;
    item->setChecked(!item->isChecked());
    followFlip(item);
    return true;
}

// Keeps the "all" item in step with the kinds. Flipping "all" sets every item to the same state;
// flipping a kind may change "all" but no other kind.
void FilterFlagMenu_Assets::followFlip(QAction* item)
{
    const QList<QAction*> items = actions();
    const bool bChecked = item->isChecked();
    if (item->data().toInt() == kAllItemBit) {
        for (QAction* other : items)
            other->setChecked(bChecked);
        return;
    }
    QAction* allItem = nullptr;
    bool bEveryKindTicked = true;
    for (QAction* other : items) {
        if (other->data().toInt() == kAllItemBit)
            allItem = other;
        else if (!other->isChecked())
            bEveryKindTicked = false;
    }
    // Unticking any kind clears "all", and ticking the last missing kind sets it. Ticking one
    // while others are still off leaves "all" alone.
    if (allItem && (!bChecked || bEveryKindTicked))
        allItem->setChecked(bChecked);
}

// Applies the ticks however the menu was closed, Escape included, so there is no way to cancel. No
// ticks send 0, which the button treats as all accounts.
void FilterFlagMenu_Assets::hideEvent(QHideEvent* event)
{
    int flag = 0;
    for (const QAction* item : actions())
        if (item->isChecked())
            flag |= item->data().toInt();
    // A receiver may delete this menu during the signal. The guarded pointer then turns null and
    // the base call on a dead object is skipped.
    const QPointer<FilterFlagMenu_Assets> alive(this);
    emit sig_setFlag(flag);
    if (alive)
        QY::CMenu::hideEvent(event);
}

} // namespace WN
