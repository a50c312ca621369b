// The multi-cell table: columns by type, sub-cells by row and index, by
// outside key, with rows that move; real clicks on its delegates.
#include "recordtables/MultiCellTable.h"

#include "basewidget/BaseTableColumnCheckBoxDelegate.h"
#include "basewidget/BaseTableColumnMultiCellDelegate.h"
#include "basewidget/BaseTableColumnMultiComboxDelegate.h"
#include "basewidget/BaseTableColumnMultiLineEditDelegate.h"
#include "basewidget/LineEdit.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/RecordingHost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cfloat>

using namespace wntest;

namespace {

// Opens the protected interface to the test, as a host's subclass would use it.
class CTestMultiCellTable : public QY::CMultiCellTable
{
public:
    using QY::CMultiCellTable::CMultiCellTable;
    using QY::CMultiCellTable::addColumn;
    using QY::CMultiCellTable::delegateData;
    using QY::CMultiCellTable::delegateText;
    using QY::CMultiCellTable::getBaseDelegate;
    using QY::CMultiCellTable::getMultiRow;
    using QY::CMultiCellTable::getRowAndLevelId;
    using QY::CMultiCellTable::setDelegateChecked;
    using QY::CMultiCellTable::setDelegateCurItem;
    using QY::CMultiCellTable::setDelegateDouble;
    using QY::CMultiCellTable::setDelegateEnabled;
    using QY::CMultiCellTable::setDelegateInt;
    using QY::CMultiCellTable::setDelegateItems;
    using QY::CMultiCellTable::setDelegateText;
    using QY::CMultiCellTable::setDelegateVisible;
    using QY::CMultiCellTable::setRowKey;
    using QY::CMultiCellTable::setTextByKey;

    // The text of one sub-cell as the vector form reads it.
    QString sub(int row, int column, int cell)
    {
        // value() gives an empty string for an index outside the vector, and a column without
        // texts leaves the vector empty, so "" here can mean an empty sub-cell, one the column
        // does not have, or a column of another type.
        QVector<QString> texts;
        delegateText(row, column, texts);
        return texts.value(cell);
    }
};

// Number 4 has no name: the table has six columns, and the tests use 4 as the column never added
// or add one there themselves.
enum EColumn { ColCheck = 0, ColCombo = 1, ColPrice = 2, ColVolume = 3, ColOther = 5 };

// A host window with a six-column table of four rows. Columns 0 to 3 have types 0 to 3, so a test
// can reach each kind of delegate, and ColOther has type 7, which gets none. The host records the
// events the table reports.
struct STMultiCell {
    STMultiCell()
        : table(new CTestMultiCellTable(6, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(640, 260);
        // The arguments after the column are the number of sub-cells, the type and the title. Type
        // 0 makes check boxes, 1 combo boxes, 2 texts and 3 line edits.
        table->addColumn(ColCheck, 1, 0, QStringLiteral("选择"));
        table->addColumn(ColCombo, 2, 1, QStringLiteral("价格类型"));
        table->addColumn(ColPrice, 2, 2, QStringLiteral("买/卖价"));
        table->addColumn(ColVolume, 2, 3, QStringLiteral("买/卖量"));
        table->addColumn(ColOther, 2, 7, QStringLiteral("备注"));
        for (int c = 0; c <= ColOther; ++c)
            table->setColumnWidth(c, 110);
        table->setRowCount(4);
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }
    QRect cell(int row, int column) const
    {
        // The model counts places on screen and the tests count rows, so the row goes through
        // rowIndex first; after a sort the two differ. The rectangle is in viewport coordinates,
        // as the clicks need.
        QTableView* view = table->tableView();
        return view->visualRect(view->model()->index(table->rowIndex(row), column));
    }
    // Brings the table to a painted state before a click. repaint() paints at once, where update()
    // would wait for the event loop, and the host is cleared last so that the events of setup and
    // showing are not counted.
    void show()
    {
        showAndWait(&host);
        QApplication::processEvents();
        viewport()->repaint();
        host.clear();
    }

    // Declared before the table because members are initialized in this order and the table takes
    // the host as its parent. As a child widget the table is deleted with the host, so there is no
    // delete here.
    CRecordingHost host;
    CTestMultiCellTable* table;
};

TEST(MultiCellTable, ColumnsGetTheDelegateTheirTypeNames)
{
    STMultiCell f;
    EXPECT_EQ(f.table->columnHeader(ColPrice), QStringLiteral("买/卖价"));
    EXPECT_EQ(f.table->columnCount(), ColOther + 1);
    struct STCase {
        const char* what;
        int column;
        bool bDelegate;
    };
    const STCase cases[] = {{"check box", ColCheck, true},
                            {"combo boxes", ColCombo, true},
                            {"texts", ColPrice, true},
                            {"line edits", ColVolume, true},
                            {"another type records no delegate", ColOther, false},
                            {"a column never added", 4, false}};
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.table->getBaseDelegate(c.column) != nullptr, c.bDelegate);
    }
    EXPECT_TRUE(dynamic_cast<QY::CBaseTableColumnCheckBoxDelegate*>(f.table->getBaseDelegate(ColCheck)));
    EXPECT_TRUE(dynamic_cast<QY::CBaseTableColumnMultiComboxDelegate*>(f.table->getBaseDelegate(ColCombo)));
    EXPECT_TRUE(dynamic_cast<QY::CBaseTableColumnMultiCellDelegate*>(f.table->getBaseDelegate(ColPrice)));
    EXPECT_TRUE(dynamic_cast<QY::CBaseTableColumnMultiLineEditDelegate*>(f.table->getBaseDelegate(ColVolume)));
    auto* texts = static_cast<QY::CBaseTableColumnMultiCellBaseDelegate*>(f.table->getBaseDelegate(ColPrice));
    EXPECT_EQ(texts->cellCount(), 2);

