// The record table: rows pushed and pulled, the one-time fit of the widths,
// the trader-type switch, layouts by field id, the statistics row, events to
// the host; the algorithm-performance table; the two progress delegates on
// pixels.
#include "RecordModelTestSupport.h"

#include "recordtables/HpfAlgoPerformModel.h"
#include "recordtables/CustomTableColumnProgressWidgetDelegate.h"
#include "recordtables/HpfAlgoPerformTable.h"
#include "recordtables/HpfDataTable.h"
#include "recordtables/HpfProgressDelegate.h"

#include "basewidget/BaseTableColumnSimpleTextDelegate.h"
#include "basewidget/BaseTableLook.h"
#include "basewidget/BaseTableStatRow.h"
#include "dynamicrecord/DynamicData.h"
#include "foundation/UiEventId.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "support/RecordingHost.h"
#include "uiresource/UiResource.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <log4cxx/level.h>

#include <gtest/gtest.h>

#include <map>

using namespace wntest;

namespace {

// Checks the record tables and the progress delegates by what shows: cell texts, widths, events at
// the host, log lines and painted pixels. The table tests build an STTable, push records made by
// order() and then pull, by updateTable() or by a true last argument, before they read rows.
// Columns are found by field id, because a field's column can change with the trader type. The
// delegate tests need no table: they give a delegate a text or a progress under a key, paint it
// onto a blank image and count pixels of each colour.
constexpr int kOrderKind = 542;
// Ids of fields, not column numbers; STTable::column() turns one into the other.
enum EField {
    FieldCode = 54206,
    FieldName = 54203,
    FieldOffset = 54212,
    FieldPrice = 54215,
    FieldVolume = 54216,
    FieldFrozen = 54225,
    FieldFee = 54226,
    FieldAmount = 54230,
};

// A table in a recording host, pulling only when a test asks.
template <class TTable = WN::CHpfDataTable>
struct STTable {
    // The id 7 comes back in the row events and in the log line of the trader-type switch. TTable
    // must take an id, a kind and a parent, which lets the same fixture hold the derived tables
    // too.
    explicit STTable(int metaId = kOrderKind)
        : table(new TTable(7, metaId, &host))
    {
        auto* layout = new QVBoxLayout(&host);
        // Without margins the table fills the whole host.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        host.resize(900, 300);
        table->setRefreshInterval(0);
    }
    // The row is the view's row, while the column is the table's own id, which columnIndex() maps
    // to the view's index. The point is in viewport coordinates, so clicks must go to the
    // viewport, and the table must have been laid out before.
    QPoint cellCenter(int row, int column) const
    {
        QTableView* view = table->tableView();
        return view->visualRect(view->model()->index(row, table->columnIndex(column))).center();
    }
    // Gives -1 when the current trader type has no column for the field. Ask again after
    // setTradeType(), as the old number may then belong to another field.
    int column(int field) const { return table->getColumnIdByFileId(field); }

    CRecordingHost host;
    TTable* table;
};

// The account is the same for all orders, so the order number alone decides whether two records
// share a key.
WN::CHpfDataTable::RecordPtr order(const std::string& no, const std::string& code, double price, int volume)
{
    return makeOrder("2_0010012345", no, code, price, volume);
}

class HpfDataTable : public CRecordModelTest
{
};

} // namespace

