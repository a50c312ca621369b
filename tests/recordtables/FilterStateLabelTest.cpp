// The filter state label: its width follows its text; its close button
// hides it, empties it and fires sigClosed, consuming the click's event.
#include "recordtables/FilterStateLabel.h"

#include "basewidget/PushButton.h"
#include "basewidget/SimpleTextWidget.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace wntest;

namespace {

// Drives the filter state label as a child of a recording host, looking at its geometry, its
// signal and the events that reach the host. Each test builds an STLabel, which finds the label's
// text widget and close button among its children, then sets a text and, where clicks or pixels
// matter, shows the host first. The host must be declared before the label, because members are
// initialised in that order and the label takes the host as its parent. That parent also deletes
// the label, unless a slot has done so earlier.
struct STLabel {
    STLabel()
        : label(new WN::CFilterStateLabel(&host))
    {
        host.resize(400, 60);
        // The width of 10 is too small on purpose, so setText() has to widen the label. The height
        // of 30 is the one the centring checks count with.
        label->setGeometry(10, 10, 10, 30);
        text = label->findChild<QY::CSimpleTextWidget*>();
        button = label->findChild<QY::CPushButton*>();
    }
    // With a text hint of 50 and a button 16 wide this gives 50 + 3 + 16 = 69.
    int expectedWidth() const { return text->sizeHint().width() + 3 + button->width(); }

    CRecordingHost host;
    WN::CFilterStateLabel* label;
    QY::CSimpleTextWidget* text = nullptr;
    QY::CPushButton* button = nullptr;
};

TEST(FilterStateLabel, ItsWidthIsTheTextTheGapAndTheButton)
{
    STLabel f;
    ASSERT_TRUE(f.text);
    ASSERT_TRUE(f.button);
    EXPECT_EQ(f.label->objectName(), "filter_state_label");
    EXPECT_EQ(f.text->colorKey(), "clr_global_rise");
    const QStringList texts{QStringLiteral("筛选：账号 = 8800012"), QStringLiteral("IF"),
                            QStringLiteral("<b>not bold</b> & 1 < 2"), QString()};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        f.label->setText(text);
        EXPECT_EQ(f.label->text(), text);
        EXPECT_EQ(f.label->width(), f.expectedWidth());
        // Equal limits mean that the width is fixed, so a layout around the label could not
        // stretch it.
        EXPECT_EQ(f.label->minimumWidth(), f.label->maximumWidth());
        // Both children sit centred in the height, the button after the gap.
        EXPECT_EQ(f.text->x(), 0);
        EXPECT_EQ(f.text->width(), f.text->sizeHint().width());
        EXPECT_EQ(f.button->x(), f.text->width() + 3);
        EXPECT_EQ(f.button->y(), (30 - f.button->height()) / 2);
        EXPECT_EQ(f.text->y(), (30 - f.text->height()) / 2);
    }
    // A longer text makes a wider label; a resize lays it out again.
    f.label->setText(QStringLiteral("筛选"));
    const int narrow = f.label->width();
    f.label->setText(QStringLiteral("筛选：合约 = IF2406，方向 = 买入"));
    EXPECT_GT(f.label->width(), narrow);
    // Qt holds back the resize event of a hidden widget until it is shown, so the host is shown
    // before the resize that must move the button.
    showAndWait(&f.host);
    f.label->resize(f.label->width(), 50);
    EXPECT_EQ(f.button->y(), (50 - f.button->height()) / 2);
}

TEST(FilterStateLabel, TheCloseButtonHidesEmptiesAndFiresSigClosedOnce)
{
    STLabel f;
    int fired = 0;
    bool bHiddenWhenFired = false;
    f.label->sigClosed.connect([&]() {
        ++fired;
        // Read inside the slot, because only there can the order be seen: the label is hidden and
        // emptied before the signal fires.
        bHiddenWhenFired = f.label->isHidden() && f.label->text().isEmpty();
    });
    f.label->setText(QStringLiteral("筛选：账号 = 8800012"));
    showAndWait(&f.host);
    ASSERT_TRUE(f.label->isVisible());
    click(f.button);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(bHiddenWhenFired);
    EXPECT_TRUE(f.label->isHidden());
    // An empty text takes no width, but the gap of 3 stays.
    EXPECT_EQ(f.label->width(), 3 + f.button->width());
    // The click's event stays with the label.
    EXPECT_EQ(f.host.count(EventButtonClicked), 0);

    // A text set while closed changes the width but does not show the label.
    f.label->setText(QStringLiteral("筛选：方向 = 卖出"));
    // isHidden() tells an explicit hide, so it cannot be true merely because a parent is not
    // showing.
    EXPECT_TRUE(f.label->isHidden());
    EXPECT_EQ(f.label->width(), f.expectedWidth());
    f.label->show();
    EXPECT_TRUE(f.label->isVisible());
}

TEST(FilterStateLabel, OtherEventsClimbOnToTheParent)
{
    STLabel f;
    // A control inside the label raising another event: the label passes it on.
    auto* link = new QY::CSimpleTextWidget(true, 4, QStringLiteral("详情"), f.label);
    showAndWait(&f.host);
    click(link, QPoint(4, link->height() / 2));
    // The 4 is the id given to the link at its construction; it arrives unchanged.
    EXPECT_TRUE(f.host.matches({{EventLinkClicked, 4, 0, "详情"}})) << f.host.dump();
    EXPECT_TRUE(f.label->isVisible());
}

TEST(FilterStateLabel, ASlotMayDeleteTheLabel)
{
    STLabel f;
    // A QPointer turns null when its object dies, so it can be asked after the click, when
    // f.label, f.text and f.button dangle.
    QPointer<WN::CFilterStateLabel> label = f.label;
    int fired = 0;
    f.label->sigClosed.connect([&]() {
        ++fired;
        // This destroys the label while its own signal is still being fired, so the code that
        // fires it must not touch the label afterwards.
        delete label.data();
    });
    f.label->setText(QStringLiteral("筛选"));
    showAndWait(&f.host);
    click(f.button);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(f.host.count(EventButtonClicked), 0);
}

TEST(FilterStateLabel, TheTextIsDrawnInItsColourInBothThemes)
{
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        SCOPED_TRACE(theme.toStdString());
        ASSERT_TRUE(QY::CUiResource::instance()->setTheme(theme));
        STLabel f;
        f.label->setText(QStringLiteral("筛选：账号"));
        showAndWait(&f.host);
        const QImage image = f.text->grab().toImage();
        // Smoothed glyph edges are blended with the background, so near colours count too.
        EXPECT_GT(countPixelsNear(image, QY::CUiResource::instance()->color("clr_global_rise"), 40), 10);
    }
    // The theme belongs to the one shared resource object and would otherwise carry over into
    // later tests.
    QY::CUiResource::instance()->setTheme(QY::CUiResource::defaultTheme());
}

} // namespace
