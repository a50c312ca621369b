// The ordinary table: rows by id, cell writers, sort, column filters, item
// widgets laid out only in sight, the in-place edit, its events and looks.
#include "basewidget/BaseTableColumnFilterWidget.h"
#include "basewidget/BaseTableHeaderView.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/LineEdit.h"
#include "basewidget/SmallNormalButton.h"
#include "basewidget/TableCellFlash.h"
#include "compositewidget/OddEvenRowTable.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <vector>

using namespace wntest;

namespace {

// Reads the shared resource at the moment of the call, so an expected pixel colour comes from the
// same key the table was given and no colour value is fixed in a test.
QColor themeColor(const QString& key)
{
    return QY::CUiResource::instance()->color(key);
}

// An odd-even table that records what reaches its own handleEvent and may
// consume an id or act on an event.
class CProbeTable : public QY::COddEvenRowTable
{
public:
    using QY::COddEvenRowTable::COddEvenRowTable;
    // Records the event first, then runs the hook, then looks at the consumed ids. A consumed
    // event therefore still stands in the list, and a hook may change the table before the event
    // goes on. Returning true ends the matter here; other events are handed to CStandardTable,
    // from where they can reach the host.
    bool handleEvent(int id, int a, int b, QString text, void* data) override
    {
        m_lstEvents.push_back({id, a, b, text, data});
        if (m_fnOnEvent)
            m_fnOnEvent(id, b);
        if (m_setConsume.contains(id))
            return true;
        return QY::CStandardTable::handleEvent(id, a, b, text, data);
    }
    // Holds events in arrival order, consumed ones included. STTable::show empties it, so a test
    // that shows its table counts from there.
    QVector<STRecordedEvent> m_lstEvents;
    QSet<int> m_setConsume;
    std::function<void(int, int)> m_fnOnEvent;
};

// Lays a table out over the whole of a 420 by 260 host. The host must stay declared before the
// table pointer: the table is built with its address, and as the parent the host also deletes the
// table.
struct STTable {
    explicit STTable(int columns = 3)
        : table(new CProbeTable(4, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(420, 260);
        table->setColumnCount(columns);
    }
    // Rows whose column 0 holds the texts and column 1 the numbers.
    std::vector<int> fill(const std::vector<std::pair<QString, double>>& rows)
    {
        std::vector<int> ids;
        for (const auto& r : rows) {
            const int id = table->addRowBegin();
            table->setItemText(id, 0, r.first);
            // DBL_MAX leaves the number cell unwritten, with neither text nor number. Writing
            // DBL_MAX instead would put 非法值 into the cell and change how the row sorts by text.
            if (r.second != DBL_MAX)
                table->setItemDouble(id, 1, r.second, 2, QY::CNumberFormatFlags());
            // With true the row takes its place in the current sort at once; with false it would
            // stay last until it is placed.
            table->addRowEnd(true);
            ids.push_back(id);
        }
        return ids;
    }
    // Goes from position to id to text, so the list shows the order after sorting and leaves out
    // rows hidden by a filter.
    QStringList column0() const
    {
        QStringList out;
        for (int i = 0; i < table->rowCount(); ++i)
            out << table->itemText(table->rowID(i), 0);
        return out;
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }
    // Takes a row id, not a position, and answers in viewport coordinates. Clicks go to viewport()
    // and images are grabbed from it, so the rectangle fits both without translation. It must be
    // taken again after a sort or a scroll.
    QRect cell(int id, int column) const
    {
        QTableView* view = table->tableView();
        return view->visualRect(view->model()->index(table->rowIndex(id), column));
    }
    // Showing and the first layout may raise events of their own. Both records are emptied last,
    // so a test counts only what it causes itself.
    void show()
    {
        showAndWait(&host);
        QApplication::processEvents();
        host.clear();
        table->m_lstEvents.clear();
    }

    CRecordingHost host;
    CProbeTable* table;
};

// Ids come from a count that goes on while rows exist and returns to 0 once none is left. Here 0
// to 5 are handed out, row 1 goes, and the next row gets 6 rather than the free 1.
TEST(NormalTable, RowIdsStayWithTheirRowsAndStartAgainOnceTheTableIsEmpty)
{
    STTable f;
    EXPECT_EQ(f.table->appendRow(), 0);
    EXPECT_EQ(f.table->appendRow(), 1);
    const QVector<int> added = f.table->setRowCount(5);
    EXPECT_EQ(added, (QVector<int>{2, 3, 4}));
    EXPECT_EQ(f.table->rowCount(), 5);

    // A begun row counts only once ended.
    const int pending = f.table->addRowBegin();
    EXPECT_EQ(pending, 5);
    // The pending row is written by its id although it has no position yet; the text must still be
    // there once the row is ended.
    f.table->setItemText(pending, 0, "pending");
    EXPECT_EQ(f.table->rowCount(), 5);
    EXPECT_EQ(f.table->rowIndex(pending), -1);
    f.table->addRowEnd(false);
    EXPECT_EQ(f.table->rowCount(), 6);
    EXPECT_EQ(f.table->itemText(pending, 0), "pending");

    f.table->removeRow(1);
    EXPECT_FALSE(f.table->hasRow(1));
    EXPECT_EQ(f.table->rowID(1), 2); // the others keep their ids
    EXPECT_EQ(f.table->appendRow(), 6);

    // Shrinking removes the rows made last.
    f.table->setRowCount(2);
    // Rows 0, 2, 3, 4, 5 and 6 shrink to the first two. Position 1 therefore holds id 2, and
    // position 2 has no row and answers -1.
    EXPECT_EQ(f.table->rowID(0), 0);
    EXPECT_EQ(f.table->rowID(1), 2);
    EXPECT_EQ(f.table->rowID(2), -1);

    f.table->clear();
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->columnCount(), 3); // the columns stay
    EXPECT_EQ(f.table->appendRow(), 0);
    // Removing the last remaining row by hand starts the ids again just as clear() does.
    f.table->removeRow(0);
    EXPECT_EQ(f.table->appendRow(), 0);

    // Rows cannot outlive their columns, so both counts drop to 0, and new columns and rows are
    // numbered from 0 again.
    f.table->clearColumns();
    EXPECT_EQ(f.table->columnCount(), 0);
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->addColumn(), 0);
    EXPECT_EQ(f.table->addColumn(), 1);
    EXPECT_EQ(f.table->setRowCount(2), (QVector<int>{0, 1}));
}

