// The check-box column on the framework table: ticks by real clicks, the
// event it delivers, and a receiver that reloads the table inside it.
#include "records/HpfTableHost.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "foundation/UiEventId.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace wntest;
using QY::CBaseTableColumnCheckBoxDelegate;

namespace {

// Three rows with a check box in the text column. The base is built first, so table exists by the
// time the delegate is constructed with it.
struct STCheckTable : STTableHost {
    STCheckTable()
        : STTableHost({{"k0", "甲"}, {"k1", "乙"}, {"k2", "丙"}})
        , delegate(new CBaseTableColumnCheckBoxDelegate(ColText, table))
    {
        table->setColumnDelegate(ColText, delegate);
        // A row has no box until a setter names its key, so every row is made visible here before
        // the table is shown.
        for (const char* key : {"k0", "k1", "k2"})
            delegate->setItemVisible(key, true, true);
        show();
    }
    QPoint box(const std::string& key) const { return delegate->itemRect(key).center(); }

    CBaseTableColumnCheckBoxDelegate* delegate;
};

TEST(CheckBoxDelegate, RowsAreKnownOnlyOnceASetterNamesThem)
{
    CBaseTableColumnCheckBoxDelegate delegate(0, nullptr);
    EXPECT_FALSE(delegate.hasItem("a"));
    EXPECT_FALSE(delegate.itemVisible("a"));
    EXPECT_FALSE(delegate.itemEnabled("a"));
    EXPECT_FALSE(delegate.hasItem("a")); // the queries create nothing
    delegate.setItemChecked("a", true, false, false);
    EXPECT_FALSE(delegate.hasItem("a")); // without bCreate an unknown row stays unknown
    // With bCreate the unknown row comes into being, and it starts out visible and enabled.
    delegate.setItemChecked("a", true, false, true);
    EXPECT_TRUE(delegate.itemChecked("a"));
    EXPECT_TRUE(delegate.itemVisible("a"));
    EXPECT_TRUE(delegate.itemEnabled("a"));
    delegate.setItemEnabled("b", false, false);
    EXPECT_FALSE(delegate.itemChecked("b"));
    EXPECT_EQ(delegate.checkedKeys(), std::vector<std::string>{"a"});
    // The copy has its own item states: clearing the source must not reach it.
    CBaseTableColumnCheckBoxDelegate copy(delegate);
    delegate.clear();
    EXPECT_FALSE(delegate.hasItem("a"));
    EXPECT_TRUE(copy.itemChecked("a"));
}

TEST(CheckBoxDelegate, AClickTogglesABoxAndDeliversTheNewState)
{
    STCheckTable f;
    // The three rows cover the three outcomes of a click: k1 gets ticked, k2 starts ticked and
    // loses its tick, and k0 is disabled and must not react.
    f.delegate->setItemChecked("k2", true, true, true); // delivers no check event
    f.delegate->setItemEnabled("k0", false, true);
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 0);
    // Forgets the events caused by the setup, so that the list compared below holds those of the
    // clicks alone.
    f.table->m_lstEvents.clear();

    click(f.viewport(), f.box("k1"));
    click(f.viewport(), f.box("k2"));
    click(f.viewport(), f.box("k0")); // disabled
    EXPECT_TRUE(f.delegate->itemChecked("k1"));
    EXPECT_FALSE(f.delegate->itemChecked("k2"));
    EXPECT_FALSE(f.delegate->itemChecked("k0"));
    // Each effective click gives a repaint and then the toggle, so two clicks give four events;
    // the click on the disabled box adds none.
    EXPECT_EQ(f.table->ids(), (QVector<int>{EventColumnRepaint, EventRowCheckToggled, EventColumnRepaint,
                                            EventRowCheckToggled}));
    const QVector<STRecordedEvent> toggles = f.host.eventsWithId(EventRowCheckToggled);
    ASSERT_EQ(toggles.size(), 2);
    // The third value is the new state: 1 for k1, now ticked, and 0 for k2, now unticked. The key
    // travels with the event.
    EXPECT_TRUE(toggles[0] == (STRecordedEvent{EventRowCheckToggled, 0, 1, "k1", nullptr}));
    EXPECT_TRUE(toggles[1] == (STRecordedEvent{EventRowCheckToggled, 0, 0, "k2", nullptr}));

    // A press on a box released on another row toggles nothing; nor does a
    // right click (the menu kept shut, so that nothing blocks).
    f.table->setFlag(f.table->flag() & ~QY::TableFlagContextMenu);
    press(f.viewport(), f.box("k1"));
    release(f.viewport(), f.box("k2"));
    click(f.viewport(), f.box("k1"), Qt::RightButton);
    EXPECT_TRUE(f.delegate->itemChecked("k1"));
    EXPECT_FALSE(f.delegate->itemChecked("k2"));
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 2);
}

TEST(CheckBoxDelegate, TheReceiverMayClearAndReloadTheTableInsideTheEvent)
{
    STCheckTable f;
    // The hook runs while the delegate is still handling the click, and takes away the very row
    // that was clicked. The check of the id matters because repaint events come through the same
    // hook, and they must not trigger the reload.
    f.table->m_fnOnEvent = [&f](int id) {
        if (id != EventRowCheckToggled)
            return;
        f.delegate->clear();
        f.model.clear();
        f.model.updateDatas({testRow("n0", "新", 1, 1.0)});
        f.table->updateTable();
        f.delegate->setItemVisible("n0", true, true);
    };
    click(f.viewport(), f.box("k1"));
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_FALSE(f.delegate->hasItem("k1"));
    EXPECT_TRUE(f.delegate->hasItem("n0"));
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 1);
    // The reloaded row's box works.
    f.table->m_fnOnEvent = nullptr;
    // repaint() draws at once, so the new row has been painted before its box is looked up for the
    // click. The hook had to go first, or this click would reload the table and lose the tick.
    f.viewport()->repaint();
    click(f.viewport(), f.box("n0"));
    EXPECT_TRUE(f.delegate->itemChecked("n0"));
}

TEST(CheckBoxDelegate, TheReceiverMayDropTheDelegate)
{
    STCheckTable f;
    // A guarded pointer, captured by value: it turns null if the table is deleted, and the hook
    // then does nothing.
    QPointer<CRecordingTable> table = f.table;
    f.table->m_fnOnEvent = [table](int id) {
        if (id == EventRowCheckToggled && table)
            table->setColumnDelegate(ColText, nullptr);
    };
    // The delegate is detached in the middle of its own click handling; the click must still end
    // normally, with one toggle delivered.
    click(f.viewport(), f.box("k1"));
    EXPECT_EQ(f.table->columnDelegate(ColText), nullptr);
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 1);
}

} // namespace
