/*
 * Drives the add-instrument strip inside a recording host and checks which events leave it and
 * which code its edit holds afterwards. Each test builds its own STStripHost and acts through
 * clicks, keys, setters or an event raised by a temporary child. An add event carries -1, then 1
 * when the button caused it or 0 when a pick did, then the edit's code. The host's list grows
 * until it is cleared, so a second comparison in one test repeats the earlier events.
 */
#include "marketviews/QuotesAddInstrumentWidget.h"

#include "foundation/UiEventId.h"

#include "support/Input.h"
#include "support/RecordingHost.h"

#include "basewidget/PushButton.h"
#include "keyboard/StockCodeLineEdit.h"
#include "keyboard/StockCodeSmartKeyboardWidget.h"
#include "uiresource/UiResource.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace wntest;
using WN::CQuotesAddInstrumentWidget;

namespace {

const int kStripId = 6;

struct STStripHost {
    STStripHost()
        : strip(new CQuotesAddInstrumentWidget(kStripId, &host))
    {
        strip->move(10, 10);
        showAndWait(&host);
        // Qt gives keyboard focus only to widgets in the active window, and the pick test asserts
        // that a clicked edit has it.
        QApplication::setActiveWindow(&host);
    }
    WN::CStockCodeLineEdit* edit() const { return strip->getStockCodeLineEdit(); }
    QY::CPushButton* addButton() const
    {
        // The strip may hold several push buttons, so the image key decides which one is meant.
        // Without a match the result is null, which the first test asserts against before it uses
        // the button.
        for (auto* button : strip->findChildren<QY::CPushButton*>())
            if (button->imageKey() == "wn_img_instrument_btn_add")
                return button;
        return nullptr;
    }
    // Raises an event from a child of the strip, as its edit or button would.
    void raiseInside(int id, int a, int b, const QString& text)
    {
        // Parenting the child to the strip makes the event start below it, so the strip can take,
        // change or pass it on before the host records anything.
        auto* child = new CRecordingHost(strip);
        child->raise(id, a, b, text);
        delete child;
    }

