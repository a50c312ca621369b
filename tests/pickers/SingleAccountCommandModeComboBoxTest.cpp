// The command-mode selector: the mode and the approver list follow the user
// configuration, a change reaches the host as 1329 then 1330 and then
// switches the theme, and the host's signal never reaches a selector that
// is gone.
#include "PickerTestSupport.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "pickers/SingleAccountCommandModeComboBox.h"

#include "basewidget/ComboBox.h"
#include "compositewidget/ComboPushButton.h"
#include "themeswitch/ThemeSwitch.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// Comes back as the first number of the selector's two events, which is how a host tells which
// selector changed.
const int kSelectorId = 41;

// Accounts of a product with a one-step flow (A1), a two-step flow (A2), a
// flow whose approver is logged out (A3) and no flow (A4).
const char* const kFlows = R"({
    "user": {"id": "wanglei01", "role": 101},
    "products": [{"id": "P1", "name": "稳健增长1号"}, {"id": "P2", "name": "价值精选2号"},
                 {"id": "P3", "name": "量化对冲3号"}, {"id": "P4", "name": "固收增强4号"}],
    "accounts": [{"key": "2_A1", "brokerType": 2, "product": "P1"}, {"key": "2_A2", "brokerType": 2, "product": "P2"},
                 {"key": "2_A3", "brokerType": 2, "product": "P3"}, {"key": "2_A4", "brokerType": 2, "product": "P4"}],
    "workFlows": [
        {"id": 11, "kind": 1, "product": "P1", "nextNodes": [{"name": "风控复核", "users": ["zhou", "sun"]}],
         "sameLevelUsers": ["lina", "chen"]},
        {"id": 12, "kind": 1, "product": "P2",
         "nextNodes": [{"name": "投资经理", "users": ["liu"]}, {"name": "风控复核", "users": ["zhou"]}]},
        {"id": 13, "kind": 1, "product": "P3", "nextNodes": [{"name": "基金经理", "users": ["sun"]}]}
    ],
    "loggedInUsers": ["zhou", "liu", "lina"]
})";

// Opens the protected operations to the tests.
class CProbe : public WN::CSingleAccountCommandModeComboBox
{
public:
    using WN::CSingleAccountCommandModeComboBox::CSingleAccountCommandModeComboBox;
    using WN::CSingleAccountCommandModeComboBox::getSelectedNextUsers;
    using WN::CSingleAccountCommandModeComboBox::isIndependOrder;
    using WN::CSingleAccountCommandModeComboBox::setCommandMode;

    QY::CComboPushButton* button() const { return findChild<QY::CComboPushButton*>(); }
    QY::CComboBox* list() const { return findChild<QY::CComboBox*>(); }
    // Reads what the user sees, which may carry a step name in front and an offline mark behind;
    // ids() below gives the bare user ids of the same rows.
    QStringList texts() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i)
            result << list()->itemText(i);
        return result;
    }
    // The id travels as the item's data. The selection is kept and reported by it, because one
    // user can have different texts in two lists: zhou and 风控复核_zhou.
    QStringList ids() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i)
            result << list()->itemData(i).toString();
        return result;
    }
};

// A host that notes the resource store's theme when each event arrives.
class CThemeNotingHost : public CRecordingHost
{
public:
    QStringList m_lstThemes;
    // Notes the theme before the base class handles the event, since that step may delete the
    // selector. The list therefore gets one entry for each event that arrives, in the same order.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        m_lstThemes << QY::CUiResource::instance()->currentTheme();
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
};

