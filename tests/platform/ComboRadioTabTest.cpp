/*
 * Tests the combo boxes, the small flat button, the radio group and the tab control through what
 * their host and the screen can observe. Input is simulated on a shown widget and the host's
 * record is compared in order, which separates changes by code from choices by the user. Look and
 * layout are checked on grabbed pixels and on sizes worked out from font metrics. One table of
 * cases has the host delete the combo box in the middle of an event, so the code after each
 * delivery must not rely on the box still being there.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "basewidget/ComboBox.h"
#include "basewidget/CustomFocusComboBox.h"
#include "basewidget/RadioButton.h"
#include "basewidget/SmallNoNormalButton.h"
#include "compositewidget/IconComboBox.h"
#include "compositewidget/RadioButtonGroup.h"
#include "compositewidget/StandardTabControl.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QWindow>

using wntest::CRecordingHost;
using wntest::STEv;

namespace {

// The key has to name a colour in the resource, because the returned pointer is dereferenced at
// once.
QColor resourceColor(const char* key)
{
    return *QY::CUiResource::instance()->getColor(key);
}

// Also copies the chosen item's value while the event is delivered.
class CComboHost : public CRecordingHost
{
public:
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // The text "<null>" marks a null pointer, so the record keeps it apart from a pointer to
        // an invalid QVariant. The check after clear() depends on that difference.
        if (id == QY::BaseEventSelectionChanged)
            m_lstChosen.append(data ? *static_cast<QVariant*>(data) : QVariant(QStringLiteral("<null>")));
        return CRecordingHost::handleEvent(id, a, b, text, data);
    }
    QVector<QVariant> m_lstChosen;
};

} // namespace

TEST(ComboBoxes, EveryIndexChangeDeliversSelectionAndIndexEventsUserChoicesAlsoActivated)
{
    CComboHost host;
    auto* combo = new QY::CComboBox(9, &host);
    combo->addItem("全部账号", QString("all"));
    combo->addItem("账户一", QString("acc1"));
    combo->addItem("账户二", QString("acc2"));
    // Only the first addItem moves the current index, from -1 to 0. The other two leave it alone,
    // so three items give one pair of events.
    EXPECT_TRUE(host.matches({{QY::BaseEventSelectionChanged, 9, 0, ""}, {QY::BaseEventComboIndexChanged, 9, 0, ""}}))
        << "the first item made current by code is a change too\n"
        << host.dump();
    host.clear();
    host.m_lstChosen.clear();

    combo->setCurrentIndex(2);
    combo->setCurrentIndex(2); // no change: nothing
    EXPECT_TRUE(host.matches({{QY::BaseEventSelectionChanged, 9, 2, ""}, {QY::BaseEventComboIndexChanged, 9, 2, ""}}))
        << host.dump();
    EXPECT_EQ(host.m_lstChosen, QVector<QVariant>{QVariant(QString("acc2"))});

    host.clear();
    host.m_lstChosen.clear();
    wntest::showAndWait(&host);
    // The box is at index 2, so Up moves it to 1. As this is a user's choice, the activation
    // follows the selection and index events that code changes deliver too.
    wntest::key(combo, Qt::Key_Up);
    EXPECT_TRUE(host.matches({{QY::BaseEventSelectionChanged, 9, 1, ""},
                              {QY::BaseEventComboIndexChanged, 9, 1, ""},
                              {QY::BaseEventComboActivated, 9, 1, ""}}))
        << host.dump();
    EXPECT_EQ(host.m_lstChosen, QVector<QVariant>{QVariant(QString("acc1"))});

    host.clear();
    host.m_lstChosen.clear();
    combo->clear();
    EXPECT_TRUE(host.matches({{QY::BaseEventSelectionChanged, 9, -1, ""}, {QY::BaseEventComboIndexChanged, 9, -1, ""}}))
        << host.dump();
    ASSERT_EQ(host.m_lstChosen.size(), 1);
    EXPECT_FALSE(host.m_lstChosen[0].isValid()) << "an empty box points to an invalid value, never to nothing";
}

// A host may delete the box on any of a user's change events; the box stops
// at once and Qt's own handling of the input does not touch it afterwards.
TEST(ComboBoxes, AHostMayDeleteTheBoxOnTheEventsOfAUsersChange)
{
    // Each case names an input and the event on which the host deletes the box. The expected list
    // stops at that event, so a later one would mean that the box went on delivering after its
    // deletion.
    enum EInput { KeyDown, WheelDown, PopupClick, PopupEnter };
    struct {
        const char* what;
        EInput input;
        int iDeleteOn;
        QVector<int> expected;
    } cases[] = {
        {"a key, deleted on the selection", KeyDown, QY::BaseEventSelectionChanged, {QY::BaseEventSelectionChanged}},
        {"a key, deleted on the index", KeyDown, QY::BaseEventComboIndexChanged,
         {QY::BaseEventSelectionChanged, QY::BaseEventComboIndexChanged}},
        {"a key, deleted on the activation", KeyDown, QY::BaseEventComboActivated,
         {QY::BaseEventSelectionChanged, QY::BaseEventComboIndexChanged, QY::BaseEventComboActivated}},
        {"a wheel turn", WheelDown, QY::BaseEventSelectionChanged, {QY::BaseEventSelectionChanged}},
        {"a click in the pop-up", PopupClick, QY::BaseEventSelectionChanged, {QY::BaseEventSelectionChanged}},
        {"a click in the pop-up, deleted on the activation", PopupClick, QY::BaseEventComboActivated,
         {QY::BaseEventSelectionChanged, QY::BaseEventComboIndexChanged, QY::BaseEventComboActivated}},
        {"Enter in the pop-up", PopupEnter, QY::BaseEventSelectionChanged, {QY::BaseEventSelectionChanged}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingHost host;
        auto* combo = new QY::CComboBox(9, &host);
        combo->setGeometry(10, 10, 140, 24);
        for (const char* text : {"限价", "市价", "对手价"})
            combo->addItem(text);
        QPointer<QY::CComboBox> alive = combo;
        wntest::focusIn(combo);
        // The host is told to delete only after the items are in and the record is empty. Adding
        // the first item delivers a selection event itself, which would otherwise remove the box
        // before the input is made.
        host.clear();
        host.deleteOn(c.iDeleteOn, combo);

        switch (c.input) {
        case KeyDown:
            // The key is sent by way of the window, since the box may be gone between the press
            // and the release.
            wntest::keyToWindow(combo, Qt::Key_Down);
            break;
        case WheelDown:
            // One wheel step of -120 turns downwards and moves the box from the first item to the
            // second.
            wntest::wheel(combo, combo->rect().center(), -120);
            break;
        case PopupClick:
        case PopupEnter: {
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
            // Takes row 1 because row 0 is already current, and choosing it would change nothing.
            const QModelIndex second = view->model()->index(1, 0);
            if (c.input == PopupClick) {
                QWindow* popup = view->window()->windowHandle();
                // The mouse events go to the native pop-up window, so the item's centre is mapped
                // from the view's viewport to that window's coordinates.
                const QPoint at = view->viewport()->mapTo(view->window(), view->visualRect(second).center());
                QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(popup, Qt::LeftButton, Qt::NoModifier, at);
            } else {
                // This only moves the highlight in the list. The choice is made by the Return key
                // that follows.
                view->setCurrentIndex(second);
                // The keyboard's keys reach the open pop-up, which goes with
                // the box; the release goes wherever the keyboard is then.
                wntest::keyToWindow(&host, Qt::Key_Return);
            }
            break;
        }
        }
        EXPECT_TRUE(alive.isNull()) << "the host deleted the box\n" << host.dump();
        EXPECT_EQ(host.ids(), c.expected) << host.dump();
        // Runs the remaining events inside the case that caused them, so a late use of the deleted
        // box shows up under that case's trace.
        QApplication::processEvents();
    }
}

TEST(ComboBoxes, AHiddenBoxDeliversItsChangesAtOnce)
{
    // Qt closes the pop-up of a box that hides, though none was open: no
    // choice can follow, so nothing waits for one.
    CRecordingHost host;
    auto* combo = new QY::CComboBox(4, &host);
    combo->addItem("zhou");
    combo->addItem("sun");
    wntest::showAndWait(&host);
    combo->hide();
    // Cleared after hide(), so the two events below can only come from the change made on the
    // hidden box.
    host.clear();
    combo->setCurrentIndex(1);
    EXPECT_TRUE(host.matches({{QY::BaseEventSelectionChanged, 4, 1, ""}, {QY::BaseEventComboIndexChanged, 4, 1, ""}}))
        << host.dump();
}

TEST(ComboBoxes, CustomFocusFrameFollowsTheFocus)
{
    CRecordingHost host;
    auto* combo = new QY::CCustomFocusComboBox(1, &host);
    auto* other = new QY::CComboBox(2, &host);
    combo->setGeometry(10, 10, 120, 24);
    other->setGeometry(10, 50, 120, 24);
    combo->addItem("限价");
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    wntest::showAndWait(&host);
    // Qt gives keyboard focus only to widgets in the active window, so without this the focus
    // checks would depend on the desktop.
    QApplication::setActiveWindow(&host);

    other->setFocus();
    QApplication::processEvents();
    // Column 0 at row 12 is the middle of the left frame line of a box 24 px high. The other box
    // holds the focus at this moment, so the plain frame colour is expected.
    EXPECT_EQ(combo->grab().toImage().pixelColor(0, 12), resourceColor("clr_lineedit_border"));
    combo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(combo->hasFocus());
    EXPECT_EQ(combo->grab().toImage().pixelColor(0, 12), resourceColor("ic_clr_combox_border_focus"));
    EXPECT_EQ(other->grab().toImage().pixelColor(0, 12), resourceColor("clr_lineedit_border"))
        << "a plain box keeps its frame colour";
}

TEST(ComboBoxes, TheOwnViewTakesTheListLookAndCanBeReplaced)
{
    CRecordingHost host;
    auto* combo = new QY::CComboBox(1, &host);
    combo->addItems({"限价", "市价"});
    // A QPointer turns null when its object is deleted, which is how the test sees that
    // removeView() destroyed the view.
    const QPointer<QAbstractItemView> qtView(combo->view());
    ASSERT_EQ(combo->baseView(), qtView.data());
    const auto hasListLook = [](const QAbstractItemView* view) {
        return view->styleSheet().contains(QY::CUiResource::instance()->getColorSheetByKey("clr_combox_bg"));
    };
    EXPECT_TRUE(hasListLook(qtView));

    combo->removeView();
    EXPECT_TRUE(qtView.isNull()) << "deleted";
    // After removal baseView() is null while view() still returns a list on the same model, so a
    // caller that needs some view has to use view().
    EXPECT_EQ(combo->baseView(), nullptr);
    ASSERT_NE(combo->view(), nullptr) << "a plain list stands in";
    EXPECT_FALSE(hasListLook(combo->view()));
    EXPECT_EQ(combo->view()->model(), combo->model());

    auto* list = new QListView;
    combo->setBaseView(list);
    EXPECT_EQ(combo->view(), list);
    EXPECT_EQ(combo->baseView(), list);
    EXPECT_TRUE(hasListLook(list));
    const QPointer<QListView> alive(list);
    // A replacement that deleted the old view first would destroy the very list it is about to
    // install, so the same pointer has to be recognised.
    combo->setBaseView(list);
    EXPECT_FALSE(alive.isNull()) << "setting the view it has again keeps it";
    combo->showPopup();
    EXPECT_TRUE(list->isVisible());
    combo->hidePopup();
}

TEST(ComboBoxes, TheIconBoxIsEditableWithTheKeysImage)
{
    CRecordingHost host;
    auto* withImage = new QY::CIconComboBox("img_single_account", 1, &host);
    auto* unknown = new QY::CIconComboBox("img_no_such_image", 2, &host);
    EXPECT_TRUE(withImage->isEditable());
    EXPECT_TRUE(unknown->isEditable());
    // The image is an action of the line edit. A key without an image adds no action, but the box
    // is still editable.
    ASSERT_EQ(withImage->lineEdit()->actions().size(), 1);
    EXPECT_FALSE(withImage->lineEdit()->actions().front()->icon().isNull());
    EXPECT_TRUE(unknown->lineEdit()->actions().isEmpty());
    // The image sits at the start of the field.
    withImage->setGeometry(10, 10, 160, 24);
    wntest::showAndWait(&host);
    const QImage field = withImage->lineEdit()->grab().toImage();
    // The expected blue depends on the theme in force, told by the default text colour: #333333
    // selects the first blue, anything else the second.
    const QColor blue = resourceColor("clr_text_default") == QColor("#333333") ? QColor("#0E7AEF") : QColor("#4DA3FF");
    // The image has to lie within the first 24 columns, and its blue must not appear in the rest
    // of the field.
    EXPECT_GT(wntest::countPixelsNear(field, blue, 40, QRect(0, 0, 24, field.height())), 10);
    EXPECT_EQ(wntest::countPixelsNear(field, blue, 40, QRect(24, 0, field.width() - 24, field.height())), 0);
}

TEST(SmallNoNormalButton, TakesItsTextSizeAndClickDeliversItsId)
{
    CRecordingHost host;
    auto* button = new QY::CSmallNoNormalButton(2000, true, "刷新", &host);
    const QFontMetrics fm(*QY::CUiResource::instance()->getFont("fnt_btn_default"));
    // The button is as wide as its text plus 12 px and always 20 high here, so a text of 24 px
    // gives 36 by 20. The flag in the constructor decides the focus: true allows Tab, false allows
    // none.
    EXPECT_EQ(button->size(), QSize(fm.horizontalAdvance("刷新") + 12, 20));
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(QY::CSmallNoNormalButton(1, false, "撤卖").focusPolicy(), Qt::NoFocus);
    wntest::showAndWait(&host);
    wntest::click(button);
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 2000, 0, ""}})) << host.dump();
    // No face of its own: only under the pointer a background shows.
    const QColor hover = resourceColor("ic_clr_btn_no_normal_background_hover");
    wntest::enter(button);
    // Pixel (1, 1) lies near the corner, clear of the text, so it shows the background alone.
    EXPECT_EQ(button->grab().toImage().pixelColor(1, 1), hover);
    wntest::leave(button);
    EXPECT_NE(button->grab().toImage().pixelColor(1, 1), hover);
}

TEST(RadioButtonGroup, UserClicksAndCodeChangeTheCheckedIdAndRunTheCallbackOnce)
{
    CRecordingHost host;
    auto* group = new QY::CRadioButtonGroup(&host, 10, 0, Qt::Horizontal);
    // The stretch comes before the buttons and so pushes them to the right, which is why the first
    // one later starts beyond x 100.
    group->addStretchSpace();
    QY::CRadioButton* all = group->addButton("全部同参", 1, true);
    QY::CRadioButton* passive = group->addButton("被动腿同参", 2);
    QY::CRadioButton* none = group->addButton("不同参", 0);
    group->setGeometry(0, 0, 380, 24);
    QVector<QPair<int, QString>> changes;
    // Set after the buttons are added, so the initially checked button does not appear among the
    // changes.
    group->setChangeStateCallbackFunc([&](int id, QString text) { changes.append({id, text}); });
    EXPECT_EQ(group->checkedId(), 1);
    wntest::showAndWait(&host);

    wntest::click(passive);
    wntest::click(passive); // already checked: no change
    EXPECT_EQ(group->checkedId(), 2);
    EXPECT_TRUE(passive->isChecked() && !all->isChecked());
    group->setCheckedByID(0);
    group->setCheckedByID(0);
    group->setCheckedByID(77); // unknown: nothing
    EXPECT_TRUE(none->isChecked());
    EXPECT_EQ(group->checkedText(), "不同参");
    // The first click gives {2}, and the second changes nothing. setCheckedByID(0) gives {0},
    // while its repetition and the unknown 77 give nothing, which leaves two entries.
    EXPECT_EQ(changes, (QVector<QPair<int, QString>>{{2, "被动腿同参"}, {0, "不同参"}}));
    EXPECT_TRUE(host.events().isEmpty()) << "the group reports through its callback only\n" << host.dump();

    // Its own resize keeps the buttons at their own widths; the stretch space takes the rest.
    group->resize(600, 24);
    QApplication::processEvents();
    EXPECT_EQ(passive->width(), passive->sizeHint().width());
    EXPECT_GT(all->x(), 100);
}

TEST(RadioButtonGroup, DisabledButtonsShowTheirDisabledImage)
{
    QY::CStandardRadioButton button("普通", 3);
    button.resize(button.sizeHint());
    EXPECT_EQ(button.height(), 20);
    const QImage enabled = button.grab().toImage();
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    // The face of the indicator: white enabled, grey disabled (img_radio_button_unchecked[_d]).
    const QImage face = QY::CUiResource::instance()->getImage("img_radio_button_unchecked_d");
    // The indicator is drawn at the left edge, so the middle column of its image is the same
    // column in the button. Vertically it is centred, so each image is sampled at its own half
    // height.
    const int x = face.width() / 2;
    const int y = button.height() / 2;
    EXPECT_NE(enabled.pixelColor(x, y), disabled.pixelColor(x, y));
    EXPECT_EQ(disabled.pixelColor(x, y), face.pixelColor(x, face.height() / 2));
}

namespace {
// Records an index before handing it to the base class. An entry after a click shows that the
// control calls activateTab() virtually, so a subclass can step in. Indexes out of range would be
// recorded as well, as the range is checked in the base.
class CTabSpy : public QY::CStandardTabControl
{
public:
    using QY::CStandardTabControl::CStandardTabControl;
    void activateTab(int index) override
    {
        m_lstActivated.append(index);
        QY::CStandardTabControl::activateTab(index);
    }
    QVector<int> m_lstActivated;
};
} // namespace

TEST(StandardTabControl, PressOnATabPageActivatesItThroughTheVirtualCall)
{
    CRecordingHost host;
    auto* tabs = new CTabSpy(&host);
    tabs->setGeometry(0, 0, 400, 200);
    auto* first = new QWidget;
    auto* second = new QWidget;
    EXPECT_EQ(tabs->addTab(first, "合约A0"), 0);
    EXPECT_EQ(tabs->addTab(second, "合约A1"), 1);
    // A null page is refused with -1 and takes up no index, so the list of widths below has two
    // entries.
    EXPECT_EQ(tabs->addTab(nullptr, "空"), -1);
    QSignalSpy spy(tabs, &QY::CStandardTabControl::sigTabActivated);
    wntest::showAndWait(&host);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    const QFontMetrics fm(*QY::CUiResource::instance()->getFont("fnt_default_normal"));
    // A tab is as wide as its text plus 32 px, so a text of 40 px makes a tab of 72.
    const int w0 = fm.horizontalAdvance("合约A0") + 32;
    EXPECT_EQ(tabs->tabPageWidths(), (QVector<int>{w0, fm.horizontalAdvance("合约A1") + 32}));
    const int header = tabs->headerHeight();
    EXPECT_EQ(header, 30);
    // The hidden page already has its place under the header, 400 by 170 at y 30, before it is
    // ever shown.
    EXPECT_EQ(second->geometry(), QRect(0, header, 400, 200 - header));

    // Five pixels past the first tab's width is inside the second tab. The next click has the same
    // x but lies 20 px below the header, so it must not count as a press on a tab.
    wntest::click(tabs, QPoint(w0 + 5, header / 2));
    wntest::click(tabs, QPoint(w0 + 5, header + 20)); // the page area: no tab
    EXPECT_EQ(tabs->m_lstActivated, QVector<int>{1});
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(spy.count(), 1);

    tabs->setTabPageWidth(0, 100);
    EXPECT_EQ(tabs->tabPageWidth(0), 100);
    // A width of 0 is not taken literally: it drops the fixed width and returns to the one worked
    // out from the text.
    tabs->setTabPageWidth(0, 0);
    EXPECT_EQ(tabs->tabPageWidth(0), w0);
    tabs->activateTab(5); // out of range: nothing
    EXPECT_EQ(tabs->currentIndex(), 1);

    // The current tab page is underlined.
    const QImage shot = tabs->grab().toImage();
    // The line under the tabs is the last row of the header, row 29. It has the indicator colour
    // below the current second tab and the plain line colour below the first.
    EXPECT_EQ(shot.pixelColor(w0 + 5, header - 1), resourceColor("ic_clr_tab_indicator"));
    EXPECT_EQ(shot.pixelColor(5, header - 1), resourceColor("clr_line"));
}

TEST(StandardTabControl, ExtraButtonsSitAfterTheTabPagesAndTheirClicksReachTheHost)
{
    CRecordingHost host;
    auto* tabs = new QY::CStandardTabControl(&host);
    tabs->setGeometry(0, 0, 400, 200);
    tabs->addTab(new QWidget, "持仓");
    auto* extra = new QY::CSmallNoNormalButton(7, false, "设置");
    // The button is created without a parent. Adding it makes the tab control its parent, which
    // lets its click climb to the host, and places it 10 px after the last tab.
    tabs->addExtraButton(extra);
    EXPECT_EQ(extra->parentWidget(), tabs);
    EXPECT_EQ(extra->x(), tabs->tabPageWidth(0) + 10);
    wntest::showAndWait(&host);
    wntest::click(extra);
    EXPECT_TRUE(host.matches({{QY::BaseEventButtonClicked, 7, 0, ""}})) << host.dump();
    // The tab keeps its index when its page is deleted, so resizing and activating afterwards have
    // to cope with an empty place, and page(0) returns null.
    delete tabs->page(0); // a page deleted by its host leaves an empty tab
    tabs->resize(300, 100);
    tabs->activateTab(0);
    EXPECT_EQ(tabs->page(0), nullptr);
}
