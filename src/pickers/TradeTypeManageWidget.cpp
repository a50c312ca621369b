/*
 * Builds a page of trade types, each a clickable label with a star, laid out five to a row. The
 * constructor walks a fixed table, asks COfferConditions which entries suit the user's role and
 * the enabled modules, and creates widgets for those alone. load then sets the stars from the
 * trader-type bits in the user config shadow. Clicks and star toggles are not stored here:
 * handleEvent translates them into events that carry the matching trade type.
 */
#include "pickers/TradeTypeManageWidget.h"

#include "foundation/SharedHelpers.h"
#include "foundation/UiEventId.h"

#include "env/Config.h"
#include "luawrapper/LuaModuleCtrl.h"
#include "user/UserConfig.h"
#include "user/UserManager.h"
#include "utils/Singleton.h"
#include "utils/StringList.h"

#include <climits>
#include <map>
#include <string>

namespace WN {
namespace {

using namespace gqservice;

const int kEntryWidth = 158;
const int kStarWidth = 16;
const int kStarHeight = 23;
// Keeps star ids apart from label ids within one event handler: entry 6 has label id 6 and star id
// 206.
const int kStarIdOffset = 200;
const int kEntriesPerRow = 5;
const int kEntryGap = 20;
const int kRowGap = 3;
// Has a bit but no entry of its own.
const int kQuickTradeFiccId = 29;

const char* const kTradeTypeGroup = "mdl_tradetype";
const char* const kAuthGroup = "mdl_auth";

// When an entry is offered. Its key, where it has one, is a switch of the
// trade-type group.
enum ERule {
    RuleSwitch,           // the key's switch is on
    RuleSwitchNotRole400, // the key's switch is on and the role is not 400
    RuleBasket,           // see basketOffered
    RuleGlobal,           // the key's switch is on; in the edition also role 200
    RuleFuturesOption,    // either option switch, unless futures options merge into futures
    RuleFicc,             // WN::hasShowFiccTradeTypeList()
    RuleQuickTrade,       // see quickTradeOffered
    RuleElectronic,       // the key's switch is on and the role is 100 or 101
};

// One row of the table. The id does triple duty: it names the label, gives the star's id through
// kStarIdOffset, and less one it indexes m_arrEntries, so a new id must lie between 1 and
// kEntrySlots and be unique.
struct STTradeTypeEntry {
    int iId;
    const char* szLabel;
    // The label while {"mdl_auth", "mdl_auth_bj_merge_stock"} is off, where
    // it differs.
    const char* szUnmergedLabel;
    EKvTraderType eBit;
    ERule eRule;
    // Null for rules that ask for their own switches; rules that read the key need it set.
    const char* szKey;
};

// In the order of creation, which is the order on screen.
const STTradeTypeEntry kEntries[] = {
    {1, "股票交易", nullptr, KvTraderStock, RuleSwitch, "mdl_tradetype_stock"},
    {2, "期货交易", nullptr, KvTraderFuture, RuleSwitch, "mdl_tradetype_future"},
    {3, "融资融券", nullptr, KvTraderCredit, RuleSwitch, "mdl_tradetype_credit"},
    {4, "组合交易", nullptr, KvTraderBasket, RuleBasket, nullptr},
    {5, "股票期权", nullptr, KvTraderStockOption, RuleSwitch, "mdl_tradetype_option"},
    {6, "全国股转", "北证/股转", KvTraderNeeq, RuleSwitch, "mdl_tradetype_neeq"},
    {7, "港股通", nullptr, KvTraderHGT, RuleSwitch, "mdl_tradetype_ggt"},
    {8, "贵金属", nullptr, KvTraderGold, RuleSwitch, "mdl_tradetype_gold"},
    {9, "场外业务", nullptr, KvTraderOtc, RuleSwitch, "mdl_tradetype_otc"},
    {10, "ETF申赎", nullptr, KvTraderEtf, RuleSwitchNotRole400, "mdl_tradetype_etf"},
    {12, "全球", nullptr, KvTraderGlobal, RuleGlobal, "mdl_tradetype_outter"},
    {13, "期货期权", nullptr, KvTraderFutureOption, RuleFuturesOption, nullptr},
    {14, "银行间交易", nullptr, KvTraderInterbank, RuleSwitchNotRole400, "mdl_tradetype_interbank"},
    {15, "全业务查询", nullptr, KvTraderReadonlyPbt, RuleSwitch, "mdl_tradetype_readonly_pbt"},
    {28, "转托管", nullptr, KvTraderTransferTrust, RuleSwitchNotRole400, "mdl_tradetype_transfer_trust"},
    {16, "固收业务", nullptr, KvTraderFicc, RuleFicc, nullptr},
    {17, "券商理财", nullptr, KvTraderFinanceProducts, RuleSwitch, "mdl_tradetype_financeproducts"},
    {18, "转融通", nullptr, KvTraderLmt, RuleSwitch, "mdl_tradetype_lmt"},
    {19, "收益互换", nullptr, KvTraderOverseaStock, RuleSwitch, "mdl_tradetype_overseastock"},
    {20, "快捷交易", nullptr, KvTraderQuickTrade, RuleQuickTrade, nullptr},
    {21, "转账录入", nullptr, KvTraderTransferInput, RuleSwitch, "mdl_tradetype_transfer_input"},
    {22, "利率互换", nullptr, KvTraderRateSwap, RuleSwitchNotRole400, "mdl_tradetype_rate_swap"},
    {23, "债券投标", nullptr, KvTraderBondTender, RuleSwitchNotRole400, "mdl_tradetype_btd"},
    {24, "网下申购", nullptr, KvTraderOffIpo, RuleSwitch, "mdl_tradetype_off_ipo_new"},
    {25, "融券通", nullptr, KvTraderSecLending, RuleSwitch, "mdl_tradetype_seclending"},
    {26, "境外电子盘", nullptr, KvTraderElectronic, RuleElectronic, "mdl_tradetype_electronic"},
    {27, "投组管理", nullptr, KvTraderPortfolio, RuleSwitch, "mdl_tradetype_portfolio"},
};

// Looks an entry up by id rather than by position, because the table follows screen order and its
// ids have gaps; null for an id without an entry.
const STTradeTypeEntry* entryOf(int id)
{
    for (const STTradeTypeEntry& entry : kEntries)
        if (entry.iId == id)
            return &entry;
    return nullptr;
}

// The offer conditions as they stand when the page is built. Each switch is
// asked at most once (the futures answer serves entries 2 and 13).
class COfferConditions
{
public:
    // Role and edition are read once, so one pass over the table judges every entry by the same
    // values.
    COfferConditions()
        : m_iRole(utils::CSingletonT<CUserManager>::instance()->getUserConfig()->getRole())
        , m_bEdition(getConfig()->isVeskClient())
    {
    }

