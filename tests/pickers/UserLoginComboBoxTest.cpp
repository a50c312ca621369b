/*
 * Drives an editable login name box with wheel, key and mouse input and checks three things
 * against each other: the text in the field, the rows of its drop-down list and the events its
 * host records. The fixture shows the box in an active window, gives it the focus and then empties
 * the host's record, so a test counts only its own events. The field and the list's current row
 * are separate state, so tests first type a text of their own and then see which actions replace
 * it and which must leave it alone. Removed rows are destroyed with a delay, so a test that checks
 * their end has to run the deferred deletions first.
 */
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"

#include "foundation/UiEventId.h"
#include "pickers/LoginUserItem.h"
#include "pickers/UserLoginComboBox.h"

#include "basewidget/PushButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using wntest::CRecordingHost;

namespace {

const int kComboId = 5;

// Standard strings hold the text as UTF-8, which lets it be compared with plain literals and
// printed readably when a check fails.
std::string u8(const QString& text) { return text.toStdString(); }

// A host that also counts the mouse presses reaching it.
class CPressCountingHost : public CRecordingHost
{
public:
    int m_iPresses = 0;

protected:
    // Only presses that no child widget has accepted arrive here, so the counter shows what the
    // box lets through.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++m_iPresses;
        event->accept();
    }
};

class UserLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = std::make_unique<CPressCountingHost>();
        auto* layout = new QVBoxLayout(m_pHost.get());
        m_pCombo = new WN::CUserLoginComboBox(QStringLiteral("img_login_user"), kComboId, m_pHost.get());
        m_pCombo->setFixedWidth(240);
        layout->addWidget(m_pCombo);
        // The stretch takes the spare height below the box and leaves an empty strip of host,
        // which one test presses on.
        layout->addStretch(1);
        wntest::showAndWait(m_pHost.get());
        m_pHost->activateWindow();
        // A window becomes active only after a turn of the event loop, and key input and focus
        // depend on it, so the fixture waits before it sets the focus.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_pHost.get(); }));
        m_pCombo->setFocus();
        // Drops whatever was recorded while the window was being set up.
        m_pHost->clear();
    }

    QListWidget* list() const { return m_pCombo->getListWidget(); }
    QString field() const { return m_pCombo->lineEdit()->text(); }
    // Gives null for a row that has an item but no row widget.
    WN::CLoginUserItem* row(int i) const
    {
        return qobject_cast<WN::CLoginUserItem*>(list()->itemWidget(list()->item(i)));
    }
    // Lists the names from top to bottom, with a marker for rows without a widget, so that such
    // rows still count in a comparison.
    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i)
            result << (row(i) ? row(i)->getUserName() : QStringLiteral("<none>"));
        return result;
    }
    void addUsers(const QStringList& users)
    {
        for (const QString& user : users)
            m_pCombo->addListViewItem(user, QVariant());
    }
    // The text goes in key by key at the cursor and does not replace what is there, so tests clear
    // the field first when it may hold text.
    void typeName(const QString& text) { wntest::type(m_pCombo, text); }
    // The list sits inside the drop-down's own window, so that window is the one to wait for.
    void openList()
    {
        m_pCombo->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list()->window()));
    }
    // Lets the row widgets that the view let go (deleteLater) die.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<CPressCountingHost> m_pHost;
    WN::CUserLoginComboBox* m_pCombo = nullptr;
};

TEST_F(UserLogin, TheListIsTheBoxsModelAndViewWithARowWidgetPerName)
{
    addUsers({QStringLiteral("wanglei01"), QStringLiteral("李娜")});
    EXPECT_EQ(m_pCombo->model(), list()->model());
    EXPECT_EQ(m_pCombo->view(), list());
    EXPECT_EQ(m_pCombo->baseView(), list());
    EXPECT_TRUE(m_pCombo->isEditable());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("wanglei01"), QStringLiteral("李娜")}));
    for (int i = 0; i < list()->count(); ++i) {
        SCOPED_TRACE(i);
        // The name lives in the row widget. With the item's text empty, anything that copies an
        // item's text into the field would wipe it, which other tests here rely on.
        EXPECT_EQ(list()->item(i)->text(), QString()) << "the rows' own items are empty";
        EXPECT_EQ(list()->item(i)->type(), 0);
        EXPECT_EQ(row(i)->objectName(), "LoginUserItem");
        EXPECT_EQ(row(i)->removeButton()->imageKey(), "img_tab_header_close");
    }
}