    // A column never added now counts as a check-box column, but has no box.
    EXPECT_EQ(f.table->getBaseDelegate(4), nullptr);
    // No expectation follows: the call must just return, since there is no delegate to pass the
    // state to.
    f.table->setDelegateChecked(1, 4, true);

    // Adding a column again replaces its type and its delegate.
    f.table->addColumn(ColPrice, 3, 2, QStringLiteral("三档价"));
    EXPECT_EQ(static_cast<QY::CBaseTableColumnMultiCellBaseDelegate*>(f.table->getBaseDelegate(ColPrice))->cellCount(), 3);
    f.table->addColumn(ColPrice, 1, 0, QStringLiteral("选择2"));
    EXPECT_TRUE(dynamic_cast<QY::CBaseTableColumnCheckBoxDelegate*>(f.table->getBaseDelegate(ColPrice)));
}

TEST(MultiCellTable, SubCellsAreWrittenByIndexAndReadBack)
{
    STMultiCell f;
    f.table->setDelegateText(3, ColPrice, 1, QStringLiteral("3512.4"));
    EXPECT_EQ(f.table->sub(3, ColPrice, 1), "3512.4");
    EXPECT_EQ(f.table->sub(3, ColPrice, 0), "");
    QVector<QString> all;
    f.table->delegateText(3, ColPrice, all);
    // Two texts although one was written: the size follows the column's sub-cell count.
    EXPECT_EQ(all.size(), 2);
    // A sub-cell the column does not have is ignored: nothing grows.
    f.table->setDelegateText(3, ColPrice, 2, QStringLiteral("lost"));
    f.table->setDelegateText(3, ColPrice, -1, QStringLiteral("lost"));
    f.table->delegateText(3, ColPrice, all);
    EXPECT_EQ(all, (QVector<QString>{"", "3512.4"}));

    f.table->setDelegateText(0, ColPrice, QVector<QString>{"3510.0", "3510.2", "extra"});
    EXPECT_EQ(f.table->sub(0, ColPrice, 0), "3510.0");
    EXPECT_EQ(f.table->sub(0, ColPrice, 1), "3510.2");
    f.table->setDelegateText(1, ColPrice, QVector<std::string>{"买一", "卖一"});
    EXPECT_EQ(f.table->sub(1, ColPrice, 1), QStringLiteral("卖一"));

    // The single-cell form: types 1 and 2 only, and only a cell it has.
    struct STCase {
        const char* what;
        int column;
        int cell;
        QString expected;
    };
    f.table->setDelegateText(2, ColVolume, QVector<QString>{"10", "20"});
    f.table->setDelegateText(2, ColCombo, QVector<QString>{"限价", "市价"});
    const STCase cases[] = {{"text column", ColPrice, 1, "3512.4"},
                            {"combo column", ColCombo, 1, QStringLiteral("市价")},
                            {"cell past the texts", ColPrice, 5, "unchanged"},
                            {"negative cell", ColPrice, -1, "unchanged"},
                            {"line-edit column", ColVolume, 0, "unchanged"},
                            {"check-box column", ColCheck, 0, "unchanged"}};
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Preset so that a refused read shows: the call leaves the string alone instead of
        // clearing it. Row 3 holds the ColPrice text written at the start of the test, row 2 the
        // texts of the other columns.
        QString out = QStringLiteral("unchanged");
        f.table->delegateText(c.column == ColPrice ? 3 : 2, c.column, c.cell, out);
        EXPECT_EQ(out, c.expected);
    }
    // ... while the vector form reads the line edits.
    EXPECT_EQ(f.table->sub(2, ColVolume, 1), "20");
}