    bool offered(const STTradeTypeEntry& entry)
    {
        switch (entry.eRule) {
        case RuleSwitch:
            return tradeType(entry.szKey);
        case RuleSwitchNotRole400:
            return tradeType(entry.szKey) && !roleIn400();
        case RuleBasket:
            return basketOffered();
        case RuleGlobal:
            // Outside the edition the switch alone decides. In the edition a user of role 100 is
            // refused even with the switch on.
            return tradeType(entry.szKey) && (!m_bEdition || isValueIn(m_iRole, 200, INT_MAX));
        case RuleFuturesOption:
            // With an option switch on, the entry disappears only if both the merge switch and the
            // futures switch are on, since entry 2 is then on the page. Merge on with futures off
            // still offers it.
            return (tradeType("mdl_tradetype_futures_option") || tradeType("mdl_tradetype_future_index_option"))
                   && !(tradeType("mdl_tradetype_future_and_ftoption_merge") && tradeType("mdl_tradetype_future"));
        case RuleFicc:
            return hasShowFiccTradeTypeList();
        case RuleQuickTrade:
            return quickTradeOffered();
        case RuleElectronic:
            return tradeType(entry.szKey) && isValueIn(m_iRole, 100, 101, INT_MAX);
        }
        // Reached only by a rule value that has no case above; such an entry stays off the page.
        return false;
    }

    bool module(const char* group, const char* key)
    {
        // Group and key are joined so that the same key under two groups would get two separate
        // answers.
        const std::string path = std::string(group) + '/' + key;
        const auto it = m_mapAnswers.find(path);
        if (it != m_mapAnswers.end())
            return it->second;
        const bool bOn =
            utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(utils::CStringList() << group << key);
        // Off is remembered as well as on, so a disabled module is not asked for again either.
        m_mapAnswers.emplace(path, bOn);
        return bOn;
    }

private:
    bool tradeType(const char* key) { return module(kTradeTypeGroup, key); }
    bool roleIn400() const { return isValueIn(m_iRole, 400, INT_MAX); }

    bool basketOffered()
    {
        // Two gates come first: the compose switch, and for role 400 an extra right. After them
        // any one of three ways of trading a basket is enough.
        if (!tradeType("mdl_tradetype_compose"))
            return false;
        if (roleIn400() && !module(kAuthGroup, "mdl_auth_closer_can_open"))
            return false;
        // The algorithm module counts only together with the user's own right to it; without that
        // right the remaining two checks still get their chance.
        if (module("mdl_alg", "mdl_alg_kv") && getUserConfig()->hasUserAuth(UserAuthKvAlgorithm))
            return true;
        if (module("mdl_alg", "mdl_alg_qurm1"))
            return true;
        return module("mdl_order", "mdl_order_batch_ordinary");
    }

    bool quickTradeOffered()
    {
        // Either broker-related switch or the edition rules the entry out, whatever the role.
        return !m_bEdition && !module(kAuthGroup, "mdl_auth_pb_broker")
               && !module(kAuthGroup, "mdl_auth_bolvanter_plus")
               && isValueIn(m_iRole, 90, 91, 100, 101, 102, 200, 400, INT_MAX);
    }

