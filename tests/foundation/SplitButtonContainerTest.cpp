/*
 * Drives the split container through real pointer events, its arrow buttons, its setters and its
 * state text, and checks the pane geometry, the bar and the painted pixels. The fixture builds a
 * shown host with two panes, one of fixed length, and a bar that carries the dividing line. Drags
 * and clicks go to the bar and its arrows, the container turns them into a new length or an open
 * state, and the layout follows at once. The state text reads as first pane fixed, first side
 * open, fixed length, joined by asterisks. The host records the events that leave the container.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/SplitButtonContainer.h"
#include "foundation/UiEventId.h"
#include "foundation/WidgetSplitter.h"

#include "basewidget/PushButton.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <climits>
#include <QPointer>

using wntest::CRecordingHost;

namespace {

// The expected geometry derives from these sizes: with a line of 1 pixel, 399 of the 400 pixels
// remain for the panes.
const int kW = 400;
const int kH = 300;

QColor lineColor()
{
    // The pointer is dereferenced, so the resource store must know this key.
    return *QY::CUiResource::instance()->getColor("clr_widget_spliter_default");
}

// A host window with a split container filling it and two plain panes.
struct SplitFixture {
    // The arrow flags decide which arrows show while both sides are open: 3 both, 1 the first
    // alone, 0 none. With 0 the two arrow pointers of the fixture stay null.
    explicit SplitFixture(Qt::Orientation orientation = Qt::Horizontal, int arrowFlags = 3,
                          WN::tagSplitButtonStyle style = WN::SplitButtonStylePlain)
    {
        host.resize(kW, kH);
        container = new WN::CSplitButtonContainer(orientation, style, arrowFlags, 0, &host);
        container->setGeometry(0, 0, kW, kH);
        first = new QWidget;
        second = new QWidget;
        container->addChildWidget(first, second, true, 240);
        // The bar is found by its object name and must exist before its arrows can be looked up.
        // The arrow with id 0 is the first one, the other the second.
        bar = dynamic_cast<WN::CWidgetSplitter*>(container->findChild<QWidget*>("spliter_widget"));
        for (auto* b : bar->findChildren<QY::CPushButton*>())
            (b->id() == 0 ? firstArrow : secondArrow) = b;
        // Comes last, so that a test can read settled geometry as soon as the fixture is built.
        wntest::showAndWait(&host);
    }

    // Drags the bar as a real pointer would: every step is a fixed move of
    // the pointer on the screen, seen from where the bar is now.
    void dragBar(QPoint delta, int steps = 3)
    {
        const QPoint start = bar->rect().center();
        const QPoint globalStart = bar->mapToGlobal(start);
        wntest::press(bar, start);
        // The bar travels during the drag, so the screen position has to be mapped into the bar
        // anew in each step; fixed bar coordinates would add the bar's own travel. Dividing a
        // QPoint rounds: 20 pixels in 3 steps give 7, 13 and 20, so the last step lands on the
        // full distance.
        for (int i = 1; i <= steps; ++i)
            wntest::move(bar, bar->mapFromGlobal(globalStart + delta * i / steps), Qt::LeftButton);
        wntest::release(bar, bar->mapFromGlobal(globalStart + delta));
    }

    CRecordingHost host;
    WN::CSplitButtonContainer* container = nullptr;
    QWidget* first = nullptr;
    QWidget* second = nullptr;
    WN::CWidgetSplitter* bar = nullptr;
    QY::CPushButton* firstArrow = nullptr;
    QY::CPushButton* secondArrow = nullptr;
};

} // namespace

TEST(SplitButtonContainer, LaysOutTheFixedPaneTheLineAndTheOtherPane)
{
    SplitFixture f;
    // The first pane takes columns 0 to 239, the line column 240, and the second pane starts at
    // 241. The bar is wider than the line, 3 pixels more on either side, so it starts at 237 and
    // is 7 wide.
    EXPECT_EQ(f.first->geometry(), QRect(0, 0, 240, kH));
    EXPECT_EQ(f.second->geometry(), QRect(241, 0, kW - 241, kH));
    EXPECT_EQ(f.bar->geometry(), QRect(237, 0, 7, kH));
    EXPECT_EQ(f.bar->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(f.firstArrow->imageKey(), "ic_img_splitter_btn_left");
    EXPECT_EQ(f.secondArrow->imageKey(), "ic_img_splitter_btn_right");
    // Both arrows touch at the middle of the bar.
    EXPECT_EQ(f.firstArrow->y() + f.firstArrow->height(), kH / 2);
    EXPECT_EQ(f.secondArrow->y(), kH / 2);
    EXPECT_EQ(f.firstArrow->x(), (7 - f.firstArrow->width()) / 2);

    // The line is the column between the panes, painted over them.
    const QImage shot = f.host.grab().toImage();
    // Row 10 is away from the middle of the bar, where the arrows would cover the line.
    EXPECT_EQ(shot.pixelColor(240, 10), lineColor());
    EXPECT_NE(shot.pixelColor(239, 10), lineColor());
    EXPECT_NE(shot.pixelColor(241, 10), lineColor());

    // The second pane fixed on the right, shifted by the after-left margin.
    f.container->setAfterLeftMargin(5);
    f.container->setParam("0*1*100");
    // 400 - 100 + 5 puts the second pane at 305 with its width still 100. The margin moves neither
    // the first pane, which ends before the line at column 299, nor the bar at 296.
    EXPECT_EQ(f.second->geometry(), QRect(kW - 100 + 5, 0, 100, kH));
    EXPECT_EQ(f.first->geometry(), QRect(0, 0, kW - 101, kH));
    EXPECT_EQ(f.bar->x(), kW - 101 - 3);
}

TEST(SplitButtonContainer, VerticalContainerPlacesPanesAndArrowsAlongY)
{
    // The same layout turned by 90 degrees: lengths run along y, and the arrows sit side by side,
    // meeting at x = 200.
    SplitFixture f(Qt::Vertical, 3, WN::SplitButtonStyleBlue);
    EXPECT_EQ(f.first->geometry(), QRect(0, 0, kW, 240));
    EXPECT_EQ(f.second->geometry(), QRect(0, 241, kW, kH - 241));
    EXPECT_EQ(f.bar->geometry(), QRect(0, 237, kW, 7));
    EXPECT_EQ(f.bar->cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(f.firstArrow->imageKey(), "ic_img_splitter_btn_up_blue");
    EXPECT_EQ(f.secondArrow->imageKey(), "ic_img_splitter_btn_down_blue");
    EXPECT_EQ(f.firstArrow->x() + f.firstArrow->width(), kW / 2);
    EXPECT_EQ(f.secondArrow->x(), kW / 2);

    f.dragBar(QPoint(0, 20));
    EXPECT_EQ(f.container->getFixedLength(), 260);
    EXPECT_EQ(f.first->height(), 260);
    EXPECT_EQ(f.host.grab().toImage().pixelColor(10, 260), lineColor());

    wntest::click(f.secondArrow); // closes the second side: the first fills
    EXPECT_FALSE(f.container->isOpen(false));
    // Closing the side that is not fixed gives the fixed pane the full 300 pixels, with no row set
    // aside for the line.
    EXPECT_EQ(f.first->geometry(), QRect(0, 0, kW, kH));
    EXPECT_EQ(f.second->height(), 0);
    EXPECT_EQ(f.bar->y(), kH - 7);
    EXPECT_FALSE(f.secondArrow->isVisible());
    EXPECT_EQ(f.firstArrow->y(), 7 - f.firstArrow->height()) << "at the far edge across the bar";
    EXPECT_EQ(f.firstArrow->x(), (kW - f.firstArrow->width()) / 2);
}

TEST(SplitButtonContainer, DragMovesTheFixedLengthWithinTheContainerAndTheLimits)
{
    // The drag is added to the length when the first pane is fixed and subtracted when the second
    // one is: 240 with a drag of 30 gives 270 or 210. The result is then held between 0 and 399,
    // or between the limits, which are passed with the maximum first.
    struct {
        bool bFirstFixed;
        int iStart;
        int iDrag;
        bool bLimits;
        int iExpected;
    } cases[] = {
        {true, 240, 30, false, 270},
        {false, 240, 30, false, 210},
        {true, 240, -300, false, 0},
        {true, 240, 300, false, kW - 1}, // never beyond the container less the line
        {false, 240, -300, false, kW - 1},
        {true, 240, -190, true, 100},    // limits 300/100: 50 gives 100
        {true, 240, 100, true, 300},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so that limits and lengths do not carry over to the next.
        SplitFixture f;
        f.container->setParam(QStringLiteral("%1*1*%2").arg(c.bFirstFixed ? 1 : 0).arg(c.iStart));
        if (c.bLimits)
            f.container->setMaxinumLength(true, 300, 100);
        f.dragBar(QPoint(c.iDrag, 0));
        EXPECT_EQ(f.container->getFixedLength(), c.iExpected) << c.bFirstFixed << " " << c.iDrag;
        QWidget* fixedPane = c.bFirstFixed ? f.first : f.second;
        EXPECT_EQ(fixedPane->width(), c.iExpected);
        EXPECT_TRUE(f.host.events().isEmpty()) << "the bar's events stay in the container\n" << f.host.dump();
    }
}

TEST(SplitButtonContainer, ArrowsCloseAndReopenTheSides)
{
    SplitFixture f;
    wntest::click(f.firstArrow);
    EXPECT_FALSE(f.container->isOpen(true));
    // The length of 240 survives the closing, which is how the side gets its old width back when
    // it reopens.
    EXPECT_EQ(f.container->param(), "1*0*240");
    EXPECT_EQ(f.first->width(), 0);
    // Closing the fixed side leaves one pixel for the line, so the second pane starts at 1 and is
    // 399 wide.
    EXPECT_EQ(f.second->geometry(), QRect(1, 0, kW - 1, kH));
    EXPECT_EQ(f.bar->x(), 0);
    EXPECT_EQ(f.bar->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(f.firstArrow->isVisible());
    // Must hold before the next click, since this arrow is now the one that reopens the first
    // side.
    ASSERT_TRUE(f.secondArrow->isVisible());
    EXPECT_EQ(f.secondArrow->y(), (kH - f.secondArrow->height()) / 2);
    EXPECT_EQ(f.secondArrow->x(), 0);
    EXPECT_EQ(f.host.grab().toImage().pixelColor(0, 10), lineColor()) << "the line moves to the edge";

    // While a side is closed a press starts no drag.
    f.dragBar(QPoint(50, 0));
    EXPECT_EQ(f.container->getFixedLength(), 240);

    wntest::click(f.secondArrow); // re-opens the first side
    EXPECT_TRUE(f.container->isOpen(true));
    EXPECT_EQ(f.first->width(), 240);
    EXPECT_TRUE(f.firstArrow->isVisible() && f.firstArrow->isEnabled());
    EXPECT_EQ(f.bar->cursor().shape(), Qt::SplitHCursor);

    // With both sides open again, the same arrow closes the second side. What an arrow does thus
    // depends on the current state and not just on which arrow it is.
    wntest::click(f.secondArrow); // closes the second side
    EXPECT_EQ(f.first->width(), kW);
    // The bar stays whole inside the container at 400 - 7 = 393, while the line itself is painted
    // in the last column, 399.
    EXPECT_EQ(f.bar->x(), kW - 7);
    EXPECT_EQ(f.host.grab().toImage().pixelColor(kW - 1, 10), lineColor());
    wntest::click(f.firstArrow); // the first arrow re-opens the closed second side
    EXPECT_TRUE(f.container->isOpen(false));
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
}

TEST(SplitButtonContainer, SingleArrowSwapsForTheOtherWhileItsSideIsClosed)
{
    // With flag 1 the second arrow exists but stays hidden until the first side closes. Whichever
    // arrow shows is centred by itself instead of meeting a partner at the middle.
    SplitFixture f(Qt::Horizontal, 1);
    EXPECT_TRUE(f.firstArrow->isVisible());
    EXPECT_FALSE(f.secondArrow->isVisible());
    EXPECT_EQ(f.firstArrow->y(), (kH - f.firstArrow->height()) / 2);
    wntest::click(f.firstArrow);
    EXPECT_FALSE(f.container->isOpen(true));
    EXPECT_FALSE(f.firstArrow->isVisible());
    ASSERT_TRUE(f.secondArrow->isVisible());
    EXPECT_EQ(f.secondArrow->y(), (kH - f.secondArrow->height()) / 2);
    wntest::click(f.secondArrow);
    EXPECT_TRUE(f.container->isOpen(true));
    EXPECT_TRUE(f.firstArrow->isVisible());
    EXPECT_FALSE(f.secondArrow->isVisible());
}

TEST(SplitButtonContainer, StateTextRoundTripsAndBadTextChangesNothing)
{
    // A container with neither host nor panes already keeps its state; the first pane counts as
    // fixed and the first side as open from the start.
    WN::CSplitButtonContainer fresh(Qt::Horizontal, WN::SplitButtonStylePlain, 3, 0);
    fresh.setFixedLength(240);
    EXPECT_EQ(fresh.param(), "1*1*240");

    SplitFixture f;
    // The middle 0 closes the first side. The second pane is the fixed one here, so it fills all
    // 400 pixels instead of keeping its 100.
    f.container->setParam("0*0*100");
    EXPECT_EQ(f.container->param(), "0*0*100");
    EXPECT_FALSE(f.container->isOpen(true));
    EXPECT_EQ(f.second->geometry(), QRect(0, 0, kW, kH)) << "the second pane fills the container";
    EXPECT_EQ(f.first->width(), 0);

    // Text that does not split into exactly three parts is ignored as a whole, and the earlier
    // state stays: "*" gives two empty parts, "1*1*1*1" gives four.
    for (const char* bad : {"1*1", "", "1*1*1*1", "*"}) {
        f.container->setParam(bad);
        EXPECT_EQ(f.container->param(), "0*0*100") << bad;
    }
    f.container->setParam("x*1*abc"); // parts that are no number count as 0
    EXPECT_EQ(f.container->param(), "0*1*0");
}

TEST(SplitButtonContainer, LengthsTheContainerCannotShowAreBoundedOnlyInTheLayout)
{
    // The stored length may lie outside the container; the layout alone holds it between 0 and
    // 399. With "0*1*5000" the second pane gets 399 and the first 0, yet the text still returns
    // 5000.
    struct {
        const char* param;
        int iFirstWidth;
        int iSecondWidth;
    } cases[] = {
        {"1*1*-50", 0, kW - 1},
        {"1*1*5000", kW - 1, 0},
        {"0*1*-50", kW - 1, 0},
        {"0*1*5000", 0, kW - 1},
    };
    for (const auto& c : cases) {
        SplitFixture f;
        f.container->setParam(c.param);
        EXPECT_EQ(f.container->param(), c.param) << "the stored value round-trips";
        EXPECT_EQ(f.first->width(), c.iFirstWidth) << c.param;
        EXPECT_EQ(f.second->width(), c.iSecondWidth) << c.param;
        EXPECT_GE(f.first->x(), 0);
        EXPECT_LE(f.second->geometry().right(), kW - 1) << c.param;
        // A length of 0 would put the start of the bar at -3, and one of 399 would push its end
        // past the container, so the bar has to be shifted inwards.
        EXPECT_TRUE(f.container->rect().contains(f.bar->geometry())) << c.param;
    }
    SplitFixture f;
    f.container->setFixedLength(-7);
    EXPECT_EQ(f.container->getFixedLength(), -7);
    EXPECT_EQ(f.first->width(), 0);
    // A closed second side gives the first pane all, the second nothing (never less).
    f.container->setFixedLength(100);
    // The first argument names the side, true for the first one, and the second argument says
    // whether to open it.
    f.container->openAndClose(false, false);
    EXPECT_EQ(f.first->width(), kW);
    EXPECT_EQ(f.second->width(), 0);
    // Both sides closed: the fixed side's closing rule holds (the first pane gets 0).
    f.container->openAndClose(true, false);
    EXPECT_EQ(f.first->width(), 0);
    EXPECT_EQ(f.second->width(), kW - 1);
    // The same with the second pane fixed: it gets 0 and the first the rest.
    f.container->setParam("0*0*100");
    EXPECT_EQ(f.second->width(), 0);
    EXPECT_EQ(f.first->width(), kW - 1);
    EXPECT_TRUE(f.container->rect().contains(f.bar->geometry()));
}

TEST(SplitButtonContainer, ExtremeLengthsAndLinesSaturate)
{
    // Each drag would carry the length one past the end of the int range. For the second pane the
    // drag is subtracted, so it takes -1 to exceed INT_MAX. The sum has to saturate, and the new
    // length is then held within the container.
    struct {
        const char* what;
        const char* param;
        int iDrag;
        int iExpected;
    } drags[] = {
        {"the largest length, one more", "1*1*2147483647", 1, kW - 1},
        {"the largest length of the second pane, one less", "0*1*2147483647", -1, kW - 1},
        {"the smallest length, one less", "1*1*-2147483648", -1, 0},
        {"the smallest length of the second pane, one more", "0*1*-2147483648", 1, 0},
    };
    for (const auto& c : drags) {
        SCOPED_TRACE(c.what);
        SplitFixture f;
        f.container->setParam(c.param);
        // A single step, so that the pointer moves by exactly one pixel.
        f.dragBar(QPoint(c.iDrag, 0), 1);
        EXPECT_EQ(f.container->getFixedLength(), c.iExpected);
        EXPECT_TRUE(f.container->rect().contains(f.bar->geometry()));
    }

    SplitFixture f;
    // The bar adds 6 pixels to the line, which would overflow an int here; its width ends at Qt's
    // own maximum instead.
    f.container->setSplitterInfo(INT_MAX, "clr_line");
    EXPECT_EQ(f.bar->width(), QWIDGETSIZE_MAX) << "as wide as a widget can be";
    // The line takes the whole container.
    EXPECT_EQ(f.first->width(), 0);
    EXPECT_EQ(f.second->width(), 0);
    f.container->setParam("0*1*2147483647");
    EXPECT_EQ(f.second->width(), 0);
    f.container->setSplitterInfo(1, "clr_widget_spliter_default");
    // Back at a thin line, the huge stored length takes effect again, up to the 399 pixels
    // available.
    EXPECT_EQ(f.second->width(), kW - 1);
}

TEST(SplitButtonContainer, PaneEventsReachTheHostAndTheBarEventsDoNot)
{
    CRecordingHost host;
    auto* container = new WN::CSplitButtonContainer(Qt::Horizontal, WN::SplitButtonStylePlain, 3, 0, &host);
    container->setGeometry(0, 0, kW, kH);
    // One button sits inside a recording pane and the other is a pane itself, so events are
    // checked both through an intermediate widget and straight from a pane.
    auto* pane = new CRecordingHost; // a pane that sees and passes on its children's events
    auto* button = new QY::CPushButton("", 42, pane);
    button->setText("下单");
    button->setGeometry(10, 10, 60, 24);
    auto* plain = new QY::CPushButton("", 43);
    plain->setText("撤单");
    container->addChildWidget(pane, plain, true, 200);
    wntest::showAndWait(&host);
    ASSERT_TRUE(button->isVisible() && plain->isVisible());

    wntest::click(button);
    wntest::click(plain);
    // The host gets both clicks once and in order, while the pane sees just the one from its own
    // button.
    EXPECT_TRUE(host.matches({{EventButtonClicked, 42, 0, ""}, {EventButtonClicked, 43, 0, ""}})) << host.dump();
    EXPECT_TRUE(pane->matches({{EventButtonClicked, 42, 0, ""}})) << pane->dump();

    // A pane's event that only the host takes still stops there.
    host.consume(EventButtonClicked);
    // Empties the earlier records, so the count below covers this one click.
    host.clear();
    wntest::click(plain);
    EXPECT_EQ(host.count(EventButtonClicked), 1);
}

TEST(SplitButtonContainer, DraggableAndBarLook)
{
    SplitFixture f;
    f.container->setDraggable(false);
    EXPECT_EQ(f.bar->cursor().shape(), Qt::ArrowCursor);
    f.dragBar(QPoint(30, 0));
    EXPECT_EQ(f.container->getFixedLength(), 240);
    f.container->setDraggable(true);
    EXPECT_EQ(f.bar->cursor().shape(), Qt::SplitHCursor);

    f.container->setSplitterInfo(3, "clr_line");
    // A line of 3 pixels makes the bar 3 + 6 = 9 wide. The line fills columns 240 to 242 and
    // pushes the second pane to 243.
    EXPECT_EQ(f.bar->width(), 9);
    EXPECT_EQ(f.second->x(), 243);
    const QImage shot = f.host.grab().toImage();
    const QColor line = *QY::CUiResource::instance()->getColor("clr_line");
    for (int x : {240, 241, 242})
        EXPECT_EQ(shot.pixelColor(x, 10), line) << x;
    EXPECT_NE(shot.pixelColor(243, 10), line);

    f.container->setSplitterInfo(0, "clr_line"); // no line at all
    // Without thickness the panes touch: the second begins where the first ends.
    EXPECT_EQ(f.second->x(), 240);
    f.container->setSplitterVisible(false);
    EXPECT_FALSE(f.bar->isVisible());
}

TEST(SplitButtonContainer, APaneOrTheBarThatTheHostDeletesIsSimplyGone)
{
    enum EGone { GoneFirst, GoneSecond, GoneBar, GoneBoth };
    struct {
        const char* what;
        EGone gone;
    } cases[] = {
        {"the first pane", GoneFirst},
        {"the second pane", GoneSecond},
        {"the bar", GoneBar},
        {"both panes", GoneBoth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SplitFixture f;
        // Guarded pointers turn null when the widget is deleted, unlike the raw ones in the
        // fixture.
        QPointer<QWidget> first = f.first;
        QPointer<QWidget> second = f.second;
        if (c.gone == GoneFirst || c.gone == GoneBoth)
            delete f.first;
        if (c.gone == GoneSecond || c.gone == GoneBoth)
            delete f.second;
        if (c.gone == GoneBar)
            delete f.bar;

        // A new size, a drag, the arrows and the state text: the layout runs
        // on what is left.
        f.host.resize(kW + 100, kH);
        f.container->setGeometry(0, 0, kW + 100, kH);
        // The arrows are children of the bar and are deleted along with it, so the fixture's
        // pointers to all three may be used only in this branch.
        if (c.gone != GoneBar) {
            f.dragBar(QPoint(30, 0));
            // 240 + 30 gives 270 even when the pane being sized is gone, because the length
            // belongs to the container. The bar follows to 270 - 3 = 267.
            EXPECT_EQ(f.container->getFixedLength(), 270);
            EXPECT_EQ(f.bar->geometry(), QRect(267, 0, 7, kH));
            wntest::click(f.firstArrow);
            EXPECT_FALSE(f.container->isOpen(true));
            f.container->openAndClose(true, true);
            EXPECT_EQ(f.container->param(), "1*1*270");
        } else {
            // With no bar to drag or click, the same state is reached through the setters, each of
            // which has to cope with its absence.
            f.container->setFixedLength(270);
            f.container->openAndClose(true, false);
            f.container->setSplitterInfo(3, "clr_line");
            f.container->setDraggable(false);
            f.container->setSplitterVisible(true);
            EXPECT_FALSE(f.container->isOpen(true));
            EXPECT_EQ(f.container->param(), "1*0*270") << "no bar: the first side counts as closed";
            // Without a bar there is no line and no closed side to honour.
            EXPECT_EQ(first->geometry(), QRect(0, 0, 0, kH));
            EXPECT_EQ(second->geometry(), QRect(0, 0, kW + 100, kH));
        }
        if (c.gone == GoneFirst) {
            // The surviving pane keeps its place after the line instead of spreading into the
            // empty room.
            EXPECT_EQ(second->geometry(), QRect(271, 0, kW + 100 - 271, kH));
        }
        if (c.gone == GoneSecond) {
            EXPECT_EQ(first->geometry(), QRect(0, 0, 270, kH));
        }
        // The container must still take a new state after any of the four deletions.
        f.container->setParam("0*1*50");
        EXPECT_EQ(f.container->getFixedLength(), 50);
    }
}

TEST(SplitButtonContainer, SettersThatChangeTheLookShowItAtOnce)
{
    {
        // With no length to take, closing the first side moves only the line
        // within the bar: the panes and the bar stay where they were (and,
        // without arrows, the bar has no child that would repaint it).
        SplitFixture bare(Qt::Horizontal, 0);
        bare.container->setFixedLength(0);
        // The case depends on the bar already being at the edge; if it had to move, the move could
        // cause the repaint by itself.
        ASSERT_EQ(bare.bar->x(), 0);
        // Attached after the layout has settled, to count the paints caused by the closing.
        wntest::CPaintCounter paints(bare.bar);
        bare.container->openAndClose(true, false);
        EXPECT_EQ(bare.bar->x(), 0);
        EXPECT_GE(paints.settle(), 1) << "the bar repaints its line";
    }
    SplitFixture f;

    // The after-left margin and the limits apply without waiting for a resize.
    f.container->setParam("0*1*100");
    f.container->setAfterLeftMargin(5);
    EXPECT_EQ(f.second->x(), kW - 100 + 5);
    f.container->setParam("1*1*50");
    // The limits change the stored length as well: 50 is raised to 100, and the state text says
    // so. The container's own bounds, in contrast, leave the stored value alone.
    f.container->setMaxinumLength(true, 300, 100);
    EXPECT_EQ(f.first->width(), 100);
    EXPECT_EQ(f.container->param(), "1*1*100");
}

TEST(SplitButtonContainer, PanesAddedToAShownContainerArePlacedAtOnce)
{
    CRecordingHost host;
    auto* container = new WN::CSplitButtonContainer(Qt::Horizontal, WN::SplitButtonStylePlain, 0, 0, &host);
    container->setGeometry(0, 0, kW, kH);
    wntest::showAndWait(&host);
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Qt does not show a child by itself when it joins a visible parent, so the container has to
    // show the first pane. An explicit hide must be told apart from never having been shown.
    second->hide(); // hidden by its host: stays hidden
    container->addChildWidget(first, second, true, 120);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 120, kH));
    EXPECT_TRUE(first->isVisible());
    // A hidden pane is still given its place, ready for when it is shown.
    EXPECT_EQ(second->geometry(), QRect(121, 0, kW - 121, kH));
    EXPECT_FALSE(second->isVisible());
    container->addChildWidget(nullptr, nullptr, false, 10); // no panes: nothing to place, no crash
    EXPECT_EQ(container->param(), "0*1*10");
}

// An arrow button is the bar's child: it must fit the bar across, or its
// image is cut to a sliver.
TEST(SplitButtonContainer, ArrowButtonsFitTheBarAndShowTheirWholeImage)
{
    QY::CUiResource* store = QY::CUiResource::instance();
    for (const char* theme : {"light", "dark"}) {
        ASSERT_TRUE(store->setTheme(theme));
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            for (WN::tagSplitButtonStyle style : {WN::SplitButtonStylePlain, WN::SplitButtonStyleBlue}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(theme).arg(orientation).arg(style).toStdString());
                // Built after the theme is set, so that the bar is painted with that theme's
                // images.
                SplitFixture f(orientation, 3, style);
                const QImage bar = f.bar->grab().toImage();
                for (QY::CPushButton* arrow : {f.firstArrow, f.secondArrow}) {
                    EXPECT_TRUE(f.bar->rect().contains(arrow->geometry())) << "inside the bar";
                    const QImage image = store->getImage(arrow->imageKey());
                    ASSERT_FALSE(image.isNull());
                    // The image's face colour (away from its arrow, near one
                    // end) covers most of the image on screen.
                    const QPoint facePoint = image.height() > image.width() ? QPoint(image.width() / 2, 3)
                                                                            : QPoint(3, image.height() / 2);
                    const QColor face = image.pixelColor(facePoint);
                    // Pixels are counted inside the arrow's own area of the bar. An image cut to a
                    // sliver would not reach half of its full pixel count.
                    EXPECT_GE(wntest::countPixelsNear(bar, face, 8, arrow->geometry()), image.width() * image.height() / 2);
                }
            }
        }
    }
    // The resource store is shared by the whole process, so the theme is put back for the tests
    // that follow.
    store->setTheme(QY::CUiResource::defaultTheme());
}
