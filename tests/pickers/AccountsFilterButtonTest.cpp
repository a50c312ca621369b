/*
 * Tests a button that filters accounts by kind and the tick menu it opens. A filter is a set of
 * bits, one per account kind; switches and a client edition decide which kinds are offered.
 * Applying a filter sets the button's text and width and sends a signal with the button's id, and
 * broker types are then tested against it. The menu is made from the current filter at each
 * opening, collects ticks while it is open and hands its flag back when it closes. A test clock
 * drives the guard that ignores clicks following too soon.
 */
#include "PickerTestSupport.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "pickers/AccountsFilterButton.h"
#include "pickers/FilterFlagMenu_Assets.h"

#include "uiresource/UiResource.h"
#include "utils/Clock.h"

#include <QAction>
#include <QFontMetrics>
#include <QSignalSpy>

#include <memory>

using wntest::CRecordingHost;
using wntest::STSwitch;
using wntest::pickerSwitches;

namespace {

// The filter value for "all": every bit of a positive int. It differs from kEveryKind, which has
// just the 17 kind bits, 0x1 to 0x10000. The filter is kept as kAll, while the kind mask can reach
// kEveryKind at most.
const int kAll = 0x7fffffff;
// The value the button's signal must carry, so that a listener can tell several buttons apart.
const int kButtonId = 42;
// Every account kind.
const int kEveryKind = 0x1ffff;

// The trade-type switches in the order the button asks them (futures options
// on: the index-option switch is skipped).
const std::vector<std::string> kAskOrder = {
    "mdl_tradetype_future",       "mdl_tradetype_stock",        "mdl_tradetype_credit",
    "mdl_tradetype_gold",         "mdl_tradetype_futures_option", "mdl_tradetype_option",
    "mdl_tradetype_ggt",          "mdl_tradetype_overseastock", "mdl_tradetype_neeq",
    "mdl_tradetype_sgt",          "mdl_tradetype_readonly_pbt", "mdl_tradetype_financeproducts",
    "mdl_tradetype_outter",       "mdl_tradetype_interbank",    "mdl_tradetype_bank",
    "mdl_tradetype_otc",          "mdl_tradetype_electronic",
};

// The switch log records group and key joined by a slash, so the bare keys in the tables need this
// prefix before they can be compared.
std::vector<std::string> withGroup(const std::vector<std::string>& keys)
{
    std::vector<std::string> paths;
    for (const std::string& key : keys)
        paths.push_back("mdl_tradetype/" + key);
    return paths;
}

// A button with the gallery's face, as a host builds it.
WN::CAccountsFilterButton* newButton(QWidget* parent)
{
    // With a null parent the caller owns the button and must delete it; with a parent the parent
    // does.
    return new WN::CAccountsFilterButton("wn_img_accounts_filter_btn", kButtonId, 4, 8, 4, 20, parent);
}

// Holds the helpers that find and click menu items by their visible text, and the clock that the
// button's click guard runs on.
class AccountsFilter : public wntest::CPickerTest
{
protected:
    // Shown on its own.
    std::unique_ptr<WN::CAccountsFilterButton> makeButton()
    {
        std::unique_ptr<WN::CAccountsFilterButton> button(newButton(nullptr));
        button->move(100, 100);
        wntest::showAndWait(button.get());
        return button;
    }
    static WN::FilterFlagMenu_Assets* menuOf(WN::CAccountsFilterButton& button)
    {
        // The menu is a child of the button and is made at the first click, so this gives null
        // before that.
        return button.findChild<WN::FilterFlagMenu_Assets*>();
    }
    static QAction* item(WN::FilterFlagMenu_Assets* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        // Records a failure and returns null, so callers must check the result before using it.
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    static void clickItem(WN::FilterFlagMenu_Assets* menu, const QString& text)
    {
        QAction* action = item(menu, text);
        ASSERT_NE(action, nullptr);
        // The action's rectangle is in the menu's own coordinates, which is why the click goes to
        // the menu widget.
        wntest::click(menu, menu->actionGeometry(action).center());
    }
    static QStringList itemTexts(WN::FilterFlagMenu_Assets* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }
    // The "all" entry is included when it is ticked, so with everything ticked the count is one
    // more than the number of kinds offered.
    static QStringList tickedTexts(WN::FilterFlagMenu_Assets* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            if (action->isChecked())
                texts << action->text();
        return texts;
    }
    // Opens the menu with a click the guard lets through.
    WN::FilterFlagMenu_Assets* open(WN::CAccountsFilterButton& button)
    {
        // One second is well past the 150 ms guard, so a test may call this several times in a row
        // and each click counts.
        m_clock.advance(1000);
        wntest::click(&button);
        WN::FilterFlagMenu_Assets* menu = menuOf(button);
        // EXPECT, because the function returns a pointer and ASSERT would need a void one. Callers
        // assert on the result themselves.
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }
    utils::CTestClock m_clock;
};

} // namespace

TEST_F(AccountsFilter, ANewButtonShowsAndPassesAll)
{
    auto button = makeButton();
    EXPECT_EQ(button->text(), "全部账号");
    EXPECT_EQ(button->getFilterFlag(), kAll);
    EXPECT_EQ(button->kindMask(), kEveryKind) << "every kind's switch is on by default";
    // With the filter at "all" no lookup of the kind decides the result: 9999, -1 and 0 pass just
    // like the known types.
    for (int brokerType : {1, 2, 7, 15005, 9999, -1, 0})
        EXPECT_TRUE(button->isPassBrokerTypeFilter(brokerType)) << brokerType;
    EXPECT_EQ(menuOf(*button), nullptr) << "the menu waits for the first click";
}

TEST_F(AccountsFilter, KindMaskFollowsTheSwitchesAndTheEdition)
{
    struct STCase {
        const char* what;
        std::vector<STSwitch> switches;
        bool bEdition;
        int mask;
        std::vector<std::string> asked;
    };
    // The index-option switch is asked only when the futures-option switch is off, since either
    // one is enough to offer kind 0x20. It goes in at position 5, right after the futures-option
    // switch at position 4.
    std::vector<std::string> withIndexOption = kAskOrder;
    withIndexOption.insert(withIndexOption.begin() + 5, "mdl_tradetype_future_index_option");
    // In the edition the mask is fixed at 0x2000 | 0x10000 = 0x12000, and the empty list means
    // that no switch is asked at all.
    const STCase cases[] = {
        {"every switch on", {}, false, kEveryKind, kAskOrder},
        {"futures off", {{"mdl_tradetype", "mdl_tradetype_future", false}}, false, kEveryKind & ~0x2, kAskOrder},
        {"futures options by the index-option switch",
         {{"mdl_tradetype", "mdl_tradetype_futures_option", false}}, false, kEveryKind, withIndexOption},
        {"no futures options at all",
         {{"mdl_tradetype", "mdl_tradetype_futures_option", false},
          {"mdl_tradetype", "mdl_tradetype_future_index_option", false}},
         false, kEveryKind & ~0x20, withIndexOption},
        {"the trade-type group off", {{"mdl_tradetype", "", false}}, false, 0, withIndexOption},
        {"the edition offers foreign futures and electronic only", {}, true, 0x12000, {}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the shared state back between cases; otherwise a switch turned off in one row would
        // still be off in the next.
        reset();
        setSwitches(c.switches);
        WN::getConfig()->setVeskClient(c.bEdition);
        // Cleared just before the button is built, so the log covers the construction and the
        // kindMask() call together. The lists name each switch once, so a second round of asking
        // would make the case fail.
        pickerSwitches()->clearAskLog();
        const std::unique_ptr<WN::CAccountsFilterButton> button(newButton(nullptr));
        EXPECT_EQ(button->kindMask(), c.mask);
        EXPECT_EQ(pickerSwitches()->askLog(), withGroup(c.asked));
    }
}

TEST_F(AccountsFilter, ShortTextsNameTheOfferedKindsInMenuOrder)
{
    // Flag 0x61 is stock 0x1, futures options 0x20 and stock options 0x40. Both option kinds have
    // the short name "权", which appears once, giving "股|权". Kinds that are not offered are
    // dropped: 0x3 with futures off gives "股".
    struct STCase {
        const char* what;
        std::vector<STSwitch> switches;
        int flag;
        const char* text;
    };
    const STCase cases[] = {
        {"stock and both options: 权 once", {}, 0x61, "股|权"},
        {"one option kind", {}, 0x40, "权"},
        {"menu order, not bit order of the asking", {}, 0x2 | 0x1 | 0x10000, "股|期|电子"},
        {"Hong Kong connect kinds", {}, 0x18, "沪港|深港"},
        {"the rest of the short names", {}, 0xff80, "场外|贵|美股|全国|全业务|场外理财|外期|银间|银行"},
        {"all", {}, kAll, "全部账号"},
        {"every bit", {}, -1, "全部账号"},
        {"no kind", {}, 0, ""},
        {"the menu's all bit alone is no kind", {}, 0x40000000, ""},
        {"a kind not offered is left out", {{"mdl_tradetype", "mdl_tradetype_future", false}}, 0x3, "股"},
        {"no offered kind in the filter", {{"mdl_tradetype", "mdl_tradetype_future", false}}, 0x2, ""},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        setSwitches(c.switches);
        // Built after the switches are set, so the button starts with the kinds this case offers.
        const std::unique_ptr<WN::CAccountsFilterButton> button(newButton(nullptr));
        EXPECT_EQ(button->getAcntFilterBtnShowText(c.flag).toStdString(), c.text);
    }
}

TEST_F(AccountsFilter, MenuTextsOfEveryBit)
{
    const std::unique_ptr<WN::CAccountsFilterButton> button(newButton(nullptr));
    // The menu's own "all" bit and the full filter value share one text, although the bit alone
    // gives an empty short text on the button.
    EXPECT_EQ(button->getAcntFilterShowQs(0x40000000), "全部账号");
    EXPECT_EQ(button->getAcntFilterShowQs(kAll), "全部账号");
    EXPECT_EQ(button->getAcntFilterShowQs(0x200), "美股收益互换账号");
    EXPECT_EQ(button->getAcntFilterShowQs(0x1000), "场外理财账户");
    // The lookup takes one kind at a time. Two bits together, as in 0x3, match no entry, and
    // neither does 0x20000, the bit just past the last kind.
    EXPECT_EQ(button->getAcntFilterShowQs(0x3), "");
    EXPECT_EQ(button->getAcntFilterShowQs(0x20000), "");
}

TEST_F(AccountsFilter, BrokerTypesPassTheKindsOfTheFilter)
{
    // Several broker types can belong to one kind: 14 and 15 both pass under 0x10000. A filter of
    // 0 lets everything through, but a filter whose one kind is not offered lets nothing through;
    // the two must not be mixed up.
    struct STCase {
        const char* what;
        std::vector<STSwitch> switches;
        int flag;
        int brokerType;
        bool bPass;
    };
    const STCase cases[] = {
        {"all passes an unknown type", {}, kAll, 9999, true},
        {"0 is all", {}, 0, 9999, true},
        {"stock passes stock", {}, 0x1, 2, true},
        {"stock does not pass credit", {}, 0x1, 3, false},
        {"futures options pass 5", {}, 0x20, 5, true},
        {"futures options do not pass stock options", {}, 0x20, 6, false},
        {"electronic passes 14", {}, 0x10000, 14, true},
        {"electronic passes 15", {}, 0x10000, 15, true},
        {"off-exchange passes 15005", {}, 0x80, 15005, true},
        {"foreign futures pass 1001", {}, 0x2000, 1001, true},
        {"a type no kind covers", {}, kEveryKind, 9, false},
        {"futures off: a futures filter passes no futures account",
         {{"mdl_tradetype", "mdl_tradetype_future", false}}, 0x2, 1, false},
        {"futures off: nor any other", {{"mdl_tradetype", "mdl_tradetype_future", false}}, 0x2, 2, false},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        setSwitches(c.switches);
        const std::unique_ptr<WN::CAccountsFilterButton> button(newButton(nullptr));
        button->updateAcntFilterShow(c.flag);
        EXPECT_EQ(button->isPassBrokerTypeFilter(c.brokerType), c.bPass);
    }
}

TEST_F(AccountsFilter, ApplyingAFilterSetsTextWidthAndSignalsTheId)
{
    auto button = makeButton();
    QSignalSpy spy(button.get(), &WN::CAccountsFilterButton::sigAssetStatusItemUpdateView);
    // Measures with the font the button uses, taken at the starting scale. It is a copy, so it
    // still gives the unscaled widths after the scale has been changed and put back.
    const QFontMetrics fm(*QY::CUiResource::instance()->getFont("fnt_btn_default"));

    button->updateAcntFilterShow(0x3);
    EXPECT_EQ(button->text(), "股|期");
    EXPECT_EQ(button->getFilterFlag(), 0x3);
    // A precondition for the next check: text narrower than 110 pixels gets the fixed width of
    // 120. With a much wider font the test would stop here and not fail on the width.
    ASSERT_LT(fm.horizontalAdvance("股|期"), 110);
    EXPECT_EQ(button->width(), 120);

    // Every kind but stock, which makes the text long without turning it into "全部账号". From 110
    // pixels on, the width is the text's width plus 30.
    const int longFlag = kEveryKind & ~0x1;
    const QString longText = button->getAcntFilterBtnShowText(longFlag);
    ASSERT_GE(fm.horizontalAdvance(longText), 110) << longText.toStdString();
    button->updateAcntFilterShow(longFlag);
    EXPECT_EQ(button->width(), fm.horizontalAdvance(longText) + 30);
    EXPECT_EQ(button->minimumWidth(), button->maximumWidth()) << "a fixed width";

    // An empty filter is stored as "all", so getFilterFlag() does not return the 0 that was passed
    // in.
    button->updateAcntFilterShow(0);
    EXPECT_EQ(button->getFilterFlag(), kAll);
    EXPECT_EQ(button->text(), "全部账号");
    EXPECT_EQ(button->width(), fm.horizontalAdvance("全部账号") < 110 ? 120 : fm.horizontalAdvance("全部账号") + 30);

    // One signal for each of the three calls so far, the one with 0 included.
    ASSERT_EQ(spy.count(), 3);
    for (const QList<QVariant>& args : spy)
        EXPECT_EQ(args.at(0).toInt(), kButtonId);

    // The fitted width follows the font of a new scale, without a signal.
    button->updateAcntFilterShow(longFlag);
    ASSERT_TRUE(QY::CUiResource::instance()->setScale(1.5));
    const int scaledWidth =
        QFontMetrics(*QY::CUiResource::instance()->getFont("fnt_btn_default")).horizontalAdvance(longText) + 30;
    // Read before the scale goes back, because going back fits the width again. Comparing
    // afterwards means that the scale is already restored when the check runs.
    const int width = button->width();
    QY::CUiResource::instance()->setScale(1.0);
    EXPECT_EQ(width, scaledWidth);
    EXPECT_EQ(button->width(), fm.horizontalAdvance(longText) + 30);
    // The fourth signal comes from the call just before the scaling. The two changes of scale
    // refit the width and add none.
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(AccountsFilter, AClickWithin150MsOfTheLastAcceptedOneIsIgnored)
{
    CRecordingHost host;
    // The host on the stack is the parent and deletes the button, so a plain pointer is enough.
    auto* button = newButton(&host);
    wntest::showAndWait(&host);

    wntest::click(button);
    WN::FilterFlagMenu_Assets* menu = menuOf(*button);
    ASSERT_NE(menu, nullptr) << "the first click opens the menu";
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    // The clock moves only by these steps. The click at 149 ms is dropped and does not restart the
    // waiting time; one more millisecond makes 150 since the accepted click, and the menu opens.
    m_clock.advance(149);
    wntest::click(button);
    EXPECT_FALSE(menu->isVisible()) << "149 ms after the accepted click";
    m_clock.advance(1);
    wntest::click(button);
    EXPECT_TRUE(menu->isVisible()) << "150 ms after the accepted click, not 1 ms after the ignored one";
    EXPECT_EQ(button->findChildren<WN::FilterFlagMenu_Assets*>().size(), 1) << "made once";
    menu->hide();
    EXPECT_TRUE(host.events().isEmpty()) << "no click event: " << host.dump();
}

TEST_F(AccountsFilter, TheMenuListsAllAndTheOfferedKindsTickedByTheFilter)
{
    setSwitches({{"mdl_tradetype", "mdl_tradetype_future", false}, {"mdl_tradetype", "mdl_tradetype_gold", false}});
    auto button = makeButton();
    // The filter 0x23 includes futures, which is switched off here. The menu has no item for it,
    // so closing gives back 0x21, stock and futures options alone.
    button->updateAcntFilterShow(0x1 | 0x2 | 0x20);
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);
    // Sixteen entries: "all" plus the 15 kinds left of 17 once futures and gold are off.
    EXPECT_EQ(itemTexts(menu).join(',').toStdString(),
              "全部账号,股票账号,信用账号,沪港通账号,深港通账号,期货期权账号,股票期权账号,场外账号,美股收益互换账号,"
              "全国股转账号,全业务账号,场外理财账户,期货外盘,银行间账号,银行账号,电子盘账号");
    EXPECT_EQ(tickedTexts(menu).join(',').toStdString(), "股票账号,期货期权账号");
    for (QAction* action : menu->actions())
        EXPECT_TRUE(action->isCheckable());
    menu->hide();
    EXPECT_EQ(button->getFilterFlag(), 0x21) << "closing applies the ticks";

    // Reopened: the items are made again from the filter.
    menu = open(*button);
    EXPECT_EQ(menu->actions().size(), 16);
    EXPECT_EQ(tickedTexts(menu).join(',').toStdString(), "股票账号,期货期权账号");
    menu->hide();
}

TEST_F(AccountsFilter, InTheEditionTheMenuHasThreeItems)
{
    WN::getConfig()->setVeskClient(true);
    auto button = makeButton();
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemTexts(menu).join(',').toStdString(), "全部账号,期货外盘,电子盘账号");
    // The starting filter is "all", so both offered kinds and the "all" entry are ticked.
    EXPECT_EQ(tickedTexts(menu).size(), 3);
    menu->hide();
}

TEST_F(AccountsFilter, TheMenuStaysOpenWhileTheUserTicks)
{
    auto button = makeButton();
    QSignalSpy spy(button.get(), &WN::CAccountsFilterButton::sigAssetStatusItemUpdateView);
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);

