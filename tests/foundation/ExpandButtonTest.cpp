/*
 * Checks a button that folds a section: a press toggles its state and tells the host, and a small
 * square shows a minus or a plus beside the text. The fixture shows one button, and its pixel
 * helper grabs the button anew for each question, so changes of state, size or theme are seen in
 * what is really painted. A separate test puts the button in a layout to check that a larger
 * square also changes its width. Before any of this runs, the build compares the ids of the base
 * widgets with the application's event list.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/ExpandButton.h"
#include "foundation/UiEventId.h"

#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>

using wntest::CRecordingHost;
using wntest::STEv;

// The base widgets raise their ids under their own names; the values must
// stay the ones of the event-id list.
static_assert(int(QY::BaseEventButtonClicked) == int(EventButtonClicked), "");
// The casts compare plain numbers, so an id that moves in one of the two lists stops the build.
static_assert(int(QY::BaseEventLinkClicked) == int(EventLinkClicked), "");
static_assert(int(QY::BaseEventScrollBarMoved) == int(EventScrollBarMoved), "");
static_assert(int(QY::BaseEventRowHovered) == int(EventRowHovered), "");
static_assert(int(QY::BaseEventCellEdited) == int(EventCellEdited), "");
static_assert(int(QY::BaseEventTableMenuAction) == int(EventTableMenuAction), "");
static_assert(int(QY::BaseEventCheckBoxToggled) == int(EventCheckBoxToggled), "");
static_assert(int(QY::BaseEventSelectionChanged) == int(EventSelectionChanged), "");
static_assert(int(QY::BaseEventComboIndexChanged) == int(EventComboIndexChanged), "");
static_assert(int(QY::BaseEventSearchTextChanged) == int(EventSearchTextChanged), "");
static_assert(int(QY::BaseEventParameterCellEdited) == int(EventParameterCellEdited), "");
static_assert(int(QY::BaseEventRowCheckToggled) == int(EventRowCheckToggled), "");
static_assert(int(QY::BaseEventAutoCompleteChosen) == int(EventAutoCompleteChosen), "");
static_assert(int(QY::BaseEventCodeChosen) == int(EventCodeChosen), "");

namespace {

// The fill of the square and the colour of its bars, written as numbers here, while the background
// is read from the theme.
const QColor kBlue(14, 122, 239);
const QColor kWhite(255, 255, 255);

struct STPixel {
    int x, y;
    // The two colours differ just where the plus has its bar down, which the minus lacks.
    QColor expanded, collapsed;
};

class ExpandButton : public ::testing::Test
{
protected:
    ExpandButton()
        : m_pButton(new WN::CExpandButton(15, "展开", &m_host))
    {
        // Asks for a height of 30, but the button keeps its fixed 22, and the pixel positions in
        // the tests rely on that.
        m_pButton->resize(120, 30);
        wntest::showAndWait(&m_host);
    }
    QColor pixel(int x, int y) const { return m_pButton->grab().toImage().pixelColor(x, y); }

    CRecordingHost m_host;
    WN::CExpandButton* m_pButton;
};

} // namespace

TEST_F(ExpandButton, PressTogglesAndReportsTheNewState)
{
    EXPECT_EQ(m_pButton->objectName(), "vantile_expand_widget");
    EXPECT_EQ(m_pButton->height(), 22) << "fixed height";
    EXPECT_TRUE(m_pButton->isExpanded());

    wntest::press(m_pButton);
    EXPECT_FALSE(m_pButton->isExpanded());
    // The right and middle buttons toggle as well, and a press is enough without a release.
    wntest::press(m_pButton, QPoint(60, 10), Qt::RightButton);
    wntest::press(m_pButton, QPoint(2, 2), Qt::MiddleButton);
    // Each event carries the state after the press: collapsed 0, expanded 1, collapsed 0.
    EXPECT_TRUE(m_host.matches({{EventExpandToggled, 15, 0, ""},
                                {EventExpandToggled, 15, 1, ""},
                                {EventExpandToggled, 15, 0, ""}}))
        << m_host.dump();
    EXPECT_EQ(m_host.events().front().data, nullptr);

    m_host.clear();
    m_pButton->setExpanded(true);
    // Repeats the state already set, to show that neither a change nor a repeat reaches the host.
    m_pButton->setExpanded(true);
    m_pButton->setExpanded(false);
    EXPECT_TRUE(m_host.events().isEmpty()) << "setExpanded raises nothing";
    EXPECT_FALSE(m_pButton->isExpanded());
}

TEST_F(ExpandButton, DrawsMinusWhenExpandedAndPlusWhenCollapsed)
{
    // Height 22, square 12 x 12: top 5, square x 4..15, y 5..16; the bar
    // across at x 6..13, y 10..11; the bar down at x 9..10, y 7..14.
    const QColor back = *QY::CUiResource::instance()->getColor("clr_graph_back");
    // In order: two opposite corners of the square, both ends of the bar across, three points on
    // the bar down, then one point just outside the left, right, upper and lower side.
    const STPixel pixels[] = {
        {4, 5, kBlue, kBlue},   {15, 16, kBlue, kBlue}, {6, 10, kWhite, kWhite}, {13, 11, kWhite, kWhite},
        {9, 7, kBlue, kWhite},  {10, 14, kBlue, kWhite}, {9, 12, kBlue, kWhite}, {3, 5, back, back},
        {16, 10, back, back},   {5, 4, back, back},     {8, 17, back, back},
    };
    const QImage expanded = m_pButton->grab().toImage();
    m_pButton->setExpanded(false);
    const QImage collapsed = m_pButton->grab().toImage();
    for (const auto& p : pixels) {
        EXPECT_EQ(expanded.pixelColor(p.x, p.y), p.expanded) << p.x << "," << p.y;
        EXPECT_EQ(collapsed.pixelColor(p.x, p.y), p.collapsed) << p.x << "," << p.y;
    }
}

TEST_F(ExpandButton, SquareSizeAndThemeTakeEffectAtTheNextPaint)
{
    m_pButton->setSize(16, 10); // top (22 - 10) / 2 = 6: x 4..19, y 6..15
    EXPECT_EQ(pixel(19, 15), kBlue);
    // The bar across is 8 long and 2 thick and centred in the square, so its first pixel is at x 4
    // + 4 = 8 and y 6 + 4 = 10.
    EXPECT_EQ(pixel(4 + (16 - 8) / 2, 6 + (10 - 2) / 2), kWhite);
    // A negative size draws no square: a point that lay inside it shows the background again.
    m_pButton->setSize(-3, -3);
    EXPECT_EQ(pixel(4, 10), *QY::CUiResource::instance()->getColor("clr_graph_back"));

    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    // Compared with a literal, so the check does not depend on the resource answering for the new
    // theme.
    EXPECT_EQ(pixel(2, 2), QColor("#1E2228"));
    // The fixture does not restore the theme, so the test has to put it back for those that
    // follow.
    QY::CUiResource::instance()->setTheme("light");
    EXPECT_EQ(pixel(2, 2), QColor("#FFFFFF"));
}

TEST(ExpandButtonSize, ALargerSquareWidensTheButtonInItsLayoutAtOnce)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new WN::CExpandButton(15, QString(), &window);
    layout->addWidget(button);
    // The stretch takes the spare width, so the button is given exactly its size hint.
    layout->addStretch();
    window.resize(300, 40);
    wntest::showAndWait(&window);
    // With no text the width is 4 + 12 + 4: the square with a margin of 4 on either side.
    ASSERT_EQ(button->width(), 20);

    wntest::CPaintCounter paints(button);
    button->setSize(60, 16);
    EXPECT_GE(paints.settle(), 1) << "repainted without being asked";
    // 4 + 60 + 4; the layout must have been told of the new hint, as nothing here resizes the
    // button.
    EXPECT_EQ(button->width(), 68) << "the layout took the new size hint";
    // x 63 is the last column of the larger square. It is 16 high, so its rows run from 3 to 18
    // and include 11.
    EXPECT_EQ(button->grab().toImage().pixelColor(4 + 59, 11), kBlue);
    button->setSize(12, 12);
    paints.settle();
    EXPECT_EQ(button->width(), 20);
}

TEST_F(ExpandButton, TextStartsAtTwentyAndThePointerIsAHand)
{
    const QImage image = m_pButton->grab().toImage();
    const QColor back = *QY::CUiResource::instance()->getColor("clr_graph_back");
    int inked = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (x >= 16 && image.pixelColor(x, y) != back) {
                // The square ends at x 15, so the scan starts at 16 and the four columns before 20
                // must stay background.
                EXPECT_GE(x, 20) << "text ink at " << x << "," << y;
                ++inked;
            }
    // Guards against a pass with no text painted at all.
    EXPECT_GT(inked, 10);

    wntest::enter(m_pButton);
    EXPECT_EQ(m_pButton->cursor().shape(), Qt::PointingHandCursor);
    wntest::leave(m_pButton);
    EXPECT_EQ(m_pButton->cursor().shape(), Qt::ArrowCursor);
    wntest::move(m_pButton, QPoint(30, 10), Qt::LeftButton); // no mouse tracking: a drag
    // The leave before this reset the pointer to an arrow, so the move alone brings the hand back,
    // without a new enter.
    EXPECT_EQ(m_pButton->cursor().shape(), Qt::PointingHandCursor);
}