class CommandModeSelector : public wntest::CPickerTest
{
protected:
    // The base class resets the configuration, so the flows must be loaded after it. The theme and
    // the record of theme calls are put back too, so that a test sees just the calls it causes.
    void SetUp() override
    {
        wntest::CPickerTest::SetUp();
        ASSERT_TRUE(WN::getUserConfig()->loadFromData(kFlows));
        QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme());
        WN::clearCurrentThemeCalls();
        m_pHost = std::make_unique<CThemeNotingHost>();
        new QVBoxLayout(m_pHost.get());
    }
    // The host goes first, taking its selector with it, so that no selector is left to react while
    // the theme and the configuration are put back.
    void TearDown() override
    {
        m_pHost.reset();
        QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme());
        WN::clearCurrentThemeCalls();
        wntest::CPickerTest::TearDown();
    }

    // Set the configuration before calling this, as the selector takes its mode and list from it.
    // Events and themes noted while the selector is set up and shown are dropped at the end, so
    // tests can compare the exact events that follow. The host owns the result.
    CProbe* make(WN::ETradeUi ui = WN::TradeUiNormal, const std::string& account = "2_A1")
    {
        auto* selector = new CProbe(kSelectorId, ui, m_pHost.get());
        m_pHost->layout()->addWidget(selector);
        selector->setAccount(account);
        wntest::showAndWait(m_pHost.get());
        m_pHost->clear();
        m_pHost->m_lstThemes.clear();
        return selector;
    }
    // A text that isn't in the list gives index -1 from findText, so a wrong name leaves nothing
    // chosen instead of failing here.
    static void choose(CProbe* selector, const QString& text)
    {
        selector->list()->setCurrentIndex(selector->list()->findText(text));
    }
    // A choice in the mode button's menu, with the mouse.
    static void chooseMode(CProbe* selector, int item)
    {
        // The first click opens the menu and the second picks an entry. Entry 0 is ordering
        // directly and entry 1 is approval, the same numbers as the button's current index.
        wntest::click(selector->button());
        QMenu* menu = selector->button()->openMenu();
        ASSERT_TRUE(menu);
        wntest::click(menu, menu->actionGeometry(menu->actions()[item]).center());
    }

    std::unique_ptr<CThemeNotingHost> m_pHost;
};