TEST_F(HpfDataTable, PushedRowsReplaceByKeyAndShowAtThePull)
{
    STTable<> t;
    // The false leaves the record in the model without a pull, so count() grows while rowCount()
    // stays.
    t.table->updateData(order("1", "600519", 1712.5, 100), false);
    t.table->updateData(order("2", "000001", 10.52, 500), false);
    EXPECT_EQ(t.table->count(), 2);
    EXPECT_EQ(t.table->rowCount(), 0) << "nothing shows before a pull";
    t.table->updateTable();
    ASSERT_EQ(t.table->rowCount(), 2);

    // The same key replaces its row in place; a new key adds one.
    t.table->updateData(order("1", "600519", 1713.0, 200), false);
    EXPECT_EQ(t.table->cellText(0, t.column(FieldVolume)), "100") << "replaced, not yet pulled";
    t.table->updateTable();
    EXPECT_EQ(t.table->count(), 2);
    EXPECT_EQ(t.table->cellText(0, t.column(FieldVolume)), "200");
    EXPECT_EQ(t.table->getData(0)->getInt(FieldVolume), 200);
    // The key is taken from the stored record, so the test does not depend on how a key is put
    // together.
    const std::string key = t.table->getData(1)->getKey();
    EXPECT_EQ(t.table->getDataByKey(QString::fromStdString(key))->getString(FieldCode), "000001");
    // An unknown key gives an empty pointer, and so does a row past the end below.
    EXPECT_FALSE(t.table->getDataByKey(std::string("nobody")));
    EXPECT_FALSE(t.table->getData(5));

    // updateDataOnly replaces a known key and never adds.
    EXPECT_FALSE(t.table->updateDataOnly(order("3", "600036", 33.87, 300)));
    // The volume changes here but the count stays at 2, as the record takes the place of the one
    // with its key.
    EXPECT_TRUE(t.table->updateDataOnly(order("2", "000001", 10.60, 600)));
    EXPECT_EQ(t.table->count(), 2);
    EXPECT_EQ(t.table->getAllDatas().size(), 2);

    // An empty vector with refresh still pulls; an empty batch does nothing.
    t.table->getDataModel()->setUpdated(true);
    // The updated flag serves as the witness of a pull: it is raised by hand, and a pull takes it
    // down. Still up after the call means that no pull took place. It is raised again for the
    // second half, since asking for it may use it up.
    t.table->updateDataFixColor(WN::CHpfDataTable::ColoredRecords(), true);
    EXPECT_TRUE(t.table->getDataModel()->tryUpdated()) << "an empty batch pulled";
    t.table->getDataModel()->setUpdated(true);
    t.table->updateDatas({}, true);
    EXPECT_FALSE(t.table->getDataModel()->tryUpdated()) << "an empty vector did not pull";

    // The unknown key is skipped without disturbing the removal of the known one, which leaves
    // only order 1.
    t.table->removeDatasByKey({key, "nobody"}, true);
    EXPECT_EQ(t.table->rowCount(), 1);
}

TEST_F(HpfDataTable, BatchAppliesTheColumnFiltersAgainButTheSortTimeBatchDoesNot)
{
    STTable<> t;
    t.table->updateData(order("1", "600519", 1712.5, 100), true);
    QSet<QString> texts{QStringLiteral("600519")};
    // The table remembers this filter and hands it to the model. The two copies can drift apart,
    // which is what the rest of the test relies on.
    t.table->onFilterTrigger(t.column(FieldCode), QY::FilterEqual, texts);
    ASSERT_EQ(t.table->rowCount(), 1);

    // A filter the model lost (as after its own clear) comes back with the
    // plain batch.
    t.table->getDataModel()->clearFilter();
    // Both records show here, although 000001 does not match the table's filter, because the model
    // has none at this point.
    t.table->updateDataFixColorForSortTime({{order("2", "000001", 10.5, 100), QStringLiteral("clr_global_rise")}}, true);
    EXPECT_EQ(t.table->rowCount(), 2) << "the sort-time batch leaves the filters as the model has them";
    t.table->updateDataFixColor({{order("3", "600036", 33.8, 100), QStringLiteral("clr_global_fall")}}, true);
    EXPECT_EQ(t.table->rowCount(), 1) << "the plain batch applies the table's filters again";
    // A filter only hides rows: all three records are still held while one shows.
    EXPECT_EQ(t.table->count(), 3);
}

