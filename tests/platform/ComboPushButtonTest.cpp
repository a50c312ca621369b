// The combo push button: items in a menu that never blocks, the choice as
// event 5 with the item's id, the change callback, and its face.
#include "compositewidget/ComboPushButton.h"

#include "basewidget/Menu.h"

#include "commonhelper/DateTime.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace wntest;

namespace {

// Sets up a host with one button and three items. The item ids 11 to 13 differ from their indexes
// 0 to 2 and from the button's own id 9, so a test can tell which of them an event carries. The
// host is declared before the button because the button's constructor takes its address as the
// parent.
struct STCombo {
    STCombo()
        : button(new QY::CComboPushButton(QString(), 9, &host))
    {
        host.resize(240, 80);
        // Installed before the first addItem, since that item becomes current at once and runs the
        // callback. The list of changes therefore starts with an entry for id 11.
        button->setChangeIndexCallback([this](int id, QString text) { changes.push_back({id, text}); });
        button->addItem(11, QStringLiteral("直接下单"));
        button->addItem(12, QStringLiteral("指令下达"));
        button->addItem(13, QStringLiteral("指令审批"));
        button->resize(button->expectedSize());
    }
    // Makes a choice with two real clicks: one opens the menu, the other hits the centre of the
    // action's rectangle. The index counts actions, which matches the items here because none has
    // a separator. A failed ASSERT leaves only this helper, not the test that called it.
    void choose(int index)
    {
        click(button);
        QMenu* menu = button->openMenu();
        ASSERT_TRUE(menu);
        click(menu, menu->actionGeometry(menu->actions()[index]).center());
    }

    CRecordingHost host;
    QY::CComboPushButton* button;
    std::vector<std::pair<int, QString>> changes;
};

TEST(ComboPushButton, TheFirstItemIsCurrentAndSetCurrentItemDeliversNothing)
{
    STCombo f;
    EXPECT_EQ(f.button->count(), 3);
    EXPECT_EQ(f.button->currentIndex(), 0);
    EXPECT_EQ(f.button->text(), QStringLiteral("直接下单"));
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0].first, 11);
    f.button->setCurrentItem(2);
    f.button->setCurrentItem(2); // unchanged
    f.button->setCurrentItem(7); // no such item
    EXPECT_EQ(f.button->currentId(), 13);
    // The first entry comes from the set-up and the second from setCurrentItem(2). Repeating 2 and
    // asking for 7 add nothing.
    EXPECT_EQ(f.changes.size(), 2u);
    EXPECT_EQ(f.changes[1].second, QStringLiteral("指令审批"));
    EXPECT_TRUE(f.host.events().isEmpty());
}

TEST(ComboPushButton, AClickOpensTheItemsAndAChoiceDeliversTheItemsId)
{
    STCombo f;
    showAndWait(&f.host);
    click(f.button);
    // The menu is still open after click() has returned, which a menu running its own blocking
    // loop would not allow.
    QMenu* menu = f.button->openMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(f.host.events().isEmpty()); // the click itself delivers nothing
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    click(menu, menu->actionGeometry(menu->actions()[1]).center());
    EXPECT_EQ(f.button->currentIndex(), 1);
    // The event carries 12, the id of the chosen item, and not the button's 9.
    EXPECT_TRUE(f.host.matches({{QY::BaseEventButtonClicked, 12, 0, ""}})) << f.host.dump();
    EXPECT_EQ(f.changes.back().first, 12);

    // The current item again: nothing changes, nothing is delivered.
    f.host.clear();
    f.choose(1);
    EXPECT_TRUE(f.host.events().isEmpty());
    EXPECT_EQ(f.changes.size(), 2u);
}

TEST(ComboPushButton, TheReceiverMayDeleteTheButton)
{
    STCombo f;
    showAndWait(&f.host);
    QPointer<QY::CComboPushButton> button = f.button;
    // Deletes the button in the middle of its own event delivery and only then records the event.
    // The QPointer turns null with the deletion, so a further event would delete a null pointer,
    // which does nothing.
    struct CDeletingHost : CRecordingHost {
        QPointer<QY::CComboPushButton> target;
        bool handleEvent(int id, int a, int b, QString text, void* data) override
        {
            delete target.data();
            return CRecordingHost::handleEvent(id, a, b, text, data);
        }
    };
    CDeletingHost host;
    // Moves the button and its ownership from the fixture's host to the deleting one. Qt hides a
    // widget when its parent changes, so it has to be shown again below.
    f.button->setParent(&host);
    host.target = f.button;
    showAndWait(&host);
    f.button->show();
    f.choose(2);
    // Runs what the click left in the queue while the button is already gone. The raw pointer in
    // the fixture dangles from here on, so the checks use the QPointer and the host's record.
    QApplication::processEvents();
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(host.count(QY::BaseEventButtonClicked), 1);
}

