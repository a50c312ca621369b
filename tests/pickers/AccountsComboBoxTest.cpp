/*
 * Drives an accounts combo box and its popup tree with real clicks, presses and focus changes,
 * then checks what the tree lists, what the box shows and what its host window receives. The
 * fixture loads a sample user into the shared user configuration and places the box in a host that
 * records events. Tests set the broker kind, group flag and order type, open the tree, and compare
 * it with a one-line text form. A press on an item becomes a selection event when the tree closes,
 * while selections set from code send no event. Tests that need other accounts or groups replace
 * the configuration before they open the tree.
 */
#include "PickerTestSupport.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "pickers/AccountsComboBox.h"
#include "pickers/AccountsTree.h"

#include "uiresource/UiResource.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using wntest::CRecordingHost;
using wntest::STSwitch;

namespace {

using namespace gqservice;
using WN::SelectedAccountGroup;
using WN::SelectedAccountSingle;

// The second field of the recorded selection events; a match on it shows that the event came from
// this box.
const int kComboId = 7;
// The box has two prompts, and the group flag decides between them: this one while groups may be
// picked, the next one while they may not. A refused selection brings the matching prompt back.
const char* const kPrompt = "请选择账号(组)";
const char* const kPromptNoGroups = "请选择账号";

std::string u8(const QString& text) { return text.toStdString(); }

// A failed ASSERT leaves only this function, so SetUp carries on to its end; GoogleTest then skips
// the test body because a fatal failure was recorded.
void loadSampleUser()
{
    QFile file(QString::fromLatin1(WN::CUserConfig::kSampleResource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WN::getUserConfig()->loadFromData(file.readAll()));
}

// The tree as one line: a group as "name{key,key}", an account at the top
// level as its key, in the tree's order. It also checks what every item must
// carry: types, icons, the key under the user role, the display text.
std::string outline(const QTreeWidget* tree)
{
    // Uses EXPECT and not ASSERT because the lambda returns a value, and a fatal assertion can
    // only be used where the function returns void. Item type 1 marks an account, type 0 a group.
    const auto accountEntry = [](const QTreeWidgetItem* item) {
        EXPECT_EQ(item->type(), 1);
        EXPECT_FALSE(item->icon(0).isNull());
        const QString key = item->data(0, Qt::UserRole).toString();
        const auto account = WN::getUserConfig()->getAccountData(key);
        EXPECT_TRUE(account) << u8(key);
        // A key the configuration no longer has yields a null account. The check above has already
        // recorded that, and this guard keeps the dereference from crashing the run.
        if (account) {
            EXPECT_EQ(u8(item->text(0)), u8(WN::accountDisplayIDQs(*account)));
        }
        return u8(key);
    };
    // Two accounts under G followed by a loose account c come out as "G{a,b} c". An empty tree
    // gives an empty string, which one case of the listing test expects.
    std::string text;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        if (!text.empty())
            text += " ";
        // Anything that is not a group must pass the account checks, so an item of an unexpected
        // type fails there on its type.
        if (top->type() != 0) {
            text += accountEntry(top);
            continue;
        }
        EXPECT_TRUE(top->isExpanded()) << u8(top->text(0));
        EXPECT_FALSE(top->icon(0).isNull());
        EXPECT_FALSE(top->data(0, Qt::UserRole).isValid()) << "a group carries no key";
        text += u8(top->text(0)) + "{";
        // The comma goes before every child but the first. A group without children would still be
        // printed, as "name{}".
        for (int c = 0; c < top->childCount(); ++c)
            text += (c ? "," : "") + accountEntry(top->child(c));
        text += "}";
    }
    return text;
}

// Takes either a display text or an account key, so callers can name groups and accounts in the
// same way. An account listed under two groups gives the first match in tree order; a caller that
// needs the second occurrence can't use this.
QTreeWidgetItem* findItem(const QTreeWidget* tree, const QString& text)
{
    // The iterator's constructor wants a non-const tree. It walks the items depth first, children
    // included, and yields null past the last one, which ends the loop.
    QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree));
    for (; *it; ++it)
        if ((*it)->text(0) == text || (*it)->data(0, Qt::UserRole).toString() == text)
            return *it;
    ADD_FAILURE() << "no item " << u8(text);
    return nullptr;
}

