/*
 * Builds the trade-type page under chosen module switches, user role, rights and installation
 * flags, then checks what it shows and what it reports. The page picks its entries while it is
 * being constructed, so a test has to put switches and user data in place first and only then
 * create the page. Tests about visible content go through makePage() and shownEntries(), which
 * turn the widget tree into a list in reading order. Tests about the order of questions clear the
 * switch log just before construction and read it right after. Clicks are checked by the events
 * that arrive at the recording host, and the id-to-bit mapping is called directly.
 */
#include "PickerTestSupport.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "pickers/TradeTypeManageWidget.h"

#include "basewidget/CheckBox.h"
#include "basewidget/SimpleTextWidget.h"
#include "uiresource/UiResource.h"
#include "user/UserManager.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using wntest::CRecordingHost;
using wntest::STEv;
using wntest::STSwitch;
using wntest::pickerSwitches;

namespace {

// The order is the order on the page, which is not the order of the ids: 转托管 has id 28 but stands
// between id 15 (全业务查询) and id 16 (固收业务). expectedLabels() keeps this order, so moving a name here
// changes the expected text of the switch cases.
const char* const kAllLabels[] = {
    "股票交易", "期货交易", "融资融券", "组合交易", "股票期权", "全国股转", "港股通",   "贵金属",   "场外业务",
    "ETF申赎",  "全球",     "期货期权", "银行间交易", "全业务查询", "转托管", "固收业务", "券商理财", "转融通",
    "收益互换", "快捷交易", "转账录入", "利率互换", "债券投标", "网下申购", "融券通",   "境外电子盘", "投组管理",
};

// Every switch of the trade-type group that offers an entry alone.
const char* const kEntrySwitches[] = {
    "mdl_tradetype_stock",          "mdl_tradetype_future",       "mdl_tradetype_credit",
    "mdl_tradetype_compose",        "mdl_tradetype_option",       "mdl_tradetype_neeq",
    "mdl_tradetype_ggt",            "mdl_tradetype_gold",         "mdl_tradetype_otc",
    "mdl_tradetype_etf",            "mdl_tradetype_outter",       "mdl_tradetype_futures_option",
    "mdl_tradetype_future_index_option", "mdl_tradetype_interbank", "mdl_tradetype_readonly_pbt",
    "mdl_tradetype_transfer_trust", "mdl_tradetype_financeproducts", "mdl_tradetype_lmt",
    "mdl_tradetype_overseastock",   "mdl_tradetype_transfer_input", "mdl_tradetype_rate_swap",
    "mdl_tradetype_btd",            "mdl_tradetype_off_ipo_new",  "mdl_tradetype_seclending",
    "mdl_tradetype_electronic",     "mdl_tradetype_portfolio",
};

// Exposes the protected id-to-bit mapping.
class CTradeTypePage : public WN::CTradeTypeManageWidget
{
public:
    using WN::CTradeTypeManageWidget::CTradeTypeManageWidget;
    using WN::CTradeTypeManageWidget::getTradeType;
};

// An entry as the user sees it: its name, the name's link id, its star and
// where it sits on the page.
struct STShownEntry {
    QString strLabel;
    int iLabelId = 0;
    // Both pointers belong to the page's widget tree, so an entry list must not be used after its
    // page is gone.
    QY::CSimpleTextWidget* pLabel = nullptr;
    // Null when the entry has no check box; the switch test asserts on this before it reads the
    // star's id.
    QY::CCheckBox* pStar = nullptr;
    QRect rectEntry; // the entry's row cell (label to star), in page coordinates
};

// The entries in reading order (top to bottom, left to right).
std::vector<STShownEntry> shownEntries(QWidget* page)
{
    std::vector<STShownEntry> entries;
    // The search goes through all levels below the page. An entry is recognised by its link label,
    // and any other text widget is passed over.
    for (QY::CSimpleTextWidget* label : page->findChildren<QY::CSimpleTextWidget*>()) {
        if (!label->isLink())
            continue;
        STShownEntry e;
        e.strLabel = label->text();
        e.iLabelId = label->id();
        e.pLabel = label;
        // The label's direct parent is taken as the row cell, and the star is looked up inside it.
        // That is what pairs a name with its own star, so a label wrapped in one more widget would
        // break both the pairing and the rectangle.
        QWidget* entry = label->parentWidget();
        e.pStar = entry->findChild<QY::CCheckBox*>();
        e.rectEntry = QRect(entry->mapTo(page, QPoint(0, 0)), entry->size());
        entries.push_back(e);
    }
    // findChildren() follows the object tree, not the screen, so the position has to decide the
    // order. The pair compares y before x: a cell at (203, 15) comes before one at (25, 42).
    // Positions mean something only once the page has been laid out, which is why callers get it
    // from makePage().
    std::sort(entries.begin(), entries.end(), [](const STShownEntry& l, const STShownEntry& r) {
        return std::make_pair(l.rectEntry.y(), l.rectEntry.x()) < std::make_pair(r.rectEntry.y(), r.rectEntry.x());
    });
    return entries;
}

// One comma-separated string makes a failed comparison print both complete lists, so a missing,
// extra or misplaced entry shows at once.
std::string joinedLabels(const std::vector<STShownEntry>& entries)
{
    QStringList labels;
    for (const STShownEntry& e : entries)
        labels << e.strLabel;
    return labels.join(QLatin1Char(',')).toStdString();
}

// Entries per row, top to bottom.
std::vector<int> rowSizes(const std::vector<STShownEntry>& entries)
{
    // Cells count as one row only if their y is exactly equal. The map is sorted by y, so the
    // sizes come out from top to bottom, and 27 entries give 5, 5, 5, 5, 5, 2.
    std::map<int, int> rows;
    for (const STShownEntry& e : entries)
        ++rows[e.rectEntry.y()];
    std::vector<int> sizes;
    for (const auto& row : rows)
        sizes.push_back(row.second);
    return sizes;
}

// The full list without the absent labels, with renamed ones replaced.
std::string expectedLabels(const std::set<std::string>& absent,
                           const std::map<std::string, std::string>& renamed = {})
{
    // A renamed entry is looked up by its name in kAllLabels and keeps its place, so 全国股转 shown as
    // 北证/股转 is still the sixth. A name in both arguments is left out, because absence is tested
    // first.
    QStringList labels;
    for (const char* label : kAllLabels) {
        if (absent.count(label))
            continue;
        const auto it = renamed.find(label);
        labels << QString::fromUtf8(it == renamed.end() ? label : it->second.c_str());
    }
    return labels.join(QLatin1Char(',')).toStdString();
}

// The host is a member and so outlives the pages that a test body creates as its children. A page
// destroyed first takes itself off the host's child list, which lets a test hold it in a
// unique_ptr without a second delete.
class TradeTypePage : public wntest::CPickerTest
{
protected:
    // A user and an installation that are offered all 27 trade types.
    static void offerEverything()
    {
        // Must run before the page is created. The role brings in 快捷交易 and 境外电子盘, and the second
        // call brings in 固收业务; the remaining entries come from the default switches.
        WN::getUserConfig()->setRole(100);
        WN::getUserConfig()->setShowFiccTradeTypeList(true);
    }
    // Builds the page inside the host and shows it.
    CTradeTypePage* makePage()
    {
        // The caller takes ownership of the returned page, although the host is its parent.
        auto* page = new CTradeTypePage(&m_host);
        // At least 1000 px leaves room for a full row: 25 + 5 * 158 + 4 * 20 = 895. A larger size
        // hint wins.
        page->resize(page->sizeHint().expandedTo(QSize(1000, 200)));
        page->show();
        wntest::showAndWait(&m_host);
        return page;
    }
    CRecordingHost m_host;
};

} // namespace