TEST_F(CommandModeSelector, ModeAndListFollowTheConfiguration)
{
    const struct {
        const char* what;
        bool bApprove;
        int iRole;
        bool bRootRight;
        bool bDispatchRight;
        const char* approver; // the text chosen, or null
        WN::ETradeUi eUi;
        gqservice::EKvCommandMode eMode;
        bool bListShown;
    } cases[] = {
        {"approval off", false, 101, false, false, nullptr, WN::TradeUiNormal, gqservice::KvCommandDirect, false},
        {"approval off, with the root right", false, 101, true, false, "本人", WN::TradeUiNormal,
         gqservice::KvCommandDirect, false},
        {"approval on, an approver chosen", true, 101, false, false, "zhou", WN::TradeUiNormal,
         gqservice::KvCommandApproval, true},
        {"approval on, no approver chosen", true, 101, false, false, nullptr, WN::TradeUiNormal,
         gqservice::KvCommandApproval, true},
        {"approval on, a screen without approvers", true, 101, false, false, "zhou", WN::TradeUiWithoutApprover,
         gqservice::KvCommandApproval, false},
        {"role 90 needs no approver", true, 90, false, false, "zhou", WN::TradeUiNormal,
         gqservice::KvCommandIndependent, true},
        {"role 91 needs no approver", true, 91, false, false, "zhou", WN::TradeUiNormal,
         gqservice::KvCommandIndependent, true},
        {"the root right without the dispatch right", true, 101, true, false, "zhou", WN::TradeUiNormal,
         gqservice::KvCommandIndependent, true},
        {"the root and the dispatch right, an approver", true, 101, true, true, "zhou", WN::TradeUiNormal,
         gqservice::KvCommandApproval, true},
        {"the root and the dispatch right, 本人", true, 101, true, true, "本人", WN::TradeUiNormal,
         gqservice::KvCommandIndependent, true},
        {"a trader choosing a user of the same step", true, 200, false, false, "lina", WN::TradeUiNormal,
         gqservice::KvCommandApproval, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::CUserConfig* config = WN::getUserConfig();
        // All four settings are written in each pass because the configuration outlives the
        // selector; a right left over from the previous case would change the result.
        config->commandApproveMode = c.bApprove;
        config->setRole(c.iRole);
        config->setRootRoleTradeAuth(c.bRootRight);
        config->setDispatchUserAuth(c.bDispatchRight);
        CProbe* selector = make(c.eUi);
        // A new list starts at its first approver, so the case without one has to clear the
        // selection itself.
        if (c.approver)
            choose(selector, QString::fromUtf8(c.approver));
        else
            selector->list()->setCurrentIndex(-1);
        // With both rights and approval on, the choice decides: zhou gives an approval order, 本人
        // an independent one. With the root right alone even zhou gives an independent order.
        EXPECT_EQ(selector->getCommandMode(), c.eMode);
        // Direct orders count as independent too, so the test is for anything other than approval.
        EXPECT_EQ(selector->isIndependOrder(), c.eMode != gqservice::KvCommandApproval);
        // isHidden reports the list's own state, where isVisible would also depend on whether the
        // windows above it are shown.
        EXPECT_EQ(!selector->list()->isHidden(), c.bListShown);
        EXPECT_EQ(selector->button()->currentIndex(), c.bApprove ? 1 : 0);
        EXPECT_EQ(selector->button()->text(), c.bApprove ? QStringLiteral("指令审批") : QStringLiteral("直接下单"));
        delete selector;
    }
}

TEST_F(CommandModeSelector, ApproverTextsComeFromTheWorkFlow)
{
    // Flow 11 has a single step, so its ids stand alone; flow 12 has two, so the step names are
    // put in front. The logged-in users are zhou, liu and lina, which is why sun and chen carry
    // the offline mark. Flow 12 names no users of the same step, so a trader gets an empty list
    // there.
    const struct {
        const char* what;
        int iRole;
        bool bRootRight;
        const char* account;
        QStringList lstTexts;
        QStringList lstIds;
    } cases[] = {
        {"one step: plain ids, an offline one marked", 101, false, "2_A1", {"zhou", "sun(离线)"}, {"zhou", "sun"}},
        {"two steps: the step's name before each id", 101, false, "2_A2", {"投资经理_liu", "风控复核_zhou"},
         {"liu", "zhou"}},
        {"the only approver offline stays listed", 101, false, "2_A3", {"sun(离线)"}, {"sun"}},
        {"with the root right 本人 comes last", 101, true, "2_A1", {"zhou", "sun(离线)", "本人"},
         {"zhou", "sun", "本人"}},
        {"a trader gets the users of the same step", 200, false, "2_A1", {"lina", "chen(离线)"}, {"lina", "chen"}},
        {"a trader's flow without such users", 200, false, "2_A2", {}, {}},
        {"a product without a flow, with the root right", 101, true, "2_A4", {"本人"}, {"本人"}},
        {"an unknown account", 101, false, "2_XX", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WN::getUserConfig()->setRole(c.iRole);
        WN::getUserConfig()->setRootRoleTradeAuth(c.bRootRight);
        CProbe* selector = make(WN::TradeUiNormal, c.account);
        EXPECT_EQ(selector->texts(), c.lstTexts);
        EXPECT_EQ(selector->ids(), c.lstIds);
        // An empty list has no current row, so the expected index is -1 there and 0 in the other
        // cases.
        EXPECT_EQ(selector->list()->currentIndex(), c.lstTexts.isEmpty() ? -1 : 0) << "the first one is current";
        delete selector;
    }
}

TEST_F(CommandModeSelector, AChosenApproverStaysChosenWhileTheNewListOffersIt)
{
    // The list is hidden while orders go out directly, and a hidden list couldn't take the focus
    // and keys used below.
    WN::getUserConfig()->commandApproveMode = true;
    CProbe* selector = make(WN::TradeUiNormal, "2_A1");
    // Chosen with the keyboard, as a user does.
    wntest::focusIn(selector->list());
    // The list starts at zhou in row 0, so one step down reaches sun.
    wntest::key(selector->list(), Qt::Key_Down);
    ASSERT_EQ(selector->list()->currentText(), QStringLiteral("sun(离线)")) << "an offline approver may be chosen";
    // The result maps the flow's id to the chosen user's id: 11 to "sun", without the offline mark
    // shown in the text.
    EXPECT_EQ(selector->getSelectedNextUsers(), (QMap<int, std::string>{{11, "sun"}}));

    // Flow 13 also offers sun, so the choice survives the change of account.
    selector->setAccount("2_A3");
    EXPECT_EQ(selector->list()->currentText(), QStringLiteral("sun(离线)"));
    selector->setAccount("2_A2");
    EXPECT_EQ(selector->list()->count(), 2);
    // A dropped choice is not replaced by the first row: orders must not go to an approver the
    // user never picked. The flow keeps its entry in the map with an empty id, and the mode stays
    // approval.
    EXPECT_EQ(selector->list()->currentIndex(), -1) << "no longer offered: nothing chosen";
    EXPECT_EQ(selector->getSelectedNextUsers(), (QMap<int, std::string>{{12, ""}}));
    EXPECT_EQ(selector->getCommandMode(), gqservice::KvCommandApproval);

    // With nothing chosen the next list starts at its first approver.
    selector->setAccount("2_A1");
    EXPECT_EQ(selector->list()->currentText(), QStringLiteral("zhou"));
    choose(selector, QStringLiteral("zhou"));
    // zhou moves from row 0 to row 1 and gains a step name, so matching by row or by text would
    // lose the choice.
    selector->setAccount("2_A2");
    EXPECT_EQ(selector->list()->currentText(), QStringLiteral("风控复核_zhou")) << "matched by the id, not the text";
}

TEST_F(CommandModeSelector, AChangeOfModeDeliversTheToggleThenTheMode)
{
    // Both rights are needed here: the root right puts 本人 in the list, and the dispatch right
    // makes a choice of zhou count as approval.
    WN::getUserConfig()->setRootRoleTradeAuth(true);
    WN::getUserConfig()->setDispatchUserAuth(true);
    CProbe* selector = make();

    wntest::doubleClick(selector->button());
    EXPECT_TRUE(WN::getUserConfig()->isCommandApproveMode());
    // The toggle carries 1 for approval on, and the mode comes second. It is approval because
    // zhou, the first row, is current; the configuration has already changed as well.
    EXPECT_TRUE(m_pHost->matches({{EventCommandApprovalToggled, kSelectorId, 1, ""},
                                  {EventCommandModeChanged, kSelectorId, gqservice::KvCommandApproval, ""}}))
        << m_pHost->dump();
    EXPECT_EQ(selector->button()->currentIndex(), 1);
    EXPECT_FALSE(selector->list()->isHidden());
    EXPECT_FALSE(selector->button()->openMenu() && selector->button()->openMenu()->isVisible())
        << "the menu of the first click is closed";

    // "本人" chosen: the next change reports an order without approver.
    m_pHost->clear();
    chooseMode(selector, 0);
    // 本人 sits at index 2, after zhou and sun. Choosing it lets the list's own two events through
    // to the host, between those of the two mode changes.
    choose(selector, QStringLiteral("本人"));
    chooseMode(selector, 1);
    EXPECT_TRUE(m_pHost->matches({{EventCommandApprovalToggled, kSelectorId, 0, ""},
                                  {EventCommandModeChanged, kSelectorId, gqservice::KvCommandDirect, ""},
                                  {QY::BaseEventSelectionChanged, 1, 2, ""},
                                  {QY::BaseEventComboIndexChanged, 1, 2, ""},
                                  {EventCommandApprovalToggled, kSelectorId, 1, ""},
                                  {EventCommandModeChanged, kSelectorId, gqservice::KvCommandIndependent, ""}}))
        << m_pHost->dump();

    // The mode in force, and a click event with another b: nothing.
    m_pHost->clear();
    // Setting the mode that is already in force must return early; otherwise the host would get a
    // second pair of events for no change.
    selector->setCommandMode(true);
    auto* child = new CRecordingHost(selector);
    // The child raises a click event from inside the selector, with 1 as its second number. It
    // must neither switch the mode nor travel on to the host.
    child->raise(EventButtonClicked, 0, 1);
    EXPECT_TRUE(WN::getUserConfig()->isCommandApproveMode());
    EXPECT_EQ(selector->button()->currentIndex(), 1);
    EXPECT_TRUE(m_pHost->events().isEmpty()) << m_pHost->dump();
}

TEST_F(CommandModeSelector, TheThemeFollowsTheModeAfterTheEvents)
{
    const struct {
        const char* what;
        bool bSwitch;
        const char* stored;
        QStringList lstCalls;
        const char* storedAfter;
        const char* storeThemeAfter;
    } cases[] = {
        {"switching off", false, "new", {}, "new", "light"},
        {"on, the theme already right", true, "skyblue", {}, "skyblue", "light"},
        {"on, another theme", true, "new", {"skyblue"}, "skyblue", "dark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store's theme is set apart from the configured name. In the second case the
        // configuration says skyblue while the store stays light, which proves that the selector
        // compares with the configuration.
        QY::CUiResource::instance()->setTheme(QStringLiteral("light"));
        WN::clearCurrentThemeCalls();
        // Starts with direct orders, so that picking entry 1 below is a real change; the previous
        // case leaves approval on.
        WN::getUserConfig()->commandApproveMode = false;
        WN::getUserConfig()->switchThemeWithCommandMode = c.bSwitch;
        WN::getConfig()->setTheme(QString::fromUtf8(c.stored));
        CProbe* selector = make();
        chooseMode(selector, 1);
        EXPECT_EQ(m_pHost->ids(), (QVector<int>{EventCommandApprovalToggled, EventCommandModeChanged}));
        // Both entries are light even in the third case, where the store ends up dark: the theme
        // is switched after the second event has been handled.
        EXPECT_EQ(m_pHost->m_lstThemes, (QStringList{"light", "light"})) << "the events come first";
        EXPECT_EQ(WN::currentThemeCalls(), c.lstCalls);
        EXPECT_EQ(WN::getConfig()->getTheme(), QString::fromUtf8(c.storedAfter));
        EXPECT_EQ(QY::CUiResource::instance()->currentTheme(), QString::fromUtf8(c.storeThemeAfter));
        delete selector;
    }

    // And back: "new" again, and no call for the mode in force.
    WN::clearCurrentThemeCalls();
    CProbe* selector = make();
    // The last case left approval on, theme switching on and skyblue stored, so this call asks for
    // the mode in force and must do nothing.
    selector->setCommandMode(true);
    EXPECT_TRUE(WN::currentThemeCalls().isEmpty());
    EXPECT_TRUE(m_pHost->events().isEmpty());
    chooseMode(selector, 0);
    EXPECT_EQ(WN::currentThemeCalls(), QStringList{"new"});
    EXPECT_EQ(QY::CUiResource::instance()->currentTheme(), QStringLiteral("light"));
}

TEST_F(CommandModeSelector, AHostMayDeleteTheSelectorAtTheToggle)
{
    WN::getUserConfig()->switchThemeWithCommandMode = true;
    // A guarded pointer, since the host deletes the selector during the click and the test has to
    // ask afterwards whether it is gone.
    QPointer<CProbe> selector = make();
    m_pHost->deleteOn(EventCommandApprovalToggled, selector);
    chooseMode(selector, 1);
    QApplication::processEvents();
    EXPECT_TRUE(selector.isNull());
    // The second event is left out once the selector is gone, so a host that deletes it at the
    // toggle won't hear the new mode from it.
    EXPECT_EQ(m_pHost->ids(), QVector<int>{EventCommandApprovalToggled});
    // The theme is switched after that deletion, so this step must not read any member of the
    // selector.
    EXPECT_EQ(WN::currentThemeCalls(), QStringList{"skyblue"}) << "the theme still follows the mode";
}

TEST_F(CommandModeSelector, TheHostsSignalSetsTheButtonOnlyWhileTheSelectorLives)
{
    boost::signals2::signal<void(bool)> modeChanged;
    QPointer<CProbe> selector = make();
    selector->setSignal(modeChanged);
    // A second call adds a connection and leaves the first in place, hence two slots. Both must be
    // cut when the selector is deleted.
    selector->setSignal(modeChanged);
    EXPECT_EQ(modeChanged.num_slots(), 2u);

    WN::getUserConfig()->commandApproveMode = true; // changed by another panel
    // Sends false while the configuration says true. The button goes to 1, so the slot reads the
    // configuration and ignores the argument.
    modeChanged(false);
    EXPECT_EQ(selector->button()->currentIndex(), 1) << "the bool is not read";
    EXPECT_TRUE(selector->list()->isHidden()) << "the list is not touched";
    EXPECT_TRUE(m_pHost->events().isEmpty());

    // Deleted by hand while the signal still lives, the order in which a connection left behind
    // would call into a destroyed object.
    delete selector.data();
    EXPECT_EQ(modeChanged.num_slots(), 0u);
    WN::getUserConfig()->commandApproveMode = false;
    modeChanged(true); // reaches nothing (ASan would tell)
}

TEST_F(CommandModeSelector, TheApproverListsFrameTakesTheOrderPanelsColourInEveryTheme)
{
    WN::getUserConfig()->commandApproveMode = true;
    CProbe* selector = make();
    QY::CUiResource* store = QY::CUiResource::instance();
    // A precondition: if the two colours were equal, the pixel check below would pass with the
    // wrong one too.
    ASSERT_NE(store->color("clr_lineedit_border"), store->color("clr_lineedit_border_in_table"));
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        store->setTheme(QString::fromLatin1(theme));
        // Lets pending style and paint work from the theme change finish before the list is
        // grabbed.
        QApplication::processEvents();
        const QImage shot = selector->list()->grab().toImage();
        // Column 0 at half height lies on the left frame line, away from the corners and the text.
        EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), store->color("clr_lineedit_border_in_table"));
    }
}

} // namespace

