// The framework table as its subclasses and hosts use it: a subclass's own
// pull, columns that start afresh when the model's columns change, the
// statistics row's colours, the flash of a changed cell, the look of both
// themes, and Qt's own model checks while the rows change.
#include "HpfTableHost.h"

#include "basewidget/BaseTableLook.h"
#include "basewidget/StandardHpfTable.h"
#include "basewidget/TableCellFlash.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"
#include "uiresource/UiResource.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace wntest;

namespace {

// A model whose columns a host can build again, as a record model does on a
// trader-type switch: kind 0 and kind 1 name their columns apart; a rebuild
// of the same kind only counts a new column set.
class CSwitchModel : public CTestModel
{
public:
    // With bMark false the columns change without being counted as a new set, so the table can
    // notice only by comparing headers and column count.
    void rebuild(int kind, int columns = ColTestCount, bool bMark = true)
    {
        m_iKind = kind;
        m_iColumns = columns;
        if (bMark)
            markColumnsChanged();
    }
    int columnCount() override { return m_iColumns; }
    QString columnHeader(int column) override
    {
        return m_iKind == 0 ? CTestModel::columnHeader(column) : QStringLiteral("期货%1").arg(column);
    }
    bool columnFlashChange(int column) override { return m_setFlash.contains(column); }

    int m_iKind = 0;
    int m_iColumns = ColTestCount;
    // Empty by default, so no column flashes unless a test names it here.
    QSet<int> m_setFlash;
};

template <class TTable>
using TTableFixture = TTableInHost<TTable, CSwitchModel>;
using STFixture = TTableFixture<QY::CStandardHpfTable>;

// Asks the updated flag itself, then pulls, as a record table does; it
// counts its pulls and sets the first statistics text at each.
class CFlagFirstTable : public QY::CStandardHpfTable
{
public:
    using QY::CStandardHpfTable::CStandardHpfTable;
    // Asking tryUpdated() uses the flag up, so a second question in the same round would get
    // "nothing new". That is why the rows are fetched with pullModel() directly and not through
    // the base class's updateTable(), and why a missing model is ruled out first.
    void updateTable() override
    {
        if (!getModel() || !getModel()->tryUpdated())
            return;
        pullModel();
        ++m_iPulls;
        // Has to follow the pull, since rowCount() gives the old number before it.
        setStat1Text(QStringLiteral("共%1笔").arg(rowCount()));
    }
    int m_iPulls = 0;
};

TEST(HpfTableFramework, ASubclassThatAsksTheFlagItselfAndPullsShowsItsRows)
{
    TTableFixture<CFlagFirstTable> f;
    // Rows k0, k1 and k2 with the texts t0, t1 and t2; their double values rise with the index, so
    // a descending sort puts t2 on top.
    f.fill(3);
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 3);
    EXPECT_EQ(f.table->cellText(2, ColText), "t2");
    EXPECT_EQ(f.table->stat1Text(), QStringLiteral("共3笔"));
    EXPECT_EQ(f.table->m_iPulls, 1);
    f.table->updateTable(); // nothing new: no pull
    EXPECT_EQ(f.table->m_iPulls, 1);

    // The table's own paths reach the subclass's pull too: a sort, a
    // filter and the refresh timer.
    f.table->sortByColumn(ColDouble, 1);
    EXPECT_EQ(f.table->cellText(0, ColText), "t2");
    QSet<QString> texts{"t1"};
    f.table->onFilterTrigger(ColText, QY::FilterEqual, texts);
    EXPECT_EQ(f.table->rowCount(), 1);
    EXPECT_EQ(f.table->stat1Text(), QStringLiteral("共1笔"));
    f.table->clearFilter();
    // From here on the test never calls updateTable() itself. The fourth row can appear only
    // through the timer, and the statistics text shows that the subclass's override did the pull.
    f.table->setRefreshInterval(10);
    showAndWait(&f.host);
    f.model.addData(testRow("k9", "t9", 9, 4.5));
    QTRY_COMPARE_WITH_TIMEOUT(f.table->rowCount(), 4, 2000);
    EXPECT_EQ(f.table->stat1Text(), QStringLiteral("共4笔"));
}