// Each case compares the whole list of names, so it also proves that its setting leaves the other
// entries alone. Settings that a case does not list keep their defaults.
TEST_F(TradeTypePage, EntriesFollowTheSwitchesTheRoleTheRightTheFixedIncomeAnswerAndTheEdition)
{
    struct STCase {
        const char* what;
        std::vector<STSwitch> switches;
        int role;
        bool bRight0;
        bool bFicc;
        bool bEdition;
        std::string expected;
    };
    const std::set<std::string> noQuickNoElectronic = {"快捷交易", "境外电子盘"};
    // Several rules meet in these cases. 期货期权 has two switches and stays if either is on, but
    // merging drops it while 期货交易 is offered; with futures off there is nothing to merge into, so
    // it returns. 组合交易 needs its own switch, for role 400 also closer_can_open, and then one of
    // three sources: kv algorithms together with right 0, the qurm1 algorithms, or batch orders.
    // This is why right 0 does not save it in the first role 400 case.
    const STCase cases[] = {
        {"role 100 with the fixed-income list sees all 27", {}, 100, false, true, false, expectedLabels({})},
        {"no fixed-income list, no quick trade or electronic for role 0", {}, 0, false, false, false,
         expectedLabels({"固收业务", "快捷交易", "境外电子盘"})},
        {"entry 6 reads 北证/股转 without the merged-stock module",
         {{"mdl_auth", "mdl_auth_bj_merge_stock", false}}, 100, false, true, false,
         expectedLabels({}, {{"全国股转", "北证/股转"}})},
        {"futures options merged into futures: no 期货期权",
         {{"mdl_tradetype", "mdl_tradetype_future_and_ftoption_merge", true}}, 100, false, true, false,
         expectedLabels({"期货期权"})},
        {"merged, futures off, one option switch on: 期货期权 stays",
         {{"mdl_tradetype", "mdl_tradetype_future_and_ftoption_merge", true},
          {"mdl_tradetype", "mdl_tradetype_future", false},
          {"mdl_tradetype", "mdl_tradetype_futures_option", false}},
         100, false, true, false, expectedLabels({"期货交易"})},
        {"neither option switch: no 期货期权",
         {{"mdl_tradetype", "mdl_tradetype_futures_option", false},
          {"mdl_tradetype", "mdl_tradetype_future_index_option", false}},
         100, false, true, false, expectedLabels({"期货期权"})},
        {"role 400 loses five types and the basket without closer_can_open", {}, 400, true, true, false,
         expectedLabels({"组合交易", "ETF申赎", "银行间交易", "转托管", "利率互换", "债券投标", "境外电子盘"})},
        {"role 400 keeps the basket with closer_can_open", {{"mdl_auth", "mdl_auth_closer_can_open", true}}, 400,
         false, true, false, expectedLabels({"ETF申赎", "银行间交易", "转托管", "利率互换", "债券投标", "境外电子盘"})},
        {"basket: compose off", {{"mdl_tradetype", "mdl_tradetype_compose", false}}, 100, true, true, false,
         expectedLabels({"组合交易"})},
        {"basket: no batch orders, kv algorithms without right 0",
         {{"mdl_order", "mdl_order_batch_ordinary", false}}, 100, false, true, false, expectedLabels({"组合交易"})},
        {"basket: kv algorithms with right 0", {{"mdl_order", "mdl_order_batch_ordinary", false}}, 100, true, true,
         false, expectedLabels({})},
        {"basket: the qurm1 algorithms",
         {{"mdl_order", "mdl_order_batch_ordinary", false}, {"mdl_alg", "mdl_alg_qurm1", true}}, 100, false, true,
         false, expectedLabels({})},
        {"edition: 全球 needs role 200, quick trade never shows", {}, 100, false, true, true,
         expectedLabels({"全球", "快捷交易"})},
        {"edition with role 200", {}, 200, false, true, true, expectedLabels({"快捷交易", "境外电子盘"})},
        {"prime-broker installation: no quick trade", {{"mdl_auth", "mdl_auth_pb_broker", true}}, 100, false, true,
         false, expectedLabels({"快捷交易"})},
        {"bolvanter_plus installation: no quick trade", {{"mdl_auth", "mdl_auth_bolvanter_plus", true}}, 101, false,
         true, false, expectedLabels({"快捷交易"})},
        {"role 300: no quick trade or electronic", {}, 300, false, true, false, expectedLabels(noQuickNoElectronic)},
        {"role 90: quick trade without electronic", {}, 90, false, true, false, expectedLabels({"境外电子盘"})},
        {"the ETF switch off", {{"mdl_tradetype", "mdl_tradetype_etf", false}}, 100, false, true, false,
         expectedLabels({"ETF申赎"})},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes before the case's own settings, so nothing carries over from the
        // previous case. Switches, role, rights and flags must all be in place before makePage().
        reset();
        setSwitches(c.switches);
        WN::CUserConfig* user = utils::CSingletonT<WN::CUserManager>::instance()->getUserConfig();
        user->setRole(c.role);
        user->setUserAuths(c.bRight0 ? std::set<int>{WN::UserAuthKvAlgorithm} : std::set<int>{});
        user->setShowFiccTradeTypeList(c.bFicc);
        WN::getConfig()->setVeskClient(c.bEdition);

        // The page is deleted at the end of each round, so the host never holds the pages of two
        // cases at once.
        std::unique_ptr<CTradeTypePage> page(makePage());
        const std::vector<STShownEntry> entries = shownEntries(page.get());
        EXPECT_EQ(joinedLabels(entries), c.expected);
        for (const STShownEntry& e : entries) {
            ASSERT_NE(e.pStar, nullptr) << e.strLabel.toStdString();
            // A star's id is its entry's id plus 200, for example 212 for 全球 with id 12. The
            // page's events and getTradeType() rely on this offset.
            EXPECT_EQ(e.pStar->id(), 200 + e.iLabelId) << e.strLabel.toStdString();
        }
    }
}