TEST(MultiCellTable, WritesToAColumnOfAnotherTypeDoNothing)
{
    STMultiCell f;
    auto* check = static_cast<QY::CBaseTableColumnCheckBoxDelegate*>(f.table->getBaseDelegate(ColCheck));
    f.table->setDelegateChecked(1, ColPrice, true);
    f.table->setDelegateVisible(1, ColCombo, true);
    f.table->setDelegateText(1, ColCheck, 0, QStringLiteral("x"));
    f.table->setDelegateCurItem(1, ColPrice, 0, QStringLiteral("x"), 0);
    f.table->setDelegateDouble(1, ColCombo, 0, 1.0, 2, 0, {});
    f.table->setDelegateText(1, ColOther, 0, QStringLiteral("x"));
    // The delegate names a row by its number as text. The text sent to the check-box column must
    // not have made an entry for row 1.
    EXPECT_FALSE(check->hasItem("1"));
    // A start value tells a vector left alone from one that was emptied.
    QVector<QString> texts{"before"};
    f.table->delegateText(1, ColCheck, texts);
    f.table->delegateText(1, ColOther, texts);
    EXPECT_EQ(texts, QVector<QString>{"before"});
    QVector<QVariant> data{QVariant(7)};
    f.table->delegateData(1, ColPrice, data);
    EXPECT_EQ(data, QVector<QVariant>{QVariant(7)});
    EXPECT_EQ(f.table->sub(1, ColPrice, 0), "");
    EXPECT_EQ(f.table->sub(1, ColCombo, 0), "");

    f.table->setDelegateVisible(2, ColCheck, true);
    f.table->setDelegateChecked(2, ColCheck, true);
    f.table->setDelegateEnabled(2, ColCheck, false);
    EXPECT_TRUE(check->itemVisible("2"));
    EXPECT_TRUE(check->itemChecked("2"));
    EXPECT_FALSE(check->itemEnabled("2"));
}

TEST(MultiCellTable, NumbersShowAsTheirTexts)
{
    STMultiCell f;
    struct STCase {
        const char* what;
        bool bInt;
        double value;
        int precision;
        QString text;
    };
    // Precision 65536 adds a percent sign without multiplying by 100: 12.3 reads 12.30%. DBL_MAX
    // marks a missing value and shows as 0 in the asked precision, and whole numbers are rounded,
    // so 2.6 gives 3 and not 2.
    const STCase cases[] = {{"percentage", false, 12.3, 65536, "12.30%"},
                            {"two decimals", false, 12.3, 2, "12.30"},
                            {"the missing value reads 0", false, DBL_MAX, 2, "0.00"},
                            {"no decimals", false, -3.14159, 0, "-3"},
                            {"whole number rounds", true, 2.6, 0, "3"},
                            {"whole number of the missing value", true, DBL_MAX, 0, "0"}};
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Text and line-edit columns must format alike. Each case writes over the sub-cell of the
        // one before, so a write that did nothing would show the old text.
        for (int column : {int(ColPrice), int(ColVolume)}) {
            if (c.bInt)
                f.table->setDelegateInt(0, column, 1, c.value, 0, 0, {});
            else
                f.table->setDelegateDouble(0, column, 1, c.value, c.precision, 0, {});
            EXPECT_EQ(f.table->sub(0, column, 1), c.text);
        }
    }
}