TEST(ComboPushButton, ItsFaceIsAComboBoxWithItsText)
{
    STCombo f;
    showAndWait(&f.host);
    // Neither under the pointer nor focused: the plain border.
    leave(f.button);
    f.button->clearFocus();
    const QImage image = f.button->grab().toImage();
    const QColor border = QY::CUiResource::instance()->color("clr_combox_border");
    // Counts just the top two rows and asks for more than half the width, which leaves room for
    // corners that differ from the border colour.
    EXPECT_GT(countPixelsNear(image, border, 8, QRect(0, 0, image.width(), 2)), image.width() / 2);
    EXPECT_GT(countPixelsNear(image, QY::CUiResource::instance()->color("clr_text_default"), 60), 10);
    // Focused, the border takes the focus colour.
    f.button->setFocus();
    const QImage focused = f.button->grab().toImage();
    const QColor focus = QY::CUiResource::instance()->color("ic_clr_combox_border_focus");
    EXPECT_GT(countPixelsNear(focused, focus, 8, QRect(0, 0, image.width(), 2)), image.width() / 2);
}

TEST(ComboPushButton, ItemsMayHaveASeparatorNoCheckMarkOrASubMenu)
{
    CRecordingHost host;
    auto* button = new QY::CComboPushButton(QString(), 9, &host);
    QY::CMenu more;
    more.addAction(QStringLiteral("按产品"));
    // The two flags ask for a separator before the item and for a check mark. The separator is an
    // action of its own, so three items make four actions: the second item is actions[2] and the
    // third is actions[3].
    button->addItem(0, QStringLiteral("直接下单"), false, false, nullptr);
    button->addItem(1, QStringLiteral("指令审批"), true, true, nullptr);
    button->addItem(2, QStringLiteral("更多"), false, true, &more);
    button->resize(button->expectedSize());
    showAndWait(&host);
    click(button);
    QMenu* menu = button->openMenu();
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_FALSE(actions[0]->isCheckable()) << "no check mark, although current";
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isCheckable());
    EXPECT_EQ(actions[3]->menu(), &more);
    click(menu, menu->actionGeometry(actions[2]).center());
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 1, 0, ""}})) << host.dump();
}

TEST(ComboPushButton, ANineGridFaceFromListsKeepsItsTextLeftOfTheArrow)
{
    CRecordingHost host;
    auto* button = new QY::CComboPushButton(QString(), 9, &host);
    button->setJiuGongImage(QStringLiteral("img_combobtn_small_normal_1"), {3, 4, 5, 6}, {3, 4, 12, 13});
    EXPECT_TRUE(button->isNineGridFace());
    EXPECT_TRUE(button->isImageFace());
    // Both lists need four cuts. A call that breaks this is ignored as a whole, so even its image
    // key is not taken over.
    button->setJiuGongImage(QStringLiteral("ic_img_combox_arrow"), {1, 2}, {}); // not four cuts: unchanged
    EXPECT_EQ(button->imageKey(), QStringLiteral("img_combobtn_small_normal_1"));
    button->setTextColorKey("clr_btn_s_normal_0");
    button->addItem(0, QStringLiteral("指令审批"));
    button->setFixedSize(80, 19);
    showAndWait(&host);
    leave(button);
    const QImage image = button->grab().toImage();
    const QColor text = QY::CUiResource::instance()->color("clr_btn_s_normal_0");
    const QSize arrow = QY::CUiResource::instance()->getPixmap("ic_img_combox_arrow").size();
    // The arrow ends 6 px from the right edge. With an arrow 10 px wide it would start at column
    // 64, and columns 61 and 62 would have to be free of the text colour.
    const int arrowLeft = 80 - 6 - arrow.width();
    EXPECT_GT(countPixelsNear(image, text, 60, QRect(0, 0, arrowLeft, 19)), 10);
    EXPECT_EQ(countPixelsNear(image, text, 60, QRect(arrowLeft - 3, 0, 2, 19)), 0) << "no text runs into the arrow";
}

TEST(SecondToQDateTime, SecondsReadAsLocalTimeAndMissingValuesAsNone)
{
    const QDateTime epoch = QY::secondToQDateTime(0);
    EXPECT_TRUE(epoch.isValid());
    EXPECT_EQ(epoch.toSecsSinceEpoch(), 0);
    // Converting to UTC takes the machine's time zone out of the check: 9 hours and 30 minutes are
    // 34200 seconds, read as 09:30:00.
    EXPECT_EQ(QY::secondToQDateTime(3600 * 9 + 30 * 60).toUTC().toString("hh:mm:ss"), "09:30:00");
    EXPECT_FALSE(QY::secondToQDateTime(-1).isValid());
    // INT_MAX would be a possible time in itself but counts as missing, as do -1 and LLONG_MAX. An
    // invalid QDateTime formats as an empty string, so a missing time shows as blank.
    EXPECT_FALSE(QY::secondToQDateTime(INT_MAX).isValid());
    EXPECT_FALSE(QY::secondToQDateTime(LLONG_MAX).isValid());
    EXPECT_EQ(QY::secondToQDateTime(INT_MAX).toString("hh:mm:ss"), "");
}

} // namespace