// What the table keeps per column, set once before the model changes.
void dressColumns(QY::CStandardHpfTable* table)
{
    // The header, flags, alignments and colour key set here differ from what a fresh column has,
    // so the checks after a model change can tell "kept" from "reset".
    table->setColumnVisible(ColInt, false);
    table->setColListVisible(ColLong, false);
    table->setColumnVisible(ColLong, false);
    table->setColumnHeader(ColText, QStringLiteral("名称"));
    table->setStatTextAlignment(ColDouble, Qt::AlignLeft | Qt::AlignVCenter);
    table->setStatColorKey(ColDouble, QStringLiteral("clr_global_rise"));
    table->setItemTextAlignment(ColText, Qt::AlignRight | Qt::AlignVCenter);
    table->setColumnBoldFont(ColText, true);
    table->setColumnFilterable(ColText, true);
    table->setColumnWidth(ColDouble, 140);
}

// Reads which columns the context menu offers: it walks the entries of each submenu and collects
// their "column" property. An entry without that property would read as 0, so a further submenu
// with other entries would put false zeros into the list.
QList<int> columnListOf(QY::CStandardHpfTable* table)
{
    // The menu is made for this call, and the unique_ptr deletes it together with its actions;
    // only the numbers leave the function.
    std::unique_ptr<QMenu> menu(table->createContextMenu(0, 0));
    QList<int> listed;
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            for (QAction* entry : action->menu()->actions())
                listed << entry->property("column").toInt();
        }
    }
    return listed;
}

