/*
 * Drives a table widget through its own calls and through real mouse input, then checks what the
 * view, the model behind it and the parent widget hold. Typically a test puts rows into the model,
 * calls updateTable() to pull them into the view, and then reads cells, widths, selection or
 * pixels. The view keeps the list of its last pull, so a check made between a model change and a
 * pull still sees the old rows. Events climb from delegate to table to the recording host, which
 * the tests clear before the step they want to judge. Tests that click or look at pixels show the
 * host first, because cell rectangles depend on the layout.
 */
#include "HpfTestRows.h"

#include "basewidget/BaseTableColumnWidgetDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/HpfTableStatModel.h"
#include "basewidget/StandardHpfTable.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/RecordingHost.h"
#include "uievent/BaseEventId.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace wntest;

// The same events are numbered in two enums, and the tests compare what the host recorded with the
// second one. If either enum shifts, the build stops here instead of events silently passing under
// another number.
static_assert(static_cast<int>(QY::BaseEventRowClicked) == static_cast<int>(EventTableEvent16));
static_assert(static_cast<int>(QY::BaseEventColumnsChanged) == static_cast<int>(EventTableEvent34));
static_assert(static_cast<int>(QY::BaseEventRowHovered) == static_cast<int>(EventRowHovered));
static_assert(static_cast<int>(QY::BaseEventCellEdited) == static_cast<int>(EventCellEdited));
static_assert(static_cast<int>(QY::BaseEventTableMenuAction) == static_cast<int>(EventTableMenuAction));
static_assert(static_cast<int>(QY::BaseEventColumnRepaint) == static_cast<int>(EventColumnRepaint));
static_assert(static_cast<int>(QY::BaseEventRowCheckChanged) == static_cast<int>(EventRowCheckChanged));
static_assert(static_cast<int>(QY::BaseEventRowCheckToggled) == static_cast<int>(EventRowCheckToggled));

namespace {

// A table inside a recording host, without its own refresh timer, so that
// a test decides when it pulls.
struct STTableFixture {
    // The hover and click events checked further down carry the 7 given to the table here.
    STTableFixture()
        : host()
        , table(new QY::CStandardHpfTable(7, &host))
    {
        // Without margins the table fills the whole 500 by 300 host.
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(500, 300);
        table->setRefreshInterval(0);
        table->setDataModel(&model);
        // Setting the model raises a columns-changed event. Clearing it here lets a test's
        // matches() list just the events the test itself caused.
        host.clear();
    }
    // bShared: every row shows one shared text, which keeps a large fill
    // cheap under the sanitizers.
    void fill(int rows, bool bShared = false)
    {
        const QString shared = QStringLiteral("t");
        QVector<QY::HpfRowPtr> batch;
        batch.reserve(rows);
        // Row 3, for example, gets key k3, text t3, whole number 3 and real 1.5. Several tests
        // below rely on these values for their sums, filters and copied texts.
        for (int i = 0; i < rows; ++i)
            batch.push_back(testRow("k" + std::to_string(i), bShared ? shared : QString("t%1").arg(i), i, i * 0.5));
        model.updateDatas(batch);
    }
    // The point is in viewport coordinates, so it goes with viewport() for mouse input and must be
    // mapped before it is used on an image of the whole table. Row and column are those of the
    // view's model, so the row must have been pulled already; the column is the model's number,
    // not its place on screen.
    QPoint cellCenter(int row, int column) const
    {
        return table->tableView()->visualRect(table->tableView()->model()->index(row, column)).center();
    }
    QWidget* viewport() const { return table->tableView()->viewport(); }