    const int m_iRole;
    const bool m_bEdition;
    std::map<std::string, bool> m_mapAnswers;
};

} // namespace

CTradeTypeManageWidget::CTradeTypeManageWidget(QWidget* parent)
    : QY::CWidgetList(Qt::Vertical, parent)
{
    // Fixes the set of entries from the conditions at construction. The stars get no state here,
    // so load has to be called to show the user's choices.
    createUi();
    setAttribute(Qt::WA_TranslucentBackground);
}

CTradeTypeManageWidget::~CTradeTypeManageWidget() = default;

void CTradeTypeManageWidget::createUi()
{
    setMargin(25, 12, 0, 0);
    // The gaps between entries and rows are the explicit spaces alone.
    setSpacing(0);
    COfferConditions conditions;
    for (const STTradeTypeEntry& type : kEntries) {
        if (!conditions.offered(type))
            continue;
        const char* label = type.szLabel;
        // Concerns entry 6 alone, the one row with a second label: it reads "北证/股转" while the
        // merge switch is off and "全国股转" while it is on.
        if (type.szUnmergedLabel && !conditions.module(kAuthGroup, "mdl_auth_bj_merge_stock"))
            label = type.szUnmergedLabel;
        auto* entry = new CEntry(type.iId, this);
        // Slots are indexed by id, and load skips those that are null. m_lstEntries below holds
        // the same widgets without gaps, in screen order, for the layout.
        m_arrEntries[type.iId - 1] = entry;
        entry->setFixedWidth(kEntryWidth);
        auto* star = new QY::CCheckBox(kStarIdOffset + type.iId, QString(), this);
        star->setFixedWidth(kStarWidth);
        star->setFixedHeight(kStarHeight);
        // Hands the star to the entry, after which it is reached through mate(); the images must
        // therefore be set after this call.
        entry->initMate(QString::fromUtf8(label), star);
        entry->mate()->setOneStateImage(QStringLiteral("img_checked_star"), QStringLiteral("img_unchecked_star"));
        m_lstEntries.append(entry);
    }
    updateWidgetList();
}

// Deals the entries into rows of five. Twelve entries make rows of 5, 5 and 2, and an empty list
// adds no row.
void CTradeTypeManageWidget::updateWidgetList()
{
    QY::CWidgetList* row = nullptr;
    int column = 0;
    for (int i = 0; i < m_lstEntries.size(); ++i) {
        if (column == 0) {
            row = new QY::CWidgetList(Qt::Horizontal, this);
            row->setMargin(0, 0, 0, 0);
            row->setSpacing(0);
        } else {
            // Put before each entry but the first of a row, so that a row of five has four gaps
            // and none at its ends.
            row->addFixedSpace(kEntryGap);
        }
        row->addFixedWidget(m_lstEntries[i], QY::AnchorFill, true);
        column = (column + 1) % kEntriesPerRow;
        // A row is added once it is full or the entries run out. With exactly ten entries both
        // conditions hold at the last one, and the row is still added once.
        if (column == 0 || i == m_lstEntries.size() - 1) {
            addFixedSpace(kRowGap);
            addFixedWidget(row, QY::AnchorFill, true);
        }
    }
}

void CTradeTypeManageWidget::load()
{
    // The set is a bit mask. Bits of trade types that have no entry on this page are passed over
    // and do not affect the stars.
    const int traderTypes = getUserConfigShadow()->getTraderTypeSet();
    for (CEntry* entry : m_arrEntries)
        if (entry && entry->mate())
            entry->mate()->setChecked((traderTypes & getTradeType(entry->id())) != 0);
}

gqservice::EKvTraderType CTradeTypeManageWidget::getTradeType(int id)
{
    // Accepts label and star ids alike: 206 becomes 6, and 6 stays 6. The offset itself, 200, is
    // not reduced and matches no entry.
    const int entryId = id > kStarIdOffset ? id - kStarIdOffset : id;
    if (entryId == kQuickTradeFiccId)
        return gqservice::KvTraderQuickTradeFicc;
    const STTradeTypeEntry* entry = entryOf(entryId);
    // An unknown id, such as 11, falls back to KvTraderStock, so the result cannot tell callers
    // whether the id exists.
    return entry ? entry->eBit : gqservice::KvTraderStock;
}

bool CTradeTypeManageWidget::handleEvent(int id, int a, int b, QString text, void* data)
{
    if (id == EventLinkClicked) {
        // Label ids run from 1 to kEntrySlots. Clicks with other ids are consumed without an
        // event.
        if (a >= 1 && a <= kEntrySlots)
            deliverEvent(EventTradeTypeLabelClicked, a, getTradeType(a), QString(), nullptr);
        return true;
    }
    if (id == EventCheckBoxToggled) {
        if (a > kStarIdOffset && a <= kStarIdOffset + kEntrySlots)
            deliverEvent(EventTradeTypeStarToggled, a, getTradeType(a), QString(), nullptr);
        return true;
    }
    return QY::CWidgetList::handleEvent(id, a, b, text, data);
}

} // namespace WN