// Owns the host window, the box inside it and a second window used to take the focus away. The
// helpers use ASSERT, which on failure returns from the helper alone, so the calling test goes on.
class AccountsCombo : public wntest::CPickerTest
{
protected:
    void SetUp() override
    {
        wntest::CPickerTest::SetUp();
        // Reloaded for every test, because several tests replace or reset the shared
        // configuration.
        loadSampleUser();
        m_pHost = std::make_unique<CRecordingHost>();
        auto* layout = new QVBoxLayout(m_pHost.get());
        // The host is the parent and deletes the box, so the fixture keeps a plain pointer that
        // must not be used after the host is gone.
        m_pCombo = new WN::CAccountsComboBox(kComboId, m_pHost.get());
        m_pCombo->setFixedWidth(260);
        layout->addWidget(m_pCombo);
        layout->addStretch(1);
        m_pHost->move(50, 50);
        wntest::showAndWait(m_pHost.get());
        // Drops whatever the host recorded while it was being built and shown; the tests expect
        // the record to start empty.
        m_pHost->clear();
    }
    void TearDown() override
    {
        // Destroys the host, and the box with it, before the base class tears down what it set up.
        m_pHost.reset();
        wntest::CPickerTest::TearDown();
    }
    WN::CAccountsTree* tree() const { return m_pCombo->accountsTree(); }
    QTreeWidget* view() const { return tree()->treeWidget(); }
    std::string item0() const { return u8(m_pCombo->itemText(0)); }

    // Opens the tree with a click on the box and waits until it has the focus.
    // The click activates the host's window first, as a desktop does (the
    // offscreen platform leaves a hidden window focused).
    void open()
    {
        m_pHost->activateWindow();
        // Window activation arrives through the event loop, so it has to be waited for. Clicking
        // earlier could let a late activation of the host take the focus from the tree, and losing
        // the focus closes it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_pHost.get(); }));
        wntest::click(m_pCombo);
        ASSERT_TRUE(tree()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return tree()->hasFocus(); }));
    }
    void clickItem(const QString& text)
    {
        QTreeWidgetItem* item = findItem(view(), text);
        ASSERT_NE(item, nullptr);
        // The rectangle from visualItemRect is in viewport coordinates, so the click must go to
        // the viewport and not to the tree widget around it.
        wntest::click(view()->viewport(), view()->visualItemRect(item).center());
    }
    // Presses without releasing. The item becomes the pick while the tree stays open, which lets a
    // test change something between the press and the closing.
    void pressItem(const QString& text)
    {
        QTreeWidgetItem* item = findItem(view(), text);
        ASSERT_NE(item, nullptr);
        wntest::press(view()->viewport(), view()->visualItemRect(item).center());
    }
    // Another window takes the focus, as when the user clicks elsewhere.
    void activateAnotherWindow()
    {
        // Placed well away from the host at (50, 50), so that the two windows do not cover each
        // other.
        m_other.move(600, 400);
        m_other.resize(100, 100);
        wntest::showAndWait(&m_other);
        m_other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &m_other; }));
    }

    std::unique_ptr<CRecordingHost> m_pHost;
    WN::CAccountsComboBox* m_pCombo = nullptr;
    // A member and not a local of activateAnotherWindow(), so it is still there after that call
    // returns and keeps the activation for the checks that follow.
    QWidget m_other;
};