    // Members are destroyed in reverse order: the host goes first and deletes the table as its
    // child, while the model the table points to is still alive. Moving the model below the host
    // would leave the table with a dead model during its destruction.
    CTestModel model;
    CRecordingHost host;
    QY::CStandardHpfTable* table;
};

TEST(HpfTable, ShowsTheModelsRowsOnlyAfterAPullThatFindsThemUpdated)
{
    STTableFixture f;
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.table->columnCount(), ColTestCount);
    f.fill(3);
    EXPECT_EQ(f.table->rowCount(), 0); // the model changed, the view not yet
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 3);
    EXPECT_EQ(f.table->cellText(2, ColText), "t2");

    // A row with a known key replaces the old one and a new key adds one, so the three rows become
    // four. Until the pull, row 1 still reads t1, which shows that the view reads its own list and
    // not the model's.
    f.model.addData(testRow("k1", "changed", 1, 0.5));
    f.model.addData(testRow("k9", "new", 9, 4.5));
    EXPECT_EQ(f.table->rowCount(), 3);
    EXPECT_EQ(f.table->cellText(1, ColText), "t1");
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 4);
    EXPECT_EQ(f.table->cellText(1, ColText), "changed");

    // With nothing new the pull takes nothing: even a change the model got
    // behind its back (a cleared flag) waits for the next update.
    f.model.addData(testRow("k10", "late", 10, 5.0));
    f.model.tryUpdated();
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 4);
    f.model.setUpdated(true);
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 5);

    // Clearing the table empties the model too, not just the view.
    f.table->clear();
    EXPECT_EQ(f.table->rowCount(), 0);
    EXPECT_EQ(f.model.size(), 0);
}

TEST(HpfTable, PullsOnItsOwnWhileShown)
{
    STTableFixture f;
    f.table->setRefreshInterval(10);
    showAndWait(&f.host);
    // The rows arrive after the table is shown and updateTable() is not called here, so the count
    // can reach 5 only through the table's own timer.
    f.fill(5);
    QTRY_COMPARE_WITH_TIMEOUT(f.table->rowCount(), 5, 2000);
}

// The timed pull takes many changes in slices over several turns of the
// event loop; the view meets only the whole list (a list is held for at
// most a refresh interval: a long one here).
TEST(HpfTable, TimedPullShowsManyChangesOnlyOnceWhole)
{
    STTableFixture f;
    f.fill(3000, true);
    // The first 3000 rows are pulled before the signal is connected, so the recorded counts belong
    // to the second batch alone.
    f.table->updateTable();
    f.table->setRefreshInterval(1000);
    showAndWait(&f.host);
    std::vector<int> counts;
    QAbstractItemModel* items = f.table->tableView()->model();
    // Notes the row count at each insertion the view reports. A list shown slice by slice would
    // leave smaller counts ahead of 6000, while the check below accepts exactly one entry.
    QObject::connect(items, &QAbstractItemModel::rowsInserted, [&] { counts.push_back(items->rowCount()); });
    QVector<QY::HpfRowPtr> batch;
    for (int i = 0; i < 3000; ++i)
        batch.push_back(testRow("n" + std::to_string(i), QStringLiteral("t"), i, i * 0.25));
    f.model.updateDatas(batch);
    QTRY_COMPARE_WITH_TIMEOUT(f.table->rowCount(), 6000, 10000);
    EXPECT_EQ(counts, std::vector<int>{6000});
    const QVector<QY::HpfRowPtr> shown = f.model.getDatas();
    ASSERT_EQ(shown.size(), 6000);
    for (int row : {0, 2999, 3000, 5999})
        EXPECT_EQ(f.table->cellText(row, ColText), shown[row]->getDisplayQString(ColText)) << row;
}

