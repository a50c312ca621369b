/*
 * Checks two widgets that count seconds: a button that stays disabled until its count ends, and a
 * tip that shows the seconds left and then hides. Most tests call the timeout slot by hand through
 * small subclasses, so a count of several seconds takes no real time. Two tests leave the work to
 * the widget's own timer and shorten the tick period to 10 ms first. That period is shared by both
 * widgets, so the fixture resets it after each test. Expected widths are computed from the same
 * button font and padding resources rather than written as numbers.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/CountDownButton.h"
#include "foundation/CountDownTick.h"
#include "foundation/TimerTipTextWidget.h"
#include "foundation/UiEventId.h"

#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTimer>

#include <climits>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// Ticks driven by the test, one call per second of the count.
class CTickedCountDown : public WN::CCountDownButton
{
public:
    using WN::CCountDownButton::CCountDownButton;
    // Opens the slot to the test, so a count of 3 ends after three calls with no waiting.
    void tick() { slotTimeout(); }
};

class CTickedTip : public WN::CTimerTipTextWidget
{
public:
    using WN::CTimerTipTextWidget::CTimerTipTextWidget;
    void tick() { slotTimeout(); }
};

// Measured at the current scale, so a value must not be kept across a scale change.
int widthOf(const QString& text)
{
    return QFontMetrics(*QY::CUiResource::instance()->getFont("fnt_btn_default")).horizontalAdvance(text);
}

// Pixels of the count's colour: the "(Ns)" suffix is on screen.
int suffixInk(QWidget* w)
{
    // A result of 0 means that no count is drawn. The tolerance of 40 also accepts slightly
    // blended glyph pixels.
    return wntest::countPixelsNear(w->grab().toImage(), *QY::CUiResource::instance()->getColor("clr_up_color"), 40);
}

class CountDown : public ::testing::Test
{
protected:
    // A shortened period would leak into the next test; 0 brings back the 1000 ms that other tests
    // expect.
    void TearDown() override { WN::CCountDownTick::setIntervalMs(0); }
    CRecordingHost m_host;
};

} // namespace

TEST_F(CountDown, TickPeriodIsOneSecondUnlessShortened)
{
    EXPECT_EQ(WN::CCountDownTick::intervalMs(), 1000);
    WN::CCountDownTick::setIntervalMs(15);
    EXPECT_EQ(WN::CCountDownTick::intervalMs(), 15);
    WN::CCountDownTick::setIntervalMs(-1);
    EXPECT_EQ(WN::CCountDownTick::intervalMs(), 1000);
}

TEST_F(CountDown, ButtonWidthCoversTextCountAndPadding)
{
    const int minWidth = QY::CUiResource::instance()->getSize("wn_siz_account_btn_width_small");
    ASSERT_EQ(minWidth, 60);
    const int padding = QY::CUiResource::instance()->getSize("wn_siz_count_down_padding");
    // The strip checked at the end of this test is padding - 2 wide and must not be empty.
    ASSERT_GT(padding, 2);
    // A widget on the stack may have the host as parent: it is destroyed first and takes itself
    // off the host's child list.
    CTickedCountDown button(3, &m_host);
    button.setTimeInterval(0);
    // An interval of 0 starts no count, yet the width already includes "(0s)".
    EXPECT_EQ(button.width(), std::max(minWidth, widthOf("(0s)") + 4 + 2 * padding))
        << "before any text: the empty text's 4";
    button.setButtonText("获");
    EXPECT_EQ(button.width(), minWidth);
    EXPECT_EQ(button.text(), "获");
    button.setButtonText("重新发送验证码并确认");
    // Setting a text while idle leaves the count out of the width; the interval set next adds it.
    EXPECT_EQ(button.width(), widthOf("重新发送验证码并确认") + 4 + 2 * padding);
    button.setTimeInterval(120);
    EXPECT_EQ(button.width(), widthOf("重新发送验证码并确认") + 4 + widthOf("(120s)") + 2 * padding);

    // The count ends before the padding: it does not touch the edge.
    button.resize(button.width(), 24);
    const QImage image = button.grab().toImage();
    const QColor count = *QY::CUiResource::instance()->getColor("clr_up_color");
    EXPECT_GT(wntest::countPixelsNear(image, count, 40), 3);
    // The strip runs to the right edge and leaves 2 pixels of slack beside the count. With a
    // padding of 10 and a width of 200 it covers x 192 to 199.
    EXPECT_EQ(wntest::countPixelsNear(image, count, 40, QRect(image.width() - padding + 2, 0, padding - 2, 24)), 0);
}

TEST_F(CountDown, ButtonIsDisabledWhileCounting)
{
    auto* button = new CTickedCountDown(8, &m_host);
    button->setButtonText("获取");
    button->resize(button->width(), 24);
    wntest::showAndWait(&m_host);

    wntest::click(button);
    EXPECT_TRUE(m_host.matches({{EventButtonClicked, 8, 0, ""}})) << "an idle button clicks";
    EXPECT_EQ(suffixInk(button), 0);

    button->setTimeInterval(3);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_GT(suffixInk(button), 3) << "the count shows";
    wntest::click(button);
    // The list has not been cleared, so the one event is still that of the first click.
    EXPECT_EQ(m_host.events().size(), 1) << "no click while counting";
    button->tick();
    button->tick();
    EXPECT_FALSE(button->isEnabled());
    // The third tick of a count of 3 brings it to 0 and enables the button again.
    button->tick();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(suffixInk(button), 0);
    wntest::click(button);
    EXPECT_EQ(m_host.events().size(), 2);
}

TEST_F(CountDown, ButtonRestartsOrEndsOnANewInterval)
{
    CTickedCountDown button(1, &m_host);
    button.setButtonText("获取");

    // Below 1 on an idle button: the width only.
    for (int seconds : {0, -1, INT_MIN}) {
        // INT_MIN is included because taking 1 from it would overflow, so such a value must not
        // enter the count.
        button.setTimeInterval(seconds);
        EXPECT_TRUE(button.isEnabled()) << seconds;
    }

    button.setTimeInterval(2);
    button.tick();
    // One second of the old count was left. Three ticks later the button is still disabled, so the
    // new 4 replaced the old count instead of joining it.
    button.setTimeInterval(4); // restarts at 4
    for (int i = 0; i < 3; ++i)
        button.tick();
    EXPECT_FALSE(button.isEnabled());
    button.tick();
    EXPECT_TRUE(button.isEnabled());

    for (int end : {0, -7, INT_MIN}) {
        button.setTimeInterval(5);
        // An interval below 1 does not enable the button itself: the count vanishes from the face
        // at once, and the next tick does the rest.
        button.setTimeInterval(end); // still counting, ends at the next tick
        EXPECT_FALSE(button.isEnabled()) << end;
        EXPECT_EQ(suffixInk(&button), 0) << "no count below 1 is shown";
        button.tick();
        EXPECT_TRUE(button.isEnabled()) << end;
    }
}

TEST_F(CountDown, ANewIntervalWhileCountingIsShownAtOnce)
{
    auto* button = new CTickedCountDown(1, &m_host);
    button->setButtonText("获取");
    wntest::showAndWait(&m_host);
    button->setTimeInterval(5);
    wntest::CPaintCounter paints(button);
    // Same width, same state: only the count differs.
    button->setTimeInterval(3);
    EXPECT_GE(paints.settle(), 1);
    button->setTimeInterval(0);
    EXPECT_GE(paints.settle(), 1) << "the count goes from the face";
}

TEST_F(CountDown, ButtonCountsOnItsOwnTimer)
{
    // Three ticks of 10 ms need about 30 ms, so the 2 seconds allowed below leave ample room on a
    // slow machine.
    WN::CCountDownTick::setIntervalMs(10);
    WN::CCountDownButton button(2, &m_host);
    button.setTimeInterval(3);
    EXPECT_FALSE(button.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button.isEnabled(), 2000);
}

TEST_F(CountDown, MinimumWidthIsReadByEveryConstructor)
{
    QY::CUiResource::instance()->setScale(2.0);
    WN::CCountDownButton button(2, &m_host);
    button.setButtonText("获");
    EXPECT_EQ(button.width(), 120);
    // The checks before this line do not end the test on failure, so the scale is put back even
    // then.
    QY::CUiResource::instance()->setScale(1.0);
    // This constructor reads the minimum again at scale 1. The first button then uses 60 as well,
    // once its width is next computed.
    WN::CCountDownButton other(3, &m_host);
    button.setButtonText("获");
    EXPECT_EQ(button.width(), 60) << "the value is shared by all count-down buttons";
}

TEST_F(CountDown, TipCountsDownAndHides)
{
    auto* tip = new CTickedTip(&m_host);
    wntest::showAndWait(&m_host);
    tip->setTipText("委托已提交", 5);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), "委托已提交(4s后关闭)") << "the first tick runs at once";
    auto* timer = tip->findChild<QTimer*>();
    // The timer is dereferenced below, so the test cannot go on without it.
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_GT(wntest::countPixelsNear(tip->grab().toImage(),
                                      *QY::CUiResource::instance()->getColor("clr_global_rise"), 40),
              5);

    // Of the 5 seconds the first tick has already taken one, so three more lead to 1.
    for (const char* shown : {"委托已提交(3s后关闭)", "委托已提交(2s后关闭)", "委托已提交(1s后关闭)"}) {
        tip->tick();
        EXPECT_EQ(tip->text(), shown);
        EXPECT_TRUE(tip->isVisible());
    }
    // The tick that reaches 0 hides the tip, empties its text and stops the timer, so "0s" is not
    // shown.
    tip->tick();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(tip->text().isEmpty());
    EXPECT_FALSE(timer->isActive());

    // A new tip restarts the count; a "%1" in the tip stays as it is.
    tip->setTipText("比例%1超限", 3);
    EXPECT_TRUE(tip->isVisible());
    // Filling the seconds in with arg() on the joined text would have replaced the tip's own "%1".
    EXPECT_EQ(tip->text(), "比例%1超限(2s后关闭)");
}

TEST_F(CountDown, TipOfOneSecondOrLessHidesAtOnce)
{
    for (int seconds : {1, 0, -3, INT_MIN}) {
        // With 1 the immediate first tick already reaches 0. The host is not shown in this test,
        // so isVisible() would be false in any case; isHidden() reads the tip's own state.
        CTickedTip tip(&m_host);
        tip.setTipText("已撤单", seconds);
        EXPECT_TRUE(tip.isHidden()) << seconds;
        EXPECT_TRUE(tip.text().isEmpty()) << seconds;
        EXPECT_FALSE(tip.findChild<QTimer*>()->isActive()) << seconds;
        tip.tick(); // a stray tick changes nothing
        EXPECT_TRUE(tip.isHidden()) << seconds;
    }
}

TEST_F(CountDown, TipHidesOnItsOwnTimer)
{
    WN::CCountDownTick::setIntervalMs(10);
    auto* tip = new WN::CTimerTipTextWidget(&m_host);
    wntest::showAndWait(&m_host);
    tip->setTipText("下单成功", 3);
    // No event loop turn has passed since the tip was set, so its timer cannot have fired yet.
    EXPECT_TRUE(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tip->isHidden(), 2000);
}