TEST(HpfTableFramework, ColumnsStartAfreshWhenTheModelsColumnsChange)
{
    // Settings survive when the old columns are all still there in their places, that is with no
    // change or one column appended. They are dropped when the model counts a new column set, when
    // headers differ, when a column is gone, or when the model is another object.
    enum EChange { ChangeNone, ChangeRebuildSameKind, ChangeOtherHeadersUnmarked, ChangeAppend, ChangeFewer,
                   ChangeOtherModel };
    struct STCase {
        const char* what;
        EChange change;
        bool bReset;
    };
    const STCase cases[] = {
        {"the same columns again", ChangeNone, false},
        {"the model built its columns again (same texts)", ChangeRebuildSameKind, true},
        {"other headers from a model that does not count its column sets", ChangeOtherHeadersUnmarked, true},
        {"a column added after the others", ChangeAppend, false},
        {"a column gone", ChangeFewer, true},
        {"another model object", ChangeOtherModel, true},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table and model for each case, as a reset in one would spoil the starting point of
        // the next.
        STFixture f;
        CSwitchModel other;
        f.fill(4);
        f.table->updateTable();
        f.model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, 1, {});
        dressColumns(f.table);
        // Of the four rows t0 to t3 only t1 passes. The filter is in force when the model is set
        // again, so its fate can be checked too.
        QSet<QString> texts{"t1"};
        f.table->onFilterTrigger(ColText, QY::FilterEqual, texts);
        ASSERT_EQ(f.table->rowCount(), 1);

        QY::IBaseHpfTableModel* next = &f.model;
        switch (c.change) {
        case ChangeNone:
            break;
        case ChangeRebuildSameKind:
            // The same kind gives the same header texts; only the counted column set tells the
            // table that something happened.
            f.model.rebuild(0);
            break;
        case ChangeOtherHeadersUnmarked:
            f.model.rebuild(1, ColTestCount, false);
            break;
        case ChangeAppend:
            f.model.rebuild(0, ColTestCount + 1, false);
            break;
        case ChangeFewer:
            f.model.rebuild(0, ColTestCount - 1, false);
            break;
        case ChangeOtherModel:
            next = &other;
            break;
        }
        // Clears the recorded events, so the counts below start at setDataModel.
        f.host.clear();
        f.table->setDataModel(next);

        // bReset is what a fresh column shows here, and !bReset is what dressColumns left behind.
        // Some checks therefore expect the flag itself and others its opposite.
        EXPECT_EQ(f.table->columnVisible(ColInt), c.bReset);
        EXPECT_EQ(f.table->tableView()->isColumnHidden(ColInt), !c.bReset);
        EXPECT_EQ(f.table->colListVisible(ColLong), c.bReset);
        EXPECT_EQ(f.table->columnHeader(ColText), c.bReset ? next->columnHeader(ColText) : QStringLiteral("名称"));
        EXPECT_EQ(f.table->statTextAlignment(ColDouble),
                  c.bReset ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_EQ(f.table->statColorKey(ColDouble), c.bReset ? QString() : QStringLiteral("clr_global_rise"));
        EXPECT_EQ(f.table->itemTextAlignment(ColText),
                  c.bReset ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(f.table->columnBoldFont(ColText), !c.bReset);
        EXPECT_EQ(f.table->columnFilterable(ColText), !c.bReset);
        // The filters chosen at the table belonged to the old columns.
        EXPECT_EQ(f.table->columnFilters().isEmpty(), c.bReset);
        // With another model f.model is no longer the one in use, so its filters are not looked
        // at.
        if (c.change != ChangeOtherModel) {
            EXPECT_EQ(f.model.columnFilters().isEmpty(), c.bReset);
        }
        if (c.bReset) {
            // Every column of the new set can be chosen from the menu.
            QList<int> all;
            // ColLong was taken off the list by dressColumns, so a full run from 0 to the last
            // column proves that this setting went as well.
            for (int column = 0; column < next->columnCount(); ++column)
                all << column;
            EXPECT_EQ(columnListOf(f.table), all);
            EXPECT_EQ(f.host.count(EventTableEvent34), 1);
        } else if (c.change == ChangeNone) {
            EXPECT_EQ(f.table->columnWidth(ColDouble), 140);
            EXPECT_EQ(f.host.count(EventTableEvent34), 0);
        }
    }
}

TEST(HpfTableFramework, StatisticsRowPaintsInItsColourKeysInBothThemes)
{
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        // Set before the fixture exists, so the table is built and shown under the theme being
        // tested.
        ASSERT_TRUE(QY::CUiResource::instance()->setTheme(theme));
        STFixture f;
        f.fill(4);
        f.model.setColumnStatEnable(ColDouble, true, QY::HpfStatSum, 2, {});
        f.model.setColumnStatEnable(ColInt, true, QY::HpfStatSum, -1, {});
        f.table->updateTable();
        f.table->setColumnWidth(ColText, 160);
        // The solid blocks give large areas of pure text colour, which makes the pixel count below
        // reliable; thin strokes would be mostly blended edges. The column is widened above to
        // give them room.
        f.table->setStat1Text(QStringLiteral("合计 ████"));
        f.table->setStat1Color(QStringLiteral("clr_global_rise"));
        f.table->setStatColorKey(ColDouble, QStringLiteral("clr_global_fall"));
        showAndWait(&f.host);
        ASSERT_TRUE(f.table->isStatRowShown());

        const QImage image = f.table->grab().toImage();
        const QRect lastRow = f.cell(f.table->rowCount() - 1, ColText);
        // The area below the last row, ending one pixel short of the table's last line so that the
        // frame stays out.
        const QRect stats(0, lastRow.bottom() + 1, f.table->width(), f.table->height() - lastRow.bottom() - 2);
        // Takes the horizontal range from the column's cell in row 0 and the vertical one from the
        // lower end of the table, where the statistics row sits. With a table 300 high and a last
        // row ending at 100, stats runs from 101 to 298 and the cell covers 278 to 297.
        auto statCell = [&](int column) {
            const QRect c = f.cell(0, column);
            return QRect(c.left(), stats.bottom() - 20, c.width(), 20);
        };
        const QColor background = themeColor(QY::tablekey::kStatBackground);
        // No statistic is enabled for ColLong, so its cell shows bare background, and the colour
        // can be matched exactly. The text checks below need a tolerance because of smoothed
        // edges.
        EXPECT_GT(countPixelsNear(image, background, 0, statCell(ColLong)), 50);
        EXPECT_GT(countPixelsNear(image, themeColor("clr_global_rise"), 40, statCell(ColText)), 10);
        EXPECT_GT(countPixelsNear(image, themeColor("clr_global_fall"), 40, statCell(ColDouble)), 5);
        // The colour of the first statistics text must stay in its own cell and not run on into a
        // column without a colour key.
        EXPECT_EQ(countPixelsNear(image, themeColor("clr_global_rise"), 40, statCell(ColInt)), 0);
        // The integer sum is in the row's own text colour.
        EXPECT_GT(countPixelsNear(image, themeColor(QY::tablekey::kStatText), 60, statCell(ColInt)), 5);

        // Rows, header and frame are the theme's too.
        EXPECT_GT(countPixelsNear(image, themeColor(QY::tablekey::kHeaderBackground), 0,
                                  QRect(0, 0, f.table->width(), lastRow.top() - 4 * 24)),
                  100);
        EXPECT_EQ(image.pixelColor(0, f.table->height() / 2), themeColor(QY::tablekey::kBorder));
    }
    // The theme belongs to the whole process, so later tests get the light one back.
    QY::CUiResource::instance()->setTheme("light");
}