TEST(HpfTable, HeaderClicksSortAndToggleTheOrder)
{
    STTableFixture f;
    f.model.addData(testRow("a", "b", 2, 2.0));
    // DBL_MAX marks a missing value, which sorts last in both directions.
    f.model.addData(testRow("b", "a", 3, DBL_MAX));
    f.model.addData(testRow("c", "c", 1, 1.0));
    f.table->updateTable();
    showAndWait(&f.host);
    QHeaderView* header = f.table->tableView()->horizontalHeader();
    auto clickHeader = [&](int column) {
        // The section's position allows for scrolling and column order, and the click goes to the
        // header's viewport, which is the widget that receives the mouse.
        click(header->viewport(), QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(ColDouble);
    EXPECT_EQ(f.model.sortColumn(), ColDouble);
    EXPECT_EQ(f.model.sortOrder(), 0);
    EXPECT_EQ(keysOf(f.model.getDatas()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(f.table->cellText(0, ColText), "c"); // pulled at once
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), ColDouble);
    clickHeader(ColDouble);
    EXPECT_EQ(f.model.sortOrder(), 1);
    // Keys and texts are crossed in these rows: key a has text b, and key b has text a. Descending
    // gives a (2.0), c (1.0), then b with the missing value, so the texts read b, c, a.
    EXPECT_EQ(f.table->cellText(0, ColText), "b"); // descending, the missing value still last
    EXPECT_EQ(f.table->cellText(2, ColText), "a");

    // A model may ask for descending first; without the flag, clicks do not sort.
    f.model.m_bReverseFirst = true;
    // This column was not the sorted one, so its first click takes the model's preferred
    // direction, 1, where ColDouble began with 0.
    clickHeader(ColInt);
    EXPECT_EQ(f.model.sortColumn(), ColInt);
    EXPECT_EQ(f.model.sortOrder(), 1);
    // Masking out one bit keeps the other flags. The click on ColText then leaves the sort column
    // at ColInt.
    f.table->setFlag(f.table->flag() & ~QY::TableFlagHeaderSort);
    clickHeader(ColText);
    EXPECT_EQ(f.model.sortColumn(), ColInt);
}

long long displayCallsOfOnePaint(int rows)
{
    STTableFixture f;
    f.fill(rows, true);
    f.table->updateTable();
    showAndWait(&f.host);
    // At the bottom, the painted rows have the highest indexes, so a paint that walked from row 0
    // to the rows in sight would show up in the count.
    f.table->tableView()->scrollToBottom();
    QApplication::processEvents();
    // The counter is static and shared by all rows, and showing and scrolling have already
    // painted. It is reset right before the grab, which paints synchronously, so the result covers
    // that one paint.
    CTestRow::s_nDisplayCalls = 0;
    f.table->grab();
    return CTestRow::s_nDisplayCalls.load();
}

TEST(HpfTable, PaintingCostsTheRowsInSightNotTheRowsHeld)
{
    const long long few = displayCallsOfOnePaint(100);
    const long long many = displayCallsOfOnePaint(100000);
    // A count of zero would satisfy both upper limits below without proving anything.
    EXPECT_GT(few, 0);
    // The slack is four rows' worth of cells, for a row or so more in sight. The second limit is
    // absolute: fewer calls than 100 full rows would need, although 100000 are held.
    EXPECT_LE(many, few + 4 * ColTestCount);
    EXPECT_LT(many, 100 * ColTestCount);
}

TEST(HpfTable, HoverAndClickReachTheParent)
{
    STTableFixture f;
    f.fill(5);
    f.table->updateTable();
    showAndWait(&f.host);
    move(f.viewport(), f.cellCenter(2, ColInt));
    move(f.viewport(), f.cellCenter(2, ColText)); // same row: no second event
    move(f.viewport(), f.cellCenter(3, ColText));
    EXPECT_TRUE(f.host.matches({{EventRowHovered, 7, 2, ""}, {EventRowHovered, 7, 3, ""}})) << f.host.dump();
    // Drops the hover events so that the next match sees the click's event alone.
    f.host.clear();
    click(f.viewport(), f.cellCenter(1, ColText));
    EXPECT_TRUE(f.host.matches({{EventTableEvent16, 7, 1, ""}})) << f.host.dump();
    EXPECT_EQ(f.table->selectedRow(), 1);
}

// Records what the table hands it and raises what a test asks.
class CProbeDelegate : public QY::CBaseTableColumnWidgetDelegate
{
public:
    CProbeDelegate(int column, QY::CEventDeliverer* owner, bool bDrawSelf, int* pDestroyed)
        : CBaseTableColumnWidgetDelegate(column, owner)
        , m_bDrawSelf(bDrawSelf)
        , m_pDestroyed(pDestroyed)
    {
    }
    // The counter belongs to the test and must outlive the delegate, since it is written during
    // destruction.
    ~CProbeDelegate() override { ++*m_pDestroyed; }
    void handlePaint(const std::string& key, QRect rect, QPainter* painter, bool) override
    {
        m_lstPainted << QString::fromStdString(key);
        // The inset of two pixels leaves the cell's centre blue, and that is the pixel the test
        // samples.
        painter->fillRect(rect.adjusted(2, 2, -2, -2), Qt::blue);
    }
    void handlePress(const std::string& key, QRect rect, QMouseEvent*, int row) override
    {
        m_lstPressed << QString("%1@%2").arg(QString::fromStdString(key)).arg(row);
        m_rectPressed = rect;
        // Raises two events on one press with different fates: this one must reach the host, while
        // the repaint request on the next line must be consumed by the table.
        deliverEvent(EventRowCheckToggled, 0, 1, QString::fromStdString(key));
        requestColumnRepaint();
    }
    void handleRelease(const std::string& key, QRect, QMouseEvent*, int row) override
    {
        m_lstReleased << QString("%1@%2").arg(QString::fromStdString(key)).arg(row);
    }
    bool isDrawTextSelf() override { return m_bDrawSelf; }
    int getAdjustedWidth() override { return 160; }

    bool m_bDrawSelf;
    int* m_pDestroyed;
    QStringList m_lstPainted;
    QStringList m_lstPressed;
    QStringList m_lstReleased;
    QRect m_rectPressed;
};

TEST(HpfTable, ColumnDelegatesPaintTakeTheMouseAndReportThroughTheTable)
{
    STTableFixture f;
    f.fill(3);
    f.table->updateTable();
    int destroyed = 0;
    auto* delegate = new CProbeDelegate(ColInt, f.table, true, &destroyed);
    f.table->setColumnDelegate(ColInt, delegate);
    EXPECT_EQ(delegate->table(), f.table);
    // getText() looks the row up by key and gives the text of the delegate's own column: k2 holds
    // the whole number 2. An unknown key gives an empty text.
    EXPECT_EQ(delegate->getText("k2"), "2");
    EXPECT_EQ(delegate->getText("none"), "");
    showAndWait(&f.host);

    // Showing the host has already painted the cells, so the list is emptied to count the grab
    // alone: three rows, three calls.
    delegate->m_lstPainted.clear();
    const QImage image = f.table->grab().toImage();
    EXPECT_EQ(delegate->m_lstPainted.size(), 3);
    EXPECT_TRUE(delegate->m_lstPainted.contains("k1"));
    // The image covers the whole table with its header, while the cell's centre is relative to the
    // viewport, hence the mapping.
    const QPoint inCell = f.viewport()->mapTo(f.table, f.cellCenter(1, ColInt));
    EXPECT_EQ(image.pixelColor(inCell), QColor(Qt::blue));

    // The press goes to the delegate of the column pressed; its row-check
    // event climbs to the host, its repaint request stops at the table.
    press(f.viewport(), f.cellCenter(1, ColInt));
    release(f.viewport(), f.cellCenter(1, ColInt));
    EXPECT_EQ(delegate->m_lstPressed, QStringList{"k1@1"});
    EXPECT_EQ(delegate->m_lstReleased, QStringList{"k1@1"});
    EXPECT_EQ(delegate->m_rectPressed, f.table->tableView()->visualRect(f.table->tableView()->model()->index(1, ColInt)));
    EXPECT_EQ(f.host.count(EventRowCheckToggled), 1);
    EXPECT_EQ(f.host.last(EventRowCheckToggled)->text, "k1");
    EXPECT_EQ(f.host.count(EventColumnRepaint), 0);
    // ColText has no delegate, so the list of presses must stay at one entry.
    press(f.viewport(), f.cellCenter(0, ColText));
    EXPECT_EQ(delegate->m_lstPressed.size(), 1);

    f.table->adjustColumnWidth();
    EXPECT_GE(f.table->columnWidth(ColInt), 160);

    // The table owns its delegates: setting another one destroys the first, and setting null
    // destroys the second.
    auto* other = new CProbeDelegate(ColInt, f.table, false, &destroyed);
    f.table->setColumnDelegate(ColInt, other);
    EXPECT_EQ(destroyed, 1);
    // The removal also keeps the counter valid. It was declared after the fixture and so dies
    // before it; a delegate still in the table would then write to a dead variable.
    f.table->setColumnDelegate(ColInt, nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(f.table->columnDelegate(ColInt), nullptr);
}

TEST(HpfTable, StatisticsRowShowsTheModelsTextsAsOfThePull)
{
    STTableFixture f;
    f.fill(4); // doubles 0, 0.5, 1, 1.5
    f.table->updateTable();
    EXPECT_FALSE(f.table->isStatRowShown());
    // The 1 is the number of decimals, so the sum 0 + 0.5 + 1 + 1.5 reads 3.0. The empty braces
    // pass no condition on the rows.
    f.model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, 1, {});
    f.table->updateTable(); // nothing changed in the rows: no pull
    EXPECT_EQ(f.table->statText(ColDouble), "");
    f.model.setUpdated(true);
    f.table->updateTable();
    EXPECT_TRUE(f.table->isStatRowShown());
    EXPECT_EQ(f.table->statText(ColDouble), "3.0");
    EXPECT_EQ(f.table->statText(ColText), "");
    f.table->setStat1Text(QStringLiteral("合计"));
    f.table->setStat1Color(QStringLiteral("clr_text_default"));
    EXPECT_EQ(f.table->stat1Text(), QStringLiteral("合计"));
    EXPECT_EQ(f.table->stat1ColorKey(), "clr_text_default");

    // A filter counts as an update by itself, so the pull needs no setUpdated() here. The sum
    // covers just the rows that pass: t3 alone, 1.5.
    f.model.filterColumn(ColText, {QY::FilterEqual, {"t3"}});
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.table->statText(ColDouble), "1.5");

    f.table->setFlag(f.table->flag() & ~QY::TableFlagStatRow);
    EXPECT_FALSE(f.table->isStatRowShown());
}

class CMinWidthTable : public QY::CStandardHpfTable
{
public:
    using CStandardHpfTable::CStandardHpfTable;
    // Writes straight into the base class's map, which takes effect at the next fitting of the
    // widths.
    void setMinimum(int column, int width) { m_mapMinColumnWidth[column] = width; }
};

TEST(HpfTable, ColumnWidthsOrderHeadersAndVisibilitySurvivePulls)
{
    CTestModel model;
    CRecordingHost host;
    auto* table = new CMinWidthTable(3, &host);
    table->setRefreshInterval(0);
    table->setDataModel(&model);
    // The host was not cleared, so this also proves that building the table and setting its model
    // raised a single event, carrying the column count.
    EXPECT_TRUE(host.matches({{EventTableEvent34, 3, ColTestCount, ""}})) << host.dump();

    table->setColumnWidth(ColText, 77);
    // Naming some of the columns is enough: those come first in the given order and the rest
    // follow in their former order, here ColInt and ColLong.
    table->setColumnOrder({ColDouble, ColText});
    table->setColumnVisible(ColLong, false);
    table->setColumnHeader(ColInt, "个数");
    EXPECT_EQ(table->columnOrder(), (QList<int>{ColDouble, ColText, ColInt, ColLong}));
    // columnID() turns a place on screen into a column number and gives -1 for a place past the
    // end.
    EXPECT_EQ(table->columnID(0), ColDouble);
    EXPECT_EQ(table->columnID(9), -1);
    EXPECT_EQ(table->columnHeader(ColInt), "个数");
    EXPECT_EQ(table->columnHeader(ColText), "文本");
    EXPECT_EQ(table->tableView()->model()->headerData(ColInt, Qt::Horizontal).toString(), "个数");

    // Three pulls, each with a new row, must leave the width, order and visibility set above
    // untouched.
    for (int round = 0; round < 3; ++round) {
        model.addData(testRow("k" + std::to_string(round), "x", round, round));
        table->updateTable();
    }
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnWidth(ColText), 77);
    EXPECT_EQ(table->columnID(0), ColDouble);
    EXPECT_TRUE(table->tableView()->isColumnHidden(ColLong));
    EXPECT_FALSE(table->columnVisible(ColLong));

    // The text x needs far less than 150, so the minimum decides the fitted width. Once it is back
    // to 0, the next fit shrinks the column again, so the old minimum does not linger.
    table->setMinimum(ColText, 150);
    table->adjustVisibleRowsColumnWidth();
    EXPECT_EQ(table->columnWidth(ColText), 150);
    table->setMinimum(ColText, 0);
    table->adjustVisibleRowsColumnWidth();
    EXPECT_LT(table->columnWidth(ColText), 150);
}

