/*
 * Drives a scroll bar inside a recording host and checks both the events it raises and the pixels
 * it paints. A value change, whether made by code or by simulated mouse and wheel input, must
 * reach the host as a moved event with the bar's id in a and the new value in b. The host keeps a
 * log, so tests clear it before an action whose events they want to see alone.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/StandScrollBar.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

QColor themeColor(const char* key)
{
    return QY::CUiResource::instance()->color(key);
}

// A shown host with one vertical bar of id 3, 12 by 200 pixels, on which the tests' fixed
// coordinates rely. host has to stay declared before bar, because members are initialised in that
// order and the bar is built with the host's address.
struct STBarHost {
    STBarHost()
        : bar(new QY::CStandScrollBar(3, Qt::Vertical, &host))
    {
        bar->setGeometry(0, 0, 12, 200);
        bar->setRange(0, 100);
        bar->setPageStep(20);
        host.resize(60, 220);
        wntest::showAndWait(&host);
    }
    CRecordingHost host;
    QY::CStandScrollBar* bar;
};

TEST(StandScrollBar, EveryMoveRaisesItsIdAndValue)
{
    STBarHost t;
    EXPECT_EQ(t.bar->id(), 3);
    t.bar->setValue(10);
    EXPECT_TRUE(t.host.matches({{QY::BaseEventScrollBarMoved, 3, 10, ""}})) << t.host.dump();
    t.bar->setValue(10); // no change, no event
    EXPECT_EQ(t.host.count(QY::BaseEventScrollBarMoved), 1);

    struct STCase {
        const char* what;
        std::function<void()> act;
    };
    // The cases share one bar and run in order, each starting from the value the previous one
    // left. All three move towards larger values, so there must be room left below.
    const STCase cases[] = {
        {"a click on the groove below the handle",
         [&] { wntest::click(t.bar, QPoint(6, wntest::scrollBarHandle(t.bar).bottom() + 20)); }},
        {"a drag of the handle",
         [&] {
             // The handle is looked up when the case runs, because the click before it has already
             // moved it.
             const QPoint from = wntest::scrollBarHandle(t.bar).center();
             wntest::drag(t.bar, from, from + QPoint(0, 40));
         }},
        {"a wheel turn", [&] { wntest::wheel(t.bar, QPoint(6, 100), -120); }},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        t.host.clear();
        const int before = t.bar->value();
        c.act();
        // Checked first, since an action that left the value alone would give no reason to expect
        // an event.
        ASSERT_NE(t.bar->value(), before);
        // A drag may pass through several values, so only the last event has to agree with the
        // final one.
        ASSERT_GE(t.host.count(QY::BaseEventScrollBarMoved), 1);
        EXPECT_EQ(t.host.last(QY::BaseEventScrollBarMoved)->a, 3);
        EXPECT_EQ(t.host.last(QY::BaseEventScrollBarMoved)->b, t.bar->value());
    }
}

TEST(StandScrollBar, ABarOfAScrollAreaReportsToTheDelivererAboveTheArea)
{
    CRecordingHost host;
    auto* layout = new QVBoxLayout(&host);
    auto* list = new QListWidget(&host);
    layout->addWidget(list);
    // QAbstractScrollArea takes over a bar it is given, so the host is no longer its direct parent
    // and the event has to find its way up from inside the list.
    list->setVerticalScrollBar(new QY::CStandScrollBar(0, Qt::Vertical, &host));
    list->setHorizontalScrollBar(new QY::CStandScrollBar(1, Qt::Horizontal, &host));
    for (int i = 0; i < 100; ++i)
        list->addItem(QStringLiteral("账户 %1").arg(i));
    host.resize(200, 150);
    wntest::showAndWait(&host);
    // Drops whatever layout and showing recorded, leaving only the effect of scrollToBottom.
    host.clear();
    list->scrollToBottom();
    ASSERT_TRUE(host.last(QY::BaseEventScrollBarMoved));
    EXPECT_EQ(host.last(QY::BaseEventScrollBarMoved)->a, 0);
    EXPECT_EQ(host.last(QY::BaseEventScrollBarMoved)->b, list->verticalScrollBar()->maximum());
}

TEST(StandScrollBar, GrooveAndHandleTakeTheThemesColours)
{
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(QY::CUiResource::instance()->setTheme(theme));
        STBarHost t;
        // Halfway through the range the handle sits clear of both ends, so the samples at y = 1
        // and y = 198 of the 200-pixel bar fall on the groove.
        t.bar->setValue(50);
        const QImage image = t.bar->grab().toImage();
        const QRect handle = wntest::scrollBarHandle(t.bar);
        // Asks for more than four handle-coloured pixels per row on average, which leaves room for
        // margins and rounded ends in the 12-pixel width.
        EXPECT_GT(wntest::countPixelsNear(image, themeColor("ic_clr_scrollbar_handle"), 0, handle), handle.height() * 4);
        // No arrow buttons: the groove runs to both ends.
        EXPECT_EQ(image.pixelColor(6, 1), themeColor("ic_clr_scrollbar_groove"));
        EXPECT_EQ(image.pixelColor(6, 198), themeColor("ic_clr_scrollbar_groove"));
    }
    // The resource store is shared by the whole process, so the theme is put back for the tests
    // that follow.
    QY::CUiResource::instance()->setTheme("light");
}

} // namespace