TEST_F(TradeTypePage, TheFuturesSwitchIsAskedOnceForBothOfItsEntries)
{
    setSwitches({{"mdl_tradetype", "mdl_tradetype_future_and_ftoption_merge", true}});
    // Cleared after the switches are set and right before construction, so the log holds just what
    // the constructor asks. The page needs no host and is never shown.
    pickerSwitches()->clearAskLog();
    CTradeTypePage page;
    EXPECT_EQ(askedAmong({"mdl_tradetype_future"}).size(), 1u);
    // The order counts as well: the option switch is asked before the merge switch.
    EXPECT_EQ(askedAmong({"mdl_tradetype_futures_option", "mdl_tradetype_future_and_ftoption_merge"}),
              (std::vector<std::string>{"mdl_tradetype_futures_option", "mdl_tradetype_future_and_ftoption_merge"}));
}

// Asking no further than needed is part of the expected behaviour, so the log is compared as an
// exact sequence. A rewritten condition that gives the same entries but asks in another order
// fails here.
TEST_F(TradeTypePage, TheBasketRuleAsksInItsOrderAndStopsWhenTheAnswerIsKnown)
{
    // The filter for the log: questions about other entries are ignored. The order of the expected
    // answers comes from the cases, not from this list.
    const std::vector<std::string> basketKeys = {"mdl_tradetype_compose", "mdl_auth_closer_can_open", "mdl_alg_kv",
                                                 "mdl_alg_qurm1", "mdl_order_batch_ordinary"};
    struct STCase {
        const char* what;
        std::vector<STSwitch> switches;
        int role;
        bool bRight0;
        std::vector<std::string> asked;
    };
    // In the fourth case kv is on but right 0 is missing, so the rule moves on to qurm1, which is
    // off by default, and ends with batch orders. The third case has the right and stops at kv.
    const STCase cases[] = {
        {"compose off ends it", {{"mdl_tradetype", "mdl_tradetype_compose", false}}, 400, true,
         {"mdl_tradetype_compose"}},
        {"role 400 without closer_can_open ends it", {}, 400, true,
         {"mdl_tradetype_compose", "mdl_auth_closer_can_open"}},
        {"kv with right 0 answers", {{"mdl_auth", "mdl_auth_closer_can_open", true}}, 400, true,
         {"mdl_tradetype_compose", "mdl_auth_closer_can_open", "mdl_alg_kv"}},
        {"another role is not asked closer_can_open; kv without right 0 goes on", {}, 100, false,
         {"mdl_tradetype_compose", "mdl_alg_kv", "mdl_alg_qurm1", "mdl_order_batch_ordinary"}},
        {"qurm1 answers", {{"mdl_alg", "mdl_alg_qurm1", true}}, 100, false,
         {"mdl_tradetype_compose", "mdl_alg_kv", "mdl_alg_qurm1"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        setSwitches(c.switches);
        WN::getUserConfig()->setRole(c.role);
        WN::getUserConfig()->setUserAuths(c.bRight0 ? std::set<int>{WN::UserAuthKvAlgorithm} : std::set<int>{});
        pickerSwitches()->clearAskLog();
        CTradeTypePage page;
        EXPECT_EQ(askedAmong(basketKeys), c.asked);
    }
}

TEST_F(TradeTypePage, EntriesSitFiveToARowTwentyPixelsApart)
{
    offerEverything();
    std::unique_ptr<CTradeTypePage> page(makePage());
    const std::vector<STShownEntry> entries = shownEntries(page.get());
    // Has to stop the test on failure, because the fixed indexes below would otherwise read past
    // the end.
    ASSERT_EQ(entries.size(), 27u);
    EXPECT_EQ(rowSizes(entries), (std::vector<int>{5, 5, 5, 5, 5, 2}));
    EXPECT_EQ(entries[14].strLabel, "转托管") << "third row, last place";
    EXPECT_EQ(entries[13].strLabel, "全业务查询");
    EXPECT_EQ(entries[15].strLabel, "固收业务");

    // Page margins 25 and 12, a 3 px gap above each 24 px row, entries 158 px
    // wide and 20 px apart.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].strLabel.toStdString());
        const int row = int(i) / 5;
        const int column = int(i) % 5;
        // Worked through for index 7: row 1, column 2, so x = 25 + 2 * 178 = 381 and y = 15 + 27 =
        // 42.
        EXPECT_EQ(entries[i].rectEntry, QRect(25 + column * (158 + 20), 12 + 3 + row * (3 + 24), 158, 24));
        // The name at the left, the 16 x 23 star at the right end (2 px margin).
        const QRect star(entries[i].pStar->mapTo(page.get(), QPoint(0, 0)), entries[i].pStar->size());
        EXPECT_EQ(star.size(), QSize(16, 23));
        // QRect::right() is x + width - 1. Both sides use it, so the difference is the plain 2 px
        // margin: the cell at x = 381 ends at 538 and its star at 536.
        EXPECT_EQ(star.right(), entries[i].rectEntry.right() - 2);
        EXPECT_EQ(entries[i].pLabel->mapTo(page.get(), QPoint(0, 0)).x(), entries[i].rectEntry.x() + 2);
    }
}

TEST_F(TradeTypePage, SixEntriesMakeARowOfFiveAndARowOfOne)
{
    // Everything goes off first and five switches come back on afterwards; the other way round,
    // this loop would turn the five off again. 固收业务 has no switch in the list and arrives as the
    // sixth entry through the user flag below.
    for (const char* key : kEntrySwitches)
        pickerSwitches()->setModule("mdl_tradetype", key, false);
    setSwitches({{"mdl_tradetype", "mdl_tradetype_stock", true},
                 {"mdl_tradetype", "mdl_tradetype_future", true},
                 {"mdl_tradetype", "mdl_tradetype_credit", true},
                 {"mdl_tradetype", "mdl_tradetype_option", true},
                 {"mdl_tradetype", "mdl_tradetype_ggt", true}});
    // offerEverything() would not do here: its role 100 also offers 快捷交易, which has no switch in
    // kEntrySwitches either, and the row sizes would become 5 and 2.
    WN::getUserConfig()->setShowFiccTradeTypeList(true);
    std::unique_ptr<CTradeTypePage> page(makePage());
    const std::vector<STShownEntry> entries = shownEntries(page.get());
    EXPECT_EQ(joinedLabels(entries), "股票交易,期货交易,融资融券,股票期权,港股通,固收业务");
    EXPECT_EQ(rowSizes(entries), (std::vector<int>{5, 1}));
}

TEST_F(TradeTypePage, NothingOfferedMeansNoRowAtAll)
{
    pickerSwitches()->setModule("mdl_tradetype", "", false);
    // The children are created by the constructor, so the page can be searched without being
    // shown. The check is that no row container exists, not that one exists and is empty.
    CTradeTypePage page;
    EXPECT_TRUE(page.findChildren<QY::CWidgetList*>().isEmpty());
    EXPECT_TRUE(page.findChildren<QY::CCheckBox*>().isEmpty());
}

TEST_F(TradeTypePage, LoadChecksTheStarsOfTheShadowSetAndRaisesNothing)
{
    offerEverything();
    // The two sets share no bit on purpose. If load() read this one instead of the shadow set,
    // 期货交易 (0x2) and 融资融券 (0x8) would be checked and the test would fail.
    WN::getUserConfig()->setTraderTypeSet(0x2 | 0x8);
    WN::getUserConfigShadow()->setTraderTypeSet(0x1 | 0x1000000);
    std::unique_ptr<CTradeTypePage> page(makePage());
    const std::vector<STShownEntry> entries = shownEntries(page.get());
    // Creating the page leaves the stars unchecked even though both sets are already filled; only
    // load() brings the state in.
    for (const STShownEntry& e : entries)
        EXPECT_FALSE(e.pStar->isChecked()) << "before load: " << e.strLabel.toStdString();

    page->load();
    for (const STShownEntry& e : entries) {
        const bool bExpected = e.strLabel == "股票交易" || e.strLabel == "快捷交易";
        EXPECT_EQ(e.pStar->isChecked(), bExpected) << e.strLabel.toStdString();
    }
    // Loading again follows the shadow set as it is now.
    WN::getUserConfigShadow()->setTraderTypeSet(0x40 | 0x2000000);
    // The second load must also clear stars: 股票交易 and 快捷交易 were checked by the first one and are
    // not in the new set.
    page->load();
    for (const STShownEntry& e : entries) {
        const bool bExpected = e.strLabel == "全球" || e.strLabel == "转托管";
        EXPECT_EQ(e.pStar->isChecked(), bExpected) << e.strLabel.toStdString();
    }
    // Setting a star from load() must not look like a user's toggle, or the host would receive
    // changes that nobody made.
    EXPECT_TRUE(m_host.events().isEmpty()) << m_host.dump();
}

TEST_F(TradeTypePage, NameClicksAndStarTogglesReachTheHostWithTheEntrysBit)
{
    offerEverything();
    std::unique_ptr<CTradeTypePage> page(makePage());
    const std::vector<STShownEntry> entries = shownEntries(page.get());
    // Found by name, because an entry's index depends on which others are offered. The assertion
    // after each search keeps the end iterator from being dereferenced.
    const auto global = std::find_if(entries.begin(), entries.end(),
                                     [](const STShownEntry& e) { return e.strLabel == "全球"; });
    ASSERT_NE(global, entries.end());
    const auto transfer = std::find_if(entries.begin(), entries.end(),
                                       [](const STShownEntry& e) { return e.strLabel == "转托管"; });
    ASSERT_NE(transfer, entries.end());

    wntest::click(global->pLabel);
    wntest::click(global->pStar);
    EXPECT_TRUE(global->pStar->isChecked());
    wntest::click(global->pStar);
    EXPECT_FALSE(global->pStar->isChecked());
    wntest::click(transfer->pStar);
    wntest::click(transfer->pLabel);
    // The event carries the id of the clicked widget and the entry's bit: 12 for the name, 212 for
    // the star, 64 for both. Switching the star on and off gives two identical events, so the new
    // state is not in them. 转托管 shows that the bit does not follow from the id by a shift: 28
    // gives 0x2000000.
    EXPECT_TRUE(m_host.matches({{EventTradeTypeLabelClicked, 12, 64, ""},
                                {EventTradeTypeStarToggled, 212, 64, ""},
                                {EventTradeTypeStarToggled, 212, 64, ""},
                                {EventTradeTypeStarToggled, 228, 0x2000000, ""},
                                {EventTradeTypeLabelClicked, 28, 0x2000000, ""}}))
        << m_host.dump() << " (the check box's own 66 and the link's 9 stay inside)";
}

// Ids 30 and 230 belong to no entry. The page must neither turn them into an event of its own nor
// pass the child's event on to the host.
TEST_F(TradeTypePage, NameAndStarEventsWithOtherIdsAreConsumedSilently)
{
    CTradeTypePage page(&m_host);
    // Raised from inside the page, as a child's event would be.
    auto* link = new QY::CSimpleTextWidget(true, 30, "其他", &page);
    auto* box = new QY::CCheckBox(230, "其他", &page);
    // Moved down so that it does not cover the link, which would otherwise lose its click. Both
    // widgets are created before the host is shown, since Qt does not show children added later by
    // itself.
    box->move(0, 40);
    wntest::showAndWait(&m_host);
    wntest::click(link);
    wntest::click(box);
    EXPECT_TRUE(m_host.events().isEmpty()) << m_host.dump();
}

// Bits do not rise with the ids: 3 gives 0x8 and 4 gives 0x4. Bit 0x1 is both the stock entry's
// bit and the answer for unknown ids, so a caller cannot tell an unknown id from the returned bit.
TEST_F(TradeTypePage, EveryIdMapsToItsBit)
{
    CTradeTypePage page;
    struct STCase {
        const char* what;
        int id;
        int bit;
    };
    // The offset of 200 is taken off once at most. 429 gives the fallback 0x1; taking it off twice
    // would lead to 29 and 0x40000. The ids 29 and 229 have a bit although the page shows no such
    // entry.
    const STCase cases[] = {
        {"stock", 1, 0x1},           {"stock star", 201, 0x1},       {"no entry 11", 11, 0x1},
        {"no star 211", 211, 0x1},   {"futures", 2, 0x2},            {"futures star", 202, 0x2},
        {"margin", 3, 0x8},          {"basket", 4, 0x4},             {"stock options", 5, 0x20},
        {"neeq", 6, 0x100},          {"hk connect", 7, 0x80},        {"gold", 8, 0x10},
        {"otc", 9, 0x200},           {"etf", 10, 0x1000},            {"global", 12, 0x40},
        {"global star", 212, 0x40},  {"futures options", 13, 0x400}, {"interbank", 14, 0x8000},
        {"read-only pbt", 15, 0x2000}, {"ficc", 16, 0x100000},       {"finance products", 17, 0x200000},
        {"lmt", 18, 0x400000},       {"oversea stock", 19, 0x800000}, {"quick trade", 20, 0x1000000},
        {"transfer input", 21, 0x40000000}, {"rate swap", 22, 0x4000000}, {"bond tender", 23, 0x8000000},
        {"off ipo", 24, 0x10000000}, {"sec lending", 25, 0x20000000}, {"electronic", 26, 0x800},
        {"portfolio", 27, 0x80000},  {"transfer trust", 28, 0x2000000}, {"no entry 29", 29, 0x40000},
        {"no star 229", 229, 0x40000}, {"zero", 0, 0x1},             {"negative", -3, 0x1},
        {"200 itself", 200, 0x1},    {"past the stars", 230, 0x1},   {"twice offset", 429, 0x1},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(int(page.getTradeType(c.id)), c.bit);
    }
}

TEST_F(TradeTypePage, AStarShowsItsStateInItsImage)
{
    offerEverything();
    // Only the first entry's bit is set, so the first two cells of the top row give one checked
    // and one unchecked star to compare.
    WN::getUserConfigShadow()->setTraderTypeSet(0x1);
    std::unique_ptr<CTradeTypePage> page(makePage());
    page->load();
    const std::vector<STShownEntry> entries = shownEntries(page.get());
    const QImage checkedStar = QY::CUiResource::instance()->getImage("img_checked_star");
    // The reference colour is read from the image resource, so the test follows a change of the
    // artwork. A transparent centre would give a meaningless colour, hence the alpha check before
    // any counting.
    const QColor gold = checkedStar.pixelColor(checkedStar.rect().center());
    ASSERT_GT(gold.alpha(), 0) << "the checked star is filled in its middle";
    // A threshold instead of an exact count leaves room for smoothed edges, while the unchecked
    // star must not contain the colour at all.
    EXPECT_GT(wntest::countPixelsNear(entries[0].pStar->grab().toImage(), gold, 8), 20) << "股票交易 checked";
    EXPECT_EQ(wntest::countPixelsNear(entries[1].pStar->grab().toImage(), gold, 8), 0) << "期货交易 unchecked";
}