TEST_F(HpfDataTable, ColumnWidthsAreFittedOnceAtTheFirstPullOfAVisibleTable)
{
    STTable<> t;
    const int name = t.column(FieldName);
    // Above the table's least width, below the header's.
    const int narrowWidth = 41;
    // Sets a width that a fit must change, so a column still at 41 proves that no fit took place.
    auto narrow = [&] { t.table->setColumnWidth(name, narrowWidth); };
    narrow();
    // Rows pulled while the table is hidden are not fitted, nor are they at
    // a show that finds nothing new: the first pull after the show that
    // finds the model updated fits.
    t.table->updateData(order("1", "600519", 1712.5, 100), true);
    EXPECT_EQ(t.table->columnWidth(name), narrowWidth);
    showAndWait(&t.host);
    EXPECT_EQ(t.table->columnWidth(name), narrowWidth);
    // The table is visible and the model has news, so this pull does the fit. The new width need
    // only exceed 41, as its exact value depends on the font.
    t.table->updateData(order("2", "000001", 10.52, 500), true);
    EXPECT_GT(t.table->columnWidth(name), narrowWidth);

    narrow();
    t.table->updateData(order("3", "600036", 33.87, 300), true);
    EXPECT_EQ(t.table->columnWidth(name), narrowWidth) << "fitted once only";

    // A clear makes the table ready for one more fit, although it has already had its first.
    t.table->clear();
    narrow();
    t.table->updateData(order("4", "601318", 42.15, 100), true);
    EXPECT_GT(t.table->columnWidth(name), narrowWidth) << "the first rows after a clear are fitted again";

    // The fit alone, without a pull.
    t.table->clear();
    narrow();
    // Pushed without a pull, so a wider column can only come from the direct call that follows.
    t.table->updateData(order("5", "300750", 186.2, 100), false);
    t.table->tryFirstAdjustVisibleWidth();
    EXPECT_GT(t.table->columnWidth(name), narrowWidth);
}

TEST_F(HpfDataTable, TradeTypeSwitchBuildsTheNewTypesColumnsInTheSameModel)
{
    STTable<> t;
    // Kept to show that the switch refills this very object; whoever holds the pointer still has
    // the table's model afterwards.
    const boost::shared_ptr<WN::CHpfDataModel> model = t.table->getDataModel();
    t.table->updateData(order("1", "IF2409", 3531.2, 2), true);
    // The delegate is a marker: it survives a switch to the same type and is gone after a real
    // one, which builds the columns anew.
    t.table->setColumnDelegate(t.column(FieldCode), new QY::CBaseTableColumnSimpleTextDelegate(0, t.table));
    EXPECT_EQ(t.column(FieldOffset), -1) << "stock orders have no offset";

    // The logger is shared by the whole process. Its level is set so that info lines come through,
    // and is put back before the assertions that could leave the test early.
    const log4cxx::LevelPtr level = g_GQStdLogger->getLevel();
    g_GQStdLogger->setLevel(log4cxx::Level::getInfo());
    CLogCapture log;
    // Stock is the type a new table starts with, so this call must return without logging or
    // rebuilding.
    t.table->setTradeType(gqservice::KvTraderStock);
    EXPECT_EQ(log.count(utils::LogInfo, "trade_type"), 0);
    EXPECT_NE(t.table->columnDelegate(t.column(FieldCode)), nullptr) << "the same type changes nothing";

    t.table->setTradeType(gqservice::KvTraderFuture);
    g_GQStdLogger->setLevel(level);
    EXPECT_EQ(log.count(utils::LogInfo, "[table|7] trade_type = 2"), 1);
    EXPECT_EQ(t.table->getDataModel(), model);
    EXPECT_EQ(t.table->tradeType(), gqservice::KvTraderFuture);
    EXPECT_EQ(t.table->count(), 0);
    EXPECT_EQ(t.table->columnDelegate(t.column(FieldCode)), nullptr);
    const int offset = t.column(FieldOffset);
    // An assertion that stops the test, because the offset column is used as a valid number
    // further down.
    ASSERT_NE(offset, -1);
    EXPECT_EQ(t.table->columnHeader(t.column(FieldVolume)), "报单手数");
    EXPECT_TRUE(t.table->columnVisible(offset));

    // The column menu lists the new type's columns.
    std::unique_ptr<QMenu> menu(t.table->createContextMenu(-1, 0));
    QStringList listed;
    for (QAction* action : menu->findChildren<QAction*>())
        listed << action->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("开平"))) << listed.join(',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("报单手数"))) << listed.join(',').toStdString();
}