TEST_F(UserLogin, TheWheelStepsThroughTheNames)
{
    struct Case {
        const char* what;
        int startRow; // -1: no current row
        // In Qt a usual wheel notch is 120 and a negative value turns down. The case with -1 shows
        // that only the sign counts, not the size.
        int delta;
        int row;
        const char* text;
    } cases[] = {
        {"no current row, down: the first row", -1, -120, 0, "zhao"},
        {"no current row, up: nothing", -1, 120, -1, "typed"},
        {"down from the first", 0, -120, 1, "qian"},
        {"up from the middle", 1, 120, 0, "zhao"},
        {"down on the last: nothing", 2, -120, 2, "typed"},
        {"up on the first: nothing", 0, 120, 0, "typed"},
        {"a small step counts", 0, -1, 1, "qian"},
        {"no turn: nothing", 1, 0, 1, "typed"},
    };
    addUsers({QStringLiteral("zhao"), QStringLiteral("qian"), QStringLiteral("sun")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with the same typed text. If it is still there at the end, the wheel
        // has not touched the field.
        m_pCombo->lineEdit()->clear();
        typeName(QStringLiteral("typed"));
        // Setting the current row in the list does not change the field by itself, as the case
        // without a turn shows: row 1 is current and the text stays.
        list()->setCurrentRow(c.startRow);
        wntest::wheel(m_pCombo, m_pCombo->rect().center(), c.delta);
        EXPECT_EQ(list()->currentRow(), c.row);
        EXPECT_EQ(u8(field()), c.text);
    }
}

TEST_F(UserLogin, TheWheelNeverScrollsAnEnclosingArea)
{
    QScrollArea area;
    auto* content = new QWidget;
    content->setFixedHeight(2000);
    auto* combo = new WN::CUserLoginComboBox(QStringLiteral("img_login_user"), kComboId, content);
    combo->move(10, 500);
    combo->addListViewItem(QStringLiteral("zhao"), QVariant());
    area.setWidget(content);
    area.resize(300, 300);
    wntest::showAndWait(&area);
    // At 400 the box, placed at y = 500, lies inside the 300 pixel high view, and the area has
    // room to scroll both ways, so a wheel event that got through would show.
    area.verticalScrollBar()->setValue(400);
    // With a single name only the first turn moves to a row. The other four are at an end of the
    // list and must be consumed all the same.
    for (int delta : {-120, -120, 120, 120, 120}) {
        SCOPED_TRACE(delta);
        wntest::wheel(combo, combo->rect().center(), delta);
        EXPECT_EQ(area.verticalScrollBar()->value(), 400);
    }
}

// One click on a row's remove button takes out all rows with exactly that name and tells the host
// once for each. Adjacent rows are a case of their own because taking out row 1 moves the second
// "b" from row 2 to row 1, where a plain forward walk would pass over it.
TEST_F(UserLogin, ARemovalTakesEveryRowOfTheNameWithAnEventEach)
{
    struct Case {
        const char* what;
        QStringList users;
        int clickRow;
        QStringList left;
        int events;
    } cases[] = {
        {"two adjacent rows", {"a", "b", "b", "c"}, 2, {"a", "c"}, 2},
        {"rows apart, the first clicked", {"b", "a", "b", "c", "b"}, 0, {"a", "c"}, 3},
        {"the only row", {"a"}, 0, {}, 1},
        {"names are compared exactly", {"b", "B", "b "}, 0, {"B", "b "}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is shared by the cases, so the rows and the recorded events of the last one are
        // cleared first.
        list()->clear();
        m_pHost->clear();
        addUsers(c.users);
        m_pCombo->lineEdit()->clear();
        typeName(QStringLiteral("kept"));
        openList();
        // The name is copied before the click, since the row it comes from is about to go.
        const QString name = row(c.clickRow)->getUserName();
        // Guarded pointers to every row that has to go; they turn null once the widgets are
        // destroyed.
        QList<QPointer<WN::CLoginUserItem>> gone;
        for (int i = 0; i < list()->count(); ++i)
            if (row(i)->getUserName() == name)
                gone << row(i);
        QSignalSpy picks(row(c.clickRow), &WN::CLoginUserItem::sigCheckedUser);

        wntest::click(row(c.clickRow)->removeButton());

        EXPECT_EQ(names(), c.left);
        ASSERT_EQ(m_pHost->count(EventLoginUserRemoved), c.events) << m_pHost->dump();
        // Each event carries the removed name as its text and -1 for both numbers.
        for (const auto& e : m_pHost->eventsWithId(EventLoginUserRemoved))
            EXPECT_EQ(e, (wntest::STRecordedEvent{EventLoginUserRemoved, -1, -1, name, nullptr}));
        EXPECT_EQ(picks.count(), 0) << "the button picks nothing";
        EXPECT_EQ(u8(field()), "kept") << "the field keeps its text";
        // The rows live until their own event is over, then go.
        flushDeletes();
        for (const auto& widget : gone)
            EXPECT_TRUE(widget.isNull());
        // Closes the list so that the next case opens it afresh.
        m_pCombo->hidePopup();
    }
}

TEST_F(UserLogin, ANameNoRowBearsRemovesNothing)
{
    addUsers({QStringLiteral("a"), QStringLiteral("b")});
    // Calls the slot directly, since no row has a button that could ask for this name.
    m_pCombo->slotRemoveUser(QStringLiteral("c"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(m_pHost->count(EventLoginUserRemoved), 0);
}

TEST(UserLoginRemoval, AHostMayDeleteTheBoxOnTheFirstEvent)
{
    // Deletes the box from inside the event the box is still sending, so the removal loop comes
    // back to an object that no longer exists.
    struct CDeletingHost : CRecordingHost {
        WN::CUserLoginComboBox* m_pBox = nullptr;
        bool handleEvent(int id, int a, int b, QString text, void* data) override
        {
            // The event is recorded before the box is deleted, so the count includes it.
            CRecordingHost::handleEvent(id, a, b, text, data);
            delete m_pBox;
            // A further event would then delete null, which does nothing, and would show up as a
            // count of 2 instead of a double delete.
            m_pBox = nullptr;
            return true;
        }
    };
    CDeletingHost host;
    auto* box = new WN::CUserLoginComboBox(QString(), kComboId, &host);
    box->addListViewItem(QStringLiteral("a"), QVariant());
    box->addListViewItem(QStringLiteral("a"), QVariant());
    host.clear();
    // Set only once the rows are in, so that no earlier event can delete the box. The two equal
    // names mean that a second event would be due after the first.
    host.m_pBox = box;
    box->slotRemoveUser(QStringLiteral("a"));
    EXPECT_EQ(host.count(EventLoginUserRemoved), 1) << "the box stops once it is gone";
}

TEST_F(UserLogin, ALeftPressThenAReleaseAnywherePicksTheRow)
{
    addUsers({QStringLiteral("zhao"), QStringLiteral("qian")});
    typeName(QStringLiteral("typed"));
    openList();
    WN::CLoginUserItem* second = row(1);
    QLabel* label = second->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    QSignalSpy picks(second, &WN::CLoginUserItem::sigCheckedUser);

    wntest::press(label, label->rect().center(), Qt::RightButton);
    wntest::release(label, label->rect().center(), Qt::RightButton);
    EXPECT_EQ(picks.count(), 0);
    EXPECT_TRUE(list()->isVisible()) << "a right click picks nothing";
    EXPECT_EQ(u8(field()), "typed");

    // Pressed on the name (the label lets the press through to the row),
    // released far outside the row.
    wntest::press(label, label->rect().center(), Qt::LeftButton);
    // The release is sent to the label that was pressed, but at a point far outside it: the press
    // decides which row is picked, not the place of the release.
    wntest::release(label, QPoint(-200, 300), Qt::LeftButton);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.at(0).at(0).toString(), "qian");
    EXPECT_FALSE(list()->isVisible()) << "a pick closes the list";
    EXPECT_EQ(u8(field()), "qian");

    // A release with no press before picks nothing.
    wntest::release(second, second->rect().center(), Qt::LeftButton);
    // The count stays at 1, so a press is used up by the release that follows it.
    EXPECT_EQ(picks.count(), 1);
}

TEST_F(UserLogin, QtsOwnIndexChangesLeaveTheTextAlone)
{
    typeName(QStringLiteral("zhang"));
    // A Qt combo box without a current index makes the first row added to it current and takes
    // over its text. The row's text is empty, so the typed name would vanish here.
    addUsers({QStringLiteral("zhao")});
    EXPECT_EQ(u8(field()), "zhang") << "the first row added";
    addUsers({QStringLiteral("qian"), QStringLiteral("sun")});
    EXPECT_EQ(u8(field()), "zhang");

    // The cases run on one box without a reset, so the order matters: after the first Down row 0
    // is current, after the second row 1, and Up goes back to row 0.
    struct Case {
        const char* what;
        Qt::Key key;
        const char* text;
    } cases[] = {
        {"PageDown", Qt::Key_PageDown, "zhang"},
        {"PageUp", Qt::Key_PageUp, "zhang"},
        {"Home", Qt::Key_Home, "zhang"},
        {"End", Qt::Key_End, "zhang"},
        {"Up without a current row", Qt::Key_Up, "zhang"},
        {"Down steps as the wheel does", Qt::Key_Down, "zhao"},
        {"and again", Qt::Key_Down, "qian"},
        {"Up steps back", Qt::Key_Up, "zhao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wntest::key(m_pCombo, c.key);
        EXPECT_EQ(u8(field()), c.text);
    }

    // Enter in the field adds no row.
    m_pCombo->lineEdit()->clear();
    typeName(QStringLiteral("newuser"));
    wntest::key(m_pCombo, Qt::Key_Return);
    // An editable Qt combo box by default adds the entered text as a new item on Enter; the count
    // must stay at the three rows added before.
    EXPECT_EQ(list()->count(), 3);
    EXPECT_EQ(u8(field()), "newuser");

    // Enter in the open list picks the list's current row.
    openList();
    // Row 2 is "sun", while the field still holds "newuser", so the text can only change through
    // this pick.
    list()->setCurrentRow(2);
    wntest::key(list(), Qt::Key_Return);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(u8(field()), "sun");

    // A host that moves the current index wipes nothing either.
    m_pCombo->setCurrentIndex(0);
    // Both calls would let Qt write an empty text into the field: index 0 has an empty item text,
    // and -1 means no item at all.
    m_pCombo->setCurrentIndex(-1);
    EXPECT_EQ(u8(field()), "sun");
    // Removing the rows, the current one among them, keeps it too.
    for (const QString& name : names())
        m_pCombo->slotRemoveUser(name);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(u8(field()), "sun");
}

TEST_F(UserLogin, SetListViewIndexPutsARowsNameIntoTheField)
{
    addUsers({QStringLiteral("zhao"), QStringLiteral("qian")});
    typeName(QStringLiteral("typed"));
    // With two rows the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int rowIndex : {2, -1, 99}) {
        m_pCombo->setListViewIndex(rowIndex);
        EXPECT_EQ(u8(field()), "typed") << rowIndex;
    }
    // Row 0 is made current so that the call for row 1 can be told apart from a change of the
    // current row.
    list()->setCurrentRow(0);
    m_pCombo->setListViewIndex(1);
    EXPECT_EQ(u8(field()), "qian");
    EXPECT_EQ(list()->currentRow(), 0) << "the list's current row stays";

    // A row without a row widget is passed over.
    new QListWidgetItem(list());
    m_pCombo->setListViewIndex(2);
    EXPECT_EQ(u8(field()), "qian");
    m_pCombo->slotRemoveUser(QStringLiteral("zhao"));
    // The removal walks over the row without a widget as well and leaves it in place.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("qian"), QStringLiteral("<none>")}));
}

TEST_F(UserLogin, ClosingTheListScrollsItBackToTheTop)
{
    for (int i = 0; i < 30; ++i)
        m_pCombo->addListViewItem(QStringLiteral("user%1").arg(i), QVariant());
    openList();
    QScrollBar* bar = list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Makes sure that the 30 rows do not fit and the list has really scrolled; otherwise the check
    // for 0 after closing would prove nothing.
    ASSERT_GT(bar->value(), 0);
    m_pCombo->hidePopup();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(list()->visualItemRect(list()->item(0)).height(), 27) << "the rows' height";
}

TEST_F(UserLogin, APressOnTheBoxStaysThere)
{
    // The point is 6 pixels from the right edge, at the drop-down end of the box and not in the
    // text.
    wntest::press(m_pCombo, QPoint(m_pCombo->width() - 6, m_pCombo->height() / 2));
    wntest::release(m_pCombo, QPoint(m_pCombo->width() - 6, m_pCombo->height() / 2));
    m_pCombo->hidePopup();
    // A press on the empty strip at the bottom left must arrive. The total of 1 shows both that
    // the counter works and that the press on the box was not passed on.
    wntest::press(m_pHost.get(), QPoint(2, m_pHost->height() - 2));
    EXPECT_EQ(m_pHost->m_iPresses, 1) << "only the press on the host itself";
}

TEST_F(UserLogin, ANameThatLooksLikeMarkupShowsAsItIs)
{
    // Rich text would draw the name in red (and load the <img> file).
    const QString name = QStringLiteral("<font color=\"#ff0000\">王</font><img src=\"/etc/hostname\">");
    addUsers({name});
    openList();
    QLabel* label = row(0)->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The name comes back unchanged, markup included, so a later removal by name still finds the
    // row.
    EXPECT_EQ(row(0)->getUserName(), name);
    const QImage shot = label->grab().toImage();
    // Counts the pixels within a distance of 40 from pure red; even one would mean that the font
    // tag took effect.
    EXPECT_EQ(wntest::countPixelsNear(shot, QColor(255, 0, 0), 40), 0);
    // Guards against a blank label, which would pass the red check as well: some pixels must be
    // near the text colour.
    EXPECT_GT(wntest::countPixelsNear(shot, label->palette().color(QPalette::WindowText), 60), 0)
        << "the markup is drawn as text";
}

} // namespace