namespace {

// The user library's work flows and the theme switch, as the selector reads them.
TEST_F(CommandModeSelector, WorkFlowsAndThemeNamesOfThePlatform)
{
    WN::CUserConfig* config = WN::getUserConfig();
    // The pair is the flow's kind and then its id. The account leads to product P2, whose flow has
    // kind 1 and id 12; (0, 0) stands for no flow.
    EXPECT_EQ(config->getProductFlowByAccount("2_A2"), qMakePair(1, 12));
    EXPECT_EQ(config->getProductFlowByAccount("2_A4"), qMakePair(0, 0)) << "a product without a flow";
    EXPECT_EQ(config->getProductFlowByAccount("2_XX"), qMakePair(0, 0));
    // An unknown flow id gives an empty result, so callers can loop over it without a check.
    EXPECT_TRUE(config->getNextUserNodesForOpAccount(99).empty());
    EXPECT_EQ(config->getSameLevelUsers(11), (std::list<std::string>{"lina", "chen"}));
    EXPECT_FALSE(config->getUserLoginStatus("sun"));
    config->setUserLoginStatus("sun", true);
    EXPECT_TRUE(config->getUserLoginStatus("sun"));

    // A repeated flow id or a user id that is not a text refuses the file.
    EXPECT_FALSE(config->loadFromData(R"({"workFlows": [{"id": 1}, {"id": 1}]})"));
    EXPECT_FALSE(config->loadFromData(R"({"workFlows": [{"id": 1, "sameLevelUsers": [7]}]})"));
    EXPECT_EQ(config->getProductFlowByAccount("2_A2"), qMakePair(1, 12)) << "nothing changed";

    QY::CUiResource* store = QY::CUiResource::instance();
    WN::setCurrentTheme(QStringLiteral("skyblue"));
    EXPECT_EQ(store->currentTheme(), QStringLiteral("dark"));
    // An unknown name leaves the store's theme as it was, here dark from skyblue, yet the call is
    // still recorded, as the last check shows.
    WN::setCurrentTheme(QStringLiteral("no such theme"));
    EXPECT_EQ(store->currentTheme(), QStringLiteral("dark"));
    WN::setCurrentTheme(QStringLiteral("new"));
    EXPECT_EQ(store->currentTheme(), QStringLiteral("light"));
    EXPECT_EQ(WN::currentThemeCalls(), (QStringList{"skyblue", "no such theme", "new"}));
}

} // namespace