TEST(HpfTableFramework, ATableShownWhileTheThemeChangesTakesTheNewLook)
{
    STFixture f;
    f.fill(2);
    f.table->updateTable();
    showAndWait(&f.host);
    // A point 4 to the right and 30 below the last row's cell: empty table background, with no
    // text or grid to disturb the colour.
    const QPoint belowRows = f.cell(1, ColInt).bottomLeft() + QPoint(4, 30);
    EXPECT_EQ(f.table->grab().toImage().pixelColor(belowRows), themeColor(QY::tablekey::kBackground));
    ASSERT_TRUE(QY::CUiResource::instance()->setTheme("dark"));
    // Looked up after the switch, because themeColor answers for the theme in force. The value is
    // kept, as it is needed once more when the theme is light again.
    const QColor dark = themeColor(QY::tablekey::kBackground);
    EXPECT_EQ(f.table->grab().toImage().pixelColor(belowRows), dark);
    QY::CUiResource::instance()->setTheme("light");
    EXPECT_NE(f.table->grab().toImage().pixelColor(belowRows), dark);
}

// Thirty rows in a table already on screen, with ColDouble the only column that flashes. The rows
// are pulled once in SetUp, so there is an earlier text for a change to be compared with.
class HpfTableFlash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.model.m_setFlash = {ColDouble};
        f.fill(30);
        f.table->updateTable();
        showAndWait(&f.host);
    }
    // The duration is set through a static function and outlives the table, so a test's own value
    // is taken back here.
    void TearDown() override { QY::CTableCellFlash::setDurationMs(0); }
    // A known key replaces its row. The table compares texts when it pulls, so the update belongs
    // to the step.
    void change(const std::string& key, const QString& text, int whole, double real)
    {
        f.model.addData(testRow(key, text, whole, real));
        f.table->updateTable();
    }

    STFixture f;
};

TEST_F(HpfTableFlash, AChangedCellOfAFlashingColumnFlashesAndTheFlashEndsByItself)
{
    EXPECT_EQ(QY::CTableCellFlash::durationMs(), 500);
    QY::CTableCellFlash::setDurationMs(40);
    // The row keeps its text and its integer, and only the double moves from 0.5 to 9.5, so one
    // single cell has a reason to flash.
    change("k1", "t1", 1, 9.5);
    EXPECT_TRUE(f.table->isCellFlashing(1, ColDouble));
    EXPECT_FALSE(f.table->isCellFlashing(1, ColInt));
    EXPECT_FALSE(f.table->isCellFlashing(0, ColDouble));
    // Painted at once, before any event runs.
    const QColor flash = themeColor(QY::tablekey::kFlashBackground);
    EXPECT_GT(countPixelsNear(f.table->grab().toImage(), flash, 0, f.cell(1, ColDouble)), 100);
    EXPECT_EQ(countPixelsNear(f.table->grab().toImage(), flash, 0, f.cell(1, ColInt)), 0);

    // Waits with the event loop running, so the flash can end on its own; the test makes no
    // further call to the table meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(!f.table->isCellFlashing(1, ColDouble), 2000);
    EXPECT_EQ(countPixelsNear(f.table->grab().toImage(), flash, 0, f.cell(1, ColDouble)), 0);
}