TEST(MultiCellTable, MultiRowNumbersAndTextsByOutsideKey)
{
    STMultiCell f;
    // The numbers fit 2 * row + level with levels 1 and 2: row 3 gives 7 and 8. Back again, (7 -
    // 1) / 2 is 3 with remainder 0, level 1, and (8 - 1) / 2 is 3 with remainder 1, level 2.
    EXPECT_EQ(f.table->getMultiRow(3, 1), 7);
    EXPECT_EQ(f.table->getMultiRow(3, 2), 8);
    EXPECT_EQ(f.table->getRowAndLevelId(7), std::make_pair(3, 1));
    EXPECT_EQ(f.table->getRowAndLevelId(8), std::make_pair(3, 2));
    for (int row = 0; row < 50; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f.table->getRowAndLevelId(f.table->getMultiRow(row, 1)), std::make_pair(row, 1));
        EXPECT_EQ(f.table->getRowAndLevelId(f.table->getMultiRow(row, 2)), std::make_pair(row, 2));
    }

    // Three sub-cells, so that level 2 has a sub-cell to land in.
    f.table->addColumn(4, 3, 2, QStringLiteral("委托"));
    // One key may name several places, here row 2 level 1 and row 3 level 2, and a write by key
    // reaches both. The level is used as the sub-cell index, which counts from 0, so level 1 is
    // the second sub-cell and level 2 the third.
    f.table->setRowKey(2, 4, 1, "order-1001");
    f.table->setRowKey(3, 4, 2, "order-1001");
    f.table->setTextByKey(4, "order-1001", "已报");
    EXPECT_EQ(f.table->sub(2, 4, 1), QStringLiteral("已报"));
    EXPECT_EQ(f.table->sub(3, 4, 2), QStringLiteral("已报"));
    EXPECT_EQ(f.table->sub(2, 4, 2), "");

    // In a two-cell column level 2 names a sub-cell the column does not have:
    // ignored, nothing grows.
    f.table->setTextByKey(ColPrice, "order-1001", "部成");
    // The keys were set with column 4 yet serve ColPrice too: the column given to the write
    // decides where the text goes.
    EXPECT_EQ(f.table->sub(2, ColPrice, 1), QStringLiteral("部成"));
    QVector<QString> texts;
    f.table->delegateText(3, ColPrice, texts);
    EXPECT_EQ(texts, (QVector<QString>{"", ""}));

    // An unknown key writes nothing; levels other than 1 and 2 are not
    // recorded (they would land on a neighbouring row).
    f.table->setTextByKey(4, "unknown", "x");
    // By the formula above, level 0 of row 1 would be 2, which reads back as row 0 level 2, and
    // level 3 would be 5, row 2 level 1. That is why the loop below looks through each row.
    f.table->setRowKey(1, 4, 0, "order-2002");
    f.table->setRowKey(1, 4, 3, "order-2002");
    f.table->setTextByKey(4, "order-2002", "撤单");
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_NE(f.table->sub(row, 4, cell), QStringLiteral("撤单"));
    }
}

TEST(MultiCellTable, SubCellsStayWithTheirRowsWhenRowsMove)
{
    STMultiCell f;
    f.table->addColumn(4, 1, 2, QStringLiteral("名称"));
    const QStringList names{"丙", "甲", "丁", "乙"};
    for (int row = 0; row < 4; ++row) {
        // Rows 0 to 3 get the sort values 4, 3, 2, 1, so sorting upwards turns their order round.
        f.table->setItemDouble(row, ColOther, 4 - row, 0, {});
        f.table->setDelegateText(row, ColPrice, QVector<QString>{names[row], QString::number(row)});
        f.table->setDelegateChecked(row, ColCheck, row % 2 == 0);
    }
    f.table->setRowKey(3, 0, 1, "k");
    auto check = static_cast<QY::CBaseTableColumnCheckBoxDelegate*>(f.table->getBaseDelegate(ColCheck));
    auto placeOf = [&](int row) { return f.table->rowIndex(row); };

    f.table->sortByColumn(ColOther, 0);
    EXPECT_EQ(f.table->rowID(0), 3);
    // The values are now 4, 3, 2, 10, with row 3 the largest: it moves from the first place to the
    // last, and to the first again once the order is turned downwards.
    f.table->setItemDouble(3, ColOther, 10, 0, {});
    f.table->relocateRow(3);
    EXPECT_EQ(placeOf(3), 3);
    f.table->sortByColumn(ColOther, 1);
    EXPECT_EQ(placeOf(3), 0);
    f.table->resort();
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(f.table->sub(row, ColPrice, 0), names[row]);
        EXPECT_EQ(f.table->sub(row, ColPrice, 1), QString::number(row));
        EXPECT_EQ(check->itemChecked(std::to_string(row)), row % 2 == 0);
    }
    // The key still names row 3 wherever it stands.
    f.table->setTextByKey(ColPrice, "k", "改");
    EXPECT_EQ(f.table->sub(3, ColPrice, 1), QStringLiteral("改"));

    // What a row shows follows it to its new place on screen.
    f.table->triggerMenuAction(QY::MenuActionCopyCell, 0, ColPrice);
    // The 0 in the copy call is a place on screen, where row 3 now stands; row number 0 would have
    // given its own texts, 丙 and 0. The sub-cells are joined with a space.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("乙 改"));
}