TEST_F(AccountsCombo, ANewBoxHoldsOnePromptItemAndNoSelection)
{
    EXPECT_EQ(m_pCombo->count(), 1);
    EXPECT_EQ(item0(), kPrompt);
    EXPECT_FALSE(m_pCombo->itemData(0).isValid());
    // A group type with an empty key stands for "nothing selected". The same pair comes back after
    // a refused setSelection.
    EXPECT_EQ(m_pCombo->getSelection(), qMakePair(SelectedAccountGroup, QString()));
    EXPECT_EQ(m_pCombo->getBrokerType(), KvBrokerFuture);
    EXPECT_EQ(tree()->getBrokerType(), KvBrokerFuture);
    EXPECT_EQ(tree()->getOrderType(), OrderServerNone);
    EXPECT_TRUE(tree()->getAccountsGroupEnable());
    EXPECT_EQ(tree()->objectName(), "basket_accounts_tree");
    EXPECT_TRUE(tree()->isWindow());
    EXPECT_FALSE(tree()->isVisible());
    // Neither the inner view nor its scroll bar may take the focus. The outer tree window holds it
    // and closes when it loses it, so a click inside must not move it.
    EXPECT_EQ(view()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(view()->verticalScrollBar()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(view()->isHeaderHidden());
}

TEST_F(AccountsCombo, TheTreeListsGroupsThenTheRemainingAccounts)
{
    // The expected text is in the form outline() gives. The order type filters members as well as
    // loose accounts: for stock, value 0 drops 2_0010056789 from its group and value 1 drops
    // 2_0010023456, and both drop the loose 2_0010067890. Groups stay in the list with the members
    // they have left.
    struct Case {
        const char* what;
        int brokerType;
        bool bGroups;
        int orderType;
        bool bPbBroker;
        const char* expected;
    } cases[] = {
        {"stock: groups by name, a shared account under both, one without a product left out", 2, true, -1, false,
         "股票组合A{2_0010012345,2_0010023456} 量化组合{2_0010012345,2_0010056789} 2_0010067890"},
        {"stock, signal lists only", 2, true, 0, false, "股票组合A{2_0010012345,2_0010023456} 量化组合{2_0010012345}"},
        {"stock, file lists only", 2, true, 1, false, "股票组合A{2_0010012345} 量化组合{2_0010012345,2_0010056789}"},
        {"stock, another order-server value filters nothing", 2, true, 5, false,
         "股票组合A{2_0010012345,2_0010023456} 量化组合{2_0010012345,2_0010056789} 2_0010067890"},
        {"stock without groups: accounts in the configuration's order", 2, false, -1, false,
         "2_0010012345 2_0010023456 2_0010056789 2_0010067890"},
        {"futures", 1, true, -1, false, "期货组合{1_88001001,1_88001002}"},
        {"futures without groups", 1, false, -1, false, "1_88001001 1_88001002"},
        {"credit has no group", 3, true, -1, false, "3_0060012345"},
        {"Shanghai connect takes the Shenzhen accounts while pb_broker is off", 7, true, -1, false,
         "港股通组{7_0010023456} 11_0020023456 7_0010045678 11_0020045678"},
        {"Shanghai connect with pb_broker on", 7, true, -1, true, "港股通组{7_0010023456} 7_0010045678"},
        {"Shenzhen connect: its own groups, and the flagged Shanghai account", 11, true, -1, false,
         "深港通组{11_0020023456,11_0020045678} 7_0010045678"},
        {"Shenzhen connect with pb_broker on: the Shanghai groups", 11, true, -1, true,
         "港股通组{7_0010023456} 11_0020023456 7_0010045678 11_0020045678"},
        {"Shenzhen connect without groups", 11, false, -1, false, "11_0020023456 7_0010045678 11_0020045678"},
        {"foreign futures", 1001, true, -1, false, "外盘期货组{1001_FX200001}"},
        {"16 shares the foreign-futures groups", 16, true, -1, false, "外盘期货组{1001_FX200001}"},
        {"all-business groups only with groups off", 12, false, -1, false, "全业务组{12_AB300001}"},
        {"all-business with groups on: its accounts only", 12, true, -1, false, "12_AB300001"},
        {"a kind the user has nothing of", 99, true, -1, false, ""},
    };
    // One box goes through all the cases, so each round must set all four inputs; a value left out
    // would carry over from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSwitches({{"mdl_auth", "mdl_auth_pb_broker", c.bPbBroker}});
        m_pCombo->setAccountsGroupEnable(c.bGroups);
        m_pCombo->setOrderType(EOrderServerType(c.orderType));
        // Set last, because the check below expects this call to build the tree from the group
        // flag and order type already in place.
        m_pCombo->setBrokerType(EKVBrokerType(c.brokerType));
        EXPECT_EQ(outline(view()), c.expected) << "built at once by setBrokerType";
        // Opening builds the tree a second time. The same text both times shows that items are
        // replaced and not added to the earlier ones.
        open();
        EXPECT_EQ(outline(view()), c.expected) << "and again by the showing";
        m_pCombo->hidePopup();
        EXPECT_FALSE(tree()->isVisible());
    }
    // Checked once after all rounds: listing, opening and closing without a press leave the host's
    // record empty.
    EXPECT_TRUE(m_pHost->events().isEmpty()) << m_pHost->dump();
}

TEST_F(AccountsCombo, GroupsOfOneNameMakeOneEntry)
{
    using Entry = WN::CUserConfig::STAccountEntry;
    // Two groups share the name "组", one with b and one with a and b. They merge into one entry
    // without removing duplicates, so b appears twice: b from the first group, then a,b from the
    // second.
    ASSERT_TRUE(WN::getUserConfig()->setAccounts(
        {Entry{"b", QStringLiteral("B"), QStringLiteral("乙"), KvBrokerStock, "P"},
         Entry{"a", QStringLiteral("A"), QStringLiteral("甲"), KvBrokerStock, "P"},
         Entry{"c", QStringLiteral("C"), QStringLiteral("丙"), KvBrokerStock, "P"}},
        {{QStringLiteral("组"), KvBrokerStock, {QStringLiteral("b")}},
         {QStringLiteral("Z"), KvBrokerStock, {QStringLiteral("c")}},
         {QStringLiteral("组"), KvBrokerStock, {QStringLiteral("a"), QStringLiteral("b")}}},
        {gqservice::CProduct("P", QStringLiteral("产品"), true, true)}));
    m_pCombo->setBrokerType(KvBrokerStock);
    // Keys in group order, each group's in ascending order; the names in
    // code-unit order ("Z" before "组").
    EXPECT_EQ(outline(view()), "Z{c} 组{b,a,b}");
}

TEST_F(AccountsCombo, TheTreeOpensBelowTheBoxAsWideAsIt)
{
    open();
    EXPECT_EQ(tree()->width(), m_pCombo->width());
    // The point (0, height) of the box is the first row below it, so the tree's frame starts right
    // under the box and lines up with its left edge.
    EXPECT_EQ(tree()->frameGeometry().topLeft(), m_pCombo->mapToGlobal(QPoint(0, m_pCombo->height())));
    EXPECT_TRUE(tree()->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), tree());
    m_pCombo->hidePopup();
    // Opening moves the activation from the host to the tree and closing moves it back; none of
    // that may show up as an event.
    EXPECT_TRUE(m_pHost->events().isEmpty()) << "closed without a press: " << m_pHost->dump();
}