TEST_F(HpfTableFlash, OnlyATextThatChangedInSightFlashes)
{
    // row is the place where a wrong flash would show. The cases run on one table and build on
    // each other: the new row k99 comes after rows 0 to 29 and is therefore row 30, and the
    // descending sort then brings it to row 0, where another key stood before.
    struct STCase {
        const char* what;
        std::function<void(STFixture&)> act;
        int row;
    };
    const STCase cases[] = {
        {"a change of another column", [](STFixture& t) { t.model.addData(testRow("k2", "new", 2, 1.0)); }, 2},
        {"the same text again", [](STFixture& t) { t.model.addData(testRow("k3", "t3", 3, 1.5)); }, 3},
        {"a new row", [](STFixture& t) { t.model.addData(testRow("k99", "t99", 99, 7.0)); }, 30},
        {"a row that moved by a sort", [](STFixture& t) { t.model.sortByColumnID(ColInt, 1); }, 0},
    };
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(f);
        f.table->updateTable();
        for (int column = 0; column < ColTestCount; ++column)
            EXPECT_FALSE(f.table->isCellFlashing(c.row, column)) << column;
    }

    // A row out of sight changes; scrolled into sight it does not flash for it.
    f.model.sortByColumnID(-1, 0);
    // With the sort taken off, k29 is back near the end of the list and out of sight, as the next
    // step needs.
    f.table->updateTable();
    const int last = f.table->rowOfKey("k29");
    f.model.addData(testRow("k29", "t29", 29, 99.0));
    f.table->updateTable();
    f.table->tableView()->scrollToBottom();
    // Forces another pull although no data changed. The 99.0 was already taken in while the row
    // was hidden, so there must be nothing left to flash now that it is visible.
    f.model.setUpdated(true);
    f.table->updateTable();
    EXPECT_FALSE(f.table->isCellFlashing(last, ColDouble));
    change("k29", "t29", 29, 98.0); // in sight now
    EXPECT_TRUE(f.table->isCellFlashing(last, ColDouble));
}