    // A new button starts with everything ticked, so this click takes a tick away. "All" has to go
    // with it, because it stands for every kind being ticked.
    clickItem(menu, "期货账号");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(item(menu, "期货账号")->isChecked());
    EXPECT_FALSE(item(menu, "全部账号")->isChecked()) << "unticking a kind unticks all";
    EXPECT_TRUE(item(menu, "股票账号")->isChecked());
    clickItem(menu, "信用账号");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(spy.count(), 0) << "nothing is applied while the menu is open";

    // Closing with Escape does not cancel: it applies the ticks as any other closing does.
    wntest::key(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    // 0x1ffff without 0x2 and 0x4 is 0x1fff9. That leaves 15 kinds but 14 names in the text,
    // because the two option kinds share one.
    EXPECT_EQ(button->getFilterFlag(), kEveryKind & ~0x2 & ~0x4);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(button->text().toStdString(), "股|沪港|深港|权|场外|贵|美股|全国|全业务|场外理财|外期|银间|银行|电子");
}

TEST_F(AccountsFilter, UntickingAllUnticksEveryItemAndClosingGivesAll)
{
    auto button = makeButton();
    button->updateAcntFilterShow(kAll);
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);
    // Watches the menu's own signal, which carries the raw flag. The menu reports 0 for no ticks,
    // and it is the button that turns this into "all".
    QSignalSpy flags(menu, &WN::FilterFlagMenu_Assets::sig_setFlag);

