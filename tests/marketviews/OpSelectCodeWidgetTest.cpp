/*
 * Exercises an order entry made of a stock-code edit and, on some panels, a direction button,
 * inside a CRecordingHost that logs the events climbing out of it. Codes set by the program pass a
 * test against the trade type and then the edit's own filter, and raise no event; codes entered by
 * keyboard or picked in the pop-up raise EventCodeChanged. Clicks on the button turn the direction
 * and raise EventDirectionChanged, and Tab keys become EventFocusNavigate. The theme and scale
 * tests change the CUiResource singleton and must put it back before they end.
 */
#include "marketviews/OpSelectCodeWidget.h"
#include "marketviews/OpTypeButton.h"

#include "foundation/UiEventId.h"

#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/PushButton.h"
#include "exchangeclient/ExchangeClient.h"
#include "keyboard/StockCodeLineEdit.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "uiresource/UiResource.h"
#include "utils/Singleton.h"

#include <QApplication>
#include <QPointer>

#include <memory>

#include <gtest/gtest.h>

using namespace wntest;
using WN::COpSelectCodeWidget;
using WN::COpTypeButton;

namespace {

WN::EOpParamWidgetID panel(int id)
{
    return static_cast<WN::EOpParamWidgetID>(id);
}

gqservice::EKvTraderType tradeType(int type)
{
    return static_cast<gqservice::EKvTraderType>(type);
}

// A code entry in a recording host, shown and active so that it takes keys.
struct STEntryHost {
    // host is declared before entry, so it is constructed by the time its address goes to the new
    // entry as parent. Swapping the two members would hand over a host that does not exist yet.
    explicit STEntryHost(int widgetId)
        : entry(new COpSelectCodeWidget(panel(widgetId), &host))
    {
        entry->setGeometry(10, 10, 220, entry->height());
        showAndWait(&host);
        QApplication::setActiveWindow(&host);
    }
    WN::CStockCodeLineEdit* edit() const { return entry->getStockCodeLineEdit(); }
    COpTypeButton* button() const { return entry->getOpTypeButton(); }

