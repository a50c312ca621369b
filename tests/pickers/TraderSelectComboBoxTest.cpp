// The trader multi-select combo: ticked keys in priority order, the
// priority list rebuilt at every change, drags saved or dropped, and the
// list's scroll bar; real clicks and drags.
#include "support/Input.h"
#include "support/RecordingHost.h"

#include "SelectComboTestSupport.h"

#include "foundation/UiEventId.h"
#include "pickers/ScrollDragListWidget.h"
#include "pickers/TraderSelectComboBox.h"
#include "pickers/TraderSelectComboBoxDialog.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/SimpleTextWidget.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/StandardHpfTable.h"
#include "uiresource/UiResource.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>

using wntest::CRecordingHost;
using WN::CTraderSelectComboBox;
using WN::CTraderSelectComboBoxDialog;

namespace {

// The fixture adds these keys in this order with the ids 1001, 1002 and 1003, so A, B, C is also
// the order of the rows.
const QString A = QStringLiteral("wanglei01");
const QString B = QStringLiteral("lina_trader");
const QString C = QStringLiteral("zhaomin.pm");

boost::shared_ptr<QY::STTraderData> trader(int id, const QString& key)
{
    return boost::make_shared<QY::STTraderData>(QY::STTraderData{id, key, QStringLiteral("交易员")});
}

// Starts each test with three traders and no key given as ticked. Tests reach the ticks by two
// names: the combo takes and returns keys, while the check box delegate is asked by the numeric id
// written as text.
class TraderCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = std::make_unique<CRecordingHost>();
        m_pHost->resize(400, 120);
        m_pCombo = new CTraderSelectComboBox(8, QStringLiteral("交易员"), m_pHost.get());
        m_pCombo->setGeometry(10, 10, 200, 26);
        m_pCombo->addItem(trader(1001, A));
        m_pCombo->addItem(trader(1002, B));
        m_pCombo->addItem(trader(1003, C));
        wntest::showAndWait(m_pHost.get());
    }

    // The pop-up is looked up below the combo itself, so another combo in the host could not be
    // mistaken for it.
    CTraderSelectComboBoxDialog* popup() const { return m_pCombo->findChild<CTraderSelectComboBoxDialog*>(); }
    QY::CBaseTableColumnCheckBoxDelegate* boxes() const { return popup()->checkDelegate(); }
    QWidget* viewport() const { return popup()->table()->tableView()->viewport(); }
    WN::CTraderDragableList* list() const { return popup()->priorityList()->list(); }
    void open()
    {
        m_pCombo->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup()));
    }
    void clickBox(int id)
    {
        // A tick before reloaded the pop-up: its view lays the new rows out
        // at the next turn of the event loop.
        QApplication::processEvents();
        // Draws the rows at once, before the box's rectangle is asked for. A null rectangle then
        // stops the helper instead of letting the click land somewhere else.
        viewport()->repaint();
        const QRect box = boxes()->itemRect(std::to_string(id));
        ASSERT_FALSE(box.isNull()) << id;
        wntest::click(viewport(), box.center());
    }
    void clickLink(QY::CSimpleTextWidget* link) { wntest::click(link, link->rect().center()); }
    // Reads the priority list from top to bottom as it is shown, which can differ from
    // checkItems() while a drag is unsaved. Null entries are skipped.
    QList<QString> entries() const
    {
        QList<QString> texts;
        for (QY::CDragableListItem* entry : list()->itemList())
            if (entry)
                texts << entry->data().text();
        return texts;
    }
    // Drags the entry of one slot into another.
    void dragEntry(int from, int to)
    {
        // Both ends of the drag are slot centres. With entries 25 pixels high, dragging slot 2 to
        // slot 0 goes from y = 62 to y = 12.
        const int h = list()->itemHeight();
        wntest::drag(list(), QPoint(40, from * h + h / 2), QPoint(40, to * h + h / 2), 6);
    }
    void save()
    {
        auto* button = popup()->findChild<QY::CSmallNormalButton*>();
        ASSERT_NE(button, nullptr);
        wntest::click(button, button->rect().center());
    }
    QColor faceBg() const { return *QY::CUiResource::instance()->getColor("clr_combox_bg"); }

    std::unique_ptr<CRecordingHost> m_pHost;
    CTraderSelectComboBox* m_pCombo = nullptr;
};

TEST_F(TraderCombo, GivenKeysKeepTheirOrderAndUnknownKeysAreDropped)
{
    m_pCombo->setCheckItemsKey({B, A, QStringLiteral("x")});
    // The unknown key is gone and the given order stays, although A's row comes before B's.
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{B, A}));
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 2 个交易员"), faceBg()));
    open();
    EXPECT_EQ(entries(), (QList<QString>{B, A}));
    EXPECT_TRUE(boxes()->itemChecked("1001"));
    EXPECT_FALSE(boxes()->itemChecked("1003"));
}

TEST_F(TraderCombo, AKeyGivenTwiceCountsTwiceAndOneUntickRemovesBoth)
{
    m_pCombo->setCheckItemsKey({A, A});
    EXPECT_TRUE(wntest::faceShowsText(m_pCombo, QStringLiteral("已选中 2 个交易员"), faceBg()));
    open();
    EXPECT_EQ(entries(), (QList<QString>{A, A}));
    clickBox(1001);
    // One click takes out both entries of the key, not just the first.
    EXPECT_TRUE(m_pCombo->checkItems().isEmpty());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(m_pHost->count(EventSelectionChanged), 0); // the combo keeps it
}