TEST_F(HpfDataTable, LayoutRoundTripKeepsTwoAddedColumnsApart)
{
    STTable<> t;
    // One property object serves both columns, with only the header changed between the calls.
    // Neither column is tied to a field, so their own ids must keep them apart in a saved layout.
    WN::CHpfDataColumnProperty property;
    property.m_qsHeader = QStringLiteral("预估费用");
    const int fee = t.table->addColumn(property, false, true, QStringLiteral("--"));
    property.m_qsHeader = QStringLiteral("备注");
    const int note = t.table->addColumn(property, false, false);
    ASSERT_NE(fee, note);
    const int code = t.column(FieldCode);
    const int price = t.column(FieldPrice);
    // Only four columns are named; they go to the front and the others stay in the table behind
    // them.
    t.table->setColumnOrder({note, code, fee, price});
    t.table->setColumnWidth(note, 70);
    t.table->setColumnWidth(fee, 90);
    t.table->setColumnWidth(code, 111);
    // The full order, with the columns not named above, is what the restore must bring back.
    const QList<int> order = t.table->columnOrder();

    const QY::CBaseTableSettingParam saved = t.table->getTableSetting();
    // A reference into saved, which therefore has to stay alive and unchanged while the entries
    // are read.
    const QList<QY::CBaseTableColumnSetting>& entries = saved.m_columns[QY::CBaseTableSettingParam::PartCurrent];
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0].m_iColumn, note) << "a column without a field is saved by its id";
    EXPECT_EQ(entries[1].m_iColumn, int(FieldCode)) << "a field's column by the field id";
    EXPECT_EQ(entries[1].m_qsHeader, "证券代码");
    EXPECT_EQ(entries[2].m_iColumn, fee);
    EXPECT_EQ(entries[3].m_iColumn, int(FieldPrice));

    // Scrambled, then restored.
    QList<int> reversed = order;
    // Reversing moves the named columns from the front to the back, and the widths of 30 differ
    // from the saved 70 and 90. A restore that did nothing would fail on both.
    std::reverse(reversed.begin(), reversed.end());
    t.table->setColumnOrder(reversed);
    t.table->setColumnWidth(note, 30);
    t.table->setColumnWidth(fee, 30);
    t.table->setTableSetting(saved);
    EXPECT_EQ(t.table->columnOrder(), order);
    EXPECT_EQ(t.table->columnWidth(note), 70);
    EXPECT_EQ(t.table->columnWidth(fee), 90);
    EXPECT_EQ(t.table->columnWidth(code), 111);

    // A layout from before there was a sort keeps no -1 column: the sort by
    // the added column comes back by its id.
    t.table->sortByColumn(note, 1);
    const QY::CBaseTableSettingParam sorted = t.table->getTableSetting();
    EXPECT_EQ(sorted.m_frame[0].m_iSortColumn, note);
    // Sorting by another column in the other direction first makes sure that the restore, and not
    // a leftover state, gives the result.
    t.table->sortByColumn(code, 0);
    t.table->setTableSetting(sorted);
    EXPECT_EQ(t.table->sortColumn(), note);
    EXPECT_EQ(t.table->sortOrder(), 1);
}

// Saved entries carry field ids, so a layout made by a stock table can be used by a futures table
// whose columns have other numbers.
TEST_F(HpfDataTable, LayoutRestoresEachFieldWhereTheColumnsWereBuiltInAnotherOrder)
{
    STTable<> stock;
    const int code = stock.column(FieldCode);
    const int price = stock.column(FieldPrice);
    const int volume = stock.column(FieldVolume);
    stock.table->setColumnOrder({volume, price, code});
    stock.table->setColumnWidth(price, 123);
    QY::CBaseTableSettingParam saved = stock.table->getTableSetting();
    // An entry of a field no table shows is dropped on the way in.
    saved.m_columns[0].insert(1, QY::CBaseTableColumnSetting(99999, 0, 0, 50, QStringLiteral("旧列")));

    STTable<> futures;
    futures.table->setTradeType(gqservice::KvTraderFuture);
    // Checks that the case is a real one: with equal column numbers, a restore by number would
    // pass as well.
    ASSERT_NE(futures.column(FieldPrice), price) << "futures columns lie elsewhere";
    futures.table->setTableSetting(saved);
    const QList<int> order = futures.table->columnOrder();
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 3), (QList<int>{futures.column(FieldVolume), futures.column(FieldPrice),
                                           futures.column(FieldCode)}));
    EXPECT_EQ(futures.table->columnWidth(futures.column(FieldPrice)), 123);
    // Futures columns that the stock layout does not mention must remain in the table, and none
    // may appear twice.
    EXPECT_EQ(order.size(), futures.table->columnCount()) << "every column still shows once";

    // Minimum widths: the first part's fields that the table shows, by field.
    QY::CBaseTableSettingParam minimum;
    // The same kind of setting serves here as a list of least widths, with 80 for a field the
    // table has and an entry for one it lacks, which must be passed over.
    minimum.m_columns[0] = {QY::CBaseTableColumnSetting(FieldFrozen, 0, 0, 80, QString()),
                            QY::CBaseTableColumnSetting(99999, 0, 0, 60, QString())};
    futures.table->setTableMinSize(minimum);
    // The column is set to 20, below its least width, so the adjustment has to lift it to at least
    // 80. A wider header or cell text may take it further.
    futures.table->setColumnWidth(futures.column(FieldFrozen), 20);
    futures.table->adjustColumnWidth();
    EXPECT_GE(futures.table->columnWidth(futures.column(FieldFrozen)), 80);
}