// With two columns and the single row 0, column 2 is the first one past the end and row 7 was
// never made. Each writer must ignore such a place, and each reader must answer with its empty
// value: no text, DBL_MAX or a null pointer.
TEST(NormalTable, WritesToAbsentRowsOrColumnsDoNothing)
{
    STTable f(2);
    const int id = f.table->appendRow();
    // The host owns the widget from the start, so a refused setItemWidget can be told by the
    // parent being unchanged.
    auto* widget = new QWidget(&f.host);
    QPointer<QWidget> guard(widget);
    struct STCase {
        const char* what;
        int row;
        int column;
    };
    const STCase cases[] = {{"column -1", id, -1}, {"column past the last", id, 2}, {"unknown row", 7, 0},
                            {"negative row", -1, 0}};
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.table->setItemText(c.row, c.column, QStringLiteral("x"));
        f.table->setItemDouble(c.row, c.column, 1.5, 2, QY::CNumberFormatFlags());
        f.table->setItemTextColorKey(c.row, c.column, "clr_global_rise");
        f.table->setItemWidget(c.row, c.column, widget, QY::AlignFill);
        EXPECT_EQ(f.table->itemText(c.row, c.column), QString());
        EXPECT_EQ(f.table->itemDouble(c.row, c.column), DBL_MAX);
        EXPECT_EQ(f.table->itemWidget(c.row, c.column), nullptr);
    }
    // The widget was not taken: it stays with its owner.
    EXPECT_EQ(widget->parentWidget(), &f.host);
    // The real cells are checked as well: a bad column that was clamped into the row instead of
    // refused would have left its "x" here.
    EXPECT_EQ(f.table->itemText(id, 0), QString());
    EXPECT_EQ(f.table->itemText(id, 1), QString());
}

// The cases write to one and the same cell in turn, so each also shows that nothing of the former
// value lingers: "abc" must lose the 1250.5 that the text before it gave.
TEST(NormalTable, NumberWritersFormatTheValueAndKeepItAsTheCellsNumber)
{
    STTable f(1);
    const int id = f.table->appendRow();
    const QY::CNumberFormatFlags grouped(utils::FormatNumberSegmented);
    struct STCase {
        const char* what;
        std::function<void()> write;
        QString text;
        double number;
    };
    // A type's maximum is a missing value: the text becomes 非法值 and the number DBL_MAX, whichever
    // type was written. The double nearest to -2.675 lies slightly closer to zero, so rounding its
    // exact binary value would give -2.67. The expected -2.68 pins rounding by the decimal digits,
    // while the cell's number stays unrounded.
    const STCase cases[] = {
        {"int grouped", [&] { f.table->setItemInt(id, 0, 1234567, grouped); }, "1,234,567", 1234567},
        {"missing int", [&] { f.table->setItemInt(id, 0, INT_MAX, grouped); }, "非法值", DBL_MAX},
        {"long long", [&] { f.table->setItemLonglong(id, 0, 9000000000LL, {}); }, "9000000000", 9e9},
        {"missing long long", [&] { f.table->setItemLonglong(id, 0, LLONG_MAX, {}); }, "非法值", DBL_MAX},
        {"double", [&] { f.table->setItemDouble(id, 0, -2.675, 2, {}); }, "-2.68", -2.675},
        {"missing double", [&] { f.table->setItemDouble(id, 0, DBL_MAX, 2, {}); }, "非法值", DBL_MAX},
        {"a text that reads as a number", [&] {
             // DBL_MAX takes away any sort value, so the 1250.5 can only come from reading the
             // text, with its grouping comma skipped.
             f.table->setCompareData(id, 0, DBL_MAX);
             f.table->setItemText(id, 0, QStringLiteral("1,250.5"));
         },
         "1,250.5", 1250.5},
        {"a text that does not", [&] { f.table->setItemText(id, 0, QStringLiteral("abc")); }, "abc", DBL_MAX},
        // The sort value stays under a later text (the record tables write it first).
        {"compare data under a text", [&] {
             f.table->setCompareData(id, 0, 12.5);
             // This text does not read as a number, so the 12.5 must come from the compare data
             // written just before.
             f.table->setItemText(id, 0, QStringLiteral("12.5#x"));
         },
         "12.5#x", 12.5},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(f.table->itemText(id, 0), c.text);
        EXPECT_DOUBLE_EQ(f.table->itemDouble(id, 0), c.number);
    }
}