TEST_F(TraderCombo, ANewTickGoesLastAndASavedDragReordersThePriority)
{
    m_pCombo->setCheckItemsKey({A, B});
    open();
    // The third trader's row is last in the table as well; what puts its key at the end here is
    // that it was ticked last.
    clickBox(1003);
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{A, B, C}));
    EXPECT_TRUE(popup()->isVisible()); // reloaded and shown again
    ASSERT_EQ(entries(), (QList<QString>{A, B, C}));
    dragEntry(2, 0);
    // The dragged entry takes slot 0 and the two others move down by one, keeping their order.
    EXPECT_EQ(entries(), (QList<QString>{C, A, B}));
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{A, B, C})); // not saved yet
    save();
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{C, A, B}));
    // The Save click is dealt with by the combo and is not passed on to the host.
    EXPECT_EQ(m_pHost->count(EventButtonClicked), 0);
}

TEST_F(TraderCombo, AnUnsavedDragIsDroppedAtTheNextTick)
{
    m_pCombo->setCheckItemsKey({A, B});
    open();
    dragEntry(1, 0);
    EXPECT_EQ(entries(), (QList<QString>{B, A}));
    clickBox(1003);
    // The list is rebuilt from the saved order A, B with the new key added at the end, so the
    // dragged order B, A is lost.
    EXPECT_EQ(entries(), (QList<QString>{A, B, C}));
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{A, B, C}));
}

TEST_F(TraderCombo, SingleSelectKeepsTheSecondKeyOnly)
{
    m_pCombo->setSingleSelect(true);
    open();
    clickBox(1001);
    clickBox(1002);
    // The second tick replaces the first one, in the keys, in the boxes and in the priority list
    // alike.
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{B}));
    EXPECT_FALSE(boxes()->itemChecked("1001"));
    EXPECT_EQ(entries(), (QList<QString>{B}));
}

TEST_F(TraderCombo, ClicksAndLinksInARowEachReloadThePopup)
{
    open();
    clickBox(1002);
    clickBox(1001);
    // The ticks so far are B, then A. Selecting all gives A, B, C and not B, A, C, so it replaces
    // the order of the clicks.
    clickLink(popup()->selectAllLink()); // the rows' order
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{A, B, C}));
    clickBox(1002);
    clickLink(popup()->selectNoneLink());
    EXPECT_TRUE(m_pCombo->checkItems().isEmpty());
    clickBox(1003);
    clickBox(1001);
    // The second click on this box unticks it, which leaves only A from the ticks made after the
    // list was emptied.
    clickBox(1003);
    EXPECT_EQ(m_pCombo->checkItems(), (QList<QString>{A}));
    EXPECT_EQ(entries(), (QList<QString>{A}));
    EXPECT_TRUE(popup()->isVisible());
    // The reloads must leave the pop-up the active window, not just a visible one.
    EXPECT_TRUE(QTest::qWaitForWindowActive(popup()));
}

TEST(TraderPriorityList, TheScrollBarFollowsTheEntriesHeight)
{
    WN::CScrollDragListWidget widget(nullptr);
    widget.resize(180, 120);
    const int entry = widget.list()->itemHeight();
    // The heights in the table are worked out for entries of 25 pixels, so another height stops
    // the test here.
    ASSERT_EQ(entry, 25);
    struct {
        const char* what;
        int entries;
        int height;
        int valueBefore;
        bool bShown;
        // With 8 entries the content is 200 pixels high. A height of 120 gives a maximum of 200 -
        // 120 = 80, and a height of 150 gives 50, so the value 80 is lowered to 50. The page step
        // equals the height given.
        int maximum, pageStep, value;
    } cases[] = {
        {"entries within the widget", 4, 120, 0, false, 0, 0, 0},
        {"exactly the widget's height", 5, 125, 0, false, 0, 0, 0},
        {"taller: shown", 8, 120, 0, true, 80, 120, 0},
        {"a value above the new maximum is lowered", 8, 150, 80, true, 50, 150, 50},
        {"a value within stays", 8, 120, 30, true, 80, 120, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The widget is shared by the cases, so each one empties the list and fills it anew.
        widget.list()->clearItems();
        for (int i = 0; i < c.entries; ++i)
            widget.list()->addItem(new WN::CDragableListSubItem(i, QString::number(i), 100, widget.list()));
        ASSERT_EQ(widget.list()->totalHeight(), c.entries * entry);
        // For 8 entries a height of 100 gives the range 0 to 100. That holds both starting values,
        // 80 and 30, which a bar without a range would cut to 0.
        widget.updateScrollBar(QSize(180, 100)); // a roomy range first, to hold the value
        widget.scrollBar()->setValue(c.valueBefore);
        widget.updateScrollBar(QSize(180, c.height));
        EXPECT_EQ(widget.isScrollBarShown(), c.bShown);
        EXPECT_EQ(widget.scrollBar()->value(), c.value);
        // The range and page step are compared only for a shown bar; for a hidden one the value
        // alone has to be 0.
        if (c.bShown) {
            EXPECT_EQ(widget.scrollBar()->minimum(), 0);
            EXPECT_EQ(widget.scrollBar()->maximum(), c.maximum);
            EXPECT_EQ(widget.scrollBar()->pageStep(), c.pageStep);
        }
    }
}

} // namespace