namespace {

// A record model whose statistics row starts with a text of its own.
class CStat1Model : public WN::CHpfDataModel
{
public:
    // Returns a member that the test can change at will, which shows at which pull the table asks
    // for the text again.
    QString getStat1QString() override { return m_strText; }
    QString getStat1ColorKey() override { return m_strColorKey; }
    QString m_strText = QStringLiteral("合计 0 笔");
    QString m_strColorKey = QStringLiteral("clr_global_rise");
};

class CStat1Table : public WN::CHpfDataTable
{
public:
    // The base class is constructed first; the body then puts the special model in place, when
    // m_pStatModel already exists. The pointer keeps the derived type, so a test can reach the
    // text without a cast.
    CStat1Table(int id, int metaId, QWidget* parent)
        : WN::CHpfDataTable(id, metaId, parent)
        , m_pStatModel(boost::make_shared<CStat1Model>())
    {
        installModel(m_pStatModel, metaId);
    }
    // Makes the row's place known to the test, so that pixels are counted there and not in the
    // cells above.
    QRect statRowRect() const { return statRow()->geometry(); }
    boost::shared_ptr<CStat1Model> m_pStatModel;
};

} // namespace

TEST_F(HpfDataTable, StatisticsRowShowsTheModelsFirstTextInItsColour)
{
    STTable<CStat1Table> t;
    // The flag is added to those already set, so the table's other behaviour stays as it is.
    t.table->setFlag(t.table->flag() | QY::TableFlagStat1Refresh);
    t.table->updateData(order("1", "600519", 1712.5, 100), false);
    t.table->updateData(order("2", "000001", 10.52, 500), true);
    EXPECT_EQ(t.table->stat1Text(), "合计 0 笔");
    EXPECT_EQ(t.table->stat1ColorKey(), "clr_global_rise");
    // The volumes of both records are added up: 100 + 500 = 600.
    EXPECT_EQ(t.table->statText(t.column(FieldVolume)), "600");
    EXPECT_EQ(t.table->statTextAlignment(t.column(FieldVolume)), int(Qt::AlignRight | Qt::AlignVCenter));

    showAndWait(&t.host);
    const QImage shot = t.table->grab().toImage();
    const QColor rise = QY::CUiResource::instance()->color(QStringLiteral("clr_global_rise"));
    // The colour must match exactly, and only inside the statistics row, as a cell elsewhere could
    // use the same colour.
    EXPECT_GT(countPixelsNear(shot, rise, 0, t.table->statRowRect()), 0) << "the first text in its colour";

    // Without the flag a pull leaves the first text as it was.
    t.table->setFlag(t.table->flag() & ~QY::TableFlagStat1Refresh);
    t.table->m_pStatModel->m_strText = QStringLiteral("合计 2 笔");
    t.table->updateData(order("3", "600036", 33.87, 300), true);
    EXPECT_EQ(t.table->stat1Text(), "合计 0 笔");
    // The sums do not depend on the flag: 600 + 300 = 900 shows although the first text stayed
    // old.
    EXPECT_EQ(t.table->statText(t.column(FieldVolume)), "900");
}

TEST_F(HpfDataTable, HongKongMoneyHeadersTakeTheCurrency)
{
    STTable<> t;
    t.table->setTradeType(gqservice::KvTraderHGT);
    t.table->updateUiData();
    for (int field : {FieldFrozen, FieldFee, FieldAmount}) {
        SCOPED_TRACE(field);
        const int column = t.column(field);
        const QString model = t.table->getDataModel()->columnHeader(column);
        // The model keeps the plain header and the table shows the changed one, so the model's
        // text can be put through the same function for comparison.
        EXPECT_EQ(t.table->columnHeader(column),
                  WN::changeMoneyTypeString(model, gqservice::KvTraderHGT));
        // Guards the comparison above, which would also hold if the function returned the header
        // unchanged.
        EXPECT_TRUE(t.table->columnHeader(column).contains('[')) << u8(t.table->columnHeader(column));
    }
    // A table left at its first type shows the header without a currency.
    STTable<> stock;
    stock.table->updateUiData();
    EXPECT_EQ(stock.table->columnHeader(stock.column(FieldFee)), "手续费");
}