TEST(HpfTable, CellsCarryTheRowsColourAlignmentAndTheColumnsFont)
{
    STTableFixture f;
    const TestRowPtr row = testRow("a", "红字", 1, 1.0);
    // The row's colour and alignment apply to this one column of this one row. Row b, without
    // them, serves as the comparison.
    row->m_iColorColumn = ColText;
    row->m_iAlignColumn = ColText;
    f.model.addData(row);
    f.model.addData(testRow("b", "plain", 2, 2.0));
    f.table->updateTable();
    f.table->setColumnBoldFont(ColInt, true);
    f.table->setItemTextAlignment(ColInt, Qt::AlignHCenter | Qt::AlignVCenter);
    QAbstractItemModel* view = f.table->tableView()->model();
    EXPECT_EQ(view->data(view->index(0, ColText), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // An invalid value leaves the text in the view's default colour.
    EXPECT_FALSE(view->data(view->index(1, ColText), Qt::ForegroundRole).isValid());
    // A row's own alignment wins over the column's: ColText is right-aligned in row a and
    // left-aligned in row b. ColInt follows the alignment set for the column, and ColDouble shows
    // the right alignment it has by default.
    EXPECT_EQ(view->data(view->index(0, ColText), Qt::TextAlignmentRole).toInt(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(view->data(view->index(1, ColText), Qt::TextAlignmentRole).toInt(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(view->data(view->index(1, ColInt), Qt::TextAlignmentRole).toInt(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(view->data(view->index(1, ColDouble), Qt::TextAlignmentRole).toInt(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(view->data(view->index(1, ColInt), Qt::FontRole).value<QFont>().bold());

    showAndWait(&f.host);
    const QImage image = f.table->grab().toImage();
    const QRect cell = f.table->tableView()->visualRect(view->index(0, ColText))
                           .translated(f.viewport()->mapTo(f.table, QPoint(0, 0)));
    bool bRed = false;
    for (int x = cell.left(); x <= cell.right() && !bRed; ++x) {
        for (int y = cell.top(); y <= cell.bottom() && !bRed; ++y) {
            const QColor c = image.pixelColor(x, y);
            // The limits are looser than pure red because smoothed glyph edges blend with the
            // background. One such pixel is enough and ends both loops.
            bRed = c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    }
    EXPECT_TRUE(bRed);
}

TEST(HpfTable, SelectionFollowsItsRowThroughAResort)
{
    STTableFixture f;
    f.model.addData(testRow("a", "x", 1, 3.0));
    f.model.addData(testRow("b", "y", 2, 1.0));
    f.model.addData(testRow("c", "z", 3, 2.0));
    f.table->updateTable();
    f.table->selectRow(0);
    EXPECT_EQ(f.table->selectedRow(), 0);
    // Sorting pulls at once. Ascending, the rows are b (1.0), c (2.0), a (3.0), so the selected
    // row a moves from index 0 to 2.
    f.table->sortByColumn(ColDouble, 0);
    EXPECT_EQ(f.table->rowAt(f.table->selectedRow())->key(), "a");
    EXPECT_EQ(f.table->selectedRow(), 2);
    f.model.removeDataByKey("a");
    f.table->updateTable();
    EXPECT_EQ(f.table->selectedRow(), -1);
}

TEST(HpfTable, MenuEntriesFollowTheFlagsAndReportTheirChoice)
{
    STTableFixture f;
    f.fill(3);
    f.table->updateTable();
    f.table->setMenuFlags(QY::MenuCopyCell | QY::MenuFitColumns | QY::MenuColumnList);
    f.table->setColListVisible(ColLong, false);
    // The caller owns the menu. Being declared after the fixture, it is deleted before the table.
    std::unique_ptr<QMenu> menu(f.table->createContextMenu(1, ColText));
    QList<int> ids;
    QList<int> listed;
    for (QAction* action : menu->actions()) {
        // The column list is a submenu whose entries carry their column in a property; plain
        // entries carry their action number as data. Testing for a submenu tells the two apart.
        if (action->menu()) {
            for (QAction* entry : action->menu()->actions())
                listed << entry->property("column").toInt();
        } else {
            ids << action->data().toInt();
        }
    }
    EXPECT_EQ(ids, (QList<int>{QY::MenuActionCopyCell, QY::MenuActionFitColumns}));
    // ColLong is absent because it was taken out of the list above.
    EXPECT_EQ(listed, (QList<int>{ColText, ColInt, ColDouble}));

    f.table->triggerMenuAction(QY::MenuActionFitColumns, 1, ColText);
    EXPECT_TRUE(f.host.matches({{EventTableMenuAction, 3, 1, ""}})) << f.host.dump();
    f.table->triggerMenuAction(QY::MenuActionCopyCell, 2, ColText);
    EXPECT_EQ(QApplication::clipboard()->text(), "t2");
    // Choosing a column in the list toggles it, so the visible ColDouble becomes hidden. The
    // choice concerns no row, hence -1.
    f.table->triggerMenuAction(QY::MenuActionColumnList, -1, ColDouble);
    EXPECT_FALSE(f.table->columnVisible(ColDouble));
    f.table->triggerMenuAction(QY::MenuActionCopyRow, 0, -1);
    EXPECT_EQ(QApplication::clipboard()->text(), "t0\t0\t"); // the hidden column is left out
}

TEST(HpfTable, TableFiltersGoToTheModel)
{
    STTableFixture f;
    f.fill(12);
    f.table->updateTable();
    f.table->setColumnFilterable(ColText, true);
    EXPECT_TRUE(f.table->columnFilterable(ColText));
    EXPECT_FALSE(f.table->columnFilterable(ColInt));
    QSet<QString> texts{"t1"};
    f.table->onFilterTrigger(ColText, QY::FilterContain, texts);
    EXPECT_EQ(f.table->rowCount(), 3); // t1, t10, t11
    EXPECT_EQ(f.table->columnFilters().size(), 1);
    // Called without arguments, this applies the filters the table already holds, so the count
    // stays at 3.
    f.table->filterColumn();
    EXPECT_EQ(f.table->rowCount(), 3);
    f.table->clearFilter();
    EXPECT_EQ(f.table->rowCount(), 12);
    EXPECT_TRUE(f.model.columnFilters().isEmpty());
}

} // namespace

namespace {
// The first and last columns of the cell holding ink: pixels far from the
// colour at the cell's top-left corner, its background.
std::pair<int, int> inkColumns(const QImage& image, const QRect& cell)
{
    // The corner pixel must be free of ink for this to be the background. A cell without ink gives
    // -1 for both columns.
    const QColor background = image.pixelColor(cell.topLeft());
    int first = -1;
    int last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Lightness runs from 0 to 255, so a difference of more than 60 passes over faint
            // smoothing at the edges of glyphs.
            if (std::abs(c.lightness() - background.lightness()) > 60) {
                if (first < 0)
                    first = x;
                // Each later column with ink overwrites the last one, while the first is set once:
                // ink in columns 12 to 20 gives 12 and 20. One pixel settles a column, so the scan
                // moves on.
                last = x;
                break;
            }
        }
    return {first, last};
}
} // namespace

TEST(HpfTable, CellTextsKeepThePaddingFromBothEdges)
{
    STTableFixture f;
    f.model.addData(testRow("a", "平安银行", 123456789, 1.0));
    f.table->updateTable();
    f.table->setColumnOrder({ColInt, ColText});
    f.table->setItemTextAlignment(ColInt, Qt::AlignRight | Qt::AlignVCenter);
    f.table->adjustColumnWidth();
    showAndWait(&f.host);
    const int padding = QY::tableCellPadding();
    // With a padding of a pixel or two the checks below could hardly tell a kept padding from a
    // lost one.
    ASSERT_GT(padding, 2);

    QAbstractItemModel* view = f.table->tableView()->model();
    // This grabs the viewport and not the table, so the cell rectangles fit the image without
    // mapping.
    const QImage image = f.viewport()->grab().toImage();
    const QRect number = f.table->tableView()->visualRect(view->index(0, ColInt));
    const QRect text = f.table->tableView()->visualRect(view->index(0, ColText));
    ASSERT_EQ(number.right() + 1, text.left()) << "the number's cell is just before the text's";
    const auto numberInk = inkColumns(image, number);
    const auto textInk = inkColumns(image, text);
    // A cell without ink would give -1, which passes the upper limit on the number's last column,
    // so ink is required first.
    ASSERT_GE(numberInk.first, 0);
    ASSERT_GE(textInk.first, 0);
    // right() is the last pixel inside the cell. If the padding were 8 and right() 99, ink could
    // reach column 92, which leaves one pixel of tolerance.
    EXPECT_LE(numberInk.second, number.right() - padding + 1) << "a right-aligned number ends before the padding";
    EXPECT_GE(textInk.first, text.left() + padding) << "a left-aligned text starts after it";
    EXPECT_GE(numberInk.first, number.left() + padding) << "the fitted width keeps the padding on the left too";
}

TEST(HpfTable, HeaderTextIsNoLargerThanTheCellsThroughScaleSwitches)
{
    STTableFixture f;
    f.fill(3);
    showAndWait(&f.host);
    QY::CUiResource* store = QY::CUiResource::instance();
    QHeaderView* header = f.table->tableView()->horizontalHeader();
    // The store is shared by the whole process, so the loop ends on 1.0 to leave later tests at
    // normal scale. The test tells the table nothing: its fonts must follow the store's switch by
    // themselves.
    for (double scale : {1.5, 1.0}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(store->setScale(scale));
        EXPECT_EQ(f.table->tableView()->font().pixelSize(), store->font(QY::tablekey::kFont).pixelSize());
        EXPECT_EQ(header->font().pixelSize(), store->font(QY::tablekey::kHeaderFont).pixelSize());
        EXPECT_EQ(header->font().pixelSize(), f.table->tableView()->font().pixelSize());
    }
}