    CRecordingHost host;
    COpSelectCodeWidget* entry;
};

// How the code edit takes codes in a case of the kind-test table.
enum EEditTakes {
    TakesItsTradeType, // the edit's own filter: the trade type's codes
    TakesEveryCode,    // setEnableAll
    RefusesTheMarket,  // a black list naming the new code's market
};

// Two filters act in a fixed order. The kind test first compares the new code with the trade type
// and, on a mismatch, empties the stored code; then the edit takes or refuses the new code. That
// gives three results: a code the edit takes is stored whatever the kind test said, a refused code
// of the right kind leaves the previous one, and a refused code of the wrong kind leaves none. For
// a stock entry holding SZ000001, CFIF2406 ends as CFIF2406 with setEnableAll but as an empty code
// with the stock filter.
TEST(OpSelectCodeWidget, TheKindTestClearsTheCodeAndTheEditDecidesWhatIsTaken)
{
    // Bits 18 and 19 are clear in this mask, so 0x40000 (bit 18) falls outside it. The last case
    // of the table uses that value and gets no kind test: an unknown code leaves the previous one
    // instead of clearing it.
    const int kEveryBusiness = 0x3FF3FFFF;
    const struct {
        const char* what;
        int tradeType;
        const char* previous; // taken before, with the kind test
        const char* code;
        EEditTakes edit;
        const char* expected;
    } cases[] = {
        {"stock: a stock is taken", 1, "SZ000001", "SH600000", TakesItsTradeType, "SH600000"},
        {"stock: a future the edit refuses leaves no code", 1, "SZ000001", "CFIF2406", TakesItsTradeType, ""},
        {"stock: a stock the edit refuses keeps the previous code", 1, "SZ000001", "SH600000", RefusesTheMarket,
         "SZ000001"},
        {"stock: a future the edit takes becomes the code", 1, "SZ000001", "CFIF2406", TakesEveryCode, "CFIF2406"},
        {"margin: a stock", 8, "SH600000", "SZ000001", TakesItsTradeType, "SZ000001"},
        {"margin: an option", 8, "SH600000", "SO10007101", TakesItsTradeType, ""},
        {"margin: an option the edit takes", 8, "SH600000", "SO10007101", TakesEveryCode, "SO10007101"},
        {"futures: a future", 2, "SFcu2408", "CFIF2406", TakesItsTradeType, "CFIF2406"},
        {"futures: a stock", 2, "SFcu2408", "SH600000", TakesItsTradeType, ""},
        {"futures: a future refused", 2, "SFcu2408", "CFIF2406", RefusesTheMarket, "SFcu2408"},
        {"precious metals: gold", 16, "", "GEAu(T+D)", TakesItsTradeType, "GEAu(T+D)"},
        {"precious metals: a copper future", 16, "GEAu(T+D)", "SFcu2408", TakesEveryCode, "SFcu2408"},
        {"precious metals: a copper future refused", 16, "GEAu(T+D)", "SFcu2408", TakesItsTradeType, ""},
        {"futures options: an option on a future", 1024, "", "DCm2409-C-3350", TakesItsTradeType, "DCm2409-C-3350"},
        {"futures options: the future itself", 1024, "DCm2409-C-3350", "DCm2409", TakesItsTradeType, ""},
        {"stock options: an option", 32, "SH510050", "SO10007101", TakesItsTradeType, "SO10007101"},
        {"stock options: an underlying fund", 32, "SO10007101", "SH510050", TakesItsTradeType, "SH510050"},
        {"stock options: a future", 32, "SO10007101", "CFIF2406", TakesItsTradeType, ""},
        {"stock options: an option refused", 32, "SH510050", "SO10007101", RefusesTheMarket, "SH510050"},
        {"NEEQ: a NEEQ stock", 256, "", "NQ430017", TakesItsTradeType, "NQ430017"},
        {"NEEQ: a Shanghai stock", 256, "NQ430017", "SH600000", TakesEveryCode, "SH600000"},
        {"NEEQ: a Shanghai stock refused", 256, "NQ430017", "SH600000", TakesItsTradeType, ""},
        {"ETF: a fund", 4096, "", "SH510050", TakesItsTradeType, "SH510050"},
        {"ETF: a stock", 4096, "SH510050", "SH600000", TakesItsTradeType, ""},
        {"every business: any known code", kEveryBusiness, "SH600000", "IB240011", TakesItsTradeType, "IB240011"},
        {"every business: an unknown code", kEveryBusiness, "SH600000", "SH999999", TakesItsTradeType, ""},
        {"every business: a known code refused", kEveryBusiness, "SH600000", "IB240011", RefusesTheMarket,
         "SH600000"},
        {"global: an overseas future", 64, "", "CMES2409", TakesItsTradeType, "CMES2409"},
        {"global: a domestic future", 64, "CMES2409", "CFIF2406", TakesItsTradeType, ""},
        {"interbank: an interbank bond", 32768, "", "IB240011", TakesItsTradeType, "IB240011"},
        {"interbank: an exchange bond", 32768, "IB240011", "SH137801", TakesEveryCode, "SH137801"},
        {"interbank: an exchange bond refused", 32768, "IB240011", "SH137801", TakesItsTradeType, ""},
        {"Hong Kong connect: a Shanghai-connect stock", 128, "SG00700", "HG00700", TakesItsTradeType, "HG00700"},
        {"Hong Kong connect: a Shenzhen-connect stock", 128, "HG00700", "SG00700", TakesItsTradeType, "SG00700"},
        {"Hong Kong connect: a Shanghai stock", 128, "HG00700", "SH600000", TakesItsTradeType, ""},
        {"Hong Kong connect: a connect stock refused", 128, "SG00700", "HG00700", RefusesTheMarket, "SG00700"},
        {"Hong Kong connect: a Shanghai stock taken", 128, "HG00700", "SH600000", TakesEveryCode, "SH600000"},
        {"basket (no test): any code the edit takes", 4, "SH600000", "CFIF2406", TakesItsTradeType, "CFIF2406"},
        {"basket (no test): a code refused keeps the previous", 4, "SH600000", "CFIF2406", RefusesTheMarket,
         "SH600000"},
        {"quick-trade FICC (not in every business): no test", 0x40000, "SH600000", "SH999999", TakesItsTradeType,
         "SH600000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        auto* entry = new COpSelectCodeWidget(panel(1), &host);
        entry->setTradeType(tradeType(c.tradeType));
        EXPECT_EQ(entry->getTradeType(), c.tradeType);
        // The previous code goes in while the edit still has its default filter for the trade
        // type; a filter set earlier could refuse it, and the case would start from the wrong
        // state.
        if (*c.previous) {
            entry->setStockCode(c.previous);
            ASSERT_EQ(entry->getStockCode(), c.previous);
        }
        // The first two characters of a code name its market, so "SH600000" puts "SH" on the list;
        // the empty set of codes beside it makes the entry cover the whole market.
        if (c.edit == TakesEveryCode)
            entry->setEnableAll();
        else if (c.edit == RefusesTheMarket)
            entry->setBlackList({{QString(c.code).left(2), {}}}, true);

        entry->setStockCode(c.code);
        EXPECT_EQ(entry->getStockCode(), c.expected);
        // The edit shows what it took: the new code, or still the previous one.
        const bool bTaken = QString(c.expected) == c.code;
        EXPECT_EQ(entry->getStockCodeLineEdit()->getStockCode(), bTaken ? c.code : c.previous);
        EXPECT_TRUE(host.events().isEmpty()) << host.dump();
    }
}

TEST(OpSelectCodeWidget, TheSecondFormSkipsTheKindTestAndClearingEmptiesBoth)
{
    CRecordingHost host;
    auto* entry = new COpSelectCodeWidget(panel(1), &host);
    EXPECT_EQ(entry->getTradeType(), gqservice::KvTraderFuture) << "futures until the host says otherwise";
    entry->setStockCode("CFIF2406");
    entry->setEnableAll();
    // A stock under the futures type: the kind test would clear the code first.
    entry->setStockCode("SH600000", QStringLiteral("不用"));
    EXPECT_EQ(entry->getStockCode(), "SH600000");
    // Even setEnableAll does not admit this unknown code. With no kind test to clear it first, the
    // entry keeps SH600000.
    entry->setStockCode("SH999999", QString()); // refused by the edit
    EXPECT_EQ(entry->getStockCode(), "SH600000");

    entry->clearCode();
    EXPECT_EQ(entry->getStockCode(), "");
    EXPECT_EQ(entry->getStockCodeLineEdit()->getStockCode(), "");
    EXPECT_EQ(entry->getStockCodeLineEdit()->text(), "");
    EXPECT_TRUE(host.events().isEmpty()) << host.dump();
}

// Ids 1 to 4, 19 to 22 and 56 give a button; the rest of the table gives none, -1 included. Ids 3,
// 4, 21 and 22 start with the one-character text, the other button panels with the two-character
// one.
TEST(OpSelectCodeWidget, OnlyTheButtonPanelsGetADirectionButton)
{
    const struct {
        int widgetId;
        bool bButton;
        const char* longText; // shown at the start
    } cases[] = {
        {0, false, ""},     {1, true, "开多"},  {2, true, "开多"},  {3, true, "开"},   {4, true, "开"},
        {5, false, ""},     {18, false, ""},    {19, true, "开多"}, {20, true, "开多"}, {21, true, "开"},
        {22, true, "开"},   {56, true, "开多"}, {59, false, ""},    {-1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widgetId);
        CRecordingHost host;
        auto* entry = new COpSelectCodeWidget(panel(c.widgetId), &host);
        EXPECT_EQ(entry->widgetId(), c.widgetId);
        EXPECT_EQ(entry->height(), QY::CUiResource::instance()->getSize("wn_siz_select_code_widget_height"));
        ASSERT_EQ(entry->getOpTypeButton() != nullptr, c.bButton);
        if (!c.bButton)
            continue;
        EXPECT_EQ(entry->getOpTypeButton()->parentWidget(), entry);
        EXPECT_EQ(entry->getOpTypeButton()->id(), 0);
        EXPECT_EQ(entry->getOpTypeButton()->widgetId(), c.widgetId);
        EXPECT_EQ(entry->getOpTypeButton()->text(), QString::fromUtf8(c.longText));
        EXPECT_EQ(entry->getOpTypeButton()->imageKey(), "wn_img_btn_red_small");
    }
}

// The look and the flags of the direction button after each call, on the
// grid panel's id 0 (no button), a one-character panel (3) and a long-short
// panel (1).
TEST(OpSelectCodeWidget, DirectionCallsShowTheirTextAndImagePerPanel)
{
    // An operation is applied to the state the earlier rows of the same panel left behind, so the
    // order of the table is part of the test: moving or removing a row changes what the later rows
    // must expect.
    enum EOp { Start, Short, Long, Closing, Opening, TwoKey, OneKey };
    // On panel 1 the image is red when the long and open flags agree and green when they differ:
    // opening short is green, closing short is red. Two-key mode changes the text while opening
    // (开空 becomes 卖出) but not while closing (平空 stays). Panel 3 ignores the open flag in what it
    // shows and refuses two-key mode, so long while closing still reads 开 on red.
    const struct {
        const char* what;
        int widgetId;
        EOp op;
        const char* text; // "" without a button
        const char* image;
        // Without a button the direction calls leave these flags at their start values: long, open
        // and one-key.
        bool bLong;
        bool bOpen; // the button's own flag
        bool bTwoKey;
    } cases[] = {
        {"0: no button", 0, Start, "", "", true, true, false},
        {"0: short changes nothing", 0, Short, "", "", true, true, false},
        {"0: closing changes nothing", 0, Closing, "", "", true, true, false},
        {"0: two-key changes nothing", 0, TwoKey, "", "", true, true, false},

        {"3: starts 开 on red", 3, Start, "开", "wn_img_btn_red_small", true, true, false},
        {"3: short shows 平 on green", 3, Short, "平", "wn_img_btn_green_small", false, true, false},
        {"3: two-key is refused", 3, TwoKey, "平", "wn_img_btn_green_small", false, true, false},
        {"3: closing is stored but not shown", 3, Closing, "平", "wn_img_btn_green_small", false, false, false},
        {"3: long while closing shows 开", 3, Long, "开", "wn_img_btn_red_small", true, false, false},

        {"1: starts 开多 on red", 1, Start, "开多", "wn_img_btn_red_small", true, true, false},
        {"1: short opens 开空 on green", 1, Short, "开空", "wn_img_btn_green_small", false, true, false},
        {"1: two-key short shows 卖出", 1, TwoKey, "卖出", "wn_img_btn_green_small", false, true, true},
        {"1: two-key long shows 买入", 1, Long, "买入", "wn_img_btn_red_small", true, true, true},
        {"1: closing long shows 平多 on green", 1, Closing, "平多", "wn_img_btn_green_small", true, false, true},
        {"1: closing short shows 平空 on red", 1, Short, "平空", "wn_img_btn_red_small", false, false, true},
        {"1: one-key closing short still 平空", 1, OneKey, "平空", "wn_img_btn_red_small", false, false, false},
        {"1: opening again shows 开空", 1, Opening, "开空", "wn_img_btn_green_small", false, true, false},
        {"1: long again shows 开多", 1, Long, "开多", "wn_img_btn_red_small", true, true, false},
    };
    std::unique_ptr<STEntryHost> f;
    int current = -100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture is built when the panel changes, which drops the state gathered so far;
        // within a panel it is kept.
        if (c.widgetId != current) {
            f = std::make_unique<STEntryHost>(c.widgetId);
            current = c.widgetId;
        }
        COpSelectCodeWidget* entry = f->entry;
        switch (c.op) {
        case Start:
            break;
        case Short:
            entry->setDirection(false);
            break;
        case Long:
            entry->setDirection(true);
            break;
        case Closing:
            entry->setExtraDirection(false);
            break;
        case Opening:
            entry->setExtraDirection(true);
            break;
        case TwoKey:
            entry->setTwoKeyMode(true);
            break;
        case OneKey:
            entry->setTwoKeyMode(false);
            break;
        }
        EXPECT_EQ(entry->isLong(), c.bLong);
        EXPECT_EQ(entry->isTwoKeyMode(), c.bTwoKey);
        // The entry's isOpen() stays true even after setExtraDirection(false); the closing state
        // has to be read from the button, as the check against c.bOpen below does.
        EXPECT_TRUE(entry->isOpen()) << "the entry never asks the button";
        COpTypeButton* button = f->button();
        if (!*c.text) {
            EXPECT_EQ(button, nullptr);
            entry->setLocked(true); // nothing to lock
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(button->imageKey(), c.image);
        EXPECT_EQ(button->isLong(), c.bLong);
        EXPECT_EQ(button->isOpen(), c.bOpen);
        EXPECT_EQ(button->isTwoKeyMode(), c.bTwoKey);
        EXPECT_EQ(button->currentTextColorKey(), "clr_operation_direction_text");

        // What shows: the image of the key as the face, the text on it in
        // the direction colour.
        const QImage shot = button->grab().toImage();
        const QImage face = QY::CUiResource::instance()->getPixmap(c.image).toImage();
        ASSERT_EQ(shot.size(), face.size());
        // x = 3 lies outside the text area, which is taken to start at x = 8 below, so this
        // compares the bare face with the image.
        EXPECT_EQ(shot.pixelColor(3, shot.height() / 2), face.pixelColor(3, face.height() / 2));
        const QColor textColor = QY::CUiResource::instance()->color("clr_operation_direction_text");
        EXPECT_GT(countPixelsNear(shot, textColor, 40, QRect(8, 3, shot.width() - 16, shot.height() - 6)), 10);
    }
}

TEST(OpSelectCodeWidget, TheDirectionButtonFollowsTheTheme)
{
    STEntryHost f(1);
    auto faceAt = [&f] { return f.button()->grab().toImage().pixelColor(3, 10); };
    const QColor light = faceAt();
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    const QColor dark = faceAt();
    EXPECT_EQ(dark, QY::CUiResource::instance()->getPixmap("wn_img_btn_red_small").toImage().pixelColor(3, 10));
    // The theme goes back before the last comparisons because the final one needs the light face
    // again, and the singleton would carry the dark theme into later tests.
    QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme());
    EXPECT_NE(light, dark);
    EXPECT_EQ(faceAt(), light);
}

TEST(OpSelectCodeWidget, AClickTurnsTheDirectionUnlessTheOperationIsLocked)
{
    STEntryHost f(20);
    COpTypeButton* button = f.button();
    ASSERT_NE(button, nullptr);
    // The third value of the recorded event is the new direction: 1 for long, 0 for short. The
    // entry starts long, so three clicks give 0, 1, 0 and end short.
    click(button);
    click(button);
    click(button);
    EXPECT_TRUE(f.host.matches({{EventDirectionChanged, 20, 0, ""},
                                {EventDirectionChanged, 20, 1, ""},
                                {EventDirectionChanged, 20, 0, ""}}))
        << f.host.dump();
    EXPECT_EQ(button->text(), QStringLiteral("开空"));
    EXPECT_FALSE(f.entry->isLong());

    // The operation lock swallows the click: no turn, no event of any kind.
    f.host.clear();
    f.entry->setOpLocked(true);
    EXPECT_TRUE(f.entry->isOpLocked());
    click(button);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    EXPECT_FALSE(f.entry->isLong());
    EXPECT_EQ(button->text(), QStringLiteral("开空"));

    // The swallowed click left no trace: the next turn goes from short to long, so its event
    // carries 1.
    f.entry->setOpLocked(false);
    click(button);
    EXPECT_TRUE(f.host.matches({{EventDirectionChanged, 20, 1, ""}})) << f.host.dump();

    // setLocked disables the button itself.
    f.host.clear();
    // Unlike the operation lock, this one works through the enabled state, and Qt gives a disabled
    // button no clicks. The text keeps its colour key, so the lock does not show in the text
    // colour.
    f.entry->setLocked(true);
    EXPECT_FALSE(button->isEnabled());
    click(button);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    EXPECT_EQ(button->currentTextColorKey(), "clr_operation_direction_text");
    f.entry->setLocked(false);
    EXPECT_TRUE(button->isEnabled());
    click(button);
    EXPECT_TRUE(f.host.matches({{EventDirectionChanged, 20, 0, ""}})) << f.host.dump();
}

// The entry recognises its direction button by the id 0 of the click, and does so just when it has
// such a button. A second button with id 0 on panel 1 therefore turns the direction, while on
// panel 0 the same click passes up to the host as EventButtonClicked.
TEST(OpSelectCodeWidget, AButtonFiveFromElsewhereClimbsOn)
{
    const struct {
        const char* what;
        int widgetId;
        int childId;
        bool bReachesHost;
    } cases[] = {
        {"no direction button: a 0 climbs on", 0, 0, true},
        {"with a button: another id climbs on", 1, 7, true},
        {"with a button: a 0 is the direction button's", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STEntryHost f(c.widgetId);
        auto* other = new QY::CPushButton(QString(), c.childId, f.entry);
        other->setText(QStringLiteral("其他"));
        other->setGeometry(0, 0, 40, 20);
        other->show();
        click(other);
        if (c.bReachesHost)
            EXPECT_TRUE(f.host.matches({{EventButtonClicked, c.childId, 0, ""}})) << f.host.dump();
        else
            EXPECT_TRUE(f.host.matches({{EventDirectionChanged, 1, 0, ""}})) << f.host.dump();
    }
}

TEST(OpSelectCodeWidget, ACodeTypedAndEnteredIsReportedWithoutTheKindTest)
{
    STEntryHost f(1);
    f.entry->setTradeType(gqservice::KvTraderStock);
    f.entry->setEnableAll(); // the edit offers a future under the stock type
    click(f.edit());
    ASSERT_TRUE(f.edit()->hasFocus());
    // The typed text lacks the market prefix; the pick adds it, so "IF2406" is reported, stored
    // and shown as "CFIF2406".
    type(f.edit(), "IF2406");
    key(f.edit(), Qt::Key_Return);
    EXPECT_TRUE(f.host.matches({{EventCodeChanged, 1, 0, "CFIF2406"}})) << f.host.dump();
    EXPECT_EQ(f.entry->getStockCode(), "CFIF2406");
    EXPECT_EQ(f.edit()->text(), "CFIF2406");

    // A pick in the pop-up: the same road.
    f.host.clear();
    // The edit still holds CFIF2406; typing on would extend it, and 60051 would not stand alone as
    // the search text.
    f.edit()->clear();
    type(f.edit(), "60051");
    ASSERT_TRUE(f.edit()->smartKeyboardWidget()->isVisible());
    key(f.edit(), Qt::Key_Return);
    EXPECT_TRUE(f.host.matches({{EventCodeChanged, 1, 0, "SH600519"}})) << f.host.dump();
    EXPECT_EQ(f.entry->getStockCode(), "SH600519");
}

TEST(OpSelectCodeWidget, TabAndShiftTabLeaveTheEditAsFocusNavigation)
{
    STEntryHost f(19);
    auto* next = new QY::CPushButton(QString(), 9, &f.host); // a focus target Tab would reach
    next->setText(QStringLiteral("下单"));
    next->setGeometry(240, 10, 60, 24);
    next->show();
    f.entry->setFocus();
    ASSERT_TRUE(f.edit()->hasFocus()) << "the entry hands its focus to the edit";

    // Qt commonly delivers Shift+Tab as Key_Backtab, but a Tab with the Shift modifier is sent
    // too, and both must mean backward. The event carries 1 for forward and 0 for backward.
    key(f.edit(), Qt::Key_Tab);
    key(f.edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    key(f.edit(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(f.host.events().size(), 3) << f.host.dump();
    EXPECT_TRUE(f.host.matches({{EventFocusNavigate, 19, 1, ""},
                                {EventFocusNavigate, 19, 0, ""},
                                {EventFocusNavigate, 19, 0, ""}}))
        << f.host.dump();
    for (const STRecordedEvent& e : f.host.events())
        EXPECT_EQ(e.data, static_cast<void*>(f.entry));
    EXPECT_TRUE(f.edit()->hasFocus()) << "the host moves the focus, not the Tab key";
}

TEST(OpSelectCodeWidget, TypedCharactersGoToTheEdit)
{
    STEntryHost f(1);
    f.entry->setTradeType(gqservice::KvTraderStock);
    f.entry->setEmptyHintText(QStringLiteral("输入代码"));
    EXPECT_EQ(f.edit()->emptyHintText(), QStringLiteral("输入代码"));
    // The call moves the focus to the edit and acts like typing: the text and the pop-up appear,
    // but the stored code changes when a code is picked or entered, not before.
    f.entry->inputStockCodeChar("6005");
    EXPECT_TRUE(f.edit()->hasFocus());
    EXPECT_EQ(f.edit()->text(), "6005");
    EXPECT_TRUE(f.edit()->smartKeyboardWidget()->isVisible());
    EXPECT_EQ(f.entry->getStockCode(), "") << "typing is not a pick";

    f.entry->setOpEnabled(false);
    EXPECT_FALSE(f.edit()->isEnabled());
    f.entry->setOpEnabled(true);
    EXPECT_TRUE(f.edit()->isEnabled());
}

TEST(OpSelectCodeWidget, TheHeightFollowsTheScale)
{
    CRecordingHost host;
    auto* entry = new COpSelectCodeWidget(panel(1), &host);
    const int height = entry->height();
    // The entry exists before the scale changes, so it has to resize itself on the change. The
    // expected height uses integer division, which rounds down: a height of 25 would give 37.
    ASSERT_TRUE(QY::CUiResource::instance()->setScale(1.5));
    EXPECT_EQ(entry->height(), height * 3 / 2);
    QY::CUiResource::instance()->setScale(1);
    EXPECT_EQ(entry->height(), height);
}

TEST(OpSelectCodeWidget, FiltersAndLooksGoToTheEdit)
{
    CRecordingHost host;
    auto* entry = new COpSelectCodeWidget(panel(3), &host);
    entry->setTradeType(gqservice::KvTraderStock);
    auto* client = utils::CManualSingletonT<WN::CExchangeClient>::instance();
    const auto pufa = client->getInstrument(QStringLiteral("SH600000"));
    const auto pingan = client->getInstrument(QStringLiteral("SZ000001"));
    EXPECT_TRUE(entry->testFilterInstrument(pufa));
    // A white list admits what it names, here the whole SZ market, and so shuts out the SH code
    // that passed just before.
    entry->setWhiteList({{"SZ", {}}}, true);
    EXPECT_FALSE(entry->testFilterInstrument(pufa));
    EXPECT_TRUE(entry->testFilterInstrument(pingan));
    // The black list wins over the white list, which is still set: 000001 is refused though its
    // market is admitted.
    entry->setBlackList({{"SZ", {"000001"}}}, true);
    EXPECT_FALSE(entry->testFilterInstrument(pingan));
    EXPECT_FALSE(entry->testFilterInstrument({}));

    entry->setStockCodeLineEditFlag(WN::FilterAllInstruments);
    EXPECT_EQ(entry->getStockCodeLineEdit()->smartKeyboardWidget()->filterFlag(), WN::FilterAllInstruments);
    entry->setBorderWidth(0);
    EXPECT_EQ(entry->getStockCodeLineEdit()->borderWidth(), 0);
    entry->setTextFontKey("fnt_default_normal_fix");
    EXPECT_EQ(entry->getStockCodeLineEdit()->font(), QY::CUiResource::instance()->font("fnt_default_normal_fix"));
}

TEST(OpSelectCodeWidget, AHostMayDeleteTheEntryOnItsEvents)
{
    // The host ends the entry on the event; nothing of it is touched after.
    class CDeletingHost : public CRecordingHost
    {
    public:
        bool handleEvent(int id, int a, int b, QString text, void* data) override
        {
            // The event is recorded before the delete, so the tests can still check it afterwards;
            // the log belongs to the host and outlives the entry.
            CRecordingHost::handleEvent(id, a, b, text, data);
            // m_pEntry turns null with the first delete, so a further event would delete a null
            // pointer, which does nothing.
            delete m_pEntry.data();
            return true;
        }
        QPointer<QWidget> m_pEntry;
    };
    {
        CDeletingHost host;
        auto* entry = new COpSelectCodeWidget(panel(1), &host);
        host.m_pEntry = entry;
        showAndWait(&host);
        // The delete happens while the click is being delivered. The button is a child of the
        // entry, so both are gone when click returns, and the test goes on with the host and its
        // QPointer alone.
        click(entry->getOpTypeButton());
        EXPECT_TRUE(host.m_pEntry.isNull());
        EXPECT_TRUE(host.matches({{EventDirectionChanged, 1, 0, ""}})) << host.dump();
    }
    {
        CDeletingHost host;
        auto* entry = new COpSelectCodeWidget(panel(1), &host);
        host.m_pEntry = entry;
        entry->setTradeType(gqservice::KvTraderStock);
        showAndWait(&host);
        QApplication::setActiveWindow(&host);
        click(entry->getStockCodeLineEdit());
        type(entry->getStockCodeLineEdit(), "SH600000");
        // This run takes the other road out, through the edit's key handling. The entry is already
        // gone when key returns, so entry may not be used below.
        key(entry->getStockCodeLineEdit(), Qt::Key_Return);
        EXPECT_TRUE(host.m_pEntry.isNull());
        EXPECT_TRUE(host.matches({{EventCodeChanged, 1, 0, "SH600000"}})) << host.dump();
    }
}

} // namespace