TEST_F(HpfDataTable, RowEventsReachTheHostWithTheTablesId)
{
    STTable<> t;
    t.table->updateDatas({order("1", "600519", 1712.5, 100), order("2", "000001", 10.52, 500)}, true);
    showAndWait(&t.host);
    // Drops what filling and showing the table may have recorded, so the lists below hold only the
    // events of the mouse and the menu.
    t.host.clear();
    QWidget* viewport = t.table->tableView()->viewport();
    // The hover comes from the move and the row event from the click, in that order. Both carry
    // the table's id 7 and row 1.
    move(viewport, t.cellCenter(1, t.column(FieldName)));
    click(viewport, t.cellCenter(1, t.column(FieldName)));
    EXPECT_TRUE(t.host.matches({{EventRowHovered, 7, 1, ""}, {EventTableEvent16, 7, 1, ""}})) << t.host.dump();

    t.host.clear();
    t.table->triggerMenuAction(QY::MenuActionFitColumns, 0, -1);
    // Here the value after the event is the menu action and not the table's id.
    EXPECT_TRUE(t.host.matches({{EventTableMenuAction, QY::MenuActionFitColumns, 0, ""}})) << t.host.dump();
}

TEST_F(HpfDataTable, AlgorithmTableShowsItsValueThroughItsOwnModel)
{
    // The performance kind of the model's statistics tests.
    static const bool s_bLoaded = [] {
        // The type manager is shared by the whole process and another test may have loaded this
        // kind already, so the schema is loaded only if its field is unknown. The static variable
        // runs the block once.
        if (!gqservice::TypeManager::instance()->getFieldDes(2030512))
            gqservice::TypeManager::instance()->loadSchema(R"({"kinds": [{"kind": 20305, "key": [2030590], "fields": [
                {"id": 2030512, "type": "double", "precision": 2, "name": "完成度", "properties": [1, 7]},
                {"id": 2030501, "type": "double", "precision": 2, "name": "成交金额", "properties": [1, 10]},
                {"id": 2030502, "type": "int64", "name": "成交数量", "properties": [1, 7]},
                {"id": 2030590, "type": "text", "name": "编号"}]}]})",
                                                           QStringLiteral("algotable-test"));
        return true;
    }();
    (void)s_bLoaded;
    STTable<WN::CHpfAlgoPerformTable> t(20305);
    EXPECT_TRUE(boost::dynamic_pointer_cast<WN::CHpfAlgoPerformModel>(t.table->getDataModel()));
    const int done = t.column(2030512);
    ASSERT_NE(done, -1);
    auto record = boost::make_shared<gqservice::CDynamicData>(20305);
    // This field is the key of the kind, so it is filled in although the test reads only the other
    // one.
    record->setData(2030590, "A1");
    record->setData(2030512, 40.0);
    t.table->updateData(record, true);
    // The record holds 40.0, so a sum would read 40.00; the model answers with its own value,
    // which nothing has set yet.
    EXPECT_EQ(t.table->statText(done), "0.00") << "the kept value, not the sum";
    t.table->setInfo(12.345);
    // No record changes after setInfo(), so the statistics are reset by hand before the pull that
    // shows the new value with the field's two decimals.
    t.table->resetStatData();
    t.table->updateTable();
    EXPECT_EQ(t.table->statText(done), "12.35");
}

// ---------------------------------------------------------------------------
// Progress delegates