// Qt's checks of item models run over the table's view model while rows come,
// change, sort, filter and go; fatal mode ends the run at the first fault.
TEST(HpfTableFramework, TheViewModelPassesQtsModelTesterWhileRowsChange)
{
    STFixture f;
    // Attached while the table is still empty, so the first insertion of rows is checked as well.
    QAbstractItemModelTester tester(f.table->tableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    showAndWait(&f.host);
    f.fill(40);
    f.table->updateTable();
    f.table->selectRow(f.table->rowOfKey("k7"));

    // Gives an empty key when no row stands at the selection, so a lost selection fails the
    // comparison and does not crash.
    auto selectedKey = [&]() {
        const QY::HpfRowPtr row = f.table->rowAt(f.table->selectedRow());
        return row ? row->key() : std::string();
    };
    struct STStep {
        const char* what;
        std::function<void()> act;
        int rows;
    };
    // The steps build on each other, so the counts are running totals: 40 + 1 = 41 rows. The
    // filter leaves t1, t10 to t19, t21, t31, n1 and seven, which is 15. Removing k1 and k10 gives
    // 13 filtered, or 41 - 2 = 39 in all.
    const STStep steps[] = {
        {"rows added", [&] { f.model.addData(testRow("n1", "n1", 100, 1.0)); }, 41},
        {"the selected row replaced", [&] { f.model.addData(testRow("k7", "seven", 7, 3.5)); }, 41},
        {"sorted descending", [&] { f.model.sortByColumnID(ColInt, 1); }, 41},
        {"sorted by text", [&] { f.model.sortByColumnID(ColText, 0); }, 41},
        {"filtered", [&] { f.model.filterColumn(ColText, {QY::FilterContain, {"1", "seven"}}); }, 15},
        {"rows removed", [&] { f.model.removeDataByKey("k1"); f.model.removeDataByKey("k10"); }, 13},
        {"filter dropped", [&] { f.model.clearFilter(); }, 39},
        {"a batch with new and old keys",
         [&] {
             QVector<QY::HpfRowPtr> batch;
             // Keys k30 to k59: ten exist and are replaced, twenty are new, so 39 + 20 = 59 rows.
             for (int i = 30; i < 60; ++i)
                 batch.push_back(testRow("k" + std::to_string(i), QString("b%1").arg(i), i, i));
             f.model.updateDatas(batch);
         },
         59},
        {"columns built again", [&] { f.model.rebuild(1); f.table->setDataModel(&f.model); }, 59},
    };
    for (const STStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        f.table->updateTable();
        EXPECT_EQ(f.table->rowCount(), step.rows);
        // Building the columns again makes the table start afresh, so the selection is not checked
        // after that step.
        if (std::string(step.what) != "columns built again") {
            EXPECT_EQ(selectedKey(), "k7"); // the selection follows its row by key
        }
        // Painting makes the view read the cells from the model, so a stale row or column index
        // would come out in the step that caused it.
        f.table->grab();
    }
    // The counterpart to the selection that follows its row: when the row itself is removed, the
    // selection must end and not slip to a neighbour.
    f.table->selectRow(f.table->rowOfKey("k40"));
    f.model.removeDataByKey("k40");
    f.table->updateTable();
    EXPECT_EQ(f.table->selectedRow(), -1);
    f.table->clear();
    EXPECT_EQ(f.table->rowCount(), 0);
}

TEST(HpfTableFramework, TheTablesScrollBarsAreThemedAndKeepTheirMovesInside)
{
    STFixture f;
    // Enough rows to overflow the view; without a scroll range the wheel would move nothing, which
    // the assertion on maximum() rules out.
    f.fill(200);
    f.table->updateTable();
    showAndWait(&f.host);
    QScrollBar* bar = f.table->tableView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A negative delta turns the wheel towards the user, which scrolls down. The bar moves, but
    // the host must get no scroll event for it.
    wheel(f.viewport(), f.viewport()->rect().center(), -120);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(f.host.count(EventScrollBarMoved), 0);
    const QImage image = bar->grab().toImage();
    EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_scrollbar_handle"), 0), 20);
    EXPECT_GT(countPixelsNear(image, themeColor("ic_clr_scrollbar_groove"), 0), 20);
}

TEST(HpfTableFramework, HiddenColumnsKeepTheirWidthForWhenTheyShowAgain)
{
    STFixture f;
    f.table->setColumnWidth(ColInt, 123);
    f.table->setColumnVisible(ColInt, false);
    // Qt's header reports a width of 0 for a hidden section, so the table has to remember the
    // width itself.
    EXPECT_EQ(f.table->columnWidth(ColInt), 123);
    f.table->setColumnWidth(ColInt, 90);
    EXPECT_EQ(f.table->columnWidth(ColInt), 90);
    f.table->setColumnVisible(ColInt, true);
    // Asks the Qt view and not the table, to prove that the width set while hidden was really
    // applied on showing.
    EXPECT_EQ(f.table->tableView()->columnWidth(ColInt), 90);
}

TEST(HpfTableFramework, UiDataAndHeadersComeFromTheModelAgain)
{
    STFixture f;
    f.fill(2);
    f.table->updateTable();
    f.table->setColumnHeader(ColInt, QStringLiteral("个数"));
    // Drops the header text set at the table, so that the model's own text counts again.
    f.table->switchColumnHeader();
    EXPECT_EQ(f.table->columnHeader(ColInt), f.model.columnHeader(ColInt));
    // A change the model got behind the flag's back shows at updateUiData.
    f.model.addData(testRow("k5", "t5", 5, 2.5));
    // Uses up the flag without a pull. updateTable() then finds nothing new and stays at 2 rows,
    // whereas updateUiData() pulls whatever the flag says and gets 3.
    f.model.tryUpdated();
    f.table->updateTable();
    EXPECT_EQ(f.table->rowCount(), 2);
    f.table->updateUiData();
    EXPECT_EQ(f.table->rowCount(), 3);
}

} // namespace