TEST(MultiCellTableClicks, ACheckBoxClickTogglesTheRowAndReachesTheHost)
{
    STMultiCell f;
    for (int row = 0; row < 4; ++row)
        f.table->setDelegateVisible(row, ColCheck, true);
    f.table->setDelegateEnabled(3, ColCheck, false);
    f.show();
    auto* check = static_cast<QY::CBaseTableColumnCheckBoxDelegate*>(f.table->getBaseDelegate(ColCheck));
    // The box must lie in the cell the table shows for row 1, or the clicks below would land
    // elsewhere.
    ASSERT_TRUE(f.cell(1, ColCheck).contains(check->itemRect("1")));
    click(f.viewport(), check->itemRect("1").center());
    EXPECT_TRUE(check->itemChecked("1"));
    click(f.viewport(), check->itemRect("1").center());
    EXPECT_FALSE(check->itemChecked("1"));
    // A click beside the box and one on a disabled box change nothing.
    click(f.viewport(), QPoint(f.cell(2, ColCheck).left() + 2, f.cell(2, ColCheck).center().y()));
    click(f.viewport(), check->itemRect("3").center());
    EXPECT_FALSE(check->itemChecked("2"));
    EXPECT_FALSE(check->itemChecked("3"));
    EXPECT_EQ(f.host.eventsWithId(EventRowCheckToggled).size(), 2);
    // The first number is 0, the column of the check boxes, the second is the new state, 1 and
    // then 0, and the text names the row.
    EXPECT_TRUE(f.host.eventsWithId(EventRowCheckToggled)[0] == (STRecordedEvent{EventRowCheckToggled, 0, 1, "1", nullptr}));
    EXPECT_TRUE(f.host.eventsWithId(EventRowCheckToggled)[1] == (STRecordedEvent{EventRowCheckToggled, 0, 0, "1", nullptr}));
    EXPECT_EQ(f.host.count(EventColumnRepaint), 0); // the table takes its repaints
}

TEST(MultiCellTableClicks, AComboSubCellOpensItsItemsAndReportsTheChoice)
{
    STMultiCell f;
    const QStringList items{"限价", "市价", "对手价"};
    const QVector<QVariant> datas{1, 2, 3};
    f.table->setDelegateItems(1, ColCombo, items, datas, 0, 0);
    f.show();
    QVector<QVariant> data;
    f.table->delegateData(1, ColCombo, data);
    EXPECT_EQ(data, (QVector<QVariant>{1, 1}));
    EXPECT_EQ(f.table->sub(1, ColCombo, 1), QStringLiteral("限价"));

    auto* combo = static_cast<QY::CBaseTableColumnMultiComboxDelegate*>(f.table->getBaseDelegate(ColCombo));
    const QRect second = combo->subCellRect(f.cell(1, ColCombo), 1);
    click(f.viewport(), second.center());
    // The menu does not block: the click returns while it is open, which is what lets the test
    // find it and click in it.
    QMenu* menu = combo->openMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    // Index 2 is the third item, 对手价, whose data is 3; that is the 3 read back below.
    QAction* market = menu->actions()[2];
    click(menu, menu->actionGeometry(market).center());
    EXPECT_EQ(combo->curItem("1", 1), 2);
    EXPECT_EQ(combo->curItem("1", 0), 0);
    f.table->delegateData(1, ColCombo, data);
    EXPECT_EQ(data, (QVector<QVariant>{1, 3}));
    ASSERT_EQ(f.host.count(EventComboIndexChanged), 1);
    const STRecordedEvent* chosen = f.host.last(EventComboIndexChanged);
    // The event carries the column, the index of the chosen item and, as text, the row number; the
    // sub-cell is in none of the three.
    EXPECT_EQ(chosen->a, ColCombo);
    EXPECT_EQ(chosen->b, 2);
    EXPECT_EQ(chosen->text, "1");

    // A free text shows without a current item; its data reads invalid.
    f.table->setDelegateCurItem(1, ColCombo, 0, QStringLiteral("自定义"), -1);
    f.table->delegateData(1, ColCombo, data);
    // Index -1 stands for no item, so there is no data to return, while the text is shown as
    // given.
    EXPECT_FALSE(data[0].isValid());
    EXPECT_EQ(f.table->sub(1, ColCombo, 0), QStringLiteral("自定义"));
}

