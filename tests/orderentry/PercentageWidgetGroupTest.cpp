/*
 * Puts a row of percentage buttons into a recording host window and checks its layout, clearing,
 * choice, keys and painting from outside. The tests add buttons through the group, find them again
 * among its children by id, then compare geometry, state, pixels or the events the host recorded.
 * Tests that click or paint show the host first, and recorded events are cleared between stages so
 * that a comparison covers only the latest one. Expected colours come from the same shared
 * resource store whose theme one test switches, so that test has to switch it back.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "orderentry/PercentageWidget.h"
#include "orderentry/PercentageWidgetGroup.h"

#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using wntest::CRecordingHost;
using wntest::STEv;
using WN::CPercentageWidget;
using WN::CPercentageWidgetGroup;

namespace {

// Handed to the group's constructor and expected back in the recorded events, where it tells the
// host which group raised them.
const int kGroupId = 7;

// Asks the store at each call instead of keeping a colour, so a comparison made after setTheme()
// does not rest on a value from the earlier theme. The key must exist in the store, because the
// returned pointer is dereferenced at once.
QColor colorOf(const char* key)
{
    return *QY::CUiResource::instance()->getColor(QString::fromLatin1(key));
}

// The group's buttons in the order added.
std::vector<CPercentageWidget*> buttonsOf(const CPercentageWidgetGroup& group)
{
    // Only direct children count, and the cast passes over those of other types. Buttons dropped
    // by clear() have lost their parent, so they no longer turn up here even while their deletion
    // is pending.
    std::vector<CPercentageWidget*> buttons;
    for (QObject* child : group.children())
        if (auto* button = qobject_cast<CPercentageWidget*>(child))
            buttons.push_back(button);
    return buttons;
}

// Gives the first button with the id, or nullptr. Most callers use the result unchecked, so they
// must ask for an id they have added and not cleared.
CPercentageWidget* buttonWithId(const CPercentageWidgetGroup& group, int id)
{
    for (CPercentageWidget* button : buttonsOf(group))
        if (button->getID() == id)
            return button;
    return nullptr;
}

// A host window with a group of the given width and a line edit to take the
// focus elsewhere.
struct GroupFixture {
    explicit GroupFixture(int width = 200)
    {
        // The group takes y 0 to 23 and the line edit y 40 to 63, so they never overlap and a
        // click on one cannot land on the other. The 400 pixels also hold the widest group used,
        // 230 while it is being resized.
        host.resize(400, 80);
        group = new CPercentageWidgetGroup(kGroupId, &host);
        group->setGeometry(0, 0, width, 24);
        other = new QLineEdit(&host);
        other->setGeometry(0, 40, 100, 24);
    }

    // Needed before focus is checked, since hasFocus() is true only in the active window. A failed
    // ASSERT here returns from this helper alone: the calling test is marked as failed but runs
    // on.
    void showActive()
    {
        wntest::showAndWait(&host);
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    CRecordingHost host;
    CPercentageWidgetGroup* group = nullptr;
    QLineEdit* other = nullptr;
};

struct STBtn {
    int id;
    int width; // -1: free
};

} // namespace

TEST(PercentageWidgetGroup, FreeButtonsShareWhatTheFixedOnesLeave)
{
    struct STPlace {
        int x;
        int width;
    };
    // The expected widths fit (group width - fixed widths) / (buttons - number of fixed widths),
    // rounded down. Three free buttons in 100 get 33 each and one pixel stays empty; with 40 fixed
    // in 200, two free ones get 160 / 2 = 80. A negative rest gives 0, as for 60 - 90. Both fixed
    // figures outlive clear(): after one fixed 40, two new buttons give 160 / (2 - 1) = 160 each,
    // and after two fixed ones 2 - 2 = 0 leaves nothing to divide by, so the buttons keep their
    // widths.
    struct {
        const char* what;
        int groupWidth;
        std::vector<STBtn> before; // added, then clear()ed
        std::vector<STBtn> buttons;
        std::vector<STPlace> expected; // width -1: the button's own width
    } cases[] = {
        {"three free buttons in 100 px, one pixel left over", 100, {}, {{1, -1}, {2, -1}, {3, -1}},
         {{0, 33}, {33, 33}, {66, 33}}},
        {"one fixed, two free share the rest", 200, {}, {{1, 40}, {2, -1}, {3, -1}}, {{0, 40}, {40, 80}, {120, 80}}},
        {"a fixed button between free ones", 200, {}, {{1, -1}, {2, 60}, {3, -1}}, {{0, 70}, {70, 60}, {130, 70}}},
        {"all fixed: each keeps its width", 200, {}, {{1, 40}, {2, 50}}, {{0, 40}, {40, 50}}},
        {"narrower than the fixed widths: the free one gets 0", 60, {}, {{1, 40}, {2, 50}, {3, -1}},
         {{0, 40}, {40, 50}, {90, 0}}},
        {"an empty group", 200, {}, {}, {}},
        {"fixed widths kept through clear() still count", 200, {{1, 40}, {2, -1}}, {{3, -1}, {4, -1}},
         {{0, 160}, {160, 160}}},
        {"clear(), then as many buttons again: none is free to size", 200, {{1, 40}, {2, 50}}, {{5, -1}, {6, -1}},
         {{0, -1}, {-1, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupFixture f(c.groupWidth);
        for (const STBtn& b : c.before)
            f.group->addBtn(b.id, QString::number(b.id * 10) + "%", b.width);
        // The cleared buttons are still alive here, waiting for deferred deletion. The cases that
        // use this step give the new buttons other ids and look them up by those.
        if (!c.before.empty())
            f.group->clear();
        for (const STBtn& b : c.buttons)
            f.group->addBtn(b.id, QString::number(b.id * 10) + "%", b.width);
        f.showActive();
        // Resized twice: the layout runs again from the new width.
        f.group->resize(c.groupWidth + 30, 24);
        // Qt sends no resize event when the size stays the same, so the detour over 30 more pixels
        // is what makes this second call lay the row out at the width under test.
        f.group->resize(c.groupWidth, 24);

        // expected is indexed by the button's position below, so a table row with too few places
        // has to stop the test here.
        ASSERT_EQ(c.expected.size(), c.buttons.size());
        int nextX = 0;
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(i);
            const CPercentageWidget* button = buttonWithId(*f.group, c.buttons[i].id);
            ASSERT_NE(button, nullptr);
            const STPlace& want = c.expected[i];
            // A place of -1 follows the previous button.
            EXPECT_EQ(button->x(), want.x == -1 ? nextX : want.x);
            if (want.width == -1)
                EXPECT_GT(button->width(), 0) << "keeps the width it had";
            else
                EXPECT_EQ(button->width(), want.width);
            EXPECT_EQ(button->y(), 0);
            EXPECT_EQ(button->height(), 24);
            // Follows the actual geometry, not the table. Where a button keeps its own width, the
            // next one can still be checked for standing directly against it without a number
            // being written down.
            nextX = button->x() + button->width();
        }
        // Adding, showing and resizing are the host's own doing and must not be reported back to
        // it.
        EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
    }
}

TEST(PercentageWidgetGroup, ClearDeletesTheButtonsLaterAndCutsTheGroupsConnections)
{
    GroupFixture f;
    f.group->addBtn(1, "10%");
    f.group->addBtn(2, "20%");
    // objectNameChanged serves as a signal that the test can raise at will through
    // setObjectName(). If clear() left outside connections in place, the counter would reach 1 at
    // the end.
    int renamesSeen = 0;
    QObject::connect(f.group, &QObject::objectNameChanged, [&renamesSeen] { ++renamesSeen; });
    // A QPointer turns null when its object is destroyed, so it can tell a button that is merely
    // detached from one that is gone.
    QPointer<CPercentageWidget> first = buttonWithId(*f.group, 1);
    f.group->clear();
    EXPECT_EQ(f.group->getCheckedButtonID(), -1);
    ASSERT_TRUE(first) << "deleted later, not at once";
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->isVisible());
    // No event loop runs in the test, so the pending deletions have to be asked for by type. The
    // null receiver means the events of all objects are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    f.group->setObjectName("renamed");
    EXPECT_EQ(renamesSeen, 0) << "the group's own signals are disconnected";
}

TEST(PercentageWidgetGroup, AClickChecksThatButtonTakesTheFocusAndDelivers)
{
    // With button 3 fixed at 60, the other two share 180 - 60 = 120, which makes three buttons of
    // 60.
    GroupFixture f(180);
    f.group->addBtn(1, "10%");
    f.group->addBtn(2, "20%");
    f.group->addBtn(3, "全部", 60);
    f.showActive();
    f.other->setFocus();

    wntest::click(buttonWithId(*f.group, 2));
    // One click yields exactly one event, carrying the group's id and the id of the chosen button.
    EXPECT_TRUE(f.host.matches({STEv{EventPercentageChosen, kGroupId, 2, ""}})) << f.host.dump();
    EXPECT_EQ(f.group->getCheckedButtonID(), 2);
    for (CPercentageWidget* button : buttonsOf(*f.group)) {
        SCOPED_TRACE(button->getID());
        EXPECT_EQ(button->bIsChecked(), button->getID() == 2);
        EXPECT_EQ(button->isWidgetFocusIn(), button->getID() == 2);
    }
    // The keyboard focus belongs to the group, not to the button. The button only carries a mark,
    // which the group sets on the checked one while it has the focus itself.
    EXPECT_TRUE(f.group->hasFocus());

    // Any mouse button chooses; the choice moves.
    f.host.clear();
    wntest::click(buttonWithId(*f.group, 3), QPoint(), Qt::RightButton);
    EXPECT_TRUE(f.host.matches({STEv{EventPercentageChosen, kGroupId, 3, ""}})) << f.host.dump();
    EXPECT_EQ(f.group->getCheckedButtonID(), 3);
    EXPECT_FALSE(buttonWithId(*f.group, 2)->bIsChecked());

    // The focus mark follows the group's focus.
    f.other->setFocus();
    EXPECT_FALSE(buttonWithId(*f.group, 3)->isWidgetFocusIn());
    f.group->setFocus();
    EXPECT_TRUE(buttonWithId(*f.group, 3)->isWidgetFocusIn());

    // A click reported with an id no button has unchecks all, silently.
    f.host.clear();
    // The signal is raised by button 1 but names 42, which shows that the group goes by the id in
    // the signal and not by the sender.
    emit buttonWithId(*f.group, 1)->sigBtnClick(42);
    EXPECT_EQ(f.group->getCheckedButtonID(), -1);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();

    // The host's own choice raises nothing.
    f.group->setButtonCheckedByID(1);
    EXPECT_EQ(f.group->getCheckedButtonID(), 1);
    // An unknown id is not ignored: it takes the check off button 1, and the group reports -1.
    f.group->setButtonCheckedByID(99);
    EXPECT_EQ(f.group->getCheckedButtonID(), -1);
    EXPECT_TRUE(f.host.events().isEmpty()) << f.host.dump();
}

// Each case starts from a new fixture, so focus or choice left over from one key cannot affect the
// next. Only the direction is the group's decision; where the focus goes is left to the host.
TEST(PercentageWidgetGroup, KeysAskTheHostToMoveTheFocus)
{
    struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int forward; // -1: nothing delivered
    } cases[] = {
        {"Down goes forward", Qt::Key_Down, Qt::NoModifier, 1},
        {"Return goes forward", Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter goes forward", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Up goes back", Qt::Key_Up, Qt::NoModifier, 0},
        {"Tab goes forward", Qt::Key_Tab, Qt::NoModifier, 1},
        {"Shift+Tab goes back", Qt::Key_Tab, Qt::ShiftModifier, 0},
        {"Backtab (Shift+Tab as it arrives) goes back", Qt::Key_Backtab, Qt::ShiftModifier, 0},
        {"Left delivers nothing", Qt::Key_Left, Qt::NoModifier, -1},
        {"Right delivers nothing", Qt::Key_Right, Qt::NoModifier, -1},
        {"a digit delivers nothing", Qt::Key_5, Qt::NoModifier, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GroupFixture f;
        f.group->addBtn(1, "10%");
        f.group->addBtn(2, "20%");
        f.showActive();
        // The click gives the group the focus and checks button 1. Its own event is then cleared,
        // so that only what the key raises is compared.
        wntest::click(buttonWithId(*f.group, 1));
        EXPECT_TRUE(f.group->hasFocus());
        f.host.clear();

        wntest::key(f.group, c.key, c.modifiers);
        QVector<wntest::STRecordedEvent> expected;
        // The event carries the direction as 1 or 0, the key code as decimal text and the group
        // itself. For keys with -1 the list stays empty, and the comparison then demands that
        // nothing was recorded.
        if (c.forward >= 0)
            expected.push_back({EventFocusNavigate, kGroupId, c.forward, QString::number(c.key), f.group});
        EXPECT_EQ(f.host.events(), expected);
        // The host moves the focus, not Qt's tab chain.
        EXPECT_TRUE(f.group->hasFocus());
        EXPECT_EQ(f.group->getCheckedButtonID(), 1);
    }
}

TEST(PercentageWidgetGroup, PaintsCheckedUncheckedTheFlagAndTheFocusFrame)
{
    GroupFixture f(120);
    f.group->addBtn(1, "10%", 60);
    f.group->addBtn(2, "20%", 60);
    f.showActive();
    CPercentageWidget* plain = buttonWithId(*f.group, 1);
    CPercentageWidget* chosen = buttonWithId(*f.group, 2);
    f.group->setButtonCheckedByID(2);
    // These repeat the fixed button width and the fixture's height. The pixel positions below are
    // counted from them and hold at a device pixel ratio of 1, where one grabbed pixel is one
    // widget pixel.
    const int w = 60;
    const int h = 24;

    const QImage off = plain->grab().toImage();
    // The point (10, 4) lies inside the border, left of the text area and away from the corner
    // flag, so it shows the plain fill. It serves as the fill sample in the rest of the painting
    // checks too.
    EXPECT_EQ(off.pixelColor(10, 4), colorOf("clr_percent_widget_not_select_bg"));
    EXPECT_EQ(off.pixelColor(0, h / 2), colorOf("clr_control_border_grey"));
    EXPECT_EQ(off.pixelColor(w - 1, h / 2), colorOf("clr_control_border_grey"));
    EXPECT_EQ(off.pixelColor(w / 2, h - 1), colorOf("clr_control_border_grey"));
    // Smoothed glyph edges blend with the fill, hence the tolerance of 40 and a count instead of
    // single pixels. The rectangle covers x 15 to 44 and y 4 to 19, clear of border and flag,
    // which on a checked button share the text's colour.
    EXPECT_GT(wntest::countPixelsNear(off, colorOf("clr_percent_widget_back_text2"), 40, QRect(15, 4, 30, 16)), 0)
        << "the text in the middle";

    const QColor buy = colorOf("clr_order_direction_widget_stock_buy_flag");
    const QImage on = chosen->grab().toImage();
    EXPECT_EQ(on.pixelColor(10, 4), colorOf("clr_order_direction_widget_stock_buy_select"));
    EXPECT_EQ(on.pixelColor(0, h / 2), buy);
    EXPECT_EQ(on.pixelColor(w - 1, h / 2), buy);
    EXPECT_GT(wntest::countPixelsNear(on, buy, 40, QRect(15, 4, 30, 16)), 0) << "the text in the buy colour";
    // The corner flag, with its tick, in the lower right corner only.
    EXPECT_EQ(on.pixelColor(w - 9, h - 2), buy);
    EXPECT_EQ(on.pixelColor(w - 2, h - 10), buy);
    EXPECT_EQ(on.pixelColor(w - 5, h - 3), colorOf("clr_percent_widget_back_text1"));
    EXPECT_EQ(on.pixelColor(w - 12, h - 10), colorOf("clr_order_direction_widget_stock_buy_select"));
    // With tolerance 0 this looks for the exact buy colour over the whole unchecked button, so
    // neither border nor flag may leave a trace there.
    EXPECT_EQ(wntest::countPixelsNear(off, buy, 0), 0);

    // No dashed frame without the focus mark; with it, a broken line two
    // pixels inside the edge.
    const QRect topDash(2, 2, w - 4, 1);
    EXPECT_EQ(wntest::countPixelsNear(on, colorOf("clr_percent_widget_text"), 0, topDash), 0);
    chosen->setWidgetFocusIn(true);
    const QImage focused = chosen->grab().toImage();
    const int dashes = wntest::countPixelsNear(focused, colorOf("clr_percent_widget_text"), 0, topDash);
    // topDash is one row of 60 - 4 = 56 pixels. A count from 9 to 55 accepts a broken line
    // whatever the dash pattern, and rejects both a missing and a solid one.
    EXPECT_GT(dashes, 8);
    EXPECT_LT(dashes, topDash.width()) << "dashed, not solid";
    EXPECT_GT(wntest::countPixelsNear(focused, colorOf("clr_percent_widget_text"), 0, QRect(2, 2, 1, h - 4)), 4);
    // The mark alone draws nothing on an unchecked button.
    plain->setWidgetFocusIn(true);
    EXPECT_EQ(plain->grab().toImage(), off);

    // Disabled and unchecked: the disabled fill.
    plain->setEnabled(false);
    // The colour key speaks of text, but here it is the fill that must have this colour.
    EXPECT_EQ(plain->grab().toImage().pixelColor(10, 4), colorOf("clr_disabled_widget_text"));
}

TEST(PercentageWidgetGroup, ButtonsInAPopUpTakeThePopUpKeysAtTheNextThemeChange)
{
    GroupFixture f(120);
    f.group->addBtn(1, "10%", 60);
    f.group->addBtn(2, "20%", 60);
    f.showActive();
    CPercentageWidget* plain = buttonWithId(*f.group, 1);
    CPercentageWidget* chosen = buttonWithId(*f.group, 2);
    f.group->setButtonCheckedByID(2);
    plain->setPopupStyle(1);
    chosen->setPopupStyle(1);
    // Taken after setPopupStyle(1), yet this is still the ordinary colour: the last comparisons
    // show that the new keys come into use only with a theme change.
    const QColor before = plain->grab().toImage().pixelColor(10, 4);
    QY::CUiResource* store = QY::CUiResource::instance();
    const QString theme = store->currentTheme();
    ASSERT_TRUE(store->setTheme(theme == "dark" ? "light" : "dark"));
    EXPECT_EQ(plain->grab().toImage().pixelColor(10, 4), colorOf("clr_percent_widget_not_select_bg_popup"));
    EXPECT_EQ(chosen->grab().toImage().pixelColor(10, 4),
              colorOf("clr_order_direction_widget_stock_buy_select_popup"));
    // Guards the checks above: if both keys had the same colour in this theme, they would pass
    // without the pop-up keys being used.
    EXPECT_NE(colorOf("clr_percent_widget_not_select_bg_popup"), colorOf("clr_percent_widget_not_select_bg"));
    // The store is one instance for the whole process, so a theme left switched would carry over
    // into later tests. Going back also shows that a second change does not drop the pop-up keys.
    ASSERT_TRUE(store->setTheme(theme));
    EXPECT_NE(plain->grab().toImage().pixelColor(10, 4), before) << "the pop-up keys stay";
    EXPECT_EQ(plain->grab().toImage().pixelColor(10, 4), colorOf("clr_percent_widget_not_select_bg_popup"));
}