TEST(NormalTable, SortsByNumbersThenTextsWithCellsWithoutANumberLast)
{
    STTable f;
    f.fill({{"c", 3}, {"a", DBL_MAX}, {"b", 1}, {"d", 1}, {"e", DBL_MAX}});
    // Row e now has a text but no number, while a's cell stays empty. Both sort after the numbers,
    // and between themselves by text: a before e ascending, e before a descending.
    f.table->setItemText(4, 1, QStringLiteral("no number"));
    struct STCase {
        const char* what;
        int column;
        int order;
        QStringList rows;
    };
    // b and d share the number 1 and keep their made order in both directions, so the descending
    // list is not simply the ascending one reversed.
    const STCase cases[] = {
        {"numbers ascending, ties in made order, no number last", 1, 0, {"b", "d", "c", "a", "e"}},
        {"numbers descending, no number still last", 1, 1, {"c", "b", "d", "e", "a"}},
        {"texts ascending", 0, 0, {"a", "b", "c", "d", "e"}},
        {"texts descending", 0, 1, {"e", "d", "c", "b", "a"}},
        {"no sort: made order", -1, 0, {"c", "a", "b", "d", "e"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.table->sortByColumn(c.column, c.order);
        EXPECT_EQ(f.column0(), c.rows);
        EXPECT_EQ(f.table->sortColumn(), c.column);
    }
}

TEST(NormalTable, RelocateRowPlacesAChangedRowAndTheSelectionFollowsIt)
{
    STTable f;
    // The tester is attached before the first row comes, so it follows the model's signals through
    // the inserts and moves below. Fatal mode stops the run at the first inconsistent one.
    QAbstractItemModelTester tester(f.table->tableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const std::vector<int> ids = f.fill({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    f.table->sortByColumn(1, 0);
    f.table->selectRow(ids[1]);
    EXPECT_EQ(f.table->selectedRow(), ids[1]);

    // The column now holds 1, 9, 3, 4 in an ascending sort. The row stays second until relocateRow
    // moves it past d; with 0 it later goes ahead of a.
    f.table->setItemDouble(ids[1], 1, 9, 2, {});
    EXPECT_EQ(f.column0(), (QStringList{"a", "b", "c", "d"})); // a write moves nothing
    f.table->relocateRow(ids[1]);
    EXPECT_EQ(f.column0(), (QStringList{"a", "c", "d", "b"}));
    EXPECT_EQ(f.table->selectedRow(), ids[1]);
    f.table->setItemDouble(ids[1], 1, 0, 2, {});
    f.table->relocateRow(ids[1]);
    EXPECT_EQ(f.column0(), (QStringList{"b", "a", "c", "d"}));

    // A row ended without its sort place goes last until placed.
    const int late = f.table->addRowBegin();
    f.table->setItemText(late, 0, "e");
    f.table->setItemDouble(late, 1, 1.5, 2, {});
    f.table->addRowEnd(false);
    EXPECT_EQ(f.column0().last(), "e");
    // Places every row anew: 0, 1, 1.5, 3, 4. The selected row b is still the same id, though its
    // position has changed since it was selected.
    f.table->resort();
    EXPECT_EQ(f.column0(), (QStringList{"b", "a", "e", "c", "d"}));
    EXPECT_EQ(f.table->selectedRow(), ids[1]);
}

TEST(NormalTable, HeaderClicksSortSortableColumnsOnly)
{
    STTable f;
    f.fill({{"b", 2}, {"a", 1}, {"c", 3}});
    f.table->setColumnSortable(0, false);
    f.show();
    QHeaderView* header = f.table->header();
    auto clickHeader = [&](int column) {
        // The section's position is asked for at each click, in the coordinates of the header's
        // viewport, which is the widget that receives the click.
        click(header->viewport(), QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(1);
    EXPECT_EQ(f.column0(), (QStringList{"a", "b", "c"}));
    // A second click on the sorted column turns its order round, and the header's arrow must agree
    // with the rows.
    clickHeader(1);
    EXPECT_EQ(f.column0(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Column 0 was made unsortable, so the click leaves column 1 as the sort column instead of
    // clearing the sort.
    clickHeader(0);
    EXPECT_EQ(f.table->sortColumn(), 1);
    // Only the header sort bit is taken out and the other flags stay. The next click lands on a
    // sortable column, yet the order must remain 1, descending.
    f.table->setFlag(f.table->flag() & ~QY::TableFlagHeaderSort);
    clickHeader(1);
    EXPECT_EQ(f.table->sortOrder(), 1);
}

TEST(NormalTable, ColumnFiltersHideRowsUntilCleared)
{
    STTable f;
    f.fill({{"Apple", 10}, {"apricot", 150}, {"banana", 300}, {"cherry", DBL_MAX}});
    // Gives cherry a visible text that does not read as a number, so the range case meets a filled
    // cell and not merely an empty one.
    f.table->setItemText(3, 1, QStringLiteral("--"));
    f.table->setColumnFilterable(0, true);
    f.table->setColumnFilterable(1, true);
    struct STCase {
        const char* what;
        int column;
        QY::EFilterType kind;
        QSet<QString> texts;
        QStringList rows;
    };
    // The numbers are 10, 150, 300 and none. "100~300" passes 150 and also 300, so the upper bound
    // belongs to the range. "~100" has no lower bound and passes only 10. "AP" is found in both
    // Apple and apricot whatever the case of the letters.
    const STCase cases[] = {
        {"equal", 0, QY::FilterEqual, {"banana", "cherry"}, {"banana", "cherry"}},
        {"contains, ignoring case", 0, QY::FilterContain, {"AP"}, {"Apple", "apricot"}},
        {"range, a cell without a number fails", 1, QY::FilterRange, {"100~300"}, {"apricot", "banana"}},
        {"open range", 1, QY::FilterRange, {"~100"}, {"Apple"}},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts unfiltered. Without this, a filter on column 0 could still hide rows
        // when the cases move on to column 1.
        f.table->clearFilter();
        QSet<QString> texts = c.texts;
        f.table->onFilterTrigger(c.column, c.kind, texts);
        EXPECT_EQ(f.column0(), c.rows);
        // The total counts hidden rows too, unlike rowCount, which follows the filter.
        EXPECT_EQ(f.table->totalRowCount(), 4);
    }
    // A column that is not filterable lets every row pass.
    f.table->clearFilter();
    f.table->setColumnFilterable(0, false);
    // No row holds this text, so a filter that did take effect would hide all four rows.
    QSet<QString> none{"nothing"};
    f.table->onFilterTrigger(0, QY::FilterEqual, none);
    EXPECT_EQ(f.table->rowCount(), 4);
    f.table->clearFilter();
    EXPECT_EQ(f.column0(), (QStringList{"Apple", "apricot", "banana", "cherry"}));
}

TEST(NormalTable, TheFilterPopUpOfAHeaderButtonFiltersTheRows)
{
    STTable f;
    f.fill({{"IF2406", 1}, {"IC2406", 2}, {"IF2406", 3}, {"IH2409", 4}});
    f.table->setColumnFilterable(0, true);
    f.show();
    QY::CBaseTableHeaderView* header = f.table->header();
    // The rectangle is in the header viewport's coordinates and is null for a column without a
    // button, as column 1 shows. It is used again for later clicks, since neither the columns nor
    // the header move in between.
    const QRect button = header->filterButtonRect(0);
    ASSERT_FALSE(button.isNull());
    EXPECT_TRUE(header->filterButtonRect(1).isNull());
    click(header->viewport(), button.center());
    QY::CBaseTableColumnFilterWidget* popup = f.table->filterWidget();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(f.table->sortColumn(), -1); // the button click is not a sort click
    QListWidget* list = popup->valueList();
    ASSERT_EQ(list->count(), 4); // "全选" and each distinct text once, in row order
    EXPECT_EQ(list->item(1)->text(), "IF2406");
    EXPECT_EQ(list->item(2)->text(), "IC2406");
    EXPECT_EQ(list->item(3)->text(), "IH2409");

    // Untick IC2406 with a real click on its box, then confirm.
    auto clickCheck = [&](int row) {
        const QRect r = list->visualItemRect(list->item(row));
        // Ten pixels from the left edge falls on the check box, not on the text, so the click
        // toggles the entry. Entry 0 is 全选, and the values follow from 1.
        click(list->viewport(), QPoint(r.left() + 10, r.center().y()));
    };
    clickCheck(2);
    ASSERT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    click(popup->okButton());
    EXPECT_FALSE(popup->isVisible());
    // One entry stands for every row with its text, so both IF2406 rows stay while the single
    // IC2406 row goes.
    EXPECT_EQ(f.column0(), (QStringList{"IF2406", "IF2406", "IH2409"}));
    EXPECT_EQ(header->filterState(0), QY::CBaseTableHeaderView::FilterSet);

    // A typed text is a contains filter; the list narrows as it is typed.
    click(header->viewport(), button.center());
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked); // the current filter shows
    // Matching ignores case: "h24" is in IH2409 but not in IF2406, whose entry is hidden. Return
    // then confirms just as the button does.
    type(popup->filterEdit(), "h24");
    EXPECT_TRUE(list->item(1)->isHidden());
    EXPECT_FALSE(list->item(3)->isHidden());
    key(popup->filterEdit(), Qt::Key_Return);
    EXPECT_EQ(f.column0(), (QStringList{"IH2409"}));

    // Cancel changes nothing; ticking all again drops the filter.
    click(header->viewport(), button.center());
    click(popup->cancelButton());
    EXPECT_EQ(f.table->rowCount(), 1);
    click(header->viewport(), button.center());
    EXPECT_EQ(popup->filterEdit()->text(), "h24"); // the contains filter shows as typed
    // Emptying the edit drops the typed filter from the pop-up, so the ticks decide again.
    popup->filterEdit()->clear();
    clickCheck(0); // 全选 unticks every entry: nothing to confirm
    for (int i = 1; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    // With nothing ticked the button is disabled, so a choice that would let no row pass cannot be
    // confirmed.
    EXPECT_FALSE(popup->okButton()->isEnabled());
    clickCheck(0);
    for (int i = 1; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    // All entries ticked means no filter at all: the column's entry is gone from columnFilters,
    // rather than kept as a list of every value.
    click(popup->okButton());
    EXPECT_EQ(f.table->rowCount(), 4);
    EXPECT_TRUE(f.table->columnFilters().isEmpty());

    // Without the flag there is neither a button nor a pop-up.
    f.table->setFlag(f.table->flag() & ~QY::TableFlagColumnFilter);
    EXPECT_TRUE(header->filterButtonRect(0).isNull());
    EXPECT_EQ(f.table->filterWidget(), nullptr);
}

TEST(NormalTable, TheTableSeesItsOwnRowEventsFirst)
{
    STTable f;
    f.fill({{"a", 1}, {"b", 2}, {"c", 3}});
    f.show();
    // The move onto row 1 reports one hover and the click on row 2 reports EventTableEvent16. The
    // host must see exactly these two, in this order, and the table must have seen both as well.
    move(f.viewport(), f.cell(1, 0).center());
    click(f.viewport(), f.cell(2, 0).center());
    EXPECT_TRUE(f.host.matches({{EventRowHovered, 4, 1, ""}, {EventTableEvent16, 4, 2, ""}})) << f.host.dump();
    ASSERT_EQ(f.table->m_lstEvents.size(), 2);
    EXPECT_EQ(f.table->m_lstEvents[0].id, EventRowHovered);

    // b is the row id, wherever the row stands.
    f.table->sortByColumn(1, 1);
    f.host.clear();
    f.table->m_setConsume.insert(EventRowHovered);
    move(f.viewport(), f.cell(0, 0).center());
    EXPECT_EQ(f.table->m_lstEvents.last().b, 0);
    EXPECT_EQ(f.host.count(EventRowHovered), 0); // consumed by the table
    // Only the hover id is consumed, so the click still reaches the host and still selects the
    // row.
    click(f.viewport(), f.cell(0, 0).center());
    EXPECT_EQ(f.host.last(EventTableEvent16)->b, 0);
    EXPECT_EQ(f.table->selectedRow(), 0);
}

// A cell widget that counts the moves it gets and may act on a click.
class CCountingCell : public QWidget
{
public:
    explicit CCountingCell(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
    int m_iMoves = 0;
    std::function<void()> m_fnClicked;

protected:
    void moveEvent(QMoveEvent* event) override
    {
        ++m_iMoves;
        QWidget::moveEvent(event);
    }
    // The base handler, which would ignore the event, is not called, so the release ends here. The
    // press is not overridden: QWidget ignores it and it climbs to the parent, which is how a
    // click on a cell still reaches the view.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // Nothing follows this call, since the action may remove the row in which this very widget
        // stands.
        if (m_fnClicked)
            m_fnClicked();
    }
};

// Fills each cell of a three-column table with a counting widget, stored row by row: row 2, column
// 1 is cells[7]. The loop index serves as the row id because a fresh table hands out ids from 0.
// The table is shown at the end, so a test starts with the widgets laid out and the event records
// empty.
struct STLadder : STTable {
    explicit STLadder(int rows)
        : STTable(3)
    {
        table->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 3; ++c) {
                auto* cell = new CCountingCell(table);
                cells.push_back(cell);
                table->setItemWidget(r, c, cell, QY::AlignFill, true);
            }
        }
        show();
    }
    // Goes by the row id given at construction. Removing or sorting rows does not shift the
    // vector, but the entry becomes null once its widget is deleted.
    CCountingCell* at(int row, int column) const { return cells[static_cast<std::size_t>(row * 3 + column)]; }
    int shownCells() const
    {
        int shown = 0;
        // A deleted widget's QPointer is null and counts as not shown.
        for (const QPointer<CCountingCell>& c : cells)
            shown += c && c->isVisible() ? 1 : 0;
        return shown;
    }
    std::vector<QPointer<CCountingCell>> cells;
};

TEST(NormalTableWidgets, OnlyTheRowsInSightHaveTheirWidgetsPlacedAndShown)
{
    STLadder f(1001);
    // The division drops a part row, which the added 1 brings back. The bounds below allow one row
    // more, because scrolling can cut a row at both ends. A viewport 240 high with rows of 30, for
    // example, gives 9, so at most 30 of the 3003 widgets may be visible.
    const int rowsInSight = f.viewport()->height() / f.table->itemHeight() + 1;
    EXPECT_GT(f.shownCells(), 0);
    EXPECT_LE(f.shownCells(), 3 * (rowsInSight + 1));
    EXPECT_TRUE(f.at(0, 0)->isVisible());
    EXPECT_EQ(f.at(0, 1)->geometry(), f.cell(0, 1));
    EXPECT_FALSE(f.at(500, 1)->isVisible());

    // Scrolling to the end moves and shows only what comes into sight; the
    // widgets out of sight get not a single move.
    for (const QPointer<CCountingCell>& c : f.cells)
        c->m_iMoves = 0;
    // Jumps to the end in a single step, so the rows between are never in sight.
    f.table->tableView()->verticalScrollBar()->setValue(f.table->tableView()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(f.at(1000, 2)->isVisible());
    EXPECT_EQ(f.at(1000, 2)->geometry(), f.cell(1000, 2));
    EXPECT_FALSE(f.at(0, 0)->isVisible());
    int moved = 0;
    // Rows 200 to 799 lie far from both ends, so none of them comes near the viewport before or
    // after the jump.
    for (int r = 200; r < 800; ++r)
        moved += f.at(r, 0)->m_iMoves + f.at(r, 1)->m_iMoves + f.at(r, 2)->m_iMoves;
    EXPECT_EQ(moved, 0);
    EXPECT_LE(f.shownCells(), 3 * (rowsInSight + 1));
}

// An opaque cell that paints its row: a colour and the number.
class CRowCell : public QWidget
{
public:
    explicit CRowCell(int row)
        : m_iRow(row)
    {
        // Promises Qt that paintEvent covers the whole widget, so nothing is drawn beneath it
        // first. The fillRect over the full rectangle keeps that promise; without it stale pixels
        // would show.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // One counter for all cells, which also counts the paints made by grabbing the window, so
        // it has to be reset right before a measurement.
        ++s_iPaints;
        QPainter painter(this);
        // Neighbouring rows lie 37 degrees of hue apart, wrapping at 360: row 9 gets 333 and row
        // 10 gets 10. Pixels left over from another row therefore stand out.
        painter.fillRect(rect(), QColor::fromHsv((m_iRow * 37) % 360, 60, 240));
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_iRow));
    }

public:
    static int s_iPaints;

private:
    int m_iRow;
};

int CRowCell::s_iPaints = 0;

TEST(NormalTableWidgets, AScrolledTableShowsWhatAFreshPaintShows)
{
    // Scrolling moves the pixels in sight and paints only what comes into
    // sight: what the window then shows must be what painting it anew gives.
    STTable f(3);
    f.table->setRowCount(300);
    for (int r = 0; r < 300; ++r) {
        // The middle column's widgets fill their cells and the outer ones are centred, so both
        // ways of placing a widget are scrolled.
        for (int c = 0; c < 3; ++c)
            f.table->setItemWidget(r, c, new CRowCell(r), c == 1 ? QY::AlignFill : int(Qt::AlignCenter));
    }
    f.show();
    QScrollBar* bar = f.table->tableView()->verticalScrollBar();
    // The steps add up, each starting where the one before stopped, so the half row leaves the
    // view at an offset that cuts a row. The last step adds the whole maximum, and the scroll bar
    // clamps the sum to its end.
    struct {
        const char* what;
        int by;
    } cases[] = {
        {"a pixel down", 1},       {"three rows down", 3 * f.table->itemHeight()},
        {"a page down", bar->pageStep()}, {"half a row up", -f.table->itemHeight() / 2},
        {"a page and a bit up", -bar->pageStep() - 5}, {"to the end", bar->maximum()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setValue(bar->value() + c.by);
        QApplication::processEvents();
        // A second pass gives anything queued during the first its turn before the screen is read.
        QApplication::processEvents();
        // grabWindow reads the pixels already on the screen, whereas host.grab() below renders the
        // widgets anew. The screen is read first, so the fresh rendering cannot influence it.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(f.host.winId()).toImage();
        const QImage fresh = f.host.grab().toImage();
        ASSERT_EQ(shown.size(), fresh.size());
        // Both images are brought to one format without alpha, so the comparison is about colours
        // and not about how each grab stores them.
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == fresh.convertToFormat(QImage::Format_RGB32));
    }

    // Two rows down: the widgets already in sight keep their pixels, the
    // two rows coming into sight are painted.
    bar->setValue(0);
    QApplication::processEvents();
    // Reset only after the return to the top has been painted, so neither that nor the grabs above
    // count. Two new rows and a part row of three cells each give the limit of 9.
    CRowCell::s_iPaints = 0;
    bar->setValue(2 * f.table->itemHeight());
    QApplication::processEvents();
    EXPECT_GT(CRowCell::s_iPaints, 0);
    EXPECT_LE(CRowCell::s_iPaints, 3 * 3) << "the rows coming into sight, and a part row";
}

TEST(NormalTableWidgets, TheTableDeletesTheWidgetsOfWhatGoes)
{
    STLadder f(20);
    // Four fates are followed: a widget replaced in its cell, one whose row is removed, one whose
    // row is cut off by shrinking, and one that stays.
    QPointer<CCountingCell> replaced = f.at(0, 0);
    f.table->setItemWidget(0, 0, new CCountingCell, QY::AlignFill);
    QPointer<CCountingCell> removed = f.at(3, 1);
    f.table->removeRow(3);
    QPointer<CCountingCell> shrunk = f.at(19, 2);
    QPointer<CCountingCell> kept = f.at(5, 0);
    // Nineteen rows are left, without id 3. The first ten are 0 to 2 and 4 to 10, so row 5 stays
    // and row 19 goes.
    f.table->setRowCount(10);
    EXPECT_FALSE(removed->isVisible()); // hidden at once, deleted later
    // Deferred deletes wait for control to return to an event loop, which does not happen inside a
    // test body, so they are delivered by hand before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(replaced.isNull());
    EXPECT_TRUE(removed.isNull());
    EXPECT_TRUE(shrunk.isNull());
    EXPECT_FALSE(kept.isNull());
    f.table->clear();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());

    // clearColumns takes the widgets along with the rows.
    f.table->setColumnCount(1);
    f.table->setRowCount(1);
    // Made without a parent, so it is the table that must take ownership for the widget to be
    // deleted at all.
    QPointer<CCountingCell> last = new CCountingCell;
    f.table->setItemWidget(0, 0, last, QY::AlignFill);
    f.table->clearColumns();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(last.isNull());
}

TEST(NormalTableWidgets, AWidgetMayRemoveItsOwnRowInItsEvent)
{
    STLadder f(5);
    CCountingCell* cell = f.at(2, 1);
    f.table->setItemText(2, 0, "two");
    // The row goes while the widget's own release handler is still running. Deleting the widget at
    // once would pull it from under that handler, so it may only be hidden now and deleted later.
    cell->m_fnClicked = [&f]() { f.table->removeRow(2); };
    click(cell, cell->rect().center());
    EXPECT_FALSE(f.table->hasRow(2));
    EXPECT_EQ(f.table->rowCount(), 4);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Index 7 is row 2 times 3 columns plus column 1. The QPointer turns null only when the posted
    // delete has run.
    EXPECT_TRUE(f.cells[7].isNull());
}

TEST(NormalTableWidgets, ThePointerOverAWidgetIsOverItsRow)
{
    STLadder f(10);
    enter(f.at(4, 2));
    // The first 4 is the number the table was constructed with, the second the row's id; that they
    // are equal is chance.
    EXPECT_TRUE(f.host.matches({{EventRowHovered, 4, 4, ""}})) << f.host.dump();
    // A press a cell leaves alone climbs to the view: its row was clicked.
    click(f.at(6, 0), f.at(6, 0)->rect().center());
    EXPECT_EQ(f.host.count(EventTableEvent16), 1);
    EXPECT_EQ(f.host.last(EventTableEvent16)->b, 6);
}

TEST(NormalTableWidgets, WidgetsKeepTheirSizeHintUnlessTheyFillTheCell)
{
    STTable f(1);
    f.table->setItemHeight(30);
    f.table->setColumnWidth(0, 120);
    f.table->setRowCount(1);
    auto* button = new QY::CSmallNormalButton(1, false, QY::NormalButtonPrimary);
    button->setText(QStringLiteral("撤单"));
    f.table->setItemWidget(0, 0, button, Qt::AlignRight | Qt::AlignVCenter);
    f.show();
    const QRect cell = f.cell(0, 0);
    // A button that wants more room than its cell is cut down to the cell, so the expected size is
    // the smaller of the two in each direction.
    const QSize hint = button->sizeHint().boundedTo(cell.size());
    EXPECT_EQ(button->size(), hint);
    // QRect::right() is the last pixel inside a rectangle, for the button as for the cell, so the
    // two can be compared without an offset.
    EXPECT_EQ(button->geometry().right(), cell.right());
    EXPECT_EQ(button->geometry().center().y(), cell.center().y());
    // The button's click climbs through the table to the host.
    click(button);
    // show() emptied the host's record, so the one event found can only come from this click.
    EXPECT_EQ(f.host.count(EventButtonClicked), 1);
}

TEST(NormalTable, ADoubleClickEditsACellInPlaceAndReportsTheNewText)
{
    STTable f;
    f.fill({{"a", 1}, {"b", 2}});
    f.table->setFlag(f.table->flag() | QY::TableFlagCellEdit);
    f.table->setColumnEditable(1, false);
    f.show();
    QVector<QY::STCellEdit> edits;
    f.table->m_fnOnEvent = [&](int, int) {};
    f.host.consume(EventCellEdited);

    doubleClick(f.viewport(), f.cell(1, 0).center());
    // The editor is a child of the viewport and is looked up just once. The pointer is used until
    // the end of the test, which relies on the table hiding the editor between edits and not
    // deleting it.
    auto* editor = f.viewport()->findChild<QY::CLineEdit*>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "b");
    // The old text "b" must be gone afterwards: the result is "eta", not "beta" or "etab", so the
    // editor has to open with typing set to replace its contents.
    type(editor, "eta");
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.table->itemText(1, 0), "eta");
    ASSERT_EQ(f.host.count(EventCellEdited), 1);
    EXPECT_EQ(f.host.last(EventCellEdited)->a, 4);
    EXPECT_EQ(f.host.last(EventCellEdited)->b, 1);
    EXPECT_EQ(f.host.last(EventCellEdited)->text, "eta");

    // Escape keeps the text; an unchanged text and an uneditable column report nothing.
    doubleClick(f.viewport(), f.cell(0, 0).center());
    type(editor, "zzz");
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(f.table->itemText(0, 0), "a");
    doubleClick(f.viewport(), f.cell(0, 0).center());
    // Confirms without typing anything. The count further down must still be 1, so neither this
    // nor the escaped edit has reported.
    key(editor, Qt::Key_Return);
    doubleClick(f.viewport(), f.cell(0, 1).center());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(f.host.count(EventCellEdited), 1);

    // The receiver may rebuild the table while the edit reports.
    f.table->m_fnOnEvent = [&](int id, int) {
        // Clears the table from within the report of the edit, while the code that confirms it is
        // still on the call stack. That code must not count on the row, or on its cells, once the
        // event returns.
        if (id == EventCellEdited)
            f.table->clear();
    };
    doubleClick(f.viewport(), f.cell(0, 0).center());
    // "!" differs from the old "a", so the edit does report and the hook above runs.
    type(editor, "!");
    key(editor, Qt::Key_Return);
    EXPECT_EQ(f.table->rowCount(), 0);

    // Without the flag a double click edits nothing.
    f.fill({{"c", 3}});
    f.table->setFlag(f.table->flag() & ~QY::TableFlagCellEdit);
    doubleClick(f.viewport(), f.cell(0, 0).center());
    EXPECT_FALSE(editor->isVisible());
}

TEST(NormalTable, AChangedTextFlashesInAFlashingColumn)
{
    STTable f;
    f.fill({{"a", 1}});
    f.table->setColumnFlashChange(1, true);
    f.show();
    // One minute is long enough that a flash cannot run out between the write and its check on a
    // slow machine.
    QY::CTableCellFlash::setDurationMs(60000);
    // fill wrote this number with two decimals, so the text is "1.00" before and after. Writing 2
    // makes it "2.00" and starts the flash.
    f.table->setItemDouble(0, 0 + 1, 1, 2, {}); // the same text: no flash
    EXPECT_FALSE(f.table->isCellFlashing(0, 1));
    f.table->setItemDouble(0, 1, 2, 2, {});
    EXPECT_TRUE(f.table->isCellFlashing(0, 1));
    f.table->setItemText(0, 0, "b"); // not a flashing column
    EXPECT_FALSE(f.table->isCellFlashing(0, 0));
    // The duration is a static setting shared by all tables, so the long one must not reach the
    // tests that run after this.
    QY::CTableCellFlash::setDurationMs(0);
}

TEST(NormalTableLook, RowsAlternateAndCellsTakeTheirKeys)
{
    STTable f(2);
    f.table->setColumnWidth(0, 150);
    f.table->setColumnWidth(1, 150);
    // Empty texts keep column 0 free of glyphs, so its pixels are nothing but background and can
    // be counted exactly.
    f.fill({{"", 1}, {"", 2}, {"", 3}});
    f.table->setItemText(0, 1, QString());
    f.table->setItemText(1, 1, QString());
    f.table->setItemText(2, 1, QString());
    f.table->setItemBackgroundColorKey(2, 0, "clr_global_rise");
    f.table->setItemTextColorKey(0, 1, "clr_global_fall");
    // Full blocks paint solid areas in the text colour. Ordinary letters are mostly smoothed
    // edges, whose mixed colours would not match the key.
    f.table->setItemText(0, 1, QStringLiteral("█████"));
    f.show();
    const QImage image = f.viewport()->grab().toImage();
    auto countIn = [&](int id, int column, const QString& key) {
        // Two pixels are cut off on each side, so neither a neighbouring cell nor an edge enters
        // the count. The image comes from the viewport, so the cell's rectangle applies to it
        // directly.
        return countPixelsNear(image, themeColor(key), 2, f.cell(id, column).adjusted(2, 2, -2, -2));
    };
    const QRect inner0 = f.cell(0, 0).adjusted(2, 2, -2, -2);
    // Requires every inner pixel to have the row's colour. The size of this one cell serves for
    // the others too, as both columns are equally wide and the rows equally high.
    EXPECT_EQ(countIn(0, 0, QY::tablekey::kBackground), inner0.width() * inner0.height());
    EXPECT_EQ(countIn(1, 0, QY::tablekey::kBackgroundAlternate), inner0.width() * inner0.height());
    EXPECT_GT(countIn(2, 0, "clr_global_rise"), inner0.width() * inner0.height() / 2);
    EXPECT_GT(countIn(0, 1, "clr_global_fall"), 20);
}

TEST(NormalTableLook, SplitLinesShowWithTheirFlagAndWidgetsLeaveThemFree)
{
    STLadder f(3);
    const QString key = QStringLiteral("clr_global_rise");
    // One pixel is for the horizontal line and two are for the vertical one, as the checks below
    // show. Without the flag the setting alone draws nothing.
    f.table->setSplitLine(key, 1, 2);
    QApplication::processEvents();
    auto linePixels = [&]() {
        const QImage image = f.viewport()->grab().toImage();
        return countPixelsNear(image, themeColor(key), 2, f.cell(1, 1));
    };
    EXPECT_EQ(linePixels(), 0);
    f.table->setFlag(f.table->flag() | QY::TableFlagSplitLine);
    QApplication::processEvents();
    const QRect cell = f.cell(1, 1);
    // A filling widget gives up two pixels on the right and one at the bottom, so it does not
    // cover the lines.
    EXPECT_EQ(f.at(1, 1)->geometry(), cell.adjusted(0, 0, -2, -1));
    // The horizontal line takes the width once and the vertical one the height twice; their corner
    // of 2 by 1 pixels is counted in both and taken off again. A cell of 100 by 30 gives 100 + 60
    // - 2 = 158.
    EXPECT_EQ(linePixels(), cell.width() + 2 * cell.height() - 2);
}

// A widget that paints nothing: what shows where it stands is the cell's.
class CBlankCell : public QWidget
{
public:
    // A plain QWidget has no valid size hint. This one gives the centred case a widget clearly
    // smaller than its cell, so that the cell's background remains in sight around it.
    QSize sizeHint() const override { return {10, 10}; }
};

TEST(NormalTableLook, ACellPaintsOnlyItsSplitLinesBelowAShownOpaqueWidgetOverIt)
{
    // The cell may leave out its background only if the widget both fills it and is marked opaque.
    // The second and third cases each lack one of the two, so the background has to be painted.
    struct Case {
        const char* what;
        int alignment;
        bool background;
    } cases[] = {
        {"an opaque widget over the cell", QY::AlignFill | QY::AlignOpaque, false},
        {"a widget not said to be opaque", QY::AlignFill, true},
        {"an opaque widget smaller than the cell", QY::AlignCenter | QY::AlignOpaque, true},
    };
    const QString background = QStringLiteral("clr_global_rise");
    const QString line = QStringLiteral("clr_global_fall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        STTable f(1);
        f.table->setColumnWidth(0, 150);
        f.table->setRowCount(1);
        f.table->setItemBackgroundColorKey(0, 0, background);
        f.table->setSplitLine(line, 1, 1);
        f.table->setFlag(f.table->flag() | QY::TableFlagSplitLine);
        // The widget is marked opaque but paints nothing, so a background that the cell did paint
        // would show through and be counted.
        f.table->setItemWidget(0, 0, new CBlankCell, c.alignment);
        f.show();
        const QImage image = f.viewport()->grab().toImage();
        const QRect cell = f.cell(0, 0);
        // The last pixel column and row belong to the split lines and are left out of the count.
        EXPECT_EQ(countPixelsNear(image, themeColor(background), 2, cell.adjusted(0, 0, -1, -1)) > 0, c.background);
        // Both lines are one pixel wide and share one corner pixel: a cell of 150 by 30 gives 150
        // + 30 - 1 = 179. The lines are needed in all three cases, whether or not the background
        // is painted.
        EXPECT_EQ(countPixelsNear(image, themeColor(line), 2, cell), cell.width() + cell.height() - 1);
    }
}

TEST(NormalTable, TheContextMenuCopiesRowsOfTheOrdinaryTable)
{
    STTable f(2);
    f.table->setColumnHeader(0, QStringLiteral("代码"));
    f.table->setColumnHeader(1, QStringLiteral("价格"));
    f.fill({{"IF2406", 3512.4}, {"IC2406", 5403}});
    // Copying a row takes the texts as shown, parted by tabs: 5403 was written with two decimals
    // and is copied as 5403.00. A single row comes without the headers.
    f.table->triggerMenuAction(QY::MenuActionCopyRow, 1, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "IC2406\t5403.00");
    // Copying all belongs to no row, hence the -1, which comes back in the event. The header line
    // goes first, and no line break follows the last row.
    f.table->triggerMenuAction(QY::MenuActionCopyAll, -1, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "代码\t价格\nIF2406\t3512.40\nIC2406\t5403.00");
    // These events carry the action where the row events carry the table's number, followed by the
    // row.
    EXPECT_TRUE(f.host.matches({{EventTableMenuAction, QY::MenuActionCopyRow, 1, ""},
                                {EventTableMenuAction, QY::MenuActionCopyAll, -1, ""}}))
        << f.host.dump();
}

// Qt's checks of item models while rows come, change, sort, filter and go.
TEST(NormalTable, TheViewModelPassesQtsModelTester)
{
    STTable f;
    QAbstractItemModelTester tester(f.table->tableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    f.show();
    std::vector<std::pair<QString, double>> rows;
    // The 40 values run from 0 to 12 and repeat, so sorting has many ties to deal with.
    for (int i = 0; i < 40; ++i)
        rows.push_back({QString("r%1").arg(i), (i * 7) % 13});
    f.fill(rows);
    f.table->setColumnFilterable(0, true);
    f.table->selectRow(7);
    struct STStep {
        const char* what;
        std::function<void()> act;
        int rows;
    };
    // The steps act on one table in turn, so each begins with what the former left, and their
    // order matters to the counts: 45 rows less one is 44, which is then shrunk to 30.
    const STStep steps[] = {
        {"sorted", [&] { f.table->sortByColumn(1, 0); }, 40},
        {"relocated", [&] {
             // 100 is above every other value, so the selected row has to travel to the end of the
             // ascending sort.
             f.table->setItemDouble(7, 1, 100, 0, {});
             f.table->relocateRow(7);
         },
         40},
        {"filtered", [&] {
             // "r1" is contained in r1 and in r10 to r19, which makes the 11 rows expected.
             QSet<QString> texts{"r1"};
             f.table->onFilterTrigger(0, QY::FilterContain, texts);
         },
         11},
        {"cleared filter", [&] { f.table->clearFilter(); }, 40},
        {"grown", [&] { f.table->setRowCount(45); }, 45},
        {"removed", [&] { f.table->removeRow(3); }, 44},
        {"shrunk", [&] { f.table->setRowCount(30); }, 30},
        {"columns added", [&] { f.table->setColumnCount(5); }, 30},
        {"columns removed", [&] { f.table->setColumnCount(2); }, 30},
        {"cleared", [&] { f.table->clear(); }, 0},
    };
    for (const STStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(f.table->rowCount(), step.rows);
        // Only this step moves the selected row on its own, so the selection is checked here by
        // its id.
        if (std::string(step.what) == "relocated") {
            EXPECT_EQ(f.table->selectedRow(), 7);
        }
    }
}

TEST(NormalTable, TextsSortAsQStringComparesThemPastTheirFirstUnits)
{
    // Texts that differ only late, by length, by an embedded zero or by a
    // unit above the byte range.
    const QString ab = QStringLiteral("ab");
    const QString eight = QStringLiteral("abcdefgh");
    // Many texts share an eight-unit stem and differ from the ninth unit on; the last two part
    // only at the seventeenth. A sort that compares just a leading piece would leave them in made
    // order. The surrogate pair begins with 0xD83D and so comes before 0xFFFF by unit, though its
    // code point is higher.
    const QStringList texts{eight + QLatin1Char('b'), eight, QString(), ab, ab + QChar(0), eight + QLatin1Char('a'),
                            eight + QChar(1), QStringLiteral("股票10"), QStringLiteral("股票1"), QString(QChar(0xFFFF)),
                            QString(QChar(0xD83D)) + QChar(0xDE00), QStringLiteral("Z"),
                            eight + QStringLiteral("ijklmnopq"), eight + QStringLiteral("ijklmnopp")};
    STTable f;
    std::vector<std::pair<QString, double>> rows;
    for (const QString& text : texts)
        rows.emplace_back(text, DBL_MAX);
    f.fill(rows);
    for (const int order : {0, 1}) {
        SCOPED_TRACE(order);
        QStringList expected = texts;
        // The expected order is worked out with QString::compare itself instead of a list written
        // by hand. Descending tests for greater rather than for not less, because std::stable_sort
        // needs a strict ordering.
        std::stable_sort(expected.begin(), expected.end(), [order](const QString& a, const QString& b) {
            return order == 0 ? QString::compare(a, b) < 0 : QString::compare(a, b) > 0;
        });
        f.table->sortByColumn(0, order);
        EXPECT_EQ(f.column0(), expected);
    }
}

// Writes its cells only when the table asks, from texts of its own, and
// counts what it was asked for.
class CLazyTable : public QY::COddEvenRowTable
{
public:
    using QY::COddEvenRowTable::COddEvenRowTable;
    using QY::COddEvenRowTable::markRowStale;
    // A non-zero flag marks a column that is wanted, and only those are written. The counter
    // therefore counts cells, not rows, and the numbers in the test below depend on that.
    void fillStaleCells(int row, const std::vector<char>& columns) override
    {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!columns[c])
                continue;
            ++m_iFilled;
            const int column = static_cast<int>(c);
            // Column 1 gets a real number, so sorting by it compares values; the other columns get
            // a text that names the prefix and the row. A row without a stored value would read as
            // 0.
            if (column == 1)
                setItemDouble(row, column, m_mapValues.value(row), 1, QY::CNumberFormatFlags(), false);
            else
                setItemText(row, column, QStringLiteral("%1-%2").arg(m_strPrefix).arg(row), false);
        }
    }
    QString m_strPrefix = QStringLiteral("v");
    QMap<int, double> m_mapValues;
    int m_iFilled = 0;
};

TEST(NormalTable, StaleCellsAreWrittenWhenReadSortedOrPaintedAndNotBefore)
{
    CRecordingHost host;
    auto* table = new CLazyTable(5, &host);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    host.resize(300, 200);
    table->setColumnCount(3);
    const QVector<int> rows = table->setRowCount(200);
    for (const int row : rows) {
        // The values fall as the ids rise, so an ascending sort turns the rows round: row 199 with
        // 801 comes first and row 0 with 1000 last.
        table->m_mapValues[row] = 1000 - row;
        table->markRowStale(row, false);
    }
    EXPECT_EQ(table->m_iFilled, 0);

    // One cell read: that cell alone.
    EXPECT_EQ(table->itemText(rows[5], 2), "v-5");
    EXPECT_EQ(table->m_iFilled, 1);

    // A sort writes its column in every row, the other cells wait.
    table->sortByColumn(1, 0);
    // The one cell read before and 200 cells of column 1 make 201. Reading the sorted cell
    // afterwards must not fill it again.
    EXPECT_EQ(table->m_iFilled, 201);
    EXPECT_EQ(table->rowID(0), rows[199]);
    EXPECT_EQ(table->itemText(rows[199], 1), "801.0");

    // A host's write to a stale cell stays over what the row is filled with.
    table->setItemText(rows[199], 0, QStringLiteral("host"), false);
    // The write to the stale cell costs exactly one fill. After it the cell no longer counts as
    // stale, so painting cannot replace "host".
    EXPECT_EQ(table->m_iFilled, 202);

    // Painting writes the rows in sight, not the others.
    showAndWait(&host);
    QApplication::processEvents();
    // The paint's share is what comes on top of the 202 cells filled so far. Of 600 cells 398 were
    // still waiting, and the limit of 150 allows for fifty rows, far more than a host 200 high
    // shows.
    const int painted = table->m_iFilled - 202;
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 3 * 50);
    EXPECT_EQ(table->tableView()->model()->index(0, 0).data().toString(), "host");
    // Position 1 holds row 198 after the sort. Its text has the old prefix because painting filled
    // it before the prefix changes below.
    EXPECT_EQ(table->tableView()->model()->index(1, 2).data().toString(), QStringLiteral("v-%1").arg(rows[198]));

    // A row marked again is written again, from what its source holds now.
    table->m_strPrefix = QStringLiteral("w");
    // The cell was already filled with "v-198". Changing the prefix does not touch it; only
    // marking the row again makes the next read ask for new contents.
    table->markRowStale(rows[198], true);
    EXPECT_EQ(table->itemText(rows[198], 0), QStringLiteral("w-%1").arg(rows[198]));
}

} // namespace