// A host that deletes the table when the combo reports a choice.
class CDeletingHost : public CRecordingHost
{
public:
    // A QPointer turns null when the widget is gone, so a second report would delete a null
    // pointer, which does nothing.
    QPointer<QWidget> m_pTarget;
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        // Recorded first, so the test can still count the event after the table is gone.
        const bool bResult = CRecordingHost::handleEvent(id, a, b, text, data);
        if (id == EventComboIndexChanged || id == EventCellEdited)
            delete m_pTarget.data();
        return bResult;
    }
};

TEST(MultiCellTableClicks, TheReceiverMayDeleteTheTableWhileASubCellReports)
{
    CDeletingHost host;
    auto* layout = new QVBoxLayout(&host);
    QPointer<CTestMultiCellTable> table = new CTestMultiCellTable(6, &host);
    layout->addWidget(table);
    host.resize(400, 200);
    table->addColumn(0, 2, 1, QStringLiteral("价格类型"));
    table->addColumn(1, 2, 3, QStringLiteral("数量"));
    table->setColumnWidth(0, 160);
    table->setColumnWidth(1, 160);
    table->setRowCount(1);
    table->setDelegateItems(0, 0, {QStringLiteral("限价"), QStringLiteral("市价")}, {}, 0, 0);
    table->setDelegateText(0, 1, QVector<QString>{"1", "2"});
    host.m_pTarget = table;
    showAndWait(&host);
    QTableView* view = table->tableView();
    const QRect cell0 = view->visualRect(view->model()->index(0, 0));
    auto* combo = static_cast<QY::CBaseTableColumnMultiComboxDelegate*>(table->getBaseDelegate(0));
    click(view->viewport(), combo->subCellRect(cell0, 0).center());
    QMenu* menu = combo->openMenu();
    ASSERT_TRUE(menu);
    // The host deletes the table while this choice is being reported, so on the way back the table
    // and its delegate must not touch their own members.
    click(menu, menu->actionGeometry(menu->actions()[1]).center());
    QApplication::processEvents();
    EXPECT_TRUE(table.isNull());
    EXPECT_EQ(host.count(EventComboIndexChanged), 1);

    // The same for an edit the Enter key ends.
    table = new CTestMultiCellTable(6, &host);
    layout->addWidget(table);
    table->addColumn(0, 2, 3, QStringLiteral("数量"));
    table->setColumnWidth(0, 160);
    table->setRowCount(1);
    // The target went null with the first table, so it has to be set again before the edit
    // reports.
    host.m_pTarget = table;
    // The table was added to a window already on screen; its layout runs from posted events, and
    // the cell rectangle is taken after them.
    QApplication::processEvents();
    view = table->tableView();
    auto* edits = static_cast<QY::CBaseTableColumnMultiLineEditDelegate*>(table->getBaseDelegate(0));
    click(view->viewport(), edits->subCellRect(view->visualRect(view->model()->index(0, 0)), 1).center());
    QY::CLineEdit* editor = edits->getLineEdit();
    type(editor, "5");
    key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(table.isNull());
    EXPECT_EQ(host.count(EventCellEdited), 1);
}

TEST(MultiCellTableClicks, ALineEditSubCellIsEditedInPlace)
{
    STMultiCell f;
    f.table->setDelegateText(0, ColVolume, QVector<QString>{"100", "200"});
    f.show();
    auto* edits = static_cast<QY::CBaseTableColumnMultiLineEditDelegate*>(f.table->getBaseDelegate(ColVolume));
    click(f.viewport(), edits->subCellRect(f.cell(0, ColVolume), 1).center());
    QY::CLineEdit* editor = edits->getLineEdit();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "200");
    // What is typed takes the place of the old text: the result is 300, not 200300.
    type(editor, "300");
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.table->sub(0, ColVolume, 1), "300");
    EXPECT_EQ(f.table->sub(0, ColVolume, 0), "100");
    ASSERT_EQ(f.host.count(EventCellEdited), 1);
    EXPECT_EQ(f.host.last(EventCellEdited)->a, ColVolume);
    // The edited sub-cell is 1 and the row is 0, so this number cannot be the sub-cell. The text
    // is the new content, where the combo event's text names the row.
    EXPECT_EQ(f.host.last(EventCellEdited)->b, 0);
    EXPECT_EQ(f.host.last(EventCellEdited)->text, "300");
}

} // namespace