    clickItem(menu, "全部账号");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(tickedTexts(menu).isEmpty()) << tickedTexts(menu).join(',').toStdString();
    menu->hide();
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags.at(0).at(0).toInt(), 0);
    EXPECT_EQ(button->getFilterFlag(), kAll) << "no kind means all";
    EXPECT_EQ(button->text(), "全部账号");
}

TEST_F(AccountsFilter, TickingTheLastKindTicksAllAndClosingGivesAll)
{
    WN::getConfig()->setVeskClient(true);
    auto button = makeButton();
    // One of the edition's two kinds is in the filter, so the next tick completes the set and
    // "all" gets its tick without being clicked.
    button->updateAcntFilterShow(0x2000);
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tickedTexts(menu).join(',').toStdString(), "期货外盘");

    clickItem(menu, "电子盘账号");
    EXPECT_EQ(tickedTexts(menu).join(',').toStdString(), "全部账号,期货外盘,电子盘账号");
    // Ticking all again after unticking it ticks every kind.
    clickItem(menu, "全部账号");
    EXPECT_TRUE(tickedTexts(menu).isEmpty());
    clickItem(menu, "全部账号");
    EXPECT_EQ(tickedTexts(menu).size(), 3);
    menu->hide();
    // With every offered kind ticked the button stores kAll and not the sum of the kinds, 0x12000.
    EXPECT_EQ(button->getFilterFlag(), kAll);
}

TEST_F(AccountsFilter, TheKeyboardTicksAsTheMouseDoes)
{
    WN::getConfig()->setVeskClient(true);
    auto button = makeButton();
    WN::FilterFlagMenu_Assets* menu = open(*button);
    ASSERT_NE(menu, nullptr);
    QSignalSpy flags(menu, &WN::FilterFlagMenu_Assets::sig_setFlag);
    // Makes the foreign-futures item current. It stays current after each key, so Return, Space
    // and Enter all act on this one item.
    menu->setActiveAction(item(menu, "期货外盘"));
    wntest::key(menu, Qt::Key_Return);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(tickedTexts(menu).join(',').toStdString(), "电子盘账号") << "all unticked with the kind";
    wntest::key(menu, Qt::Key_Space);
    EXPECT_EQ(tickedTexts(menu).size(), 3) << "ticked again, and all with it";
    // The third toggle unticks the item again, leaving electronic alone. Escape then closes the
    // menu, and that closing sends the one flag, 0x10000.
    wntest::key(menu, Qt::Key_Enter);
    wntest::key(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags.at(0).at(0).toInt(), 0x10000);
    EXPECT_EQ(button->getFilterFlag(), 0x10000);
    EXPECT_EQ(button->text(), "电子");
}