TEST_F(AccountsCombo, APickOfAGroupOrAnAccountReachesTheHost)
{
    // Type 0 is a group and 1 a single account, and the key is the group's name or the account's
    // key. What the box shows is separate: a group shows its name, an account its display text.
    struct Case {
        const char* what;
        int brokerType;
        const char* click; // an item's text or an account's key
        int type;
        const char* key;
        const char* shown;
    } cases[] = {
        {"a group", 2, "量化组合", 0, "量化组合", "量化组合"},
        {"an account under a group", 2, "2_0010056789", 1, "2_0010056789", "0010056789(量化对冲3号-普通)"},
        {"an account at the top level", 2, "2_0010067890", 1, "2_0010067890", "0010067890(固收增强4号-普通)"},
        {"a Shenzhen account in a Shanghai tree", 7, "11_0020045678", 1, "11_0020045678",
         "0020045678(量化对冲3号-深港通)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record, so that the match below sees this round's event alone; matches() is
        // given exactly one expected event.
        m_pHost->clear();
        m_pCombo->setBrokerType(EKVBrokerType(c.brokerType));
        open();
        clickItem(QString::fromUtf8(c.click));
        EXPECT_FALSE(tree()->isVisible()) << "a click on any item closes the tree";
        EXPECT_TRUE(m_pHost->matches({{EventAccountSelected, kComboId, c.type, QString::fromUtf8(c.key)}}))
            << m_pHost->dump();
        EXPECT_EQ(m_pCombo->getSelection(),
                  qMakePair(WN::ESelectedAccountType(c.type), QString::fromUtf8(c.key)));
        EXPECT_EQ(item0(), c.shown);
        // The pick replaces the text of the box's one item. Appending an item would leave item 0
        // showing the old text.
        EXPECT_EQ(m_pCombo->count(), 1);
    }
}

TEST_F(AccountsCombo, ClosingWithoutAPressReportsNothing)
{
    m_pCombo->setBrokerType(KvBrokerStock);
    // Starts from a real selection, so the check after closing can tell "unchanged" from "back to
    // the prompt".
    ASSERT_TRUE(m_pCombo->setSelection(SelectedAccountGroup, QStringLiteral("股票组合A")));

    open();
    activateAnotherWindow();
    EXPECT_FALSE(tree()->isVisible()) << "losing the focus closes the tree";
    EXPECT_TRUE(m_pHost->events().isEmpty()) << m_pHost->dump();
    EXPECT_EQ(item0(), "股票组合A") << "the selection stays";

    // A press during this showing is the pick, however the tree closes.
    open();
    // With no release the tree stays open, and it is the loss of focus that closes it. The press
    // alone is enough for the event.
    pressItem(QStringLiteral("2_0010023456"));
    EXPECT_TRUE(tree()->isVisible());
    activateAnotherWindow();
    EXPECT_FALSE(tree()->isVisible());
    EXPECT_TRUE(m_pHost->matches({{EventAccountSelected, kComboId, 1, QStringLiteral("2_0010023456")}}))
        << m_pHost->dump();

    // The next showing starts without a current item.
    m_pHost->clear();
    open();
    // Closes without a new press. If the earlier item were still current, the host would get the
    // same pick a second time.
    m_pCombo->hidePopup();
    EXPECT_TRUE(m_pHost->events().isEmpty()) << m_pHost->dump();
}

TEST_F(AccountsCombo, TheScrollBarsKeepTheTreeOpen)
{
    QVector<WN::CUserConfig::STAccountEntry> accounts;
    // Sixty accounts, with keys 2_1000 to 2_1059, are more than the popup can show at once, which
    // is what brings up the scroll bar.
    for (int i = 0; i < 60; ++i)
        accounts.append({"2_" + std::to_string(1000 + i), QString::number(1000 + i), QStringLiteral("账号"),
                         KvBrokerStock, "P"});
    ASSERT_TRUE(WN::getUserConfig()->setAccounts(accounts, {},
                                                 {gqservice::CProduct("P", QStringLiteral("产品"), true, true)}));
    m_pCombo->setBrokerType(KvBrokerStock);
    open();
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // Clicks four pixels above the bar's lower end, at half its width, so the view scrolls down
    // from 0. The exact distance depends on the style, so only a value above 0 is asked for.
    wntest::click(bar, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(tree()->isVisible());
    EXPECT_TRUE(tree()->hasFocus());
    m_pCombo->hidePopup();
    // Scrolling is not a pick: the click reached the bar and no item, so closing reports nothing.
    EXPECT_EQ(m_pHost->count(EventAccountSelected), 0) << m_pHost->dump();
}

TEST_F(AccountsCombo, EveryShowingReadsTheUserLibraryAgain)
{
    m_pCombo->setBrokerType(KvBrokerStock);
    open();
    m_pCombo->hidePopup();

    // Replaces the whole library while the tree is closed. The new data has one account and no
    // groups, so the next showing must list just "2_new".
    WN::getUserConfig()->loadFromData(R"({"products": [{"id": "P", "name": "新产品", "fileList": true}],
        "accounts": [{"key": "2_new", "displayId": "0011112222", "name": "新账号", "brokerType": 2, "product": "P"}]})");
    // The three old entries are the two stock groups and the loose account 2_0010067890. They
    // still stand for the earlier library until the next showing.
    EXPECT_EQ(view()->topLevelItemCount(), 3) << "nothing rebuilds while the tree is closed";
    open();
    EXPECT_EQ(outline(view()), "2_new");
    clickItem(QStringLiteral("2_new"));
    EXPECT_EQ(item0(), "0011112222(新账号)");
}

TEST_F(AccountsCombo, APickedAccountThatIsGoneShowsAnEmptyTextButIsReported)
{
    m_pCombo->setBrokerType(KvBrokerStock);
    open();
    // The press fixes the key while the account still exists; the library is emptied before the
    // closing, so the text lookup finds nothing. The event and the selection carry the key alone
    // and are not affected.
    pressItem(QStringLiteral("2_0010067890"));
    WN::getUserConfig()->resetToDefaults();
    m_pCombo->hidePopup();
    EXPECT_TRUE(m_pHost->matches({{EventAccountSelected, kComboId, 1, QStringLiteral("2_0010067890")}}))
        << m_pHost->dump();
    EXPECT_EQ(m_pCombo->getSelection(), qMakePair(SelectedAccountSingle, QStringLiteral("2_0010067890")));
    EXPECT_EQ(item0(), "");
}

TEST_F(AccountsCombo, SetSelectionAcceptsWhatTheUserLibraryHas)
{
    // What setSelection accepts is not the same as what the tree lists. Account 2_0010034567 has
    // no product and is missing from the stock tree, yet it is accepted; the all-business group is
    // listed with groups off, yet it is refused.
    struct Case {
        const char* what;
        int brokerType;
        bool bGroups;
        int orderType;
        int type;
        const char* key;
        bool bAccepted;
        const char* shown;
    } cases[] = {
        {"an account", 2, true, -1, 1, "2_0010012345", true, "0010012345(稳健增长1号-普通)"},
        {"an unknown account", 2, true, -1, 1, "2_none", false, kPrompt},
        {"an unknown account, groups off", 2, false, -1, 1, "2_none", false, kPromptNoGroups},
        {"an account of another kind", 2, true, -1, 1, "1_88001001", false, kPrompt},
        {"an account, groups off", 2, false, -1, 1, "2_0010012345", true, "0010012345(稳健增长1号-普通)"},
        {"a group", 2, true, -1, 0, "股票组合A", true, "股票组合A"},
        {"a group whose members have no product", 2, true, -1, 0, "自有资金组", true, "自有资金组"},
        {"a group, groups off", 2, false, -1, 0, "股票组合A", false, kPromptNoGroups},
        {"a group of another kind", 1, true, -1, 0, "股票组合A", false, kPrompt},
        {"all-business groups cannot be set", 12, false, -1, 0, "全业务组", false, kPromptNoGroups},
        {"Shenzhen connect: a Shanghai group", 11, true, -1, 0, "港股通组", true, "港股通组"},
        {"Shenzhen connect: not its own groups", 11, true, -1, 0, "深港通组", false, kPrompt},
        {"Shenzhen connect: its own account", 11, true, -1, 1, "11_0020023456", true, "0020023456(价值精选2号-深港通)"},
        {"Shenzhen connect: a Shanghai account", 11, true, -1, 1, "7_0010023456", true, "0010023456(价值精选2号-沪港通)"},
        {"Shenzhen connect: no stock account", 11, true, -1, 1, "2_0010012345", false, kPrompt},
        {"Shanghai connect: no Shenzhen account", 7, true, -1, 1, "11_0020023456", false, kPrompt},
        {"file lists: a product with a file list", 2, true, 1, 1, "2_0010056789", true, "0010056789(量化对冲3号-普通)"},
        {"file lists: a product without one", 2, true, 1, 1, "2_0010023456", false, kPrompt},
        {"file lists: an account without a product", 2, true, 1, 1, "2_0010034567", true, "0010034567(自有资金-普通)"},
        {"signal lists: a product without one", 2, true, 0, 1, "2_0010056789", false, kPrompt},
        {"signal lists: neither list", 2, true, 0, 1, "2_0010067890", false, kPrompt},
        {"signal lists: a group's name has no product", 2, true, 0, 0, "量化组合", true, "量化组合"},
        {"another selection type", 2, true, -1, 2, "2_0010012345", false, kPrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pCombo->setBrokerType(EKVBrokerType(c.brokerType));
        m_pCombo->setAccountsGroupEnable(c.bGroups);
        m_pCombo->setOrderType(EOrderServerType(c.orderType));
        // The rounds share one box, so a refusal that follows an accepted case also has to clear
        // that case's selection. The first two rounds do this: 2_0010012345 is accepted, then
        // 2_none must bring back the prompt.
        EXPECT_EQ(m_pCombo->setSelection(WN::ESelectedAccountType(c.type), QString::fromUtf8(c.key)), c.bAccepted);
        EXPECT_EQ(item0(), c.shown);
        EXPECT_EQ(m_pCombo->getSelection(),
                  c.bAccepted ? qMakePair(WN::ESelectedAccountType(c.type), QString::fromUtf8(c.key))
                              : qMakePair(SelectedAccountGroup, QString()));
        EXPECT_EQ(m_pCombo->count(), 1);
    }
    EXPECT_EQ(m_pHost->count(EventAccountSelected), 0) << "setSelection delivers nothing";
}

TEST_F(AccountsCombo, ARefusalDropsTheSelectionHeld)
{
    m_pCombo->setBrokerType(KvBrokerStock);
    ASSERT_TRUE(m_pCombo->setSelection(SelectedAccountSingle, QStringLiteral("2_0010012345")));
    // A futures group is not valid while the kind is stock. The refusal does not leave the earlier
    // account in place, so a caller that wants to keep it must set it again.
    EXPECT_FALSE(m_pCombo->setSelection(SelectedAccountGroup, QStringLiteral("期货组合")));
    EXPECT_EQ(m_pCombo->getSelection(), qMakePair(SelectedAccountGroup, QString()));
    EXPECT_EQ(item0(), kPrompt);
}

TEST_F(AccountsCombo, ChangingTheKindKeepsTheSelection)
{
    m_pCombo->setBrokerType(KvBrokerStock);
    ASSERT_TRUE(m_pCombo->setSelection(SelectedAccountSingle, QStringLiteral("2_0010012345")));
    // From here the held stock account no longer fits the kind. The three setters do not check the
    // selection again; a new setSelection with the same key would be refused under futures.
    m_pCombo->setBrokerType(KvBrokerFuture);
    m_pCombo->setOrderType(OrderServerFileList);
    m_pCombo->setAccountsGroupEnable(false);
    EXPECT_EQ(m_pCombo->getSelection(), qMakePair(SelectedAccountSingle, QStringLiteral("2_0010012345")));
    EXPECT_EQ(item0(), "0010012345(稳健增长1号-普通)");
}

TEST_F(AccountsCombo, TheBoxNeverShrinksBelowItsSize)
{
    m_pCombo->setFixedWidth(320);
    // The hint follows the fixed width, so a layout that goes by the minimum hint cannot squeeze
    // the box.
    EXPECT_GE(m_pCombo->minimumSizeHint().width(), 320);
    EXPECT_GE(m_pCombo->minimumSizeHint().height(), m_pCombo->height());
}

TEST_F(AccountsCombo, TheTreeTakesTheThemesColours)
{
    QY::CUiResource* store = QY::CUiResource::instance();
    // Used as a scope guard: a shared_ptr runs its deleter even for a null pointer, which a
    // unique_ptr does not. The default theme therefore comes back even when an ASSERT leaves the
    // test early, and later tests are not affected.
    const std::shared_ptr<void> restore(nullptr, [store](void*) { store->setTheme(QY::CUiResource::defaultTheme()); });
    m_pCombo->setBrokerType(KvBrokerStock);
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(store->setTheme(QString::fromLatin1(theme)));
        open();
        // Pressed and not clicked, because a click would close the tree before the picture is
        // taken.
        pressItem(QStringLiteral("2_0010067890"));
        const QImage shot = view()->viewport()->grab().toImage();
        const QRect selected = view()->visualItemRect(findItem(view(), QStringLiteral("2_0010067890")));
        // The pressed account is the last entry of the stock tree, so a strip 16 pixels high,
        // starting 4 pixels below its row, holds no item. The count must exceed 12 of the 16 rows,
        // three quarters of the strip.
        const QRect below(0, selected.bottom() + 4, shot.width(), 16);
        EXPECT_GT(wntest::countPixelsNear(shot, store->color("clr_account_tree_bg"), 0, below), below.width() * 12)
            << "the empty part shows the tree's background";
        // A third of the row is enough, because the icon and the text cover part of the selection
        // colour.
        EXPECT_GT(wntest::countPixelsNear(shot, store->color("clr_account_treeitembg_selected"), 0, selected),
                  selected.width() * selected.height() / 3)
            << "the pressed item is selected";
        m_pCombo->hidePopup();
    }
}

} // namespace