namespace {

// The record table's progress delegate over texts a test gives per key.
class CTextProgress : public WN::CHpfProgressDelegate
{
public:
    CTextProgress()
        : WN::CHpfProgressDelegate(0, nullptr)
    {
    }
    // A key without a text gets an empty one, as the map's operator[] creates the entry.
    QString getText(const std::string& key) override { return m_mapTexts[key]; }
    using WN::CHpfProgressDelegate::cutStr;
    std::map<std::string, QString> m_mapTexts;
};

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 24;
// The cell in the image, with room right of it to see a bar overrun.
const QRect kCell(0, 0, kCellWidth, kCellHeight);

// White and 200 by 24 pixels, twice as wide as the cell, so that a bar running past the cell lands
// on pixels that are counted.
QImage blank()
{
    QImage image(2 * kCellWidth, kCellHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(HpfProgressDelegate, StripAlongTheBottomIsDoneOverTotalBoundedToTheCell)
{
    struct STCase {
        const char* what;
        const char* text;
        int strip; // -1: the cell stays blank
    };
    // The length is the ratio times the cell's 100 pixels, held between 3 and 100: 3 / 10 gives
    // 30, 12万 / 30万 gives 40 with the 万 removed, and 15 / 10 stops at 100. A total of 0 and
    // unreadable numbers fall back to 3. The text must split into exactly two parts at a slash
    // with spaces around it, or nothing is painted.
    const STCase cases[] = {
        {"nothing done", "0 / 10", 3},
        {"a third", "3 / 10", 30},
        {"a half", "5 / 10", 50},
        {"all", "10 / 10", 100},
        {"more than the total", "15 / 10", 100},
        {"a huge ratio", "5000 / 0.001", 100},
        {"a total of 0", "3 / 0", 3},
        {"amounts in 万", "12万 / 30万", 40},
        {"unreadable numbers", "abc / xyz", 3},
        {"a bare slash", "3/10", -1},
        {"three parts", "1 / 2 / 3", -1},
        {"empty", "", -1},
    };
    const QColor bar = QY::CUiResource::instance()->color(QStringLiteral("clr_task_progress_background"));
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTextProgress delegate;
        delegate.m_mapTexts["k"] = QString::fromUtf8(c.text);
        QImage image = blank();
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            delegate.handlePaint("k", kCell, &painter, false);
        }
        // Spans the whole image and not just the cell, so an overrun would raise the count.
        const QRect bottomRow(0, kCellHeight - 1, image.width(), 1);
        if (c.strip < 0) {
            EXPECT_EQ(countPixelsNear(image, Qt::white, 0), image.width() * image.height());
            continue;
        }
        EXPECT_EQ(countPixelsNear(image, bar, 0, bottomRow), c.strip);
        // The bar takes rows 18 to 23 of the 24; the next check finds row 17 free of it.
        EXPECT_EQ(countPixelsNear(image, bar, 0, QRect(0, kCellHeight - 6, 1, 6)), 6) << "6 pixels high";
        EXPECT_EQ(countPixelsNear(image, bar, 0, QRect(0, kCellHeight - 7, image.width(), 1)), 0);
    }
    // Every 万 is removed, wherever it stands, and the digits close up.
    EXPECT_EQ(CTextProgress::cutStr(QStringLiteral("1万2万万")), "12");
    CTextProgress delegate;
    EXPECT_EQ(delegate.getAdjustedWidth(), 120);
    EXPECT_TRUE(delegate.isDrawTextSelf());
}

namespace {

class CProgress : public WN::CCustomTableColumnProgressWidgetDelegate
{
public:
    CProgress()
        : WN::CCustomTableColumnProgressWidgetDelegate(0, nullptr)
    {
    }
    // Reads the text without painting. The item is dereferenced, so setProgress() must have been
    // called for the key before.
    QString textOf(const std::string& key) const { return displayText(*item(key)); }
};

} // namespace

TEST(CustomProgressDelegate, BarTextAndColoursOfAnExecution)
{
    struct STCase {
        const char* what;
        QVariant done;
        QVariant total;
        WN::EExecutionProgressType type;
        const char* text;
        int bar; // pixels of the bar in one line of the strip
    };
    // The bar counts follow the ratio times 100, less 2, held between 0 and 98: a quarter gives 25
    // - 2 = 23, a half 48, and one hundredth would give -1 and so shows nothing. The text is not
    // bounded in this way: 12 of 8 reads 150.00% beside a full bar. Whole numbers are shown
    // without decimals, and a total of 0 reads 0.00%.
    const STCase cases[] = {
        {"nothing done", 0.0, 8.0, WN::EExecutionProgressTypeAmount, "0.00/8.00", 0},
        {"a quarter", 2.0, 8.0, WN::EExecutionProgressTypeAmount, "2.00/8.00", 23},
        {"a quarter in percent", 2.0, 8.0, WN::EExecutionProgressTypePercent, "25.00%", 23},
        {"whole numbers", 2, 8, WN::EExecutionProgressTypeAmount, "2/8", 23},
        {"a half", 4.0, 8.0, WN::EExecutionProgressTypeAmount, "4.00/8.00", 48},
        {"all", 8.0, 8.0, WN::EExecutionProgressTypePercent, "100.00%", 98},
        {"more than the total", 12.0, 8.0, WN::EExecutionProgressTypePercent, "150.00%", 98},
        {"a total of 0", 2.0, 0.0, WN::EExecutionProgressTypePercent, "0.00%", 0},
        {"a tiny part", 1.0, 100.0, WN::EExecutionProgressTypeAmount, "1.00/100.00", 0},
    };
    QY::CUiResource* resource = QY::CUiResource::instance();
    const QColor bar = resource->color(QStringLiteral("clr_task_progress_background"));
    const QColor strip = resource->color(QStringLiteral("ic_clr_progress_groove"));
    // The strip's top line, clear of the text.
    const QRect line(0, 3, 2 * kCellWidth, 1);
    for (const STCase& c : cases) {
        SCOPED_TRACE(c.what);
        CProgress delegate;
        delegate.setValueType(c.type);
        delegate.setProgress("k", c.done, c.total);
        EXPECT_EQ(delegate.textOf("k"), QString::fromUtf8(c.text));
        QImage image = blank();
        {
            QPainter painter(&image);
            delegate.handlePaint("k", kCell, &painter, false);
        }
        EXPECT_EQ(countPixelsNear(image, bar, 0, line), c.bar);
        // Bar and groove share the 98 pixels inside the cell, so what the bar leaves must be
        // groove: for a quarter, 98 - 23 = 75.
        EXPECT_EQ(countPixelsNear(image, strip, 0, line), kCellWidth - 2 - c.bar);
        EXPECT_EQ(countPixelsNear(image, Qt::white, 0, QRect(kCellWidth, 0, kCellWidth, kCellHeight)),
                  kCellWidth * kCellHeight)
            << "nothing right of the cell";
    }

    // The state colours tell a failure; invisible and unknown rows stay blank.
    struct STState {
        const char* what;
        bool bStateColor;
        bool bFailed;
        const char* key;
    };
    // With the switch off, a failed item keeps the ordinary colour; the failure counts only when
    // state colours are on.
    const STState states[] = {
        {"switch off", false, true, "clr_task_progress_background"},
        {"failed", true, true, "ic_clr_progress_failed"},
        {"running", true, false, "ic_clr_progress_succeeded"},
    };
    for (const STState& s : states) {
        SCOPED_TRACE(s.what);
        CProgress delegate;
        delegate.setStateColor(s.bStateColor);
        delegate.setProgress("k", 4.0, 8.0);
        delegate.setItemFailed("k", s.bFailed);
        QImage image = blank();
        {
            QPainter painter(&image);
            delegate.handlePaint("k", kCell, &painter, false);
        }
        // The progress is 4 of 8 in each case, so the length stays at 48 and only the colour
        // varies.
        EXPECT_EQ(countPixelsNear(image, resource->color(QString::fromLatin1(s.key)), 0, line), 48);
    }
    CProgress delegate;
    delegate.setProgress("k", 4.0, 8.0);
    delegate.setItemVisible("k", false);
    // The hidden, the unknown and the tiny cell are all painted onto this one image, so a stray
    // mark from one of them would show in the single count at the end.
    QImage image = blank();
    {
        QPainter painter(&image);
        delegate.handlePaint("k", kCell, &painter, false);
        delegate.handlePaint("unknown", kCell, &painter, false);
        // No room: neither strip nor bar, and nothing outside the cell.
        delegate.setItemVisible("k", true);
        // A cell 2 wide has nothing left once the 2 pixels of edge are taken off, so this is the
        // smallest case for the width.
        delegate.handlePaint("k", QRect(0, 0, 2, 4), &painter, false);
    }
    // The two columns under the tiny cell are left out; the other 198 by 24 pixels, 4752 in all,
    // must still be white.
    EXPECT_EQ(countPixelsNear(image, Qt::white, 0, QRect(2, 0, 2 * kCellWidth - 2, kCellHeight)),
              (2 * kCellWidth - 2) * kCellHeight);
}