    // Must stay declared before strip: members are built in declaration order, and the constructor
    // hands this host to the new strip.
    CRecordingHost host;
    CQuotesAddInstrumentWidget* strip;
};

TEST(QuotesAddInstrumentWidget, TheStripHoldsAnAllCodesEditAndAnAddButton)
{
    STStripHost f;
    EXPECT_EQ(f.strip->size(), QSize(150, 21));
    ASSERT_NE(f.edit(), nullptr);
    ASSERT_NE(f.addButton(), nullptr);
    EXPECT_EQ(f.edit()->id(), kStripId);
    EXPECT_FALSE(f.edit()->hasFrame());
    EXPECT_EQ(f.edit()->emptyHintFont(), QY::CUiResource::instance()->font("fnt_default_normal_fix"));
    EXPECT_EQ(f.edit()->smartKeyboardWidget()->filterFlag(), WN::FilterAllInstruments);
    // The button sits at the right end, one pixel in; the edit takes the rest.
    const QRect button = f.addButton()->geometry();
    // QRect::right() is the last pixel inside, so 149 would touch the strip's edge and 148 leaves
    // the one free pixel.
    EXPECT_EQ(button.right(), 150 - 2);
    EXPECT_EQ(f.edit()->geometry().left(), 0);
    // The edit's last pixel plus one is the button's first, so the two neither overlap nor leave a
    // gap.
    EXPECT_EQ(f.edit()->geometry().right() + 1, button.left());
    EXPECT_EQ(f.strip->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.edit()->focusPolicy(), Qt::ClickFocus) << "a click lets the user type; Tab passes by";

    // The background image's nine-grid: the frame's edges keep their colour
    // along the strip, its inside its fill.
    const QImage shot = f.strip->grab().toImage();
    const QImage bg = QY::CUiResource::instance()->getPixmap("wn_img_instrument_add_bg").toImage();
    // Column 0 of the strip must equal column 0 of the image and column 149 its column 26. Columns
    // 60 and 75 come from the stretched middle, sampled at column 13.
    EXPECT_EQ(shot.pixelColor(0, 10), bg.pixelColor(0, 10));
    EXPECT_EQ(shot.pixelColor(75, 0), bg.pixelColor(13, 0));
    EXPECT_EQ(shot.pixelColor(75, 20), bg.pixelColor(13, 20));
    EXPECT_EQ(shot.pixelColor(149, 10), bg.pixelColor(26, 10));
    EXPECT_EQ(shot.pixelColor(60, 10), bg.pixelColor(13, 10));
    // Guards the comparisons before it: if edge and fill had one colour, they would pass for a
    // flat picture too.
    EXPECT_NE(shot.pixelColor(0, 10), shot.pixelColor(60, 10));
}

TEST(QuotesAddInstrumentWidget, TheAddButtonReportsTheEditsCodeEvenWhenEmpty)
{
    STStripHost f;
    click(f.addButton());
    EXPECT_TRUE(f.host.matches({{EventAddInstrument, -1, 1, ""}})) << f.host.dump();

    f.strip->setCurCode("SZ000858");
    EXPECT_EQ(f.strip->getCurCode(), "SZ000858");
    click(f.addButton());
    // Both clicks are listed, because the host was not cleared after the first one.
    EXPECT_TRUE(f.host.matches({{EventAddInstrument, -1, 1, ""}, {EventAddInstrument, -1, 1, "SZ000858"}}))
        << f.host.dump();

    // An unknown code is not shown; nothing is raised by setting a code.
    f.host.clear();
    f.strip->setCurCode("SZ999999");
    EXPECT_EQ(f.strip->getCurCode(), "SZ000858");
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
}

TEST(QuotesAddInstrumentWidget, APickInTheEditAddsTheInstrument)
{
    STStripHost f;
    // The edit takes focus by click and not by Tab, so the click has to come before the typing.
    click(f.edit());
    ASSERT_TRUE(f.edit()->hasFocus());
    type(f.edit(), "m2409");
    ASSERT_TRUE(f.edit()->smartKeyboardWidget()->isVisible()) << "every kind is offered";
    key(f.edit(), Qt::Key_Return);
    // The typed text has no market, while the event and the edit carry the full code with its DC
    // prefix.
    EXPECT_TRUE(f.host.matches({{EventAddInstrument, -1, 0, "DCm2409"}})) << f.host.dump();
    EXPECT_EQ(f.strip->getCurCode(), "DCm2409");
}

TEST(QuotesAddInstrumentWidget, EventsFromInsideAreTakenAsTheyCome)
{
    const struct {
        const char* what;
        int id;
        int a;
        int b;
        const char* text;
        // An empty list means that the strip kept the event to itself and the host saw nothing.
        QVector<STEv> expected;
        const char* code; // the edit's code afterwards
    } cases[] = {
        {"a pick of another code shows it and adds it", EventCodeChosen, kStripId, 0, "SZ000001",
         {{EventAddInstrument, -1, 0, "SZ000001"}}, "SZ000001"},
        {"a pick the host made (b 104) is ignored", EventCodeChosen, kStripId, 104, "SZ000001", {}, "SH600000"},
        {"a pick the edit cannot show still adds the edit's code", EventCodeChosen, kStripId, 0, "SH999999",
         {{EventAddInstrument, -1, 0, "SH600000"}}, "SH600000"},
        {"another button is swallowed", EventButtonClicked, 3, 0, "", {}, "SH600000"},
        {"the add button's id adds", EventButtonClicked, 0, 0, "", {{EventAddInstrument, -1, 1, "SH600000"}},
         "SH600000"},
        {"any other event climbs on", EventFocusNavigate, kStripId, 1, "", {{EventFocusNavigate, kStripId, 1, ""}},
         "SH600000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        STStripHost f;
        // A known starting code tells a case that leaves the edit alone from one that clears or
        // replaces it.
        f.strip->setCurCode("SH600000");
        f.raiseInside(c.id, c.a, c.b, c.text);
        EXPECT_TRUE(f.host.matches(c.expected)) << f.host.dump();
        EXPECT_EQ(f.strip->getCurCode(), c.code);
    }
}

// Takes the real path behind the b 104 row of the table before: the edit raises its own notice and
// the strip has to drop it, or setting a code from outside would add the instrument.
TEST(QuotesAddInstrumentWidget, ACodeTheHostSetsWithNoticeRaisesNothing)
{
    STStripHost f;
    ASSERT_TRUE(f.edit()->setStockCode("SH600519", true)); // the edit tells with b 104
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    EXPECT_EQ(f.strip->getCurCode(), "SH600519");
}

TEST(QuotesAddInstrumentWidget, SettingTheTradeTypeClearsTheCode)
{
    STStripHost f;
    f.strip->setCurCode("SH600000");
    // Without this check the empty text further down could pass because the code had never been
    // shown.
    ASSERT_EQ(f.edit()->text(), "SH600000");
    f.strip->setTradeType(gqservice::KvTraderFuture);
    EXPECT_EQ(f.edit()->getTradeType(), gqservice::KvTraderFuture);
    EXPECT_EQ(f.strip->getCurCode(), "");
    EXPECT_EQ(f.edit()->text(), "");
    click(f.addButton());
    EXPECT_TRUE(f.host.matches({{EventAddInstrument, -1, 1, ""}})) << f.host.dump();
}

TEST(QuotesAddInstrumentWidget, LookSettersGoToTheEdit)
{
    STStripHost f;
    // The setters take resource keys. Resolving the same key through CUiResource for the
    // comparison keeps the test independent of the values in the theme.
    f.strip->setStcokCodeLineEditTextFontKey("fnt_btn_default");
    EXPECT_EQ(f.edit()->font(), QY::CUiResource::instance()->font("fnt_btn_default"));
    f.strip->setStockCodeLineEditEmptyHintFontKey("fnt_btn_default");
    EXPECT_EQ(f.edit()->emptyHintFont(), QY::CUiResource::instance()->font("fnt_btn_default"));
    f.strip->setStockCodeLineEditEmptyHintFontColor("clr_operation_direction_text");
    EXPECT_EQ(f.edit()->emptyHintColor(), QY::CUiResource::instance()->color("clr_operation_direction_text"));
}

} // namespace
